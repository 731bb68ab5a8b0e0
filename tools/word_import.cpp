#include "word_import.h"

#include "dictionary.h"
#include "whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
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

std::optional<QStringList> parseSource(const QByteArray &source, const QString &name,
                                       ImportError &error)
{
    // Anything else than text (a binary file, a list in another encoding)
    // would turn into a handful of stray words replacing a whole set.
    if (const auto bad = firstBadTextByte(source)) {
        error.message = source.at(*bad) == '\0'
            ? QStringLiteral("%1: holds a NUL byte at offset %2, it is not a text file")
                  .arg(name, QString::number(*bad))
            : QStringLiteral("%1: not UTF-8 text (invalid byte at offset %2)").arg(name, QString::number(*bad));
        return std::nullopt;
    }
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
        const bool standardInput = source == QLatin1String("-");
        const FileRead read = standardInput ? readStandardInput(kWordSourceCap)
                                            : readWholeFile(source, kWordSourceCap);
        const QString name = standardInput ? QStringLiteral("standard input") : source;
        if (read.failure == ReadFailure::Missing) {
            error.message = QStringLiteral("%1: no such file").arg(name);
            return std::nullopt;
        }
        if (!read.ok()) {
            error.message = QStringLiteral("%1: cannot be read (%2)").arg(name, read.reason);
            return std::nullopt;
        }
        const auto entries = parseSource(read.bytes, name, error);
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
    WordsByLength words;
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n)
        words[n];
    for (const std::string &word : unique) // std::set keeps them sorted
        words[static_cast<int>(word.size())].push_back(word);
    return words;
}

namespace {

const QString kAsidePrefix = QStringLiteral(".import-");

bool writeList(const QString &path, const std::vector<std::string> &words, ImportError &error)
{
    QByteArray bytes;
    for (const std::string &word : words) {
        bytes.append(word.data(), static_cast<qsizetype>(word.size()));
        bytes.append("\r\n");
    }
    // Complete and synced before the swap, or the swap does not happen.
    if (const auto failure = writeWholeFile(path, bytes)) {
        error.message = QStringLiteral("%1: cannot be written (%2)").arg(path, failure->reason);
        return false;
    }
    return true;
}

} // namespace

std::optional<std::size_t> countSetWords(const QString &dir, const QString &set)
{
    const QDir lists(QDir(dir).filePath(QStringLiteral("Dicos/") + set));
    std::size_t total = 0;
    bool any = false;
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n) {
        const FileRead read = readWholeFile(lists.filePath(QStringLiteral("dico%1.txt").arg(n)), kWordListCap);
        if (!read.ok())
            continue;
        any = true;
        for (const QByteArray &line : read.bytes.split('\n'))
            if (!line.trimmed().isEmpty())
                ++total;
    }
    return any ? std::optional<std::size_t>(total) : std::nullopt;
}

bool shrinksTooMuch(std::size_t oldCount, std::size_t newCount)
{
    return newCount * 2 < oldCount;
}

bool writeSet(const QString &dir, const QString &set, const WordsByLength &words, ImportError &error)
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

} // namespace lettrino::import
