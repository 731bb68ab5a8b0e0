// The rows of one result list and their order.
#include "result_model.h"

#include "ui_texts.h"

#include <algorithm>
#include <bit>

// Holds one list of words with scores, hooks, marks and support letters, and presents it to Qt
// views as a table. append() stores entries in arrival order without telling the views, and
// flush() then publishes them and moves them into the current order. The entries themselves stay
// put: a sorted order is a list of entry numbers in m_rows, which is empty while arrival order
// applies. Hooks and marks can be fetched late, in one batch, when a cell, an export or a sort
// first needs them. Changes of order go through rearrange(), so that selections follow their
// entries.
ResultModel::ResultModel(QObject *parent, bool support) : QAbstractTableModel(parent), m_support(support) {}

// Counts the published rows, not the stored entries: what append() adds stays invisible until
// flush() raises m_shown. A valid parent gives 0, as cells of a table have no children.
int ResultModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown);
}

int ResultModel::columnCount(const QModelIndex &parent) const
{
    // Word and score are always there. With support letters, both hook columns and the mark
    // column, the sum is 1 + 2 + 2 + 1 = 6.
    return parent.isValid() ? 0 : (m_support ? 1 : 0) + 2 + m_hookColumns + (m_markColumn ? 1 : 0);
}

ResultModel::Column ResultModel::columnAt(int column) const
{
    // Left to right as ResultColumns has them: [support] [front] word [back]
    // [mark] score. Between the two steps that show or hide the hooks, the model
    // has the front column alone.
    const Column order[] = {
        m_support ? Column::Support : Column::None,
        m_hookColumns >= 1 ? Column::Front : Column::None,
        Column::Word,
        m_hookColumns == 2 ? Column::Back : Column::None,
        m_markColumn ? Column::Mark : Column::None,
        Column::Score,
    };
    // Counts only the columns present. With hooks but no support letter or mark, column 2 skips
    // the absent support, passes Front (0) and Word (1), and returns Back. A number past the last
    // column falls through to None.
    int at = 0;
    for (const Column c : order) {
        if (c == Column::None)
            continue;
        if (at++ == column)
            return c;
    }
    return Column::None;
}

namespace {
QString latin1Text(std::string_view text)
{
    // The size is passed along because a string_view need not end in a null byte.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList letterList(lettrino::LetterSet letters)
{
    QStringList out;
    for (const char c : lettrino::letterSetText(letters))
        out << QString(QLatin1Char(c));
    return out;
}
} // namespace

QVariant ResultModel::data(const QModelIndex &index, int role) const
{
    // Rows appended but not yet flushed are refused here, even though their entries exist.
    if (!index.isValid() || index.row() >= static_cast<int>(m_shown))
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    const Column column = columnAt(index.column());
    const bool hookColumn = column == Column::Front || column == Column::Back;
    if (role == kSmallTextRole)
        return hookColumn;
    if (column == Column::Support) {
        // A support of 0 means that the entry has no such letter: the cell is then empty and has
        // no tip.
        const char letter = support(index.row());
        if (role == Qt::DisplayRole)
            return letter ? QString(QLatin1Char(letter)) : QString();
        if ((role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) && letter)
            return lettrino::texts::supportTip(m_language, QString(QLatin1Char(letter)));
        return {};
    }
    if (column == Column::Mark) {
        // The first mark cell asked for has absent() look up the marks of all entries still
        // without one, so later cells only read the stored result.
        if (!absent(index.row())) // marked here when not yet known
            return {};
        if (role == Qt::DisplayRole)
            return QStringLiteral("#");
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return lettrino::texts::absentTip(m_language, m_markListName);
        return {};
    }
    if (role == Qt::DisplayRole) {
        if (column == Column::Word)
            return word(index.row());
        if (column == Column::Score)
            return QString::number(score(index.row()));
        if (hookColumn) {
            const lettrino::Hooks h = hooks(index.row()); // found here when not yet known
            return latin1Text(lettrino::letterSetText(column == Column::Front ? h.front : h.back));
        }
        return QString();
    }
    if (role == kBlankPlacesRole && column == Column::Word) {
        QList<int> places;
        // Bit i stands for the letter at index i, while the places handed out count from 1: blanks
        // of binary 101 give places 1 and 3. A word without blanks gives an empty list, not an
        // invalid value.
        const std::uint64_t b = blanks(index.row());
        for (int i = 0; i < ResultModel::kKeptBlankPlaces; ++i)
            if (b & (std::uint64_t{1} << i))
                places << i + 1;
        return QVariant::fromValue(places);
    }
    if (role == Qt::ToolTipRole && column == Column::Word) {
        const std::uint64_t b = blanks(index.row());
        if (b == 0)
            return {};
        const QString w = word(index.row());
        QStringList letters;
        // Bounded by the word's length too, so that a bit set beyond the last letter can't read
        // outside the string.
        for (int i = 0; i < w.size() && i < ResultModel::kKeptBlankPlaces; ++i)
            if (b & (std::uint64_t{1} << i))
                letters << w.at(i);
        return lettrino::texts::blanksTip(m_language, letters);
    }
    if (role == Qt::ToolTipRole && hookColumn) {
        const lettrino::Hooks h = hooks(index.row());
        const lettrino::LetterSet letters = column == Column::Front ? h.front : h.back;
        if (letters == 0)
            return {};
        return lettrino::texts::hooksTip(m_language, column == Column::Front, letterList(letters));
    }
    return {};
}

QVariant ResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    const Column column = columnAt(section);
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) && column == Column::Support)
        return lettrino::texts::supportCaption(m_language);
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) && column == Column::Front)
        return lettrino::texts::frontHooksCaption(m_language);
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) && column == Column::Back)
        return lettrino::texts::backHooksCaption(m_language);
    if ((role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) && column == Column::Mark)
        return lettrino::texts::absentTip(m_language, m_markListName);
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case Column::Mark:
        return QStringLiteral("#");
    case Column::Word:
        return m_wordCaption;
    case Column::Score:
        return QStringLiteral("Score");
    case Column::Front:
        return lettrino::texts::frontHooksHeader(m_language);
    case Column::Back:
        return lettrino::texts::backHooksHeader(m_language);
    case Column::Support:
        return lettrino::texts::supportHeader(m_language);
    case Column::None:
        break;
    }
    return QString();
}

