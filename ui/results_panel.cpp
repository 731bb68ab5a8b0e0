// The results panel: one tab per word length, each with its list of words,
// and the definition page beside them.
#include "results_panel.h"

#include "hooks.h"
#include "result_model.h"
#include "results_rules.h"
#include "ui_texts.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QVBoxLayout>

#include <array>
#include <bit>
#include <memory>
#include <optional>
#include <string_view>

using namespace lettrino;

namespace {

// The hook columns' letters, smaller than the words'.
constexpr qreal kHookFontScale = 0.8;

QFont hookFont(QFont font)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * kHookFontScale);
    else
        font.setPixelSize(std::max(6, int(font.pixelSize() * kHookFontScale)));
    return font;
}

// The width a header section needs to show its whole caption, as the style
// (and the skin's sheet) lays it out, beside the sort indicator where it
// shows.
int headerNeeds(const QHeaderView *header, int section)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.section = section;
    option.text = header->model() ? header->model()->headerData(section, Qt::Horizontal).toString() : QString();
    option.textAlignment = Qt::AlignCenter;
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == section)
        option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortUp
                                                                                 : QStyleOptionHeader::SortDown;
    // What the section keeps beside its label is the same at any width.
    constexpr int kProbe = 400;
    option.rect = QRect(0, 0, kProbe, header->height());
    const QStyle *style = header->style();
    const QRect label = style->subElementRect(QStyle::SE_HeaderLabel, &option, header);
    const int text = header->fontMetrics().horizontalAdvance(option.text);
    int needs = text + kProbe - label.width();
    if (option.sortIndicator != QStyleOptionHeader::None) {
        // Some styles (a skin's sheet) draw the indicator over the label:
        // the centred caption must end before it. A sheet's indicator box
        // is the whole section; its arrow then sits at the right end, in
        // about the header's height.
        QRect arrow = style->subElementRect(QStyle::SE_HeaderArrow, &option, header);
        if (arrow.width() > header->height())
            arrow = QRect(kProbe - header->height(), 0, header->height(), header->height());
        if (arrow.isValid() && arrow.left() <= label.right()) {
            const int beyondArrow = kProbe - arrow.left();
            const int labelShift = label.center().x() - kProbe / 2;
            needs = std::max(needs, text + 2 * (beyondArrow + labelShift) + 2);
        }
    }
    return needs;
}

// The width of the widest of `texts` in `metrics`, adding up the advances
// of their capitals: a list holds many more rows than letters.
class CapitalsWidth {
public:
    explicit CapitalsWidth(const QFontMetrics &metrics)
    {
        for (int i = 0; i < 26; ++i)
            m_advance[static_cast<std::size_t>(i)] = metrics.horizontalAdvance(QLatin1Char(char('A' + i)));
        m_other = metrics.horizontalAdvance(QLatin1Char('?'));
    }
    int of(std::string_view word) const
    {
        int width = 0;
        for (const char c : word)
            width += c >= 'A' && c <= 'Z' ? m_advance[static_cast<std::size_t>(c - 'A')] : m_other;
        return width;
    }
    int of(LetterSet letters) const
    {
        int width = 0;
        for (; letters != 0; letters &= letters - 1)
            width += m_advance[static_cast<std::size_t>(std::countr_zero(letters))];
        return width;
    }

private:
    std::array<int, 26> m_advance{};
    int m_other = 0;
};

