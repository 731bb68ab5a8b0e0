// The window layouts: Standard (criteria left, results right), Compacte (one
// group at a time on a tab strip, with the criteria summary under it) and
// Verticale (one tall column at the right edge of the screen). Each is
// re-flowed from the measures of the skin in force.
#include "Lettrino_main.h"

#include "criteria_panel.h"
#include "geometry_steps.h"
#include "layout_rules.h"
#include "skin_file.h"
#include "skin_list.h"
#include "ui_texts.h"
#include "results_panel.h"
#include "widgets.h"
#include "window_frame.h"
#include "work_area.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QWindow>

#include <algorithm>

using namespace lettrino;
using namespace reflow;

namespace {

constexpr int kCompactResultsPage = 5;
constexpr int kCompactCheckPage = 4;
constexpr int kCompactResultsWidth = 428;
constexpr int kCompactResultsMinHeight = 400;
// The results group beside the criteria column in the Standard layout.
constexpr int kStandardResultsLeft = 415;
constexpr int kStandardResultsWidth = 301;

// The screen the window is on: the one under the middle of its outer
// rectangle (also where it is only meant to be, before it is shown), else
// the one it was given.
const QScreen *screenOf(const TForm1 &w)
{
    if (const QScreen *screen = QGuiApplication::screenAt(w.outerGeometry().center()))
        return screen;
    return w.screen();
}

QRect screenGeometry(const TForm1 &w)
{
    const QScreen *screen = screenOf(w);
    return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

} // namespace

void TForm1::buildSkinChooser(QWidget *client)
{
    Lbl_theme = new QLabel(client);
    Lbl_theme->setObjectName(QStringLiteral("Lbl_theme"));
    Lbl_theme->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Combo_skin = new QComboBox(client);
    Combo_skin->setObjectName(QStringLiteral("Combo_skin"));
    Combo_skin->setEditable(false);
    Combo_skin->setMaxVisibleItems(8);
    // A list that drops below the chooser, eight rows at most, rather than a
    // menu of every skin over the caption; reached by Tab, never by the
    // arrows of a neighbouring control.
    Combo_skin->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    Combo_skin->setFocusPolicy(Qt::TabFocus);
    // As wide as the design has it; the re-flow places it and its label.
    Combo_skin->resize(120, Combo_skin->height());
    // Only the player's pick reloads the skin; the program's selections are
    // silent.
    connect(Combo_skin, &QComboBox::activated, this, &TForm1::Combo_skinChange);
}

void TForm1::buildCompactPages(QWidget *client)
{
    // Placed and sized by the Compacte layout, hidden in the others.
    PageControl3 = new PageControl(client);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    auto page = [&](const char *name) {
        auto *w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        PageControl3->addTab(w, QString());
        return w;
    };
    TabSheet1 = page("TabSheet1");
    TabSheet4 = page("TabSheet4");
    TabSheet5 = page("TabSheet5");
    TabSheet6 = page("TabSheet6");
    TabSheet7 = page("TabSheet7");
    TabSheet8 = page("TabSheet8");
    PageControl3->setCurrentIndex(kCompactResultsPage);
    PageControl3->hide();
    PageControl3->fixedTabBar()->canChange = [this] { return PageControl3Changing(); };
    connect(PageControl3, &QTabWidget::currentChanged, this, [this] { PageControl3Change(); });
}

// Window geometry in the design's terms: the outer (frame) size and the
// distances from the outer top-left corner, with the frame that the window
// manager draws as best known (see WindowFrame).

QMargins TForm1::frameMargins() const
{
    return m_frame->marginsFor(m_sizeable);
}

QSize TForm1::outerSize() const
{
    return m_frame->outerSizeFor(m_sizeable);
}

void TForm1::setOuterSize(int width, int height)
{
    const QSize inner = m_frame->innerSizeFor(QSize(width, height), m_sizeable);
    // The resizes made on the way (each limit may make one) are steps of
    // this one, not changes the compact results page must follow.
    const QScopedValueRollback<bool> settingSize(m_settingSize, true);
    if (m_sizeable) {
        // Only the height is the player's on the compact results page. The
        // limits come first: set after the size, a limit could resize the
        // window once more, to a size the window manager has not yet
        // confirmed, and that resize would be the last word.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        const QSize least = m_frame->innerSizeFor(QSize(kCompactResultsWidth, kCompactResultsMinHeight), true);
        setFixedWidth(least.width());
        setMinimumHeight(least.height());
        resize(inner);
    } else {
        setFixedSize(inner);
    }
    if (isVisible()) {
        m_sizeRequest = inner;
        m_sizeRequestClock.start();
    }
}

QPoint TForm1::distanceTo(const QWidget *control) const
{
    const QMargins m = frameMargins();
    return control->mapTo(this, QPoint(0, 0)) + QPoint(m.left(), m.top());
}

int TForm1::distanceBelowStatusBar() const
{
    // The status bar sits at the bottom of the window; the main window's own
    // layout may not have moved it yet after a resize.
    return StatusBar->height() + frameMargins().bottom();
}

int TForm1::statusBarTop() const
{
    return height() - StatusBar->height();
}

void TForm1::centreOnScreen()
{
    const QRect screen = screenGeometry(*this);
    const QSize outer = outerSize();
    m_frame->moveOuter(screen.topLeft() +
                       QPoint((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2));
}

QRect TForm1::ownWorkArea() const
{
    const QScreen *screen = screenOf(*this);
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void TForm1::frameChanged()
{
    if (!Standard1)
        return; // still being built
    // Verticale is as tall as the work area outside, whatever the frame;
    // the other layouts follow from what they hold.
    if (Verticale1->isChecked())
        setOuterSize(outerSize().width(), ownWorkArea().height());
    reflow_window();
}

void TForm1::keepOnWorkArea()
{
    // A window already inside is left alone: a move, even to where it is,
    // is one more request for the window manager to answer.
    const QRect outer = outerGeometry();
    const QPoint corner = cornerOnWorkArea(outer, ownWorkArea());
    if (corner != outer.topLeft())
        m_frame->moveOuter(corner);
}

void TForm1::placeStatusPanels()
{
    m_statusRuled = (StatusBar1->width() + StatusBar2->width()) / 2;
    fitStatusPanels();
}

void TForm1::fitStatusPanels()
{
    // The bar lays its panels out at once, so that their widths are always
    // the ones applied last.
    QLayout *panels = StatusBar->layout();
    if (panels)
        panels->activate();
    const int bar = StatusBar1->width() + StatusBar2->width();
    if (!m_status2Text) {
        StatusBar2->setFixedWidth(statusRightWidth(m_statusRuled, bar, StatusBar1->sizeHint().width(),
                                                   StatusBar2->sizeHint().width()));
    } else {
        // What each form of the counts needs: the label's own margins and
        // padding, which its size hint holds, and the text.
        const QString full = m_status2Text(UiLanguage, false), brief = m_status2Text(UiLanguage, true);
        const QFontMetrics metrics = StatusBar2->fontMetrics();
        const int margins = StatusBar2->sizeHint().width() - metrics.horizontalAdvance(StatusBar2->text());
        const StatusPlan plan =
            planStatusPanels(m_statusRuled, bar, StatusBar1->sizeHint().width(),
                             margins + metrics.horizontalAdvance(full), margins + metrics.horizontalAdvance(brief));
        StatusBar2->setText(plan.brief ? brief : full);
        StatusBar2->setFixedWidth(plan.rightWidth);
    }
    if (panels)
        panels->activate();
}

bool TForm1::layoutSwitchStarts(QAction *item)
{
    if (!item->isChecked()) {
        // It was the layout in force already: nothing changes.
        item->setChecked(true);
        return false;
    }
    raiseLayoutSwitched();
    // The groups are about to move between pages: the focus must not wander
    // into a field on its own (the length field would choose Exact).
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    return true;
}

void TForm1::Standard1Click()
{
    if (!layoutSwitchStarts(Standard1))
        return;
    // The groups in their column, the results beside them; the re-flow
    // then sets every top and height from the skin.
    m_criteria->placeInColumn();
    m_results->setParent(centralWidget());
    m_results->move(kStandardResultsLeft, m_results->y());
    m_results->resize(kStandardResultsWidth, m_results->height());
    m_results->show();
    m_results->raise();
    PageControl3->hide();
    m_sizeable = false; // the size set next is fixed
    // Centred at the design's size; the re-flow then fits the size to the
    // skin, and keeps the window on the work area.
    setOuterSize(kDesignSize.width(), kDesignSize.height());
    m_results->fitPagesWidth();
    centreOnScreen();
    Combo_skinChange();
    keepOnWorkArea();
}

void TForm1::Onglets1Click()
{
    if (!layoutSwitchStarts(Onglets1))
        return;
    compactResultsHeight = kCompactResultsDefaultHeight;
    PageControl3->setGeometry(0, bsSkinMainMenuBar1->height() + 2, 418, 130);
    PageControl3->show();
    PageControl3->raise();
    PageControl3->fixedTabBar()->setTabWidth((PageControl3->width() - 4) / PageControl3->count());
    m_criteria->placeOnPages(TabSheet1, TabSheet4, TabSheet5, TabSheet6, TabSheet7);
    m_results->setParent(TabSheet8);
    m_results->move(6, 6);
    m_results->show();
    m_results->resize(m_criteria->columnRect().width(), m_results->height());
    m_results->fitPagesWidth();
    {
        const QSignalBlocker quiet(PageControl3);
        PageControl3->setCurrentIndex(0);
    }
    PageControl3Change();
    centreOnScreen();
    Combo_skinChange();
}

void TForm1::Apparencedelafentreverticale1Click()
{
    if (!layoutSwitchStarts(Verticale1))
        return;
    Standard1->setChecked(true);
    Standard1Click();
    Verticale1->setChecked(true);
    m_sizeable = false; // the size set next is fixed
    setOuterSize(outerSize().width(), ownWorkArea().height());
    // The results under the column, as wide as it.
    const QRect column = m_criteria->columnRect();
    m_results->move(column.x(), m_results->y());
    m_results->resize(column.width(), m_results->height());
    m_results->fitPagesWidth();
    Combo_skinChange();
}

void TForm1::reflow_window()
{
    const bool compact = Onglets1->isChecked();
    // 0-1. The menu bar and the skin chooser as high as the skin draws them.
    bsSkinMainMenuBar1->setGeometry(0, 0, width(), bsSkinMainMenuBar1->sizeHint().height());
    const int menuHeight = bsSkinMainMenuBar1->height();
    setHeight(Lbl_theme, menuHeight - 1);
    setHeight(Combo_skin, menuHeight - 1);
    // 2-8. The criteria column.
    m_criteria->reflow(compact, menuHeight + 6);
    const QRect columnRect = m_criteria->columnRect();
    if (!compact)
        setTop(m_results, columnRect.y());
    const int column = m_criteria->columnHeight();
    const int resultsTop = std::max(26, captionBottom(m_results) + 4);
    // The column's distance from the window's outer top-left corner.
    const QPoint lt = distanceTo(m_criteria) + columnRect.topLeft();

    // 9. Standard: the results as tall as the column, the window around both.
    if (Standard1->isChecked()) {
        setHeight(m_results, column + 30);
        m_results->fitTabs(resultsTop);
        setOuterSize(columnRect.width() + 6 + m_results->width() + 2 * lt.x(),
                     lt.y() + m_results->height() + 6 + distanceBelowStatusBar());
    }

    // 10. Verticale: the results under the word check, down to the status bar.
    if (Verticale1->isChecked()) {
        setTop(m_results, columnRect.bottom() + 1 + 6);
        setOuterSize(columnRect.width() + 2 * lt.x(), outerSize().height());
        setHeight(m_results, outerSize().height() - lt.y() - distanceBelowStatusBar() - column - 42);
        m_results->fitTabs(resultsTop);
        const QRect area = ownWorkArea();
        m_frame->moveOuter(QPoint(area.x() + area.width() - outerSize().width(), area.y()));
    }

    // 11. Compacte: the window follows the page shown.
    if (compact)
        PageControl3Change();

    // 12. Always.
    placeStatusPanels();
    bsSkinMainMenuBar1->resize(width(), bsSkinMainMenuBar1->height());
    placeSkinChooser();
    // Whatever the layout, the skin or the frame made of the window, the
    // whole of it stays on the work area (this also places it at start).
    keepOnWorkArea();
}

// The skin chooser ends where the results group ends, its label just left
// of it, both as high as the menu bar less one pixel.
void TForm1::placeSkinChooser()
{
    const int height = bsSkinMainMenuBar1->height() - 1;
    const QPoint results = m_results->mapTo(centralWidget(), QPoint(0, 0));
    Combo_skin->setGeometry(results.x() + m_results->width() - Combo_skin->width(), 0, Combo_skin->width(), height);
    const int labelWidth = Lbl_theme->sizeHint().width();
    Lbl_theme->setGeometry(Combo_skin->x() - labelWidth, 0, labelWidth, height);
    Combo_skin->raise();
    Lbl_theme->raise();
}

void TForm1::PageControl3Change()
{
    const int page = PageControl3->currentIndex();
    const QWidget *group = page >= kCompactResultsPage ? m_results : m_criteria->pageGroup(page);
    // 1. The tab row plus the group's offset on its page.
    const int d = group->mapTo(PageControl3, QPoint(0, 0)).y();
    // 2. Only the results page lets the player choose the height.
    m_sizeable = page == kCompactResultsPage; // every branch below sets the size
    const QPoint lt = distanceTo(PageControl3);
    if (page == kCompactCheckPage) {
        // 3. The word check needs neither the search button nor the summary.
        setHeight(PageControl3, d + group->height() + 10);
        m_criteria->setFooterShown(false);
        setOuterSize(PageControl3->width() + 2 * lt.x(),
                     lt.y() + PageControl3->height() + 6 + distanceBelowStatusBar());
    } else {
        // 4. The page's group, then the search button and the summary.
        setHeight(PageControl3, d + group->height() + 10);
        m_criteria->setFooterShown(true);
        m_criteria->placeFooter(bottomOf(PageControl3) + 6, PageControl3->x() + PageControl3->width() / 2);
        const int width = PageControl3->width() + 2 * lt.x();
        const int height = lt.y() + PageControl3->height() + 20 + m_criteria->footerHeight();
        if (page == kCompactResultsPage) {
            setOuterSize(width + 6, compactResultsHeight);
            FormResize();
        } else {
            setOuterSize(width, height + distanceBelowStatusBar());
        }
    }
    // 5. All pages.
    keepOnWorkArea();
    placeStatusPanels();
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // In the Compacte layout Ctrl+Tab from a control outside the pages (the
    // search button, the summary) goes through the pages all the same.
    const bool ctrlTab = (event->modifiers() & Qt::ControlModifier) &&
                         (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab);
    if (ctrlTab && Onglets1 && Onglets1->isChecked() && PageControl3->isVisible() &&
        !PageControl3->isAncestorOf(focusWidget()) && !m_forwardingPageKey) {
        const QScopedValueRollback forwarding(m_forwardingPageKey, true);
        QKeyEvent forwarded(event->type(), event->key(), event->modifiers());
        QCoreApplication::sendEvent(PageControl3, &forwarded);
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool TForm1::PageControl3Changing()
{
    if (PageControl3->currentIndex() == kCompactResultsPage)
        compactResultsHeight = outerSize().height();
    return searchIdle;
}

void TForm1::show_compact_page(int page)
{
    if (!Onglets1->isChecked())
        return;
    if (PageControl3->currentIndex() == kCompactResultsPage)
        compactResultsHeight = outerSize().height();
    {
        const QSignalBlocker quiet(PageControl3);
        PageControl3->setCurrentIndex(page);
    }
    PageControl3Change();
}

void TForm1::FormResize()
{
    if (!Onglets1 || !Onglets1->isChecked() || PageControl3->currentIndex() != kCompactResultsPage)
        return;
    if (m_inFormResize)
        return;
    m_inFormResize = true;
    // 1. The width is fixed, the height has a floor.
    const QSize outer = outerSize();
    if (outer.width() != kCompactResultsWidth || outer.height() < kCompactResultsMinHeight)
        setOuterSize(kCompactResultsWidth, std::max(outer.height(), kCompactResultsMinHeight));
    // 2-6. From the status bar up: summary, search button, tab strip, results.
    const int menuTop = bsSkinMainMenuBar1->mapTo(this, QPoint(0, 0)).y();
    m_criteria->placeFooterAbove(statusBarTop() - menuTop);
    const int stripToStatus = statusBarTop() - PageControl3->mapTo(this, QPoint(0, 0)).y();
    setHeight(PageControl3, stripToStatus - m_criteria->footerHeight() - 22);
    const int stripToResults = m_results->mapTo(this, QPoint(0, 0)).y() - PageControl3->mapTo(this, QPoint(0, 0)).y();
    setHeight(m_results, PageControl3->height() - stripToResults - 10);
    m_results->fitTabs(m_results->pagesTop());
    m_inFormResize = false;
}

void TForm1::Fentretoujoursaudessus1Click()
{
    const bool onTop = Fentretoujoursaudessus1->isChecked();
    if (QWindow *handle = windowHandle()) {
        // Told to the window system directly: a widget's change of flags
        // would hide the window and show it again, framed anew.
        overrideWindowFlags(onTop ? windowFlags() | Qt::WindowStaysOnTopHint
                                  : windowFlags() & ~Qt::WindowStaysOnTopHint);
        handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
        return;
    }
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
}

// Skins.

void TForm1::fillSkinList()
{
    // Read while the window is being built: no event is let through on the
    // way, since no handler may run on a window half made.
    const QStringList names = listSkinNames(skinsFolder(Folders.data));
    const QSignalBlocker quiet(Combo_skin);
    Combo_skin->clear();
    Combo_skin->addItems(names);
    Combo_skin->setCurrentIndex(-1);
}

void TForm1::selectSavedSkin(const QString &name)
{
    QStringList names;
    for (int i = 0; i < Combo_skin->count(); ++i)
        names << Combo_skin->itemText(i);
    const QSignalBlocker quiet(Combo_skin);
    Combo_skin->setCurrentIndex(savedSkinIndex(names, name));
}

void TForm1::Combo_skinChange()
{
    const QString name = Combo_skin->currentText();
    const SkinLoad load = loadSkin(skinsFolder(Folders.data), name);
    if (load.ok()) {
        applySkin(*load.skin);
        m_criteria->setVerdictColours(load.skin->accepted, load.skin->refused);
    } else
        setStatus1([name](std::string_view language) { return texts::statusSkinUnreadable(language, name); });
    reflow_window();
}