Qt::ItemFlags ResultModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void ResultModel::append(std::string_view word, int score, int scoreBlanksZero, std::uint64_t blanks,
                         lettrino::Hooks hooks, char support)
{
    // Compared before the new entry is stored, while the last entry is still the previous word.
    // Equal words keep the flag; one word that sorts before its predecessor clears it, and flush()
    // then merges by full keys.
    if (m_arrivedInWordOrder && !m_entries.empty() && word < entryWord(static_cast<std::uint32_t>(m_entries.size() - 1)))
        m_arrivedInWordOrder = false;
    // The text offset is the pool's size before this word is added, so m_text.append() must come
    // after this. Length and scores are narrowed to 16 bits and blanks to 32, so callers must stay
    // within those ranges. A negative scoreBlanksZero means that blanks make no difference: score
    // 74 with -1 stores 74 twice.
    m_entries.push_back({static_cast<std::uint32_t>(m_text.size()), static_cast<std::uint16_t>(word.size()),
                         static_cast<std::uint16_t>(score),
                         static_cast<std::uint16_t>(scoreBlanksZero < 0 ? score : scoreBlanksZero),
                         static_cast<std::uint32_t>(blanks), support});
    // One bit per letter, 'A' being bit 0 and 'C' bit 2, so a repeated letter counts once in
    // supportLetterCount(). Other characters are stored with the entry but not counted.
    if (support >= 'A' && support <= 'Z')
        m_supportLetters |= lettrino::LetterSet{1} << (support - 'A');
    // m_hooksKnown is the length of the leading run of entries with known hooks, so it grows only
    // if there is no gap before this one. With 10 known out of 12 it stays at 10, and the later
    // lookup covers this entry as well. The test needs the size of m_hooks before the push below.
    if (m_appendedWithHooks && m_hooksKnown == m_hooks.size())
        ++m_hooksKnown;
    // m_hooks and m_marks run parallel to m_entries: each entry needs one element in both, even
    // when its value is still unknown.
    m_hooks.push_back(hooks);
    m_marks.push_back(0);
    m_text.append(word);
}

