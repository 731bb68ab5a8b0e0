/*
 * Packs a map of word forms and their lemmas into sorted text, and looks words up in that text
 * without unpacking the rest. lemmasOfSet finds a set's folder, lemmasOf reads the table there and
 * lemmasIn searches its bytes. The search relies on the order in which std::map hands the forms to
 * lemmaTableText.
 */
#include "lemma_table.h"

#include "whole_file.h"
#include "word_list.h"

#include <QFile>

#include <algorithm>
#include <string_view>

namespace lettrino {

QByteArray lemmaTableText(const LemmaMap &lemmas)
{
    QByteArray text;
    for (const auto &[form, ofForm] : lemmas) {
        QByteArray line(form.data(), static_cast<qsizetype>(form.size()));
        bool any = false;
        for (const std::string &lemma : ofForm) {
            if (lemma == form)
                continue;
            // The comparison stops at the end of the shorter word. MANGEA and MANGER share 5
            // letters, so the field becomes "5R".
            const auto shared = static_cast<std::size_t>(
                std::mismatch(form.begin(), form.end(), lemma.begin(), lemma.end()).first - form.begin());
            line += ' ' + QByteArray::number(static_cast<qulonglong>(shared)) +
                QByteArray(lemma.data() + shared, static_cast<qsizetype>(lemma.size() - shared));
            any = true;
        }
        if (any)
            text += line + '\n';
    }
    return text;
}

QStringList lemmasIn(QByteArrayView tableBytes, const QString &word)
{
    const std::string_view table(tableBytes.data(), static_cast<std::size_t>(tableBytes.size()));
    const QByteArray wordBytes = word.toLatin1();
    const std::string_view key(wordBytes.constData(), static_cast<std::size_t>(wordBytes.size()));
    // Lines are sorted by form: a binary search over line starts.
    std::size_t low = 0, high = table.size();
    // The word's line, if there is one, starts within [low, high), and low is at a line start. The
    // middle may fall inside a line, so start backs up to that line's beginning.
    while (low < high) {
        std::size_t start = low + (high - low) / 2;
        while (start > low && table[start - 1] != '\n')
            --start;
        const std::size_t end = std::min(table.find('\n', start), table.size());
        const std::string_view line = table.substr(start, end - start);
        const std::string_view form = line.substr(0, line.find(' '));
        if (form < key) {
            // When the last line has no '\n', this goes one past the table's size, which still
            // ends the loop.
            low = end + 1;
            continue;
        }
        if (form > key) {
            high = start;
            continue;
        }
        QStringList lemmas;
        for (std::size_t at = form.size() + 1; at < line.size();) {
            const std::size_t next = std::min(line.find(' ', at), line.size());
            const std::string_view field = line.substr(at, next - at);
            at = next + 1;
            std::size_t digits = 0, shared = 0;
            // Stopping once shared exceeds the form's length keeps a long run of digits from
            // overflowing; the field is then skipped below.
            while (digits < field.size() && field[digits] >= '0' && field[digits] <= '9' && shared <= form.size())
                shared = shared * 10 + static_cast<std::size_t>(field[digits++] - '0');
            if (digits == 0 || shared > form.size())
                continue; // not a table the import wrote
            const std::string lemma = std::string(form.substr(0, shared)) + std::string(field.substr(digits));
            lemmas.append(QString::fromLatin1(lemma.data(), static_cast<qsizetype>(lemma.size())));
        }
        return lemmas;
    }
    return {};
}

QStringList lemmasOf(const QString &setFolder, const QString &word)
{
    const FileRead read = readWholeFile(setFolder + QLatin1String(kLemmaTableName), kLemmaTableCap);
    return read.ok() ? lemmasIn(read.bytes, word) : QStringList();
}

QStringList lemmasOfSet(const WordListSource &lists, std::string_view code, const QString &word)
{
    // The path of the shortest list is asked for only to learn the folder.
    const std::filesystem::path folder = lists.path(code, kMinWordLength).parent_path();
    return lemmasOf(QFile::decodeName(folder.string().c_str()) + QLatin1Char('/'), word);
}

} // namespace lettrino