void sizeColumns(QTableView *list)
{
    const auto *model = qobject_cast<const ResultModel *>(list->model());
    const ResultColumns columns = model ? model->columns() : ResultColumns{};
    const QHeaderView *header = list->horizontalHeader();
    // The support letter's column is as wide as its caption or its widest
    // letter, whichever is wider.
    constexpr int kLetterCellRoom = 12;
    const int supportNeeds =
        columns.support ? std::max(list->fontMetrics().horizontalAdvance(QLatin1Char('W')) + kLetterCellRoom,
                                   headerNeeds(header, columns.supportLetter()))
                        : 0;
    // The marks' column is as narrow as its mark or its caption: the words
    // (and their hooks) give it the room.
    const int marksNeeds =
        columns.marks ? std::max(list->fontMetrics().horizontalAdvance(QLatin1Char('#')) + kLetterCellRoom,
                                 headerNeeds(header, columns.mark()))
                      : 0;
    const int listWidth = list->width() - marksNeeds;
    ColumnWidths widths = columnWidths(listWidth, false, 0, 0, 0, 0, supportNeeds);
    if (columns.hooks) {
        // Each column as wide as its longest text, with the room a cell
        // keeps around it: the words of this tab, and the hooks in their
        // smaller font.
        const CapitalsWidth wordWidth(list->fontMetrics());
        const CapitalsWidth hookWidth{QFontMetrics(hookFont(list->font()))};
        int longestWord = 0, longestFront = 0, longestBack = 0;
        for (const ExportRow &row : model->shownRows()) {
            longestWord = std::max(longestWord, wordWidth.of(row.word));
            longestFront = std::max(longestFront, hookWidth.of(row.hooks.front));
            longestBack = std::max(longestBack, hookWidth.of(row.hooks.back));
        }
        const int wordKeeps = longestWord + 12;
        constexpr int kHookCellRoom = 8;
        widths = columnWidths(listWidth, true, std::max(wordKeeps, headerNeeds(header, columns.word())),
                              std::max(longestFront + kHookCellRoom, headerNeeds(header, columns.front())),
                              std::max(longestBack + kHookCellRoom, headerNeeds(header, columns.back())), wordKeeps,
                              supportNeeds);
    }
    list->setColumnWidth(columns.word(), widths.word);
    list->setColumnWidth(columns.score(), widths.score);
    if (columns.hooks) {
        list->setColumnWidth(columns.front(), widths.front);
        list->setColumnWidth(columns.back(), widths.back);
    }
    if (columns.support)
        list->setColumnWidth(columns.supportLetter(), widths.support);
    if (columns.marks)
        list->setColumnWidth(columns.mark(), marksNeeds);
}

// Keeps column widths as the design wants them when the list is resized, and
// leaves the keys that switch tabs to the tab control around it.
//
// The one list of all the tabs lies over the page shown, filling the page
// area of the tab control, rather than inside a page: moving it from page to
// page would apply the skin's style sheet to it and its parts again at each
// move, which costs more than a search.
class ResultList : public QTableView {
public:
    explicit ResultList(QWidget *pageArea) : QTableView(pageArea)
    {
        setTabKeyNavigation(false);
        setGeometry(pageArea->rect());
        pageArea->installEventFilter(this);
    }

    // The current cell is always the word's, whatever column a key or a
    // click reached: a screen reader reads the current cell, and the hook
    // cells beside the word are often empty.
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override
    {
        const auto *results = qobject_cast<const ResultModel *>(model());
        if (results && current.isValid() && current.column() != results->columns().word()) {
            selectionModel()->setCurrentIndex(current.siblingAtColumn(results->columns().word()),
                                              QItemSelectionModel::NoUpdate);
            return;
        }
        QTableView::currentChanged(current, previous);
    }

    // Where a menu asked for from the keyboard opens, in viewport
    // coordinates: on the current row, else at the top of the list.
    QPoint keyboardMenuPoint() const
    {
        const QModelIndex current = currentIndex();
        const auto *results = qobject_cast<const ResultModel *>(model());
        const int word = results ? results->columns().word() : ResultColumns{}.word();
        const QRect row = current.isValid() ? visualRect(current.siblingAtColumn(word)) : QRect();
        return row.isValid() && viewport()->rect().intersects(row) ? row.center() : QPoint(4, 4);
    }

