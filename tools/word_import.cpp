#include "word_import.h"

#include "dictionary.h"
#include "hunspell_expand.h"
#include "letter_fold.h"
#include "twl_graph.h"
#include "whole_file.h"
#include "word_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace lettrino::import {

std::string scrabbleForm(const QString &entry)
{
    const QString upper = foldLetters(entry.trimmed());
    if (upper.size() < kMinWordLength || upper.size() > kMaxWordLength)
        return {};
    std::string word;
    for (const QChar c : upper) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return {};
        word += static_cast<char>(c.unicode());
    }
    return word;
}

std::optional<qsizetype> firstBadTextByte(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c == 0)
            return i;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The length of the sequence, and the range of its second byte that
        // rules out overlong forms, surrogates and code points past U+10FFFF.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else
            return i;
        if (n - i < length || p[i + 1] < low || p[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return i;
        i += length;
    }
    return std::nullopt;
}

namespace {

// Anything else than text (a binary file, a list in another encoding) would
// turn into a handful of stray words replacing a whole set.
bool isText(const QByteArray &bytes, const QString &name, ImportError &error)
{
    const auto bad = firstBadTextByte(bytes);
    if (!bad)
        return true;
    error.message = bytes.at(*bad) == '\0'
        ? QStringLiteral("%1: holds a NUL byte at offset %2, it is not a text file").arg(name, QString::number(*bad))
        : QStringLiteral("%1: not UTF-8 text (invalid byte at offset %2)").arg(name, QString::number(*bad));
    return false;
}

// What messages call a source.
QString sourceName(const QString &source)
{
    return source == QLatin1String("-") ? QStringLiteral("standard input") : source;
}

// A source whole: a regular file of at most 64 MB, or standard input for
// "-", capped alike.
std::optional<QByteArray> readSource(const QString &source, ImportError &error)
{
    const FileRead read = source == QLatin1String("-") ? readStandardInput(kWordSourceCap)
                                                         : readWholeFile(source, kWordSourceCap);
    if (read.failure == ReadFailure::Missing) {
        error.message = QStringLiteral("%1: no such file").arg(sourceName(source));
        return std::nullopt;
    }
    if (!read.ok()) {
        error.message = QStringLiteral("%1: cannot be read (%2)").arg(sourceName(source), read.reason);
        return std::nullopt;
    }
    return read.bytes;
}

// A source that must be UTF-8 text throughout: an affix file, a
// dictionary, a word graph.
std::optional<QByteArray> readTextSource(const QString &source, ImportError &error)
{
    auto bytes = readSource(source, error);
    if (bytes && !isText(*bytes, sourceName(source), error))
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<QStringList> parseSource(const QByteArray &source, const QString &name,
                                       ImportError &error)
{
    if (!isText(source, name, error))
        return std::nullopt;
    const QByteArray bytes = source.startsWith("\xEF\xBB\xBF") ? source.mid(3) : source;
    const QByteArray head = bytes.trimmed();
    QStringList entries;
    if (head.startsWith('[')) {
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isArray()) {
            error.message = QStringLiteral("%1: malformed JSON (%2)").arg(name, parseError.errorString());
            return std::nullopt;
        }
        for (const auto &value : doc.array()) {
            if (!value.isString()) {
                error.message = QStringLiteral("%1: the JSON array must hold strings only").arg(name);
                return std::nullopt;
            }
            entries.append(value.toString());
        }
        return entries;
    }
    const QString text = QString::fromUtf8(bytes);
    for (const QString &line : text.split(QLatin1Char('\n')))
        entries.append(line);
    return entries;
}

std::optional<WordsByLength> collectWords(const QStringList &sources, ImportError &error)
{
    std::set<std::string> unique;
    for (const QString &source : sources) {
        const auto bytes = readSource(source, error);
        if (!bytes)
            return std::nullopt;
        const auto entries = parseSource(*bytes, sourceName(source), error);
        if (!entries)
            return std::nullopt;
        for (const QString &entry : *entries) {
            std::string word = scrabbleForm(entry);
            if (!word.empty())
                unique.insert(std::move(word));
        }
    }
    if (unique.empty()) {
        error.message = QStringLiteral("no word of 2 to 15 letters in the sources");
        return std::nullopt;
    }
    return groupByLength(unique);
}

WordsByLength groupByLength(const std::set<std::string> &unique)
{
    WordsByLength words;
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n)
        words[n];
    for (const std::string &word : unique) // std::set keeps them sorted
        words[static_cast<int>(word.size())].push_back(word);
    return words;
}

