#include "word_import.h"

#include "dictionary.h"
#include "hunspell_expand.h"
#include "twl_graph.h"

#include <QDir>
#include <QFile>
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
    QString text = entry.trimmed();
    text.replace(QChar(0x0152), QLatin1String("OE")); // Œ
    text.replace(QChar(0x0153), QLatin1String("oe")); // œ
    text.replace(QChar(0x00C6), QLatin1String("AE")); // Æ
    text.replace(QChar(0x00E6), QLatin1String("ae")); // æ
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const auto category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        bare.append(c);
    }
    const QString upper = bare.toUpper();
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

std::optional<QStringList> parseSource(const QByteArray &bytes, const QString &name,
                                       ImportError &error)
{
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
        QFile file(source);
        if (!file.exists()) {
            error.message = QStringLiteral("%1: no such file").arg(source);
            return std::nullopt;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            error.message = QStringLiteral("%1: cannot be read (%2)").arg(source, file.errorString());
            return std::nullopt;
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            error.message = QStringLiteral("%1: cannot be read (%2)").arg(source, file.errorString());
            return std::nullopt;
        }
        const auto entries = parseSource(bytes, source, error);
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

std::optional<QByteArray> readWhole(const QString &path, ImportError &error)
{
    QFile file(path);
    if (!file.exists()) {
        error.message = QStringLiteral("%1: no such file").arg(path);
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        error.message = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error.message = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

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
    const auto aff = readWhole(affPath, error);
    if (!aff)
        return std::nullopt;
    const auto dic = readWhole(dicPath, error);
    if (!dic)
        return std::nullopt;
    HunspellFilters filters;
    filters.dropCapitalised = true;
    filters.dropKeepCase = true;
    filters.dropNoSuggest = true;
    filters.minRootLength = 2;
    std::string why;
    auto forms = expandHunspell(view(*aff), view(*dic), filters, why);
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
        const auto text = readWhole(source, error);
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

bool writeList(const QString &path, const std::vector<std::string> &words, ImportError &error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error.message = QStringLiteral("%1: cannot be written (%2)").arg(path, file.errorString());
        return false;
    }
    QByteArray bytes;
    for (const std::string &word : words) {
        bytes.append(word.data(), static_cast<qsizetype>(word.size()));
        bytes.append("\r\n");
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        error.message = QStringLiteral("%1: cannot be written (%2)").arg(path, file.errorString());
        return false;
    }
    ::fsync(file.handle());
    return true;
}

bool writeStamp(const QString &path, const QString &stamp, ImportError &error)
{
    QFile file(path);
    const QByteArray bytes = stamp.toUtf8() + '\n';
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() ||
        !file.flush()) {
        error.message = QStringLiteral("%1: cannot be written (%2)").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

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
    if (!writeStamp(QDir(aside).filePath(QStringLiteral(".source")), stamp, error)) {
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
        const auto bytes = readWhole(path, error);
        if (!bytes)
            return std::nullopt;
        counts[n] = static_cast<std::size_t>(bytes->count('\n'));
        // A last word without its line end still counts.
        if (!bytes->isEmpty() && !bytes->endsWith('\n'))
            ++counts[n];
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
    QString report;
    std::size_t total = 0;
    for (const auto &[length, count] : counts) {
        report += QStringLiteral("%1 length %2: %3 words\n").arg(set).arg(length).arg(count);
        total += count;
    }
    report += QStringLiteral("%1 total: %2 words\n").arg(set).arg(total);
    return report;
}

} // namespace lettrino::import
