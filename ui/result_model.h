#pragma once

#include "result_export.h"
#include "result_order.h"
#include "results_rules.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The rows of one result list: the word, its score, and the word's front
// and back hooks on either side of it when they are shown (ResultColumns).
// The list of a support search's supported words has each row's support
// letter too, in a column before the others.
// Rows are added in batches so that a long search does not lay out the view
// for every word, and kept in one buffer rather than a string each.
//
// The rows are shown in an order (ResultOrder). Apart from the list order,
// a permutation maps shown rows to rows as they arrived; each batch is
// sorted alone and merged into it at flush(), so a search with a score
// order in force pays for its batches, never for a full sort per batch.
class ResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The word cell's blank places: a QList<int> of 1-based places, empty
    // for a word without blanks.
    static constexpr int kBlankPlacesRole = Qt::UserRole + 1;
    // True for the cells drawn in a smaller font (the hooks).
    static constexpr int kSmallTextRole = Qt::UserRole + 2;

    // `support`: the rows come with their support letters, shown in a
    // column of their own.
    explicit ResultModel(QObject *parent = nullptr, bool support = false);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Queued until flush(). `blanks`: bit i, the (i+1)-th letter is a
    // blank's. A row keeps the first kKeptBlankPlaces places: words have 15
    // letters at most.
    static constexpr int kKeptBlankPlaces = 32;
    void append(std::string_view word, int score, int scoreBlanksZero = -1, std::uint64_t blanks = 0,
                lettrino::Hooks hooks = {}, char support = 0);
    void setWordCaption(const QString &caption);
    void flush();

    // The interface language of the tooltips and hook headers.
    void setLanguage(const std::string &language);
    // Scores shown with the blanks' letters at 0; the score orders follow.
    void setBlanksScoreZero(bool zero);
    bool blanksScoreZero() const { return m_blanksZero; }
    // The hook columns, shown or not; their data stays either way.
    void setHooksShown(bool shown);
    ResultColumns columns() const { return {m_hookColumns == 2, m_support, m_markColumn}; }
    bool hasSupport() const { return m_support; }
    // The support letters of the rows so far, flushed or not.
    int supportLetterCount() const;
    // Finds the hooks of rows that arrived without them, given their words
    // in the order they arrived; one answer per word. It may be asked at any
    // time, from inside data() too, and must not throw.
    using HookSource = std::function<std::vector<lettrino::Hooks>(std::span<const std::string_view> words)>;
    // Rows appended from now on come with their hooks (`known`), or have
    // them found by `source` when something first needs them: a hook cell,
    // a hook order, hooks(), shownRows() with hooks. Whatever asks gets
    // every row's hooks found at once, the source being asked only about
    // the rows that lack them.
    void setHookSource(bool known, HookSource source);
    // The marks of the words another list lacks: for each of `words`, 1
    // when that list lacks it. Asked, as the hooks are, when something first
    // needs them; it must not throw.
    using MarkSource = std::function<std::vector<std::uint8_t>(std::span<const std::string_view> words)>;
    // Marks on against the list `listName` names ("TWL"), their column
    // shown; every row is marked again from `source` when next needed. An
    // empty source takes the marks and their column away.
    void setMarkSource(const QString &listName, MarkSource source);
    bool marksShown() const { return m_markColumn; }
    // Does the list marked against lack the word at `row`?
    bool absent(int row) const;
    // Rows whose hooks are not known yet (nothing is asked of the source).
    int rowsWithoutHooks() const { return static_cast<int>(m_entries.size() - m_hooksKnown); }

    // Rows shown keep their identity (selection, current row) across a
    // change of order; rows not yet flushed take the new order at flush().
    void setOrder(lettrino::ResultOrder order);
    lettrino::ResultOrder order() const { return m_order; }

    bool hasPending() const { return m_shown < m_entries.size(); }
    // Rows including those not yet flushed.
    int totalRows() const { return static_cast<int>(m_entries.size()); }
    // Shown rows in the order shown; past them, the rows not yet flushed in
    // the order they came.
    QString word(int row) const;
    // The score shown (with blanks at 0 when so set).
    int score(int row) const;
    std::uint64_t blanks(int row) const;
    lettrino::Hooks hooks(int row) const;
    // The row's support letter ('A'..'Z'), 0 for none.
    char support(int row) const;
    // The shown rows in the order shown; the views point into the model.
    // Without `withHooks`, their hooks are those known so far.
    std::vector<lettrino::ExportRow> shownRows(bool withHooks = true) const;

    // Where the list stood when this group was last shown.
    void setViewState(int selectedRow, int scrollPosition);
    int selectedRow() const;
    int scrollPosition() const { return m_scrollPosition; }

