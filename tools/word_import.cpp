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
#include <QLockFile>

#include <nlohmann/json.hpp>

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
    // Folded first: the fold drops marks (a byte-order mark among them) that
    // would otherwise hide the blanks around the word.
    const QString upper = foldLetters(entry).trimmed();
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

std::optional<qsizetype> firstBadTextByte(QByteArrayView bytes)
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
bool isText(QByteArrayView bytes, const QString &name, ImportError &error)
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

std::string scrabbleForm(std::string_view entry)
{
    if (std::any_of(entry.begin(), entry.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return scrabbleForm(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
    // What QString::trimmed() takes for blanks, in ASCII.
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!entry.empty() && blank(entry.front()))
        entry.remove_prefix(1);
    while (!entry.empty() && blank(entry.back()))
        entry.remove_suffix(1);
    if (entry.size() < std::size_t{kMinWordLength} || entry.size() > std::size_t{kMaxWordLength})
        return {};
    std::string word(entry);
    for (char &c : word) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c < 'A' || c > 'Z')
            return {};
    }
    return word;
}

void WordCollector::add(std::string_view word)
{
    Bucket &bucket = m_buckets[word.size()];
    bucket.records.append(word);
    // Merging costs about the bucket's size: done when the tail has doubled
    // it, the total work stays proportional to what was added.
    if (bucket.records.size() - bucket.sorted > bucket.sorted + (1 << 20))
        compact(bucket, word.size());
}

void WordCollector::compact(Bucket &bucket, std::size_t length)
{
    std::vector<std::string_view> words;
    words.reserve(bucket.records.size() / length);
    for (std::size_t at = 0; at < bucket.records.size(); at += length)
        words.emplace_back(bucket.records.data() + at, length);
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    std::string records;
    records.reserve(words.size() * length);
    for (const std::string_view word : words)
        records.append(word);
    bucket.records = std::move(records);
    bucket.sorted = bucket.records.size();
}

bool WordCollector::empty() const
{
    return std::all_of(m_buckets.begin(), m_buckets.end(), [](const Bucket &b) { return b.records.empty(); });
}

WordsByLength WordCollector::take()
{
    WordsByLength words;
    for (int n = kMinWordLength; n <= kMaxWordLength; ++n) {
        Bucket &bucket = m_buckets[static_cast<std::size_t>(n)];
        const auto length = static_cast<std::size_t>(n);
        compact(bucket, length);
        std::vector<std::string> &list = words[n];
        list.reserve(bucket.records.size() / length);
        for (std::size_t at = 0; at < bucket.records.size(); at += length)
            list.emplace_back(bucket.records, at, length);
        bucket = Bucket();
    }
    return words;
}

namespace {

// The events of a JSON source, checked to be one array of strings and
// handed on one string at a time: the document is never built in memory.
class StringArrayReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit StringArrayReader(const std::function<void(std::string_view)> &entry) : m_entry(entry) {}

    bool start_array(std::size_t) override { return m_depth++ == 0 || notString(); }
    bool end_array() override { return --m_depth == 0 || notString(); }
    bool string(string_t &value) override
    {
        if (m_depth != 1)
            return notString();
        m_entry(value);
        return true;
    }
    bool null() override { return notString(); }
    bool boolean(bool) override { return notString(); }
    bool number_integer(number_integer_t) override { return notString(); }
    bool number_unsigned(number_unsigned_t) override { return notString(); }
    bool number_float(number_float_t, const string_t &) override { return notString(); }
    bool binary(binary_t &) override { return notString(); }
    bool start_object(std::size_t) override { return notString(); }
    bool key(string_t &) override { return notString(); }
    bool end_object() override { return notString(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &e) override
    {
        m_malformed = QString::fromUtf8(e.what());
        return false;
    }

    bool wrongKind() const { return m_wrongKind; }
    const QString &malformed() const { return m_malformed; }

private:
    bool notString()
    {
        m_wrongKind = true;
        return false;
    }
    const std::function<void(std::string_view)> &m_entry;
    int m_depth = 0;
    bool m_wrongKind = false;
    QString m_malformed;
};

} // namespace

bool parseSource(QByteArrayView source, const QString &name, const std::function<void(std::string_view)> &entry,
                 ImportError &error)
{
    if (!isText(source, name, error))
        return false;
    const QByteArrayView bytes = source.startsWith("\xEF\xBB\xBF") ? source.sliced(3) : source;
    if (bytes.trimmed().startsWith('[')) {
        StringArrayReader reader(entry);
        if (nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &reader))
            return true;
        error.message = reader.wrongKind()
            ? QStringLiteral("%1: the JSON array must hold strings only").arg(name)
            : QStringLiteral("%1: malformed JSON (%2)").arg(name, reader.malformed());
        return false;
    }
    const std::string_view text(bytes.data(), static_cast<std::size_t>(bytes.size()));
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        entry(text.substr(at, end - at));
        at = end + 1;
    }
    return true;
}