void ResultModel::setLanguage(const std::string &language)
{
    if (language == m_language)
        return;
    m_language = language;
    if (m_support)
        emit headerDataChanged(Qt::Horizontal, columns().supportLetter(), columns().supportLetter());
    // The range from front to back also takes in the word header between them.
    if (m_hookColumns == 2)
        emit headerDataChanged(Qt::Horizontal, columns().front(), columns().back());
    if (m_markColumn) {
        emit headerDataChanged(Qt::Horizontal, columns().mark(), columns().mark());
        if (m_shown > 0)
            emit dataChanged(index(0, columns().mark()), index(static_cast<int>(m_shown) - 1, columns().mark()));
    }
}

void ResultModel::setBlanksScoreZero(bool zero)
{
    if (zero == m_blanksZero)
        return;
    // Under a score order the flag changes inside the layout change: views handling the first
    // signal still see the old scores in the old order, and the sort then works with the new ones.
    if (isScoreOrder(m_order))
        rearrange([&] {
            m_blanksZero = zero;
            lettrino::sortRows(m_order, m_rows, [this](std::uint32_t e) { return key(e); });
        });
    else
        m_blanksZero = zero;
    if (m_shown > 0)
        emit dataChanged(index(0, columns().score()), index(static_cast<int>(m_shown) - 1, columns().score()));
}

void ResultModel::setHooksShown(bool shown)
{
    if (shown == (m_hookColumns == 2))
        return;
    // The front column goes before the words, the back one after them.
    const ResultColumns hooks{true, m_support};
    // The two columns are not neighbours, and one insertion can announce only a contiguous range.
    // Without a support column, front goes in at 0, which moves the word to 1, and back then goes
    // in at 2. m_hookColumns changes between each begin and end, so that columnCount() agrees with
    // what the views have been told.
    if (shown) {
        beginInsertColumns(QModelIndex(), hooks.front(), hooks.front());
        m_hookColumns = 1;
        endInsertColumns();
        beginInsertColumns(QModelIndex(), hooks.back(), hooks.back());
        m_hookColumns = 2;
        endInsertColumns();
    } else {
        // The reverse order keeps both positions valid: removing the back column first does not
        // shift the front one.
        beginRemoveColumns(QModelIndex(), hooks.back(), hooks.back());
        m_hookColumns = 1;
        endRemoveColumns();
        beginRemoveColumns(QModelIndex(), hooks.front(), hooks.front());
        m_hookColumns = 0;
        endRemoveColumns();
    }
}

void ResultModel::setMarkSource(const QString &listName, MarkSource source)
{
    // Read before the move below, which may leave source empty.
    const bool shown = static_cast<bool>(source);
    m_markSource = std::move(source);
    m_markListName = listName;
    // Marked again from the new list when next needed; at once under the
    // marks' order, which the new marks move rows in.
    m_marksKnown = 0;
    if (m_order == lettrino::ResultOrder::Marks && m_markSource)
        rearrange([&] {
            findMissingMarks();
            lettrino::sortRows(m_order, m_rows, [this](std::uint32_t e) { return key(e); });
        });
    if (shown != m_markColumn) {
        // The mark's position is wanted as if the column were present, both before it is inserted
        // and before it is removed, hence the forced flag.
        ResultColumns after = columns();
        after.marks = true;
        if (shown) {
            beginInsertColumns(QModelIndex(), after.mark(), after.mark());
            m_markColumn = true;
            endInsertColumns();
        } else {
            beginRemoveColumns(QModelIndex(), after.mark(), after.mark());
            m_markColumn = false;
            endRemoveColumns();
        }
    } else if (m_markColumn) {
        emit headerDataChanged(Qt::Horizontal, columns().mark(), columns().mark());
        if (m_shown > 0)
            emit dataChanged(index(0, columns().mark()), index(static_cast<int>(m_shown) - 1, columns().mark()));
    }
}

// Fills the marks of the entries from m_marksKnown to the end with one call to the source. It is
// const because reading a cell can trigger it; only the cached marks change. Without a source
// nothing is counted as known, so one set later still gets to answer.
void ResultModel::findMissingMarks() const
{
    if (m_marksKnown == m_entries.size() || !m_markSource)
        return;
    std::vector<std::string_view> words;
    words.reserve(m_entries.size() - m_marksKnown);
    for (auto e = static_cast<std::uint32_t>(m_marksKnown); e < m_entries.size(); ++e)
        words.push_back(entryWord(e));
    const std::vector<std::uint8_t> found = m_markSource(words);
    // An answer that is too short leaves 0 for the remaining words. Each mark is written, since an
    // earlier list may have left its own value there.
    for (std::size_t i = 0; i < words.size(); ++i)
        m_marks[m_marksKnown + i] = i < found.size() ? found[i] : 0;
    // Asked once, as the hooks are: an unreadable list has said so.
    m_marksKnown = m_entries.size();
}

