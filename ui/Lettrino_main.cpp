#include "Lettrino_main.h"

#include "app_directory.h"
#include "lettrino_version.h"
#include "fields.h"
#include "skin_file.h"
#include "widgets.h"
#include "window_frame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTableWidget>

namespace {

template <typename W>
W *place(W *widget, const char *name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QFont editFont()
{
    // The design's bitmap font does not exist here: the system's fixed-pitch
    // font at the same pixel height stands in for it.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(13);
    return font;
}

// A cell of the criteria summary. The summary only shows: no cell takes the
// focus or a selection, and a screen reader reads its text without the
// blanks that indent it.
class SummaryCell : public QTableWidgetItem {
public:
    SummaryCell() { setFlags(Qt::ItemIsEnabled); }
    QVariant data(int role) const override
    {
        if (role == Qt::AccessibleTextRole)
            return QTableWidgetItem::data(Qt::DisplayRole).toString().trimmed();
        return QTableWidgetItem::data(role);
    }
};

} // namespace

namespace {
QString appDirectoryOr(const QString &given)
{
    return given.isEmpty() ? lettrino::AppDirectory() : given;
}
} // namespace

TForm1::TForm1(const QString &appDirectory, QWidget *parent)
    : TForm1(appDirectoryOr(appDirectory),
             readStartSettings(lettrino::programFolders(appDirectoryOr(appDirectory)).writable), parent)
{
}

TForm1::TForm1(const QString &appDirectory, const lettrino::LoadedSettings &settings, QWidget *parent)
    : QMainWindow(parent),
      Folders(lettrino::programFolders(appDirectoryOr(appDirectory))),
      WordLists(lettrino::wordListSource(Folders, settings.ownSets)),
      AppDirectory(Folders.writable)
{
    setObjectName(QStringLiteral("Form1"));
    installAccessibleRoles();
    m_frame = new WindowFrame(this);
    connect(m_frame, &WindowFrame::marginsChanged, this, &TForm1::frameChanged);
    setWindowTitle(QStringLiteral(" Lettrino ") + QLatin1String(kLettrinoVersion));
    // A caption with the system menu, minimise and close; the size is the
    // layout's, so no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The look before any skin file is loaded.
    lettrino::applySkin(lettrino::builtInSkin());
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    buildFrame();
    bsSkinMainMenuBar1->setParent(client);
    bsSkinMainMenuBar1->setGeometry(0, 0, 735, 22);
    buildCriteria(client);
    buildResults(client);
    buildLayouts(client);
    buildLanguagePanel(client);
    buildKeyboardAccess();
    connectCriteria();
    setTabOrderByEye();
    // The design's captions, so that the first re-flow measures real text;
    // start-up applies the language in force at its end.
    applyCatalogue(lettrino::kFrancais);
    resize(kDesignSize);

    stop_recherche();
    FormCreate(settings);
}

TForm1::~TForm1() = default;

void TForm1::setTabOrderByEye()
{
    // Down the criteria column group by group, each group left to right,
    // then the search button and the word check; the results follow as
    // they were built.
    const QWidget *const order[] = {
        Edit2,  Edit3,         Button3,      Edit4,         RadioButton4, RadioButton1, RadioButton5,
        Edit5,  Button6,       Edit6,        RadioButton6,  RadioButton10, RadioButton7, Edit7,
        Button7, Edit8,        RadioButton8, RadioButton9,  RadioButton11, RadioButton12, Edit10, Button8,
        Edit1,  RadioButton2,  RadioButton3, Button2,       Edit9,        Button1,      Button5,
        BitBtn1,
    };
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget *>(order[i - 1]), const_cast<QWidget *>(order[i]));
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A hidden tab control does not place its pages, so the Compacte strip
    // measured before the first showing is measured again now.
    if (!m_shownOnce && Onglets1->isChecked())
        PageControl3Change();
    // A widget takes the focus only once it is shown.
    if (!m_shownOnce && Panel_langue->isVisible())
        focusLanguageChoice();
    m_shownOnce = true;
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    // Half a second is far longer than any window manager takes to answer,
    // and far shorter than a player takes to reach for the window's edge.
    constexpr qint64 kAnswerMilliseconds = 500;
    const bool overtaken = event->spontaneous() && m_sizeRequestClock.isValid() &&
                           m_sizeRequestClock.elapsed() < kAnswerMilliseconds && event->size() != m_sizeRequest;
    QMainWindow::resizeEvent(event);
    // The two status panels share the bar; the left one takes what is left.
    m_statusRuled = width() / 2 - 3;
    fitStatusPanels();
    bsSkinMainMenuBar1->resize(width(), bsSkinMainMenuBar1->height());
    if (!overtaken && !m_settingSize)
        FormResize();
}

