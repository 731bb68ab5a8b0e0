// The results view: one tab per word length, each with its list of words.
#include "Lettrino_main.h"

#include "results_rules.h"
#include "ui_texts.h"
#include "widgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace lettrino;

namespace {

// Keeps column widths as the design wants them when the list is resized.
class ResultList : public QTableView {
public:
    using QTableView::QTableView;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QTableView::resizeEvent(event);
        setColumnWidth(1, std::max(0, width() - 70));
        setColumnWidth(2, 50);
    }
};

ResultModel *modelOf(QTableView *list)
{
    return list ? static_cast<ResultModel *>(list->model()) : nullptr;
}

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
    PageControl1->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copierlemot2 = PopupMenu1->addAction(QString());
    Copierlemot2->setObjectName(QStringLiteral("Copierlemot2"));
    Copierlemot2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    Copierlemot2->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    PageControl1->addAction(Copierlemot2); // Ctrl+C works without opening the menu
    connect(Copierlemot2, &QAction::triggered, this, &TForm1::Copierlemot1Click);
}

void TForm1::clearResults()
{
    for (int i = PageControl1->count() - 1; i >= 0; --i) {
        QWidget *page = PageControl1->widget(i);
        PageControl1->removeTab(i);
        delete page;
    }
}

QTableView *TForm1::resultList(int tab) const
{
    QWidget *page = PageControl1->widget(tab);
    return page ? page->findChild<QTableView *>() : nullptr;
}

void TForm1::addResultGroup(int length)
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet_%1").arg(length));
    PageControl1->addTab(page, QString::number(length));

    auto *list = new ResultList(page);
    list->setObjectName(QStringLiteral("ListView_%1").arg(length));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list);
    auto *model = new ResultModel(list);
    model->setWordCaption(texts::wordColumnCaption(UiLanguage));
    model->flush();
    list->setModel(model);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->verticalScrollBar()->setObjectName(QStringLiteral("vscrollbar"));

    // create_list
    list->setToolTip(texts::listHint(UiLanguage));
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setMouseTracking(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    list->setColumnHidden(0, true);
    list->setColumnWidth(1, std::max(0, list->width() - 70));
    list->setColumnWidth(2, 50);
    list->setShowGrid(true);
    list->setWordWrap(false);

    connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this, model](const QItemSelection &selected, const QItemSelection &deselected) {
                const QItemSelection &changed = selected.isEmpty() ? deselected : selected;
                if (!changed.isEmpty())
                    ListViewSelectItem(model->word(changed.indexes().first().row()));
            });
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint &at) {
        const QModelIndex index = list->indexAt(at);
        if (index.isValid())
            list->selectRow(index.row()); // a right click selects first
        PopupMenu1->popup(list->viewport()->mapToGlobal(at));
    });
}

void TForm1::addResultRow(const QString &word, int score, int length)
{
    const int last = PageControl1->count() - 1;
    ResultModel *model = modelOf(resultList(last));
    if (!model)
        return;
    model->append(word, score);
    const QString caption = texts::countColumnCaption(UiLanguage, model->totalRows(), length);
    if (!caption.isNull())
        model->setWordCaption(caption);
}

void TForm1::flushResults()
{
    for (int i = 0; i < PageControl1->count(); ++i)
        if (ResultModel *model = modelOf(resultList(i)))
            model->flush();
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
