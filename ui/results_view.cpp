// The results view: one tab per word length, each with its list of words.
#include "Lettrino_main.h"

#include "file_dialog.h"
#include "hooks.h"
#include "message_box.h"
#include "options_file.h"
#include "result_export.h"
#include "results_file.h"
#include "results_rules.h"
#include "ui_texts.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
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
    ColumnWidths widths = columnWidths(list->width(), false, 0, 0, 0);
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
        const QHeaderView *header = list->horizontalHeader();
        widths = columnWidths(list->width(), true, std::max(wordKeeps, headerNeeds(header, columns.word())),
                              std::max(longestFront + kHookCellRoom, headerNeeds(header, columns.front())),
                              std::max(longestBack + kHookCellRoom, headerNeeds(header, columns.back())), wordKeeps);
    }
    list->setColumnWidth(columns.word(), widths.word);
    list->setColumnWidth(columns.score(), widths.score);
    if (columns.hooks) {
        list->setColumnWidth(columns.front(), widths.front);
        list->setColumnWidth(columns.back(), widths.back);
    }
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

void TForm1::buildResults(QWidget *client)
{
    GroupBox7 = new QGroupBox(client);
    GroupBox7->setObjectName(QStringLiteral("GroupBox7"));
    GroupBox7->setGeometry(413, 28, 301, 438);
    PageControl2 = new PageControl(GroupBox7);
    PageControl2->setObjectName(QStringLiteral("PageControl2"));
    PageControl2->setGeometry(12, 26, 277, 402);
    PageControl2->fixedTabBar()->canChange = [this] { return PageControl2Changing(); };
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
    connect(PageControl1, &PageControl::resized, this, &TForm1::PageControl1Resize);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControl1Change);
    setResultTabsFocusable(false); // no results yet

    // create_list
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
    connect(ListView->horizontalHeader(), &QHeaderView::sectionClicked, this, &TForm1::ListViewColumnClick);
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

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copierlemot2 = PopupMenu1->addAction(QString());
    Copierlemot2->setObjectName(QStringLiteral("Copierlemot2"));
    Copierlemot2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Copierlemot2->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    PageControl1->addAction(Copierlemot2); // Ctrl+C works without opening the menu
    connect(Copierlemot2, &QAction::triggered, this, &TForm1::Copierlemot1Click);
    Copiertouslesmots2 = PopupMenu1->addAction(QString());
    Copiertouslesmots2->setObjectName(QStringLiteral("Copiertouslesmots2"));
    Copiertouslesmots2->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    Copiertouslesmots2->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    PageControl1->addAction(Copiertouslesmots2);
    connect(Copiertouslesmots2, &QAction::triggered, this, &TForm1::Copiertouslesmots1Click);
    buildDefinitionPage();

    Options2->addSeparator();
    Jokersazeropoint1 = Options2->addAction(QString());
    Jokersazeropoint1->setObjectName(QStringLiteral("Jokersazeropoint1"));
    Jokersazeropoint1->setCheckable(true);
    connect(Jokersazeropoint1, &QAction::triggered, this, &TForm1::Jokersazeropoint1Click);
    Afficherlesrallonges1 = Options2->addAction(QString());
    Afficherlesrallonges1->setObjectName(QStringLiteral("Afficherlesrallonges1"));
    Afficherlesrallonges1->setCheckable(true);
    connect(Afficherlesrallonges1, &QAction::triggered, this, &TForm1::Afficherlesrallonges1Click);
    Options2->addSeparator();
    Enregistrerlesresultats1 = Options2->addAction(QString());
    Enregistrerlesresultats1->setObjectName(QStringLiteral("Enregistrerlesresultats1"));
    Enregistrerlesresultats1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(Enregistrerlesresultats1, &QAction::triggered, this, &TForm1::Enregistrerlesresultats1Click);
    m_nothingToSaveKey = new QShortcut(Enregistrerlesresultats1->shortcut(), this);
    m_nothingToSaveKey->setObjectName(QStringLiteral("nothingToSaveKey"));
    connect(m_nothingToSaveKey, &QShortcut::activated, this, &TForm1::saveWithNothingToSave);
    // The item follows the window's state at each of its changes; opening
    // the menu checks once more.
    connect(Options2, &QMenu::aboutToShow, this, &TForm1::updateSaveResultsItem);
    setResultOrder(resultOrder);
    updateSaveResultsItem();
}