std::optional<WordsByLength> collectWords(const QStringList &sources, ImportError &error)
{
    WordCollector words;
    const auto keep = [&words](std::string_view entry) {
        const std::string word = scrabbleForm(entry);
        if (!word.empty())
            words.add(word);
    };
    for (const QString &source : sources) {
        // One source in memory at a time.
        const auto bytes = readSource(source, error);
        if (!bytes || !parseSource(*bytes, sourceName(source), keep, error))
            return std::nullopt;
    }
    if (words.empty()) {
        error.message = QStringLiteral("no word of 2 to 15 letters in the sources");
        return std::nullopt;
    }
    return words.take();
}

namespace {

std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

std::optional<WordsByLength> nonEmpty(WordCollector &words, const QString &what, ImportError &error)
{
    if (words.empty()) {
        error.message = QStringLiteral("%1: no word of 2 to 15 letters").arg(what);
        return std::nullopt;
    }
    return words.take();
}

} // namespace

const std::set<std::string> &frenchAbbreviations()
{
    static const std::set<std::string> words{"AB", "AC",  "AD", "AL", "AV", "CF", "CIT",
                                             "CONF", "ED", "ETC", "ID", "LN", "PT", "UD"};
    return words;
}

const std::set<std::string> &frenchVowellessWords()
{
    static const std::set<std::string> words{"BRRR", "GRRR", "HM", "MMM", "PFF", "PFFT", "PST", "VS"};
    return words;
}

bool keptFrenchWord(std::string_view word)
{
    if (frenchAbbreviations().contains(std::string(word)))
        return false;
    return word.find_first_of("AEIOUY") != std::string_view::npos ||
        frenchVowellessWords().contains(std::string(word));
}

namespace {

// The part-of-speech fields of an entry's morphology ("po:nom po:adj" gives
// nom and adj).
std::vector<std::string_view> partsOfSpeech(std::string_view morphology)
{
    std::vector<std::string_view> parts;
    for (std::size_t at = 0; at < morphology.size();) {
        const std::size_t end = std::min(morphology.find_first_of(" \t", at), morphology.size());
        const std::string_view field = morphology.substr(at, end - at);
        if (field.starts_with("po:"))
            parts.push_back(field.substr(3));
        at = end + 1;
    }
    return parts;
}

} // namespace

bool keepFrenchEntry(std::string_view root, std::string_view morphology)
{
    const std::vector<std::string_view> parts = partsOfSpeech(morphology);
    // A prefix alone (anglo-, austro-) is no word; a root that is also a
    // word has an entry of its own (archi, the noun).
    if (!parts.empty() && std::all_of(parts.begin(), parts.end(), [](std::string_view p) { return p == "pfx"; }))
        return false;
    // Abbreviations kept as invariable nouns or adverbs, which no field
    // tells from real ones: the months, dictionary labels, units. Only
    // those entries go: SEPT the number has an entry of its own.
    struct Denied {
        std::string_view root, part;
    };
    static constexpr Denied denied[] = {
        {"janv", "nom"}, {"févr", "nom"}, {"avr", "nom"},  {"juil", "nom"}, {"sept", "nom"},
        {"oct", "nom"},  {"nov", "nom"},  {"déc", "nom"},  {"bibl", "nom"}, {"étym", "nom"},
        {"litt", "adv"}, {"ibid", "adv"}, {"dpi", "nom"},  {"cDNA", "nom"},
    };
    return std::none_of(std::begin(denied), std::end(denied), [&](const Denied &d) {
        return d.root == root && std::find(parts.begin(), parts.end(), d.part) != parts.end();
    });
}

std::optional<std::vector<HunspellForm>> hunspellForms(const QString &affPath, const QString &dicPath,
                                                       ImportError &error)
{
    const auto aff = readTextSource(affPath, error);
    if (!aff)
        return std::nullopt;
    const auto dic = readTextSource(dicPath, error);
    if (!dic)
        return std::nullopt;
    std::string why;
    HunspellFilters filters = kScrabbleWordFilters;
    filters.keepEntry = &keepFrenchEntry;
    auto forms = expandHunspellWithRoots(view(*aff), view(*dic), filters, why);
    if (!forms)
        error.message = QStringLiteral("%1, %2: %3").arg(affPath, dicPath, QString::fromStdString(why));
    return forms;
}

std::optional<WordsByLength> collectHunspellWords(const QString &affPath, const QString &dicPath,
                                                  ImportError &error, std::vector<std::string> *keptForms,
                                                  LemmaMap *lemmas)
{
    const auto forms = hunspellForms(affPath, dicPath, error);
    if (!forms)
        return std::nullopt;
    WordCollector words;
    const std::string *lastKept = nullptr;
    for (const HunspellForm &form : *forms) {
        // Most forms carry an elided article (l', d', qu'...); a byte test
        // drops them before the costly fold, which would drop them too.
        if (std::any_of(form.form.begin(), form.form.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x80 && !std::isalpha(static_cast<unsigned char>(c));
            }))
            continue;
        const std::string word = scrabbleForm(std::string_view(form.form));
        if (word.empty() || !keptFrenchWord(word))
            continue;
        words.add(word);
        // A form that several entries give comes once per entry, in a row.
        if (keptForms && (!lastKept || *lastKept != form.form))
            keptForms->push_back(form.form);
        lastKept = &form.form;
        if (lemmas) {
            const std::string lemma = scrabbleForm(std::string_view(form.root));
            if (!lemma.empty() && lemma != word)
                (*lemmas)[word].insert(lemma);
        }
    }
    return nonEmpty(words, dicPath, error);
}