    // The row under the mouse (-1 for none), as the paint going on found it.
    int hoveredRow() const { return m_hoveredRow; }

protected:
    // Where the mouse is is asked once a paint, not for every cell: on an X
    // display each question is a round trip to the server.
    void paintEvent(QPaintEvent *event) override
    {
        m_hoveredRow = viewport()->underMouse() ? indexAt(viewport()->mapFromGlobal(QCursor::pos())).row() : -1;
        QTableView::paintEvent(event);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return QTableView::eventFilter(watched, event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        QTableView::resizeEvent(event);
        sizeColumns(this);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        const bool switchesTab = (event->modifiers() & Qt::ControlModifier) &&
                                 (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
                                  event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown);
        if (switchesTab) {
            event->ignore();
            return;
        }
        // Shift+F10 stands for the Menu key, which keyboards without one lack.
        if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
            emit customContextMenuRequested(keyboardMenuPoint());
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    int m_hoveredRow = -1;
};

// Hot tracking: the row under the mouse is underlined. The letters of a
// word that blanks stand for are drawn in the skin's highlight colour and
// underlined (on a selected row, in its text colour and underlined); the
// hooks in a smaller font.
class HotTrackDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QList<int> blanks = index.data(ResultModel::kBlankPlacesRole).value<QList<int>>();
        if (blanks.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear(); // the background, selection and focus only
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const bool selected = opt.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QColor plain = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        QTextCharFormat blank;
        blank.setForeground(selected ? plain : opt.palette.color(group, QPalette::Highlight));
        blank.setFontUnderline(true);
        // Blanks side by side make one range: QTextLayout skips a range
        // whose pixels touch those of the range drawn before it.
        QList<QTextLayout::FormatRange> ranges;
        for (const int place : blanks) {
            if (place < 1 || place > text.size())
                continue;
            if (!ranges.isEmpty() && ranges.constLast().start + ranges.constLast().length == place - 1)
                ++ranges.last().length;
            else
                ranges.append({place - 1, 1, blank});
        }
        const QTextLayout &layout = laidOut(text, opt.font);
        const QTextLine line = layout.lineAt(0);
        const QRect box = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        const QPointF at(box.left() + (box.width() - line.naturalTextWidth()) / 2,
                         box.top() + (box.height() - line.height()) / 2);
        painter->save();
        painter->setPen(plain);
        painter->setClipRect(box);
        layout.draw(painter, at, ranges);
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(ResultModel::kSmallTextRole).toBool())
            option->font = hookFont(option->font);
        const auto *list = dynamic_cast<const ResultList *>(option->widget);
        if (list && list->hoveredRow() == index.row())
            option->font.setUnderline(true);
    }

private:
    // A word laid out in one line, kept with its glyphs for the next paints:
    // laying a word out costs about as much as drawing it, and a list shows
    // the same words paint after paint. Kept for one font (the row under the
    // mouse has it underlined) and a bounded number of words.
    const QTextLayout &laidOut(const QString &text, const QFont &font) const
    {
        constexpr qsizetype kMostWords = 256;
        QFont plainFont = font;
        plainFont.setUnderline(false);
        if (plainFont != m_layoutFont || m_layouts.size() >= kMostWords) {
            m_layouts.clear();
            m_layoutFont = plainFont;
        }
        // Words are letters only: the mark cannot be part of one.
        std::shared_ptr<QTextLayout> &layout = m_layouts[font.underline() ? text + QLatin1Char('_') : text];
        if (!layout) {
            layout = std::make_shared<QTextLayout>(text, font);
            layout->setCacheEnabled(true);
            layout->beginLayout();
            QTextLine line = layout->createLine();
            line.setLineWidth(1e6);
            layout->endLayout();
        }
        return *layout;
    }
    mutable QHash<QString, std::shared_ptr<QTextLayout>> m_layouts;
    mutable QFont m_layoutFont;
};

} // namespace

ResultsPanel::ResultsPanel(QWidget *parent) : QGroupBox(parent), m_language(kFrancais)
{
    setObjectName(QStringLiteral("GroupBox7"));
    // The design's left edge and width in the Standard layout; the re-flow
    // sets the top and height.
    setGeometry(415, 0, 301, 0);
    buildPages();
    buildList();
    buildDefinitionPage();
    setResultOrder(resultOrder);
}

void ResultsPanel::buildPages()
{
    PageControl2 = new PageControl(this);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->setGeometry(12, 26, width() - 24, 0);
    PageControl2->fixedTabBar()->canChange = [this] { return !pageChangeAllowed || pageChangeAllowed(); };
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    PageControl2->addTab(TabSheet2, QString());
    PageControl2->addTab(TabSheet3, QString());

    PageControl1 = new PageControl(TabSheet2);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto *fill = new QVBoxLayout(TabSheet2);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(PageControl1);
    connect(PageControl1, &PageControl::resized, this, &ResultsPanel::PageControl1Resize);
    connect(PageControl1, &QTabWidget::currentChanged, this, &ResultsPanel::PageControl1Change);
    setResultTabsFocusable(false); // no results yet
}