void TForm1::clearResults()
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
    updateSaveResultsItem();
}

// An empty tab strip is no place for the focus: it would show nothing.
void TForm1::setResultTabsFocusable(bool focusable)
{
    const Qt::FocusPolicy policy = focusable ? Qt::TabFocus : Qt::NoFocus;
    PageControl1->setFocusPolicy(policy);
    PageControl1->tabBar()->setFocusPolicy(policy);
}

ResultModel *TForm1::resultModel(int tab) const
{
    QWidget *page = PageControl1->widget(tab);
    return page ? page->findChild<ResultModel *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TForm1::addResultGroup(int length)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_%1").arg(length));
    auto *model = new ResultModel(page);
    model->setOrder(resultOrder);
    model->setLanguage(UiLanguage);
    model->setBlanksScoreZero(m_blanksZero);
    model->setHooksShown(m_hooksShown);
    // The rows of a run without hooks get theirs when something first asks
    // for them (a tab shown with its hook columns, a hook order, a save
    // with hooks): for most searches, the tab shown and no other. The list
    // one letter longer is read then. A tab painted while its run still
    // adds rows asks again at the next paint: its list is kept until the
    // run has ended, so that it is read once a search all the same.
    auto longer = std::make_shared<std::optional<WordList>>();
    model->setHookSource(m_runHooks, [this, code = m_resultsCode, length,
                                      longer](std::span<const std::string_view> words) -> std::vector<Hooks> {
        if (words.empty() || length + 1 > kMaxWordLength)
            return std::vector<Hooks>(words.size());
        try {
            if (!*longer)
                longer->emplace(WordLists.path(code, length + 1));
            std::vector<Hooks> hooks = findHooks(**longer, words);
            if (!runInProgress())
                longer->reset();
            return hooks;
        } catch (const WordListError &error) {
            // Asked from a paint or a sort as well as from a handler: the
            // message waits for the event loop.
            QMetaObject::invokeMethod(this, [this, error] { showListError(error); }, Qt::QueuedConnection);
            return std::vector<Hooks>(words.size());
        }
    });
    model->setWordCaption(texts::wordColumnCaption(UiLanguage));
    PageControl1->addTab(page, QString::number(length));
    setResultTabsFocusable(true);
    m_newestModel = model;
}

void TForm1::PageControl1Change(int tab)
{
    // During a search the list follows the current tab when the window is
    // next painted (flushView); binding it for every new length would cost
    // more than the search.
    if (!runInProgress())
        bindListToTab(tab);
}

