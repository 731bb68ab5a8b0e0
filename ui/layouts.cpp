// The window layouts: Standard (criteria left, results right), Compacte (one
// group at a time on a tab strip, with the criteria summary under it) and
// Verticale (one tall column at the right edge of the screen). Each is
// re-flowed from the measures of the skin in force.
#include "Lettrino_main.h"

#include "fields.h"
#include "layout_rules.h"
#include "skin_file.h"
#include "skin_list.h"
#include "ui_texts.h"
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

namespace {

constexpr int kCompactResultsPage = 5;
constexpr int kCompactCheckPage = 4;
constexpr int kCompactResultsWidth = 428;
constexpr int kCompactResultsMinHeight = 400;
constexpr int kCompactResultsDefaultHeight = 530;

// The bottom edge, in the box's own coordinates, of the caption band that
// the style draws at the top of a group box.
int captionBottom(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    // The band's height is the caption font's, whatever the text.
    option.text = box->title().isEmpty() ? QStringLiteral("X") : box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.textAlignment = box->alignment();
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return label.isValid() ? label.bottom() + 1 : 0;
}

void setTop(QWidget *w, int top) { w->move(w->x(), top); }
void setLeft(QWidget *w, int left) { w->move(left, w->y()); }
void setHeight(QWidget *w, int height) { w->resize(w->width(), height); }
int bottomOf(const QWidget *w) { return w->y() + w->height(); }

// Puts x's top where x is centred on y (truncating, as the design does).
void centreOn(QWidget *x, const QWidget *y) { setTop(x, y->y() + (y->height() - x->height()) / 2); }

void takeTopOf(QWidget *x, const QWidget *y) { setTop(x, y->y()); }

// A control's height as the style in force draws it.
void fitHeight(QWidget *w) { setHeight(w, std::max(w->sizeHint().height(), w->fontMetrics().height())); }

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

void TForm1::buildLayouts(QWidget *client)
{
    ApparencedeLettrino1 = Options2->addMenu(QString());
    ApparencedeLettrino1->setObjectName(QStringLiteral("ApparencedeLettrino1"));
    // As with the language items, a click may uncheck the checked item, so
    // that its step can tell a re-click (which changes nothing) from a choice.
    auto *group = new QActionGroup(this);
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto item = [&](const char *name, void (TForm1::*handler)()) {
        QAction *a = ApparencedeLettrino1->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        group->addAction(a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    Standard1 = item("Standard1", &TForm1::Standard1Click);
    Onglets1 = item("Onglets1", &TForm1::Onglets1Click);
    Verticale1 = item("Verticale1", &TForm1::Apparencedelafentreverticale1Click);
    Standard1->setChecked(true);
    Fentretoujoursaudessus1 = Options2->addAction(QString());
    Fentretoujoursaudessus1->setObjectName(QStringLiteral("Fentretoujoursaudessus1"));
    Fentretoujoursaudessus1->setCheckable(true);
    connect(Fentretoujoursaudessus1, &QAction::triggered, this, &TForm1::Fentretoujoursaudessus1Click);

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
    Combo_skin->setGeometry(0, 0, 120, 21);
    // Only the player's pick reloads the skin; the program's selections are
    // silent.
    connect(Combo_skin, &QComboBox::activated, this, &TForm1::Combo_skinChange);

    PageControl3 = new PageControl(client);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    PageControl3->setGeometry(360, 350, 47, 21);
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
    PageControl3->setCurrentIndex(5);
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

QSize TForm1::frameExtra() const
{
    const QMargins m = frameMargins();
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TForm1::outerSize() const
{
    return size() + frameExtra();
}

void TForm1::setOuterSize(int width, int height)
{
    const QSize inner = QSize(width, height) - frameExtra();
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
        setFixedWidth(kCompactResultsWidth - frameExtra().width());
        setMinimumHeight(kCompactResultsMinHeight - frameExtra().height());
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

void TForm1::setResultsTabWidth()
{
    PageControl2->fixedTabBar()->setTabWidth(PageControl2->width() / 2 - 2);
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
    QWidget *client = centralWidget();
    for (QGroupBox *g : {GroupBox1, GroupBox2, GroupBox3, GroupBox4, GroupBox5, GroupBox6, GroupBox7}) {
        g->setParent(client);
        g->show();
    }
    PageControl3->hide();
    // The one table of the Standard layout; the re-flow then recomputes
    // every top from the skin.
    GroupBox3->move(6, 24);
    GroupBox1->move(6, 88);
    GroupBox2->move(210, 88);
    GroupBox4->move(6, 204);
    GroupBox5->move(6, 294);
    GroupBox6->move(6, 388);
    GroupBox7->setGeometry(415, 24, 301, 453);
    m_sizeable = false; // the size set next is fixed
    setOuterSize(735, 540);
    StringGrid1->hide();
    Button2->move(131, 354);
    PageControl2->resize(GroupBox7->width() - 24, GroupBox7->height() - 40);
    setResultsTabWidth();
    m_statusRuled = StatusBar->width() / 2 - 3;
    fitStatusPanels();
    centreOnScreen();
    Combo_skinChange();
    keepOnWorkArea();
    Button2->show();
    Button2->raise();
}

void TForm1::Onglets1Click()
{
    if (!layoutSwitchStarts(Onglets1))
        return;
    compactResultsHeight = kCompactResultsDefaultHeight;
    PageControl3->setGeometry(0, bsSkinMainMenuBar1->height() + 2, 418, 130);
    PageControl3->show();
    PageControl3->fixedTabBar()->setTabWidth((PageControl3->width() - 4) / PageControl3->count());
    struct PagePlace {
        QWidget *page;
        QGroupBox *group;
        QGroupBox *beside; // the second letter stands beside the first
    };
    const PagePlace places[] = {
        {TabSheet1, GroupBox3, nullptr}, {TabSheet4, GroupBox1, GroupBox2}, {TabSheet5, GroupBox4, nullptr},
        {TabSheet6, GroupBox5, nullptr}, {TabSheet7, GroupBox6, nullptr},   {TabSheet8, GroupBox7, nullptr},
    };
    for (const PagePlace &place : places) {
        place.group->setParent(place.page);
        place.group->move(6, 6);
        place.group->show();
        if (place.beside) {
            place.beside->setParent(place.page);
            place.beside->move(210, 6);
            place.beside->show();
        }
    }
    GroupBox7->resize(GroupBox6->width(), GroupBox7->height());
    PageControl2->resize(GroupBox7->width() - 24, GroupBox7->height() - 32);
    setResultsTabWidth();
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
    GroupBox7->move(GroupBox6->x(), GroupBox7->y());
    GroupBox7->resize(GroupBox6->width(), GroupBox7->height());
    PageControl2->resize(GroupBox7->width() - 24, PageControl2->height());
    setResultsTabWidth();
    Combo_skinChange();
}

// The results tabs fill their group below its caption, 10 px from its bottom.
void TForm1::fitResultsTabs(int top)
{
    PageControl2->setGeometry(PageControl2->x(), top, PageControl2->width(), GroupBox7->height() - top - 10);
}

// The steps of the re-flow that place the criteria column, each group from
// the measures of the skin in force and the group above it. In the Compacte
// layout the groups' tops are the tab strip's, so only their insides move.
namespace {

// 0-1. Every control takes the height the skin gives it; the up-downs the
// height of their edits, the skin chooser the menu bar's.
void fitControlHeights(TForm1 &w)
{
    w.bsSkinMainMenuBar1->setGeometry(0, 0, w.width(), w.bsSkinMainMenuBar1->sizeHint().height());
    for (QWidget *c : std::initializer_list<QWidget *>{
             w.Edit2, w.Edit3, w.Edit4, w.Edit5, w.Edit6, w.Edit7, w.Edit8, w.Edit10, w.Edit1, w.Edit9, w.Button3,
             w.Button6, w.Button7, w.Button8, w.Button2, w.Button1, w.Button5, w.BitBtn1, w.RadioButton4,
             w.RadioButton1, w.RadioButton5, w.RadioButton6, w.RadioButton10, w.RadioButton7, w.RadioButton8,
             w.RadioButton9, w.RadioButton11, w.RadioButton12, w.RadioButton2, w.RadioButton3, w.Lbl_lettres, w.Lbl_jok, w.Lbl_let1,
             w.Lbl_pos1, w.Lbl_let2, w.Lbl_pos2, w.Lbl_seq, w.Lbl_posseq, w.Lbl_long, w.Lbl_verif, w.Lbl_rep,
             w.Label6})
        fitHeight(c);
    setHeight(w.UpDown_jok, w.Edit2->height());
    for (UpDown *u : {w.UpDown_let1, w.UpDown_let2, w.UpDown_seq, w.UpDown_long})
        setHeight(u, w.Edit5->height());
    const int menuHeight = w.bsSkinMainMenuBar1->height();
    setHeight(w.Lbl_theme, menuHeight - 1);
    setHeight(w.Combo_skin, menuHeight - 1);
}

// 2. Rack.
void placeRack(TForm1 &w, bool compact)
{
    if (!compact) {
        setTop(w.GroupBox3, w.bsSkinMainMenuBar1->height() + 6);
        setTop(w.GroupBox7, w.GroupBox3->y());
    }
    setTop(w.Button3, captionBottom(w.GroupBox3) + 10);
    setHeight(w.GroupBox3, bottomOf(w.Button3) + 10);
    centreOn(w.Edit2, w.Button3);
    takeTopOf(w.Edit3, w.Edit2);
    takeTopOf(w.UpDown_jok, w.Edit2);
    centreOn(w.Lbl_lettres, w.Button3);
    takeTopOf(w.Lbl_jok, w.Lbl_lettres);
}

// 3-4. First letter, and the second level with it. Radio boxes stand one
// below the other, at least a box's height apart.
void placeLetters(TForm1 &w, bool compact, int radioStep)
{
    if (!compact)
        setTop(w.GroupBox1, bottomOf(w.GroupBox3) + 6);
    setTop(w.Edit4, captionBottom(w.GroupBox1) + 10);
    setTop(w.RadioButton4, w.Edit4->y() - 1);
    setTop(w.RadioButton1, w.RadioButton4->y() + radioStep);
    setTop(w.RadioButton5, w.RadioButton1->y() + radioStep);
    setTop(w.Edit5, bottomOf(w.RadioButton5) - w.Edit5->height() - 1);
    centreOn(w.Lbl_let1, w.Edit4);
    centreOn(w.Lbl_pos1, w.Edit5);
    takeTopOf(w.UpDown_let1, w.Edit5);
    setTop(w.Button6, bottomOf(w.Edit5) + 10);
    setHeight(w.GroupBox1, bottomOf(w.Button6) + 10);

    takeTopOf(w.GroupBox2, w.GroupBox1);
    const std::pair<QWidget *, QWidget *> twins[] = {
        {w.Edit6, w.Edit4},
        {w.Lbl_let2, w.Lbl_let1},
        {w.RadioButton6, w.RadioButton4},
        {w.RadioButton10, w.RadioButton1},
        {w.RadioButton7, w.RadioButton5},
        {w.Edit7, w.Edit5},
        {w.Lbl_pos2, w.Lbl_pos1},
        {w.UpDown_let2, w.UpDown_let1},
        {w.Button7, w.Button6},
    };
    for (const auto &[second, first] : twins)
        takeTopOf(second, first);
    setHeight(w.GroupBox2, w.GroupBox1->height());
}

// 5. Sequence.
void placeSequence(TForm1 &w, bool compact, int radioStep)
{
    if (!compact)
        setTop(w.GroupBox4, bottomOf(w.GroupBox1) + 6);
    setTop(w.Edit8, captionBottom(w.GroupBox4) + 10);
    centreOn(w.Lbl_seq, w.Edit8);
    setTop(w.Button8, bottomOf(w.Edit8) + 6);
    centreOn(w.Edit10, w.Button8);
    takeTopOf(w.UpDown_seq, w.Edit10);
    centreOn(w.Lbl_posseq, w.Edit10);
    setTop(w.RadioButton8, w.Edit8->y() - 1);
    setTop(w.RadioButton9, w.RadioButton8->y() + radioStep);
    setTop(w.RadioButton11, w.RadioButton9->y() + radioStep);
    setTop(w.RadioButton12, w.RadioButton11->y() + radioStep);
    setHeight(w.GroupBox4, std::max(bottomOf(w.Button8), bottomOf(w.RadioButton12)) + 10);
}

// 6. Length.
void placeLength(TForm1 &w, bool compact)
{
    if (!compact)
        setTop(w.GroupBox5, bottomOf(w.GroupBox4) + 6);
    setTop(w.Edit1, captionBottom(w.GroupBox5) + 10);
    takeTopOf(w.UpDown_long, w.Edit1);
    centreOn(w.Lbl_long, w.Edit1);
    centreOn(w.RadioButton2, w.Edit1);
    takeTopOf(w.RadioButton3, w.RadioButton2);
    setHeight(w.GroupBox5, bottomOf(w.Edit1) + 10);
}

// 7-8. Search button, and the word check under it.
void placeSearchAndCheck(TForm1 &w, bool compact)
{
    if (!compact) {
        setTop(w.Button2, bottomOf(w.GroupBox5) + 6);
        setTop(w.GroupBox6, bottomOf(w.Button2) + 6);
    }
    setTop(w.Button1, captionBottom(w.GroupBox6) + 10);
    takeTopOf(w.Button5, w.Button1);
    centreOn(w.Edit9, w.Button1);
    centreOn(w.Lbl_verif, w.Button1);
    setTop(w.BitBtn1, bottomOf(w.Button1) + 6);
    centreOn(w.Lbl_rep, w.BitBtn1);
    takeTopOf(w.Label6, w.Lbl_rep);
    setHeight(w.GroupBox6, bottomOf(w.BitBtn1) + 10);
}

} // namespace

void TForm1::reflow_window()
{
    const bool compact = Onglets1->isChecked();
    // 0-8. The criteria column.
    fitControlHeights(*this);
    const int radioStep = std::max(17, RadioButton4->height());
    placeRack(*this, compact);
    placeLetters(*this, compact, radioStep);
    placeSequence(*this, compact, radioStep);
    placeLength(*this, compact);
    placeSearchAndCheck(*this, compact);

    const int column = GroupBox1->height() + GroupBox3->height() + GroupBox4->height() + GroupBox5->height() +
                       GroupBox6->height() + Button2->height();
    const int resultsTop = std::max(26, captionBottom(GroupBox7) + 4);

    // 9. Standard: the results as tall as the column, the window around both.
    if (Standard1->isChecked()) {
        setHeight(GroupBox7, column + 30);
        fitResultsTabs(resultsTop);
        const QPoint lt = distanceTo(GroupBox3);
        setOuterSize(GroupBox3->width() + 6 + GroupBox7->width() + 2 * lt.x(),
                     lt.y() + GroupBox7->height() + 6 + distanceBelowStatusBar());
    }

    // 10. Verticale: the results under the word check, down to the status bar.
    if (Verticale1->isChecked()) {
        setTop(GroupBox7, bottomOf(GroupBox6) + 6);
        const QPoint lt = distanceTo(GroupBox3);
        setOuterSize(GroupBox3->width() + 2 * lt.x(), outerSize().height());
        setHeight(GroupBox7, outerSize().height() - lt.y() - distanceBelowStatusBar() - column - 42);
        fitResultsTabs(resultsTop);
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
    const QPoint results = GroupBox7->mapTo(centralWidget(), QPoint(0, 0));
    Combo_skin->setGeometry(results.x() + GroupBox7->width() - Combo_skin->width(), 0, Combo_skin->width(), height);
    const int labelWidth = Lbl_theme->sizeHint().width();
    Lbl_theme->setGeometry(Combo_skin->x() - labelWidth, 0, labelWidth, height);
    Combo_skin->raise();
    Lbl_theme->raise();
}

void TForm1::PageControl3Change()
{
    const int page = PageControl3->currentIndex();
    QGroupBox *const groups[] = {GroupBox3, GroupBox1, GroupBox4, GroupBox5, GroupBox6, GroupBox7};
    QGroupBox *group = groups[std::clamp(page, 0, 5)];
    // 1. The tab row plus the group's offset on its page.
    const int d = group->mapTo(PageControl3, QPoint(0, 0)).y();
    // 2. Only the results page lets the player choose the height.
    m_sizeable = page == kCompactResultsPage; // every branch below sets the size
    const QPoint lt = distanceTo(PageControl3);
    if (page == kCompactCheckPage) {
        // 3. The word check needs neither the search button nor the summary.
        setHeight(PageControl3, d + GroupBox6->height() + 10);
        Button2->hide();
        StringGrid1->hide();
        setOuterSize(PageControl3->width() + 2 * lt.x(),
                     lt.y() + PageControl3->height() + 6 + distanceBelowStatusBar());
    } else {
        // 4. The page's group, then the search button and the summary.
        setHeight(PageControl3, d + group->height() + 10);
        Button2->show();
        StringGrid1->show();
        setTop(Button2, bottomOf(PageControl3) + 6);
        const int rowHeight = StringGrid1->rowHeight(0);
        // Five rows and the grid's frame: the summary never scrolls.
        StringGrid1->setGeometry(9, bottomOf(Button2) + 8, 402, 5 * rowHeight + 2 * StringGrid1->frameWidth());
        StringGrid1->setColumnWidth(0, 200);
        StringGrid1->setColumnWidth(1, 200);
        const int width = PageControl3->width() + 2 * lt.x();
        const int height = lt.y() + PageControl3->height() + 20 + Button2->height() + StringGrid1->height();
        if (page == kCompactResultsPage) {
            setOuterSize(width + 6, compactResultsHeight);
            FormResize();
        } else {
            setOuterSize(width, height + distanceBelowStatusBar());
        }
    }
    // 5. All pages.
    keepOnWorkArea();
    setLeft(Button2, PageControl3->x() + (PageControl3->width() - Button2->width()) / 2);
    Button2->raise();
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
    const int menuToStatus = statusBarTop() - bsSkinMainMenuBar1->mapTo(this, QPoint(0, 0)).y();
    setTop(StringGrid1, menuToStatus - StringGrid1->height() - 6);
    setTop(Button2, StringGrid1->y() - Button2->height() - 8);
    const int stripToStatus = statusBarTop() - PageControl3->mapTo(this, QPoint(0, 0)).y();
    setHeight(PageControl3, stripToStatus - StringGrid1->height() - Button2->height() - 22);
    const int stripToResults = GroupBox7->mapTo(this, QPoint(0, 0)).y() - PageControl3->mapTo(this, QPoint(0, 0)).y();
    setHeight(GroupBox7, PageControl3->height() - stripToResults - 10);
    setHeight(PageControl2, GroupBox7->height() - PageControl2->y() - 10);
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
        m_skinAccepted = load.skin->accepted;
        m_skinRefused = load.skin->refused;
        colourVerdict();
    } else
        setStatus1([name](std::string_view language) { return texts::statusSkinUnreadable(language, name); });
    reflow_window();
}