void ResultsPanel::buildList()
{
    ListView = new ResultList(PageControl1->pageArea());
    ListView->setObjectName(QStringLiteral("ListView"));
    ListView->hide();
    ListView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListView->verticalScrollBar()->setObjectName(QStringLiteral("vscrollbar"));
    ListView->setContextMenuPolicy(Qt::CustomContextMenu);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setMouseTracking(true);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView->verticalHeader()->hide();
    ListView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListView->verticalHeader()->setDefaultSectionSize(ListView->fontMetrics().height() + 4);
    ListView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ListView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // The view never sorts by itself (no setSortingEnabled): the models keep
    // their rows in the window's order, which the header only shows.
    ListView->horizontalHeader()->setSectionsClickable(true);
    ListView->horizontalHeader()->setSortIndicatorShown(true);
    connect(ListView->horizontalHeader(), &QHeaderView::sectionClicked, this, &ResultsPanel::ListViewColumnClick);
    ListView->setShowGrid(true);
    ListView->setItemDelegate(new HotTrackDelegate(ListView));
    ListView->viewport()->setAttribute(Qt::WA_Hover); // repaint as the mouse moves
    ListView->setWordWrap(false);
    connect(ListView, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QModelIndex index = ListView->indexAt(at);
        if (index.isValid())
            ListView->selectRow(index.row()); // a right click selects first
        PopupMenu1->popup(ListView->viewport()->mapToGlobal(at));
    });

    // The list's menu; its keys work without opening it.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char *name, QKeyCombination key, auto handler) {
        QAction *a = PopupMenu1->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        PageControl1->addAction(a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    Copierlemot2 = item("Copierlemot2", Qt::CTRL | Qt::Key_C, &ResultsPanel::Copierlemot1Click);
    Definitiondumot2 = item("Definitiondumot2", Qt::CTRL | Qt::Key_D, &ResultsPanel::definitionRequested);
    Copiertouslesmots2 =
        item("Copiertouslesmots2", Qt::CTRL | Qt::SHIFT | Qt::Key_C, &ResultsPanel::Copiertouslesmots1Click);

    // Searches on the word chosen: they have no keys of their own, the
    // menu (Shift+F10, the Menu key) and its access letters reach them.
    PopupMenu1->addSeparator();
    const auto search = [this](const char *name, WordSearch kind) {
        QAction *a = PopupMenu1->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, kind] {
            if (wordSearchPossible(kind, CurrentWord))
                emit wordSearchRequested(kind, CurrentWord);
        });
        m_wordSearches.push_back({a, kind});
    };
    search("Anagrammesdumot1", WordSearch::Anagrams);
    search("Lettresdappuidumot1", WordSearch::SupportLetters);
    search("Benjaminsdumot1", WordSearch::Benjamins);
    search("Rallongesdumot1", WordSearch::Extensions);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        for (const auto &[action, kind] : m_wordSearches)
            action->setEnabled(wordSearchPossible(kind, CurrentWord));
    });
}

void ResultsPanel::buildDefinitionPage()
{
    memo_def = new QPlainTextEdit(TabSheet3);
    memo_def->setObjectName(QStringLiteral("memo_def"));
    memo_def->setReadOnly(true);
    memo_def->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_def->verticalScrollBar()->setObjectName(QStringLiteral("ScrollBar_def"));
    auto *fill = new QVBoxLayout(TabSheet3);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(memo_def);
}

int ResultsPanel::tabCount() const { return PageControl1->count(); }

bool ResultsPanel::hasSupportLetters() const
{
    for (int i = 0; i < PageControl1->count(); ++i)
        if (const ResultModel *model = resultModel(i); model && model->hasSupport())
            return true;
    return false;
}

ResultColumns ResultsPanel::shownColumns() const
{
    if (const auto *shown = qobject_cast<const ResultModel *>(ListView->model()))
        return shown->columns();
    return ResultColumns{m_hooksShown, false, marksShown()};
}

std::vector<ExportGroup> ResultsPanel::exportGroups(bool withHooks) const
{
    std::vector<ExportGroup> groups;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (const ResultModel *model = resultModel(i))
            groups.push_back({PageControl1->tabText(i).toInt(), model->shownRows(withHooks)});
    return groups;
}

void ResultsPanel::showNewestTab()
{
    if (!std::exchange(m_newestTabDue, false))
        return;
    const int tabs = PageControl1->count();
    setResultTabWidth(tabWidthAfterWord(PageControl1->width(), tabs));
    if (PageControl1->currentIndex() != tabs - 1)
        PageControl1->setCurrentIndex(tabs - 1);
}