void TForm1::bindListToTab(int tab)
{
    // The list is bound again at the end of every run, when saving becomes
    // possible.
    updateSaveResultsItem();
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
    ListView->setToolTip(texts::listHint(UiLanguage));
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

void TForm1::addResultRow(const WordAcceptedReport &report)
{
    // The count caption is written when the rows are shown (flushResults).
    if (m_newestModel)
        m_newestModel->append(report.word, report.score, report.scoreBlanksZero, report.blanks, report.hooks);
}

void TForm1::flushResults()
{
    for (int i = 0; i < PageControl1->count(); ++i) {
        ResultModel *model = resultModel(i);
        if (!model || !model->hasPending())
            continue;
        const QString caption = texts::countColumnCaption(UiLanguage, model->totalRows(),
                                                          PageControl1->tabText(i).toInt());
        if (!caption.isNull())
            model->setWordCaption(caption);
        model->flush();
        // The count caption grows with the rows.
        if (model == ListView->model() && model->columns().hooks)
            sizeColumns(ListView);
    }
}

void TForm1::retranslateResults()
{
    for (int i = 0; i < PageControl1->count(); ++i) {
        ResultModel *model = resultModel(i);
        if (!model)
            continue;
        model->setLanguage(UiLanguage); // tooltips and hook headers
        const QString caption =
            model->totalRows() > 0
                ? texts::countColumnCaption(UiLanguage, model->totalRows(), PageControl1->tabText(i).toInt())
                : texts::wordColumnCaption(UiLanguage);
        if (caption.isNull())
            continue;
        model->setWordCaption(caption);
        // Rows still on their way are shown with the caption by the next
        // flush; otherwise the header takes it now.
        if (!model->hasPending())
            model->flush();
    }
    if (const auto *shown = qobject_cast<const ResultModel *>(ListView->model()); shown && shown->columns().hooks)
        sizeColumns(ListView); // the captions' widths changed
}

void TForm1::setResultTabWidth(int width)
{
    PageControl1->fixedTabBar()->setTabWidth(width);
}

void TForm1::PageControl1Resize()
{
    const int n = PageControl1->count();
    if (n > 0)
        setResultTabWidth(tabWidthOnResize(PageControl1->width(), n));
}

void TForm1::ListViewSelectItem(const QString &word)
{
    CurrentWord = word;
}

void TForm1::Copierlemot1Click()
{
    QApplication::clipboard()->setText(CurrentWord);
}

void TForm1::ListViewColumnClick(int column)
{
    setResultOrder(orderAfterHeaderClick(resultOrder, column, ResultColumns{m_hooksShown}));
}

void TForm1::setResultOrder(ResultOrder order)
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
    const SortIndicator indicator = sortIndicatorFor(order, ResultColumns{m_hooksShown});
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

void TForm1::Copiertouslesmots1Click()
{
    const ResultModel *model = resultModel(PageControl1->currentIndex());
    const std::string lines = model ? wordLines(model->shownRows(false)) : std::string();
    QApplication::clipboard()->setText(QString::fromLatin1(lines.data(), static_cast<qsizetype>(lines.size())));
}

void TForm1::updateSaveResultsItem()
{
    Enregistrerlesresultats1->setEnabled(searchIdle && !runInProgress() && PageControl1->count() > 0);
    // A disabled item's shortcut is dead: its key then tells why.
    m_nothingToSaveKey->setEnabled(!Enregistrerlesresultats1->isEnabled());
}

void TForm1::Enregistrerlesresultats1Click()
{
    updateSaveResultsItem();
    if (!Enregistrerlesresultats1->isEnabled())
        return;
    const QString path = askSaveFileName(this, texts::saveDialogTitle(UiLanguage),
                                         QDir::home().filePath(texts::saveDefaultName(UiLanguage)),
                                         texts::saveDialogFilters(UiLanguage));
    if (path.isEmpty())
        return;
    std::vector<ExportGroup> groups;
    for (int i = 0; i < PageControl1->count(); ++i)
        if (const ResultModel *model = resultModel(i))
            groups.push_back({PageControl1->tabText(i).toInt(), model->shownRows(m_hooksShown)});
    const std::string bytes = exportResults(exportFormatFor(path.toStdString()), groups, m_hooksShown);
    if (const auto reason = writeResultsFile(path, bytes))
        showMessage(this, texts::saveErrorTitle(UiLanguage), texts::saveErrorText(UiLanguage, path, *reason));
    else
        setStatus1([shown = QDir::toNativeSeparators(path)](std::string_view language) {
            return texts::statusResultsSaved(language, shown);
        });
}

void TForm1::saveWithNothingToSave()
{
    // Said only while idle: during a search the status bar counts its words.
    if (searchIdle && !runInProgress() && PageControl1->count() == 0)
        setStatus1(texts::statusNothingToSave);
}

void TForm1::Jokersazeropoint1Click()
{
    m_blanksZero = Jokersazeropoint1->isChecked();
    for (int i = 0; i < PageControl1->count(); ++i)
        if (ResultModel *model = resultModel(i))
            model->setBlanksScoreZero(m_blanksZero);
    showCounts();
    if (auto *shown = qobject_cast<ResultModel *>(ListView->model())) {
        const QModelIndexList selected = ListView->selectionModel()->selectedRows(shown->columns().word());
        if (!selected.isEmpty())
            ListView->scrollTo(selected.first());
    }
}

void TForm1::Afficherlesrallonges1Click()
{
    m_hooksShown = Afficherlesrallonges1->isChecked();
    // A hook order cannot stay without its column.
    if (!m_hooksShown && isHookOrder(resultOrder))
        setResultOrder(ResultOrder::List);
    for (int i = 0; i < PageControl1->count(); ++i)
        if (ResultModel *model = resultModel(i))
            model->setHooksShown(m_hooksShown);
    if (ListView->model()) {
        const SortIndicator indicator = sortIndicatorFor(resultOrder, ResultColumns{m_hooksShown});
        ListView->horizontalHeader()->setSortIndicator(indicator.column, indicator.order);
        sizeColumns(ListView);
    }
    // The rows' hooks are found as the list shows them (ResultModel).
}