void TForm1::buildFrame()
{
    bsSkinMainMenuBar1 = new QMenuBar(this);
    bsSkinMainMenuBar1->setObjectName(QStringLiteral("bsSkinMainMenuBar1"));
    bsSkinMainMenuBar1->setNativeMenuBar(false);
    Options2 = bsSkinMainMenuBar1->addMenu(QString());
    Options2->setObjectName(QStringLiteral("Options2"));
    Aide1 = bsSkinMainMenuBar1->addMenu(QString());
    Aide1->setObjectName(QStringLiteral("Aide1"));
    UtilisationdeLettrino1 = Aide1->addAction(QString());
    UtilisationdeLettrino1->setObjectName(QStringLiteral("UtilisationdeLettrino1"));
    UtilisationdeLettrino1->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 works wherever the focus is in the window, menu open or not.
    UtilisationdeLettrino1->setShortcutContext(Qt::WindowShortcut);
    addAction(UtilisationdeLettrino1);
    AproposdeLettrino2 = Aide1->addAction(QString());
    AproposdeLettrino2->setObjectName(QStringLiteral("AproposdeLettrino2"));
    Langue1 = Options2->addMenu(QString());
    Langue1->setObjectName(QStringLiteral("Langue1"));
    // Radio items. The group lets a click uncheck the checked item, so that
    // its handler can tell a re-click (which changes nothing) from a choice.
    auto *languageGroup = new QActionGroup(this);
    languageGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    auto item = [&](const char *name, const char *caption, void (TForm1::*handler)()) {
        QAction *a = Langue1->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        languageGroup->addAction(a);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // The sets' items in the menu's order, captioned and named by the table
    // of sets.
    struct SetItem {
        std::string_view code;
        QAction *TForm1::*action;
        void (TForm1::*handler)();
    };
    const SetItem setItems[] = {{lettrino::kOds, &TForm1::Francais1, &TForm1::Francais1Click},
                                {lettrino::kSow, &TForm1::English1, &TForm1::English1Click},
                                {lettrino::kTwl, &TForm1::English2, &TForm1::English2Click}};
    for (const lettrino::WordListSet *set : lettrino::wordListSetsBy(&lettrino::WordListSet::menuPlace))
        for (const SetItem &setItem : setItems)
            if (setItem.code == set->code)
                this->*setItem.action = item(set->menuItem, set->menuCaption, setItem.handler);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusBar->setFixedHeight(21);
    StatusBar1 = new ReadoutLabel(StatusBar);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar2 = new ReadoutLabel(StatusBar);
    StatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    // The left panel's text gives way where the counts need the room
    // (fitStatusPanels): a label would not shrink below its text.
    StatusBar1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    StatusBar->addWidget(StatusBar1, 1);
    StatusBar->addPermanentWidget(StatusBar2);
    setStatusBar(StatusBar);
}

void TForm1::buildCriteria(QWidget *client)
{
    const QFont fixed = editFont();
    auto group = [&](const char *name, int left, int top, int width, int height) {
        return place(new QGroupBox(client), name, left, top, width, height);
    };
    auto label = [&](QWidget *parent, const char *name, int l, int t, int w, int h) {
        return place(new QLabel(parent), name, l, t, w, h);
    };
    auto style = [&](QLineEdit *e, int maxLength, bool red, bool centred) {
        e->setMaxLength(maxLength);
        e->setFont(fixed);
        e->setTextMargins(0, 0, 0, 0);
        if (centred)
            e->setAlignment(Qt::AlignCenter);
        if (red) {
            QPalette p = e->palette();
            p.setColor(QPalette::Text, Qt::red);
            e->setPalette(p);
        }
        return e;
    };
    auto letters = [&](QWidget *parent, const char *name, int l, int t, int w, int h, int maxLength,
                       bool red = false, bool centred = false) {
        auto *e = place(new LetterEdit(parent), name, l, t, w, h);
        style(e, maxLength, red, centred);
        return e;
    };
    auto number = [&](QWidget *parent, const char *name, int l, int t, int w, int h, int lowerBound) {
        auto *e = place(new NumberEdit(lowerBound, parent), name, l, t, w, h);
        style(e, 2, false, true);
        e->setText(QString::number(lowerBound));
        return e;
    };
    auto button = [&](QWidget *parent, const char *name, int l, int t, int w, int h) {
        auto *b = place(new QPushButton(parent), name, l, t, w, h);
        b->setAutoDefault(true); // Enter presses the focused button
        return b;
    };
    auto radio = [&](QWidget *parent, const char *name, int l, int t, int w, int h) {
        return place(new RadioBox(QString(), parent), name, l, t, w, h);
    };
    auto updown = [&](QWidget *parent, const char *name, int l, int t, int min, int max, int pos) {
        return place(new UpDown(min, max, pos, parent), name, l, t, 17, 21);
    };

    GroupBox3 = group("GroupBox3", 6, 28, 401, 57);
    Lbl_lettres = label(GroupBox3, "Lbl_lettres", 8, 27, 79, 13);
    Edit2 = letters(GroupBox3, "Edit2", 90, 25, 139, 19, 15);
    Lbl_jok = label(GroupBox3, "Lbl_jok", 235, 27, 35, 13);
    // Set by its arrows only, but a number field all the same: a spin box
    // to a screen reader.
    Edit3 = place(new NumberEdit(0, GroupBox3), "Edit3", 274, 25, 29, 19);
    style(Edit3, 1, false, true);
    Edit3->setText(QStringLiteral("0"));
    Edit3->setReadOnly(true);
    UpDown_jok = updown(GroupBox3, "UpDown_jok", 303, 25, 0, 2, 0);
    UpDown_jok->setBuddy(Edit3);
    Button3 = button(GroupBox3, "Button3", 330, 24, 60, 22);

    GroupBox1 = group("GroupBox1", 6, 85, 197, 108);
    Lbl_let1 = label(GroupBox1, "Lbl_let1", 8, 27, 33, 13);
    Edit4 = letters(GroupBox1, "Edit4", 49, 23, 37, 19, 1, true, true);
    Lbl_pos1 = label(GroupBox1, "Lbl_pos1", 8, 53, 41, 13);
    Edit5 = number(GroupBox1, "Edit5", 49, 51, 36, 19, 1);
    UpDown_let1 = updown(GroupBox1, "UpDown_let1", 85, 51, 1, 15, 1);
    UpDown_let1->setBuddy(Edit5);
    Button6 = button(GroupBox1, "Button6", 68, 78, 60, 22);
    RadioButton4 = radio(GroupBox1, "RadioButton4", 105, 25, 89, 17);
    RadioButton1 = radio(GroupBox1, "RadioButton1", 105, 40, 84, 17);
    RadioButton5 = radio(GroupBox1, "RadioButton5", 105, 55, 84, 17);

    GroupBox2 = group("GroupBox2", 210, 85, 197, 108);
    Lbl_let2 = label(GroupBox2, "Lbl_let2", 8, 27, 33, 13);
    Edit6 = letters(GroupBox2, "Edit6", 49, 25, 37, 19, 1, true, true);
    Lbl_pos2 = label(GroupBox2, "Lbl_pos2", 8, 53, 41, 13);
    Edit7 = number(GroupBox2, "Edit7", 49, 51, 36, 19, 1);
    UpDown_let2 = updown(GroupBox2, "UpDown_let2", 85, 51, 1, 15, 1);
    UpDown_let2->setBuddy(Edit7);
    Button7 = button(GroupBox2, "Button7", 68, 78, 60, 22);
    RadioButton6 = radio(GroupBox2, "RadioButton6", 105, 25, 88, 17);
    RadioButton10 = radio(GroupBox2, "RadioButton10", 105, 40, 84, 17);
    RadioButton7 = radio(GroupBox2, "RadioButton7", 105, 55, 84, 17);

    GroupBox4 = group("GroupBox4", 6, 199, 401, 81);
    Lbl_seq = label(GroupBox4, "Lbl_seq", 8, 27, 51, 13);
    Edit8 = letters(GroupBox4, "Edit8", 68, 25, 150, 19, 15, true);
    Lbl_posseq = label(GroupBox4, "Lbl_posseq", 8, 53, 41, 13);
    Edit10 = number(GroupBox4, "Edit10", 68, 51, 36, 19, 1);
    UpDown_seq = updown(GroupBox4, "UpDown_seq", 104, 51, 1, 15, 1);
    UpDown_seq->setBuddy(Edit10);
    Button8 = button(GroupBox4, "Button8", 158, 50, 60, 22);
    RadioButton8 = radio(GroupBox4, "RadioButton8", 238, 25, 155, 17);
    RadioButton9 = radio(GroupBox4, "RadioButton9", 238, 40, 155, 17);
    RadioButton11 = radio(GroupBox4, "RadioButton11", 238, 55, 155, 17);
    RadioButton12 = radio(GroupBox4, "RadioButton12", 238, 70, 155, 17);

    GroupBox5 = group("GroupBox5", 6, 286, 401, 54);
    Lbl_long = label(GroupBox5, "Lbl_long", 8, 30, 90, 13);
    Edit1 = number(GroupBox5, "Edit1", 104, 27, 32, 19, 2);
    UpDown_long = updown(GroupBox5, "UpDown_long", 136, 27, 2, 15, 2);
    UpDown_long->setBuddy(Edit1);
    RadioButton2 = radio(GroupBox5, "RadioButton2", 166, 28, 125, 17);
    RadioButton3 = radio(GroupBox5, "RadioButton3", 294, 28, 97, 17);

    Button2 = button(client, "Button2", 131, 346, 150, 25);

    GroupBox6 = group("GroupBox6", 6, 377, 401, 89);
    Lbl_verif = label(GroupBox6, "Lbl_verif", 5, 28, 71, 13);
    Edit9 = letters(GroupBox6, "Edit9", 85, 26, 142, 19, 15);
    Button1 = button(GroupBox6, "Button1", 247, 26, 60, 22);
    Button5 = button(GroupBox6, "Button5", 328, 26, 60, 22);
    Lbl_rep = label(GroupBox6, "Lbl_rep", 8, 60, 44, 13);
    Label6 = place(new ReadoutLabel(GroupBox6), "Label6", 64, 60, 200, 13);
    BitBtn1 = button(GroupBox6, "BitBtn1", 270, 58, 118, 22);
    BitBtn1->setEnabled(false);

    StringGrid1 = place(new QTableWidget(5, 3, client), "StringGrid1", 11, 347, 67, 20);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            StringGrid1->setItem(r, c, new SummaryCell());

    // Position fields start hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{Lbl_pos1, Edit5, UpDown_let1, Lbl_pos2, Edit7,
                                                       UpDown_let2, Lbl_posseq, Edit10, UpDown_seq})
        w->hide();
    RadioButton4->setChecked(true);
    RadioButton6->setChecked(true);
    RadioButton8->setChecked(true);
    RadioButton2->setChecked(true);
}

// The meta-object code of this file's classes, compiled with it rather than
// on its own.
#include "moc_Lettrino_main.cpp"