void ResultsPanel::showTabsAtRunEnd(bool done)
{
    if (done)
        m_newestTabDue = false; // the end-of-run width and tab follow
    else
        showNewestTab();
    PageControl1->setCurrentIndex(0);
    if (done) {
        const int tabs = PageControl1->count();
        setResultTabWidth(tabWidthAtDone(PageControl1->width(), tabs));
        PageControl1->setCurrentIndex(tabs - 1);
    }
}

void ResultsPanel::holdResultTabs()
{
    // A hidden tab control lays its tabs out once, when shown again, rather
    // than at every tab the run adds or the clearing removes; the window
    // shows it again before it next shows itself. Not when the focus is in
    // there: hiding would move it away.
    if (!PageControl1->isVisible() || PageControl1->isAncestorOf(QApplication::focusWidget()))
        return;
    PageControl1->hide();
    m_resultTabsHeld = true;
}

void ResultsPanel::releaseResultTabs()
{
    if (std::exchange(m_resultTabsHeld, false))
        PageControl1->show();
}

void ResultsPanel::bindListToCurrentTab() { bindListToTab(PageControl1->currentIndex()); }

void ResultsPanel::showResultsPage() { PageControl2->setCurrentIndex(0); }
void ResultsPanel::showDefinitionPage() { PageControl2->setCurrentIndex(1); }
bool ResultsPanel::resultsPageShown() const { return PageControl2->currentWidget() == TabSheet2; }
void ResultsPanel::setDefinitionText(const QString &text) { memo_def->setPlainText(text); }

bool ResultsPanel::stepResultTab(int step)
{
    if (PageControl2->currentWidget() != TabSheet2) {
        if (!PageControl2->fixedTabBar()->changeAllowed())
            return false;
        PageControl2->setCurrentWidget(TabSheet2);
    }
    const int count = PageControl1->count();
    if (count > 1 && PageControl1->fixedTabBar()->changeAllowed())
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + count) % count);
    return true;
}

void ResultsPanel::focusList() { ListView->setFocus(Qt::ShortcutFocusReason); }

void ResultsPanel::fitTabs(int top)
{
    PageControl2->setGeometry(PageControl2->x(), top, PageControl2->width(), height() - top - 10);
}

int ResultsPanel::pagesTop() const { return PageControl2->y(); }

void ResultsPanel::fitPagesWidth()
{
    PageControl2->resize(width() - 24, PageControl2->height());
    PageControl2->fixedTabBar()->setTabWidth(PageControl2->width() / 2 - 2);
}

void ResultsPanel::nameForScreenReaders(std::string_view language)
{
    ListView->setAccessibleName(accessibleName());
    // Tab controls would otherwise go by the caption of the group around
    // them, blanks included.
    PageControl2->setAccessibleName(accessibleName());
    PageControl1->setAccessibleName(TabSheet2->accessibleName());
    memo_def->setAccessibleName(texts::definitionTextName(language));
}

void ResultsPanel::clearResults()
{
    ListView->hide();
    // The list keeps its model until the model goes with its page: the list
    // then falls back to an empty model by itself, at a fraction of the cost
    // of binding it to none. Only the word it reports must stop now, as its
    // rows go.
    if (QItemSelectionModel *selection = ListView->selectionModel())
        disconnect(selection, nullptr, this, nullptr);
    m_newestModel = nullptr;
    m_newestTabDue = false;
    PageControl1->setUpdatesEnabled(false);
    {
        // Removing a tab makes another one current: nothing to bind the
        // list to while the tabs go. The current tab goes last, so that no
        // other page is shown on the way.
        const QSignalBlocker quiet(PageControl1);
        const auto removePage = [this](int i) {
            QWidget *page = PageControl1->widget(i);
            PageControl1->removeTab(i);
            delete page;
        };
        const int current = PageControl1->currentIndex();
        for (int i = PageControl1->count() - 1; i >= 0; --i)
            if (i != current)
                removePage(i);
        if (PageControl1->count() > 0)
            removePage(0);
    }
    PageControl1->setUpdatesEnabled(true);
    setResultTabsFocusable(false);
    emit rowsChanged();
}

// An empty tab strip is no place for the focus: it would show nothing.
void ResultsPanel::setResultTabsFocusable(bool focusable)
{
    const Qt::FocusPolicy policy = focusable ? Qt::TabFocus : Qt::NoFocus;
    PageControl1->setFocusPolicy(policy);
    PageControl1->tabBar()->setFocusPolicy(policy);
}