bool ResultModel::absent(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()) || !m_markSource)
        return false;
    findMissingMarks();
    return entryAbsent(entryAt(row));
}

// The flag tells whether words appended from now on bring their hooks with them. Hooks already
// known are kept and not asked for again, unlike marks in setMarkSource().
void ResultModel::setHookSource(bool known, HookSource source)
{
    m_appendedWithHooks = known;
    m_hookSource = std::move(source);
}

void ResultModel::findMissingHooks() const
{
    if (m_hooksKnown == m_entries.size() || !m_hookSource)
        return;
    std::vector<std::string_view> words;
    words.reserve(m_entries.size() - m_hooksKnown);
    for (auto e = static_cast<std::uint32_t>(m_hooksKnown); e < m_entries.size(); ++e)
        words.push_back(entryWord(e));
    const std::vector<lettrino::Hooks> found = m_hookSource(words);
    // Words beyond the end of a short answer keep the hooks they were appended with.
    for (std::size_t i = 0; i < words.size() && i < found.size(); ++i)
        m_hooks[m_hooksKnown + i] = found[i];
    // Asked once: a source that cannot answer (its list is unreadable) has
    // said so, and the rows keep no hooks rather than ask at every paint.
    m_hooksKnown = m_entries.size();
}

void ResultModel::setWordCaption(const QString &caption)
{
    if (caption == m_wordCaption)
        return;
    m_wordCaption = caption;
    // headerData() gives the new caption at once, but the views are told only by the next flush(),
    // together with any new rows.
    m_captionDirty = true;
}

void ResultModel::flush()
{
    if (hasPending()) {
        const std::size_t before = m_shown;
        // The batch first joins the end, then moves to its places in one
        // layout change: two signals per batch whatever its size.
        beginInsertRows(QModelIndex(), static_cast<int>(before), static_cast<int>(m_entries.size()) - 1);
        // New rows first stand for themselves: with 100 rows shown and 20 pending, rows 100 to 119
        // get entries 100 to 119. m_rows must cover them before endInsertRows(), as views may read
        // the rows during that signal.
        if (m_order != lettrino::ResultOrder::List)
            for (std::size_t e = before; e < m_entries.size(); ++e)
                m_rows.push_back(static_cast<std::uint32_t>(e));
        m_shown = m_entries.size();
        endInsertRows();
        // Hooks and marks must be known before the merge, because the sort keys of these orders
        // depend on them.
        if (isHookOrder(m_order))
            findMissingHooks();
        if (m_order == lettrino::ResultOrder::Marks)
            findMissingMarks();
        if (m_order != lettrino::ResultOrder::List)
            rearrange([&] {
                // If the words arrived in word order, the entry numbers already rank them, and the
                // merge is given only the scores. Otherwise it needs the full key of each entry.
                if (m_arrivedInWordOrder && isScoreOrder(m_order))
                    lettrino::mergeNewRowsByScore(m_order, m_rows, before,
                                                  [this](std::uint32_t e) { return shownScore(e); });
                else
                    lettrino::mergeNewRows(m_order, m_rows, before, [this](std::uint32_t e) { return key(e); });
            });
    }
    if (m_captionDirty) {
        m_captionDirty = false;
        emit headerDataChanged(Qt::Horizontal, columns().word(), columns().word());
    }
}

void ResultModel::setOrder(lettrino::ResultOrder order)
{
    if (order == m_order)
        return;
    // Looked up before the layout change starts, so that the sort below finds the values its keys
    // need.
    if (isHookOrder(order))
        findMissingHooks();
    if (order == lettrino::ResultOrder::Marks)
        findMissingMarks();
    rearrange([&] {
        m_order = order;
        // An empty m_rows is how arrival order is represented, and shrinking gives its memory
        // back. The return leaves only the lambda: rearrange() still has to move the persistent
        // indexes.
        if (order == lettrino::ResultOrder::List) {
            m_rows.clear();
            m_rows.shrink_to_fit();
            return;
        }
        // Covers the published entries only; pending ones get their row numbers in flush().
        m_rows.resize(m_shown);
        for (std::size_t e = 0; e < m_shown; ++e)
            m_rows[e] = static_cast<std::uint32_t>(e);
        lettrino::sortRows(order, m_rows, [this](std::uint32_t e) { return key(e); });
    });
}