std::optional<WordsByLength> collectGraphWords(const QStringList &sources, ImportError &error)
{
    WordCollector collected;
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
            const std::string word = scrabbleForm(std::string_view(entry));
            if (!word.empty())
                collected.add(word);
        }
    }
    return nonEmpty(collected, sources.join(QStringLiteral(", ")), error);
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

namespace {

// Removes what lies at `path` without ever following a link: a link or a
// file is unlinked, a folder emptied the same way (QDir::removeRecursively
// unlinks the links inside a folder, but follows a link it is given).
bool removeEntry(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isDir())
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

// The bytes a list of `length`-letter words takes with its CR LF ends.
std::uintmax_t listBytes(std::size_t count, int length)
{
    return static_cast<std::uintmax_t>(count) * static_cast<std::uintmax_t>(length + 2);
}

} // namespace

QString setLockPath(const QString &dir, const QString &set)
{
    return QDir(dir).filePath(QStringLiteral("Dicos/") + kAsidePrefix + set + QStringLiteral(".lock"));
}

std::optional<QString> oversizedList(const WordsByLength &words)
{
    for (const auto &[length, list] : words)
        if (listBytes(list.size(), length) > kMaxWordListBytes)
            return QStringLiteral("the %1-letter list would take %2 bytes, more than the %3 MB a list can have "
                                  "to be searched")
                .arg(length)
                .arg(listBytes(list.size(), length))
                .arg(kMaxWordListBytes / (1024 * 1024));
    return std::nullopt;
}

QByteArray stampText(ListStamp stamp, const WordsByLength &words)
{
    stamp.rules = QStringLiteral("rules %1").arg(kImportRulesVersion);
    std::size_t total = 0;
    for (const auto &[length, list] : words)
        total += list.size();
    stamp.words = total;
    return listStampText(stamp);
}

bool writeSet(const QString &dir, const QString &set, const WordsByLength &words, const ListStamp &stamp,
              ImportError &error, const LemmaMap *lemmas, const std::function<void(int length)> &listWritten)
{
    if (const auto oversized = oversizedList(words)) {
        error.message = *oversized + QStringLiteral("; the set is left as it was");
        return false;
    }
    QDir dicos(QDir(dir).filePath(QStringLiteral("Dicos")));
    if (!dicos.mkpath(QStringLiteral("."))) {
        error.message = QStringLiteral("%1: cannot be created").arg(dicos.path());
        return false;
    }
    const QString target = dicos.filePath(set);
    const QString shownTarget = QStringLiteral("Dicos/") + set;
    // The swap below would move a link aside and the clean-up then empty
    // whatever it points to: a folder of the player's, or packaged files.
    const QFileInfo targetInfo(target);
    if (targetInfo.isSymLink()) {
        error.message = QStringLiteral("%1 is a symbolic link: lettrino-import does not write through links")
                            .arg(shownTarget);
        return false;
    }
    if (targetInfo.exists() && !targetInfo.isDir()) {
        error.message = QStringLiteral("%1 is a file, not a folder of word lists: "
                                       "lettrino-import replaces folders only")
                            .arg(shownTarget);
        return false;
    }

    // One import of a set at a time: each cleans the work folders of the
    // imports of that set before it, which must not be another's in flight.
    QLockFile lock(setLockPath(dir, set));
    // A long expansion must not make its lock look abandoned: only a lock
    // whose process is gone is taken over.
    lock.setStaleLockTime(0);
    errno = 0;
    if (!lock.tryLock(0)) {
        // QLockFile keeps no reason; the system's is still there (a full
        // disk refuses the lock's few bytes first).
        const int cause = errno;
        error.message = lock.error() == QLockFile::LockFailedError
            ? QStringLiteral("another import of %1 is running").arg(set)
            : QStringLiteral("%1: cannot be created (%2)")
                  .arg(setLockPath(dir, set),
                       cause != 0 ? QString::fromLocal8Bit(std::strerror(cause)) : QStringLiteral("unknown cause"));
        return false;
    }

    // Leftovers of an import that was interrupted after its swap.
    const QString asideName = kAsidePrefix + set;
    for (const QString &stale :
         dicos.entryList({asideName + QStringLiteral("-*")}, QDir::AllEntries | QDir::System | QDir::Hidden))
        removeEntry(dicos.filePath(stale));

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
            removeEntry(aside);
            return false;
        }
        if (listWritten)
            listWritten(n);
    }
    if (lemmas && !writeFile(QDir(aside).filePath(QLatin1String(kLemmaTableName)), lemmaTableText(*lemmas), error)) {
        removeEntry(aside);
        return false;
    }
    if (!writeFile(QDir(aside).filePath(QStringLiteral(".source")), stampText(stamp, words), error)) {
        removeEntry(aside);
        return false;
    }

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
        removeEntry(aside);
        return false;
    }
    removeEntry(aside);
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