namespace {

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

std::optional<WordsByLength> nonEmpty(const std::set<std::string> &unique, const QString &what,
                                      ImportError &error)
{
    if (unique.empty()) {
        error.message = QStringLiteral("%1: no word of 2 to 15 letters").arg(what);
        return std::nullopt;
    }
    return groupByLength(unique);
}

} // namespace

const std::set<std::string> &frenchAbbreviations()
{
    static const std::set<std::string> words{"AB", "AC",   "AD", "AL", "AV", "CF", "CIT", "CONF",
                                             "ED", "ETC",  "ID", "LN", "PT", "UD", "VS"};
    return words;
}

std::optional<std::vector<std::string>> hunspellForms(const QString &affPath, const QString &dicPath,
                                                      ImportError &error)
{
    const auto aff = readTextSource(affPath, error);
    if (!aff)
        return std::nullopt;
    const auto dic = readTextSource(dicPath, error);
    if (!dic)
        return std::nullopt;
    std::string why;
    auto forms = expandHunspell(view(*aff), view(*dic), kScrabbleWordFilters, why);
    if (!forms)
        error.message = QStringLiteral("%1, %2: %3").arg(affPath, dicPath, QString::fromStdString(why));
    return forms;
}

std::optional<WordsByLength> collectHunspellWords(const QString &affPath, const QString &dicPath,
                                                  ImportError &error, std::vector<std::string> *keptForms)
{
    const auto forms = hunspellForms(affPath, dicPath, error);
    if (!forms)
        return std::nullopt;
    std::set<std::string> unique;
    for (const std::string &form : *forms) {
        // Most forms carry an elided article (l', d', qu'...); a byte test
        // drops them before the costly fold, which would drop them too.
        if (std::any_of(form.begin(), form.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x80 && !std::isalpha(static_cast<unsigned char>(c));
            }))
            continue;
        std::string word = scrabbleForm(QString::fromStdString(form));
        if (word.empty() || frenchAbbreviations().contains(word))
            continue;
        unique.insert(std::move(word));
        if (keptForms)
            keptForms->push_back(form);
    }
    return nonEmpty(unique, dicPath, error);
}

std::optional<WordsByLength> collectGraphWords(const QStringList &sources, ImportError &error)
{
    std::set<std::string> unique;
    for (const QString &source : sources) {
        const auto text = readTextSource(source, error);
        if (!text)
            return std::nullopt;
        std::string why;
        auto records = readGraphRecords(view(*text), why);
        const auto words = records ? wordsOfGraph(*records, why) : std::nullopt;
        if (!words) {
            error.message = QStringLiteral("%1: %2").arg(source, QString::fromStdString(why));
            return std::nullopt;
        }
        for (const std::string &entry : *words) {
            std::string word = scrabbleForm(QString::fromStdString(entry));
            if (!word.empty())
                unique.insert(std::move(word));
        }
    }
    return nonEmpty(unique, sources.join(QStringLiteral(", ")), error);
}

namespace {

const QString kAsidePrefix = QStringLiteral(".import-");
// An installed list is read within the limit the search reads it with.
constexpr qint64 kListCap = static_cast<qint64>(kMaxWordListBytes);

// Complete and synced before the swap, or the swap does not happen.
bool writeFile(const QString &path, const QByteArray &bytes, ImportError &error)
{
    if (const auto failure = writeWholeFile(path, bytes)) {
        error.message = QStringLiteral("%1: cannot be written (%2)").arg(path, failure->reason);
        return false;
    }
    return true;
}

bool writeList(const QString &path, const std::vector<std::string> &words, ImportError &error)
{
    QByteArray bytes;
    for (const std::string &word : words) {
        bytes.append(word.data(), static_cast<qsizetype>(word.size()));
        bytes.append("\r\n");
    }
    return writeFile(path, bytes, error);
}

// The words of a list: its lines that are not blank, a last one without its
// line end included.
std::size_t wordsIn(const QByteArray &list)
{
    std::size_t count = 0;
    bool word = false;
    for (const char c : list) {
        if (c == '\n') {
            count += word ? 1 : 0;
            word = false;
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            word = true;
        }
    }
    return count + (word ? 1 : 0);
}

} // namespace