// Runs change() as one layout change and keeps persistent indexes on their entries. change() must
// leave m_rows sorted for the m_order and keys then in force, because rowOf() searches it right
// afterwards.
void ResultModel::rearrange(const std::function<void()> &change)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes (selection, current row) are read after the signal:
    // the views create some of them while handling it.
    const QModelIndexList before = persistentIndexList();
    // Rows are turned into entry numbers before the change, since only those survive it. If entry
    // 7 is selected in row 3 and sorts to row 0, its index moves to row 0 in the same column.
    std::vector<std::uint32_t> entries;
    entries.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex &index : before)
        entries.push_back(index.row() < static_cast<int>(m_shown) ? entryAt(index.row()) : kNoEntry);

    change();

    QModelIndexList after;
    after.reserve(before.size());
    // Both lists must match position by position, so an index without an entry is replaced by an
    // invalid one rather than left out.
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(entries[static_cast<std::size_t>(i)] == kNoEntry
                         ? QModelIndex()
                         : index(rowOf(entries[static_cast<std::size_t>(i)]), before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int ResultModel::rowOf(std::uint32_t entry) const
{
    // Without a permutation, the row is the entry number itself.
    if (m_rows.empty())
        return static_cast<int>(entry);
    // rowBefore is a total order, so the entry sits exactly where it would
    // be inserted.
    const lettrino::RowKey wanted = key(entry);
    // A binary search, which avoids keeping a reverse table but works only while m_rows is sorted
    // by the current keys. Anything that alters a key must therefore sort again before rowOf() is
    // called.
    const auto at = std::lower_bound(m_rows.begin(), m_rows.end(), wanted,
                                     [this](std::uint32_t e, const lettrino::RowKey &k) {
                                         return lettrino::rowBefore(m_order, key(e), k);
                                     });
    return static_cast<int>(at - m_rows.begin());
}

QString ResultModel::word(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return QString();
    const std::string_view w = entryWord(entryAt(row));
    return QString::fromLatin1(w.data(), static_cast<qsizetype>(w.size()));
}

int ResultModel::score(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return 0;
    return shownScore(entryAt(row));
}

std::uint64_t ResultModel::blanks(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return 0;
    return m_entries[entryAt(row)].blanks;
}

char ResultModel::support(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return 0;
    return m_entries[entryAt(row)].support;
}

int ResultModel::supportLetterCount() const { return std::popcount(m_supportLetters); }

// May call the hook source for all entries still unknown, not just this row. A row out of range
// gives empty hooks without a lookup.
lettrino::Hooks ResultModel::hooks(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return {};
    findMissingHooks();
    return entryHooks(entryAt(row));
}

// Gives the published rows in their displayed order. Without withHooks no hook lookup is made, and
// each row carries whatever hooks are stored so far. Marks are looked up either way, and without a
// mark source no row is reported absent.
std::vector<lettrino::ExportRow> ResultModel::shownRows(bool withHooks) const
{
    if (withHooks)
        findMissingHooks();
    findMissingMarks();
    std::vector<lettrino::ExportRow> rows;
    rows.reserve(m_shown);
    for (int row = 0; row < static_cast<int>(m_shown); ++row) {
        const std::uint32_t e = entryAt(row);
        rows.push_back({entryWord(e), shownScore(e), entryHooks(e), m_entries[e].blanks, m_entries[e].support,
                        m_markSource && entryAbsent(e)});
    }
    return rows;
}

void ResultModel::setViewState(int selectedRow, int scrollPosition)
{
    // Kept as the entry, not the row: the row moves when the order changes
    // while another tab is shown.
    m_selectedEntry = selectedRow >= 0 && selectedRow < static_cast<int>(m_shown) ? entryAt(selectedRow) : kNoEntry;
    m_scrollPosition = scrollPosition;
}

int ResultModel::selectedRow() const
{
    // The row is worked out anew under the current order at each call; -1 means that nothing was
    // selected.
    return m_selectedEntry == kNoEntry ? -1 : rowOf(m_selectedEntry);
}

// The meta-object code of this file's classes, compiled with it rather than
// on its own.

#include "moc_result_model.cpp"