private:
    struct Entry {
        std::uint32_t offset;
        std::uint16_t length;
        std::uint16_t score;
        std::uint16_t scoreBlanksZero;
        std::uint32_t blanks;
        char support;
    };
    int shownScore(std::uint32_t entry) const
    {
        return m_blanksZero ? m_entries[entry].scoreBlanksZero : m_entries[entry].score;
    }
    lettrino::Hooks entryHooks(std::uint32_t entry) const
    {
        return entry < m_hooks.size() ? m_hooks[entry] : lettrino::Hooks{};
    }
    // Asks the source about every row that lacks its hooks.
    void findMissingHooks() const;
    // Asks the mark source about every row not yet marked.
    void findMissingMarks() const;
    bool entryAbsent(std::uint32_t entry) const { return entry < m_marks.size() && m_marks[entry] != 0; }
    std::string_view entryWord(std::uint32_t entry) const
    {
        const Entry &e = m_entries[entry];
        return {m_text.data() + e.offset, e.length};
    }
    lettrino::RowKey key(std::uint32_t entry) const
    {
        // While the rows arrive in word order, the place of a row in the list
        // orders ties as its word would, at the price of an integer compare.
        return {m_arrivedInWordOrder ? std::string_view() : entryWord(entry), shownScore(entry), entry,
                entryHooks(entry), entryAbsent(entry)};
    }
    // The entry shown at `row`, for any row below totalRows().
    std::uint32_t entryAt(int row) const
    {
        const auto r = static_cast<std::size_t>(row);
        return r < m_rows.size() ? m_rows[r] : static_cast<std::uint32_t>(r);
    }
    // Inverse of entryAt for a shown entry.
    int rowOf(std::uint32_t entry) const;
    // Runs `change`, which moves shown rows, as one layout change in which
    // persistent indexes (selection, current row) follow their rows.
    void rearrange(const std::function<void()> &change);

    std::string m_text;
    std::vector<Entry> m_entries;
    std::size_t m_shown = 0;
    lettrino::ResultOrder m_order = lettrino::ResultOrder::List;
    bool m_arrivedInWordOrder = true; // every row so far came after the one before
    // Shown row -> entry; empty in list order, where they are the same.
    std::vector<std::uint32_t> m_rows;
    static constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;
    std::uint32_t m_selectedEntry = kNoEntry;
    int m_scrollPosition = 0;
    QString m_wordCaption;
    bool m_captionDirty = false;
    // By entry, the first m_hooksKnown of them known; found on demand
    // (findMissingHooks), hence mutable.
    mutable std::vector<lettrino::Hooks> m_hooks;
    mutable std::size_t m_hooksKnown = 0;
    bool m_appendedWithHooks = true; // append() brings each row's hooks
    HookSource m_hookSource;
    // Hook columns in the model: 0, 2, or 1 (the front one alone) between
    // the two insertions or removals that show or hide them.
    int m_hookColumns = 0;
    // By entry, the first m_marksKnown of them marked (findMissingMarks).
    mutable std::vector<std::uint8_t> m_marks;
    mutable std::size_t m_marksKnown = 0;
    MarkSource m_markSource;
    QString m_markListName;
    bool m_markColumn = false;
    enum class Column { Support, Front, Word, Back, Mark, Score, None };
    Column columnAt(int column) const;
    bool m_blanksZero = false;
    const bool m_support;
    lettrino::LetterSet m_supportLetters = 0;
    std::string m_language;
};