std::optional<std::size_t> countSetWords(const QString &dir, const QString &set)
{
    const QDir lists(QDir(dir).filePath(QStringLiteral("Dicos/") + set));
    std::size_t total = 0;
    bool any = false;
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n) {
        const FileRead read = readWholeFile(lists.filePath(QStringLiteral("dico%1.txt").arg(n)), kListCap);
        if (!read.ok())
            continue;
        any = true;
        total += wordsIn(read.bytes);
    }
    return any ? std::optional<std::size_t>(total) : std::nullopt;
}

bool shrinksTooMuch(std::size_t oldCount, std::size_t newCount)
{
    return newCount * 2 < oldCount;
}

bool writeSet(const QString &dir, const QString &set, const WordsByLength &words, const QString &stamp,
              ImportError &error)
{
    QDir dicos(QDir(dir).filePath(QStringLiteral("Dicos")));
    if (!dicos.mkpath(QStringLiteral("."))) {
        error.message = QStringLiteral("%1: cannot be created").arg(dicos.path());
        return false;
    }
    // Leftovers of an import that was interrupted after its swap.
    const QString asideName = kAsidePrefix + set;
    for (const QString &stale : dicos.entryList({asideName + QStringLiteral("-*")}, QDir::Dirs | QDir::Hidden))
        QDir(dicos.filePath(stale)).removeRecursively();

    const QString aside = dicos.filePath(asideName + QStringLiteral("-%1").arg(::getpid()));
    if (!QDir().mkpath(aside)) {
        error.message = QStringLiteral("%1: cannot be created").arg(aside);
        return false;
    }
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n) {
        const auto it = words.find(n);
        static const std::vector<std::string> none;
        if (!writeList(QDir(aside).filePath(QStringLiteral("dico%1.txt").arg(n)),
                       it == words.end() ? none : it->second, error)) {
            QDir(aside).removeRecursively();
            return false;
        }
    }
    if (!writeFile(QDir(aside).filePath(QStringLiteral(".source")), stamp.toUtf8() + '\n', error)) {
        QDir(aside).removeRecursively();
        return false;
    }

    const QString target = dicos.filePath(set);
    const QByteArray asidePath = QFile::encodeName(aside);
    const QByteArray targetPath = QFile::encodeName(target);
    int rc;
    if (QFileInfo::exists(target))
        // Swap old and new in one step; the old set then sits aside.
        rc = ::renameat2(AT_FDCWD, asidePath.constData(), AT_FDCWD, targetPath.constData(),
                         RENAME_EXCHANGE);
    else
        rc = ::rename(asidePath.constData(), targetPath.constData());
    if (rc != 0) {
        error.message = QStringLiteral("%1: cannot be replaced (%2)")
                            .arg(target, QString::fromLocal8Bit(std::strerror(errno)));
        QDir(aside).removeRecursively();
        return false;
    }
    QDir(aside).removeRecursively();
    return true;
}

std::optional<std::map<int, std::size_t>> countSet(const QString &dir, const QString &set,
                                                   ImportError &error)
{
    std::map<int, std::size_t> counts;
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n) {
        const QString path = QDir(dir).filePath(QStringLiteral("Dicos/%1/dico%2.txt").arg(set).arg(n));
        const FileRead read = readWholeFile(path, kListCap);
        if (!read.ok()) {
            error.message = read.failure == ReadFailure::Missing
                ? QStringLiteral("%1: no such file").arg(path)
                : QStringLiteral("%1: cannot be read (%2)").arg(path, read.reason);
            return std::nullopt;
        }
        counts[n] = wordsIn(read.bytes);
    }
    return counts;
}

std::map<int, std::size_t> countsOf(const WordsByLength &words)
{
    std::map<int, std::size_t> counts;
    for (const auto &[length, list] : words)
        counts[length] = list.size();
    return counts;
}

QString countReport(const QString &set, const std::map<int, std::size_t> &counts)
{
    const auto words = [](std::size_t n) {
        return n == 1 ? QStringLiteral("1 word") : QStringLiteral("%1 words").arg(n);
    };
    QString report;
    std::size_t total = 0;
    for (const auto &[length, count] : counts) {
        report += QStringLiteral("%1 length %2: %3\n").arg(set).arg(length).arg(words(count));
        total += count;
    }
    report += QStringLiteral("%1 total: %2\n").arg(set, words(total));
    return report;
}

} // namespace lettrino::import