ResultModel *ResultsPanel::resultModel(int tab) const
{
    QWidget *page = PageControl1->widget(tab);
    return page ? page->findChild<ResultModel *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ResultModel *ResultsPanel::addResultGroup(int length, bool support)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_%1").arg(length));
    auto *model = new ResultModel(page, support);
    model->setOrder(resultOrder);
    model->setLanguage(m_language);
    model->setBlanksScoreZero(m_blanksZero);
    model->setHooksShown(m_hooksShown);
    if (m_markSourceFor)
        model->setMarkSource(m_markListName, m_markSourceFor(length));
    model->setWordCaption(texts::wordColumnCaption(m_language));
    PageControl1->addTab(page, QString::number(length));
    setResultTabsFocusable(true);
    m_newestModel = model;
    return model;
}

void ResultsPanel::PageControl1Change(int tab)
{
    // During a search the list follows the current tab when the window is
    // next painted (flushView); binding it for every new length would cost
    // more than the search.
    if (!m_runFilling)
        bindListToTab(tab);
}

void ResultsPanel::bindListToTab(int tab)
{
    // The list is bound again at the end of every run, when saving becomes
    // possible.
    emit rowsChanged();
    ResultModel *model = resultModel(tab);
    if (!model)
        return;
    // Pages added since lie over the list until it is raised again; a
    // raise repaints it, so only then.
    if (ListView->parentWidget()->children().constLast() != ListView)
        ListView->raise();
    ListView->show();
    if (ListView->model() == model)
        return;
    // Each tab keeps its own selected row and scroll position, as a list of
    // its own would.
    if (auto *leaving = qobject_cast<ResultModel *>(ListView->model())) {
        const QModelIndexList rows = ListView->selectionModel()->selectedRows();
        leaving->setViewState(rows.isEmpty() ? -1 : rows.first().row(), ListView->verticalScrollBar()->value());
    }
    QItemSelectionModel *old = ListView->selectionModel();
    ListView->setModel(model);
    delete old;
    if (model->selectedRow() >= 0) {
        // Showing a tab again selects nothing new: the current word stays.
        const QSignalBlocker quiet(ListView->selectionModel());
        ListView->selectionModel()->select(model->index(model->selectedRow(), 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    ListView->verticalScrollBar()->setValue(model->scrollPosition());
    ListView->setToolTip(texts::listHint(m_language));
    const SortIndicator indicator = sortIndicatorFor(resultOrder, model->columns());
    ListView->horizontalHeader()->setSortIndicator(indicator.column, indicator.order);
    sizeColumns(ListView);
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, model](const QItemSelection &selected, const QItemSelection &deselected) {
                const QItemSelection &changed = selected.isEmpty() ? deselected : selected;
                if (!changed.isEmpty())
                    ListViewSelectItem(model->word(changed.indexes().first().row()));
            });
}

void ResultsPanel::addResultRow(const WordAcceptedReport &report)
{
    // The count caption is written when the rows are shown (flushResults).
    if (m_newestModel)
        m_newestModel->append(report.word, report.score, report.scoreBlanksZero, report.blanks, report.hooks,
                              report.support);
}

void ResultsPanel::flushResults()
{
    for (int i = 0; i < PageControl1->count(); ++i) {
        ResultModel *model = resultModel(i);
        if (!model || !model->hasPending())
            continue;
        const QString caption = countCaption(i);
        if (!caption.isNull())
            model->setWordCaption(caption);
        model->flush();
        // The count caption grows with the rows.
        if (model == ListView->model() && (model->columns().hooks || model->columns().support))
            sizeColumns(ListView);
    }
}

void ResultsPanel::setLanguage(std::string_view language)
{
    m_language = std::string(language);
    for (int i = 0; i < PageControl1->count(); ++i) {
        ResultModel *model = resultModel(i);
        if (!model)
            continue;
        model->setLanguage(m_language); // tooltips and hook headers
        const QString caption = model->totalRows() > 0 ? countCaption(i) : texts::wordColumnCaption(m_language);
        if (caption.isNull())
            continue;
        model->setWordCaption(caption);
        // Rows still on their way are shown with the caption by the next
        // flush; otherwise the header takes it now.
        if (!model->hasPending())
            model->flush();
    }
    if (const auto *shown = qobject_cast<const ResultModel *>(ListView->model());
        shown && (shown->columns().hooks || shown->columns().support))
        sizeColumns(ListView); // the captions' widths changed
}

QString ResultsPanel::countCaption(int tab) const
{
    const ResultModel *model = resultModel(tab);
    if (!model)
        return QString();
    if (model->hasSupport())
        return texts::supportCountCaption(m_language, model->totalRows(), model->supportLetterCount());
    return texts::countColumnCaption(m_language, model->totalRows(), PageControl1->tabText(tab).toInt());
}

void ResultsPanel::setResultTabWidth(int width)
{
    PageControl1->fixedTabBar()->setTabWidth(width);
}

void ResultsPanel::PageControl1Resize()
{
    const int n = PageControl1->count();
    if (n > 0)
        setResultTabWidth(tabWidthOnResize(PageControl1->width(), n));
}

void ResultsPanel::ListViewSelectItem(const QString &word)
{
    CurrentWord = word;
}

void ResultsPanel::Copierlemot1Click()
{
    QApplication::clipboard()->setText(CurrentWord);
}

void ResultsPanel::ListViewColumnClick(int column)
{
    setResultOrder(orderAfterHeaderClick(resultOrder, column, shownColumns()));
}

void ResultsPanel::setResultOrder(ResultOrder order)
{
    resultOrder = order;
    auto *shown = qobject_cast<ResultModel *>(ListView->model());
    for (int i = 0; i < PageControl1->count(); ++i) {
        ResultModel *model = resultModel(i);
        if (!model || model->order() == order)
            continue;
        model->setOrder(order);
        // A tab shown later opens at the top of its new order.
        if (model != shown)
            model->setViewState(model->selectedRow(), 0);
    }
    const SortIndicator indicator = sortIndicatorFor(order, shownColumns());
    ListView->horizontalHeader()->setSortIndicator(indicator.column, indicator.order);
    if (shown) {
        sizeColumns(ListView); // the indicator takes room in the header it moves to
        const QModelIndexList selected = ListView->selectionModel()->selectedRows(shown->columns().word());
        if (selected.isEmpty())
            ListView->scrollToTop();
        else
            ListView->scrollTo(selected.first());
    }
}

void ResultsPanel::Copiertouslesmots1Click()
{
    const ResultModel *model = resultModel(PageControl1->currentIndex());
    const std::string lines = model ? wordLines(model->shownRows(false)) : std::string();
    QApplication::clipboard()->setText(QString::fromLatin1(lines.data(), static_cast<qsizetype>(lines.size())));
}

void ResultsPanel::setBlanksScoreZero(bool zero)
{
    m_blanksZero = zero;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (ResultModel *model = resultModel(i))
            model->setBlanksScoreZero(m_blanksZero);
    if (auto *shown = qobject_cast<ResultModel *>(ListView->model())) {
        const QModelIndexList selected = ListView->selectionModel()->selectedRows(shown->columns().word());
        if (!selected.isEmpty())
            ListView->scrollTo(selected.first());
    }
}

void ResultsPanel::setHooksShown(bool shown)
{
    m_hooksShown = shown;
    // A hook order cannot stay without its column.
    if (!m_hooksShown && isHookOrder(resultOrder))
        setResultOrder(ResultOrder::List);
    for (int i = 0; i < PageControl1->count(); ++i)
        if (ResultModel *model = resultModel(i))
            model->setHooksShown(m_hooksShown);
    if (ListView->model()) {
        const SortIndicator indicator = sortIndicatorFor(resultOrder, shownColumns());
        ListView->horizontalHeader()->setSortIndicator(indicator.column, indicator.order);
        sizeColumns(ListView);
    }
    // The rows' hooks are found as the list shows them (ResultModel).
}

void ResultsPanel::setMarks(const QString &listName, MarkSourceFor sourceFor)
{
    // The marks' order cannot stay without its column.
    if (!sourceFor && resultOrder == ResultOrder::Marks)
        setResultOrder(ResultOrder::List);
    m_markSourceFor = std::move(sourceFor);
    m_markListName = listName;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (ResultModel *model = resultModel(i))
            model->setMarkSource(listName, m_markSourceFor ? m_markSourceFor(PageControl1->tabText(i).toInt())
                                                           : ResultModel::MarkSource());
    if (ListView->model()) {
        const SortIndicator indicator = sortIndicatorFor(resultOrder, shownColumns());
        ListView->horizontalHeader()->setSortIndicator(indicator.column, indicator.order);
        sizeColumns(ListView);
    }
    // The rows are marked as the list shows them (ResultModel).
}

#include "moc_results_panel.cpp"
