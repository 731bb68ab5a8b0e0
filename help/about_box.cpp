#include "about_box.h"

#include "pressable_accessible.h"

#include "about_info.h"
#include "lettrino_version.h"
#include "app_icon.h"
#include "window_frame.h"
#include "ui_texts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWindow>

using namespace lettrino;

namespace {

// Without it a screen reader would hear static text, and could not follow
// the link.
class LinkLabelAccessible : public PressableAccessible {
public:
    explicit LinkLabelAccessible(LinkLabel *link)
        : PressableAccessible(link, QAccessible::Link, [link] { return link->text(); }, [link] { emit link->clicked(); })
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return static_cast<const LinkLabel *>(widget())->target.toString();
        return PressableAccessible::text(t);
    }
};

QAccessibleInterface *linkLabelFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("LinkLabel"))
        if (auto *link = qobject_cast<LinkLabel *>(object))
            return new LinkLabelAccessible(link);
    return nullptr;
}

} // namespace

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(linkLabelFactory);
        return true;
    }();
    (void)accessible;
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignCenter);
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::setHot(bool hot)
{
    m_hot = hot;
    // The label's own sheet wins over a skin's colours for this one label.
    // The skin's link colour is the one readable on its background.
    setStyleSheet(hot ? QStringLiteral("color: %1;").arg(QApplication::palette().color(QPalette::Link).name())
                      : QString());
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    setHot(true);
}

void LinkLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    setHot(false);
}

void LinkLabel::hideEvent(QHideEvent *event)
{
    // A box closed under the pointer gets no leave event: shown again, the
    // link would keep its hover colour with the pointer elsewhere.
    QLabel::hideEvent(event);
    setHot(false);
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    // A pointer that arrives with the window itself brings no enter event.
    if (!m_hot)
        setHot(true);
    // Taken here, so that the group box underneath does not see the move
    // and empty the status line again.
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space;
    if (opens && event->modifiers() == Qt::NoModifier && !event->isAutoRepeat()) {
        // Taken here: the dialog would close on Enter otherwise.
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    setHot(true);
}

void LinkLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    if (!underMouse())
        setHot(false);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The focus frame hugs the text, as a browser draws it around a link.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    const int textWidth = fontMetrics().horizontalAdvance(text());
    option.rect = QRect((width() - textWidth) / 2 - 2, 0, textWidth + 4, height()).intersected(rect());
    option.backgroundColor = palette().color(backgroundRole());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

namespace {
// Design geometry, client coordinates.
constexpr int kGroupLeft = 8, kGroupTop = 6, kGroupWidth = 402, kGroupHeight = 243;
constexpr int kLabelWidth = 385, kLabelLeft = (kGroupWidth - kLabelWidth) / 2, kLabelHeight = 20;
constexpr int kStatusHeight = 19;
constexpr QSize kDesignSize(426, 318);
} // namespace

TForm4::TForm4(QWidget *mainWindow, LanguageSource language, ListsSource lists)
    : QDialog(mainWindow), m_mainWindow(mainWindow), m_language(std::move(language)), m_lists(std::move(lists))
{
    setObjectName(QStringLiteral("Form4"));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(kDesignSize);
    m_frame = new WindowFrame(this);
    // The frame the window manager gives the box changes its outer size:
    // lay it out and centre it again.
    connect(m_frame, &WindowFrame::marginsChanged, this, [this] {
        FormShow();
        centreOnMainWindow();
    });

    GroupBox1 = new QGroupBox(QStringLiteral("Lettrino ") + QLatin1String(kLettrinoVersion), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setAlignment(Qt::AlignHCenter);
    // Skins place group captions at the top left; this one stays centred.
    GroupBox1->setStyleSheet(QStringLiteral("QGroupBox::title { subcontrol-position: top center; }"));
    GroupBox1->setGeometry(kGroupLeft, kGroupTop, kGroupWidth, kGroupHeight);
    GroupBox1->setMouseTracking(true);
    GroupBox1->installEventFilter(this);

    Image1 = new QLabel(GroupBox1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(1, 18, 400, 57);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(aboutLogo());
    // The picture and the credit line are part of the group box's surface
    // as far as the status line goes.
    Image1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label1 = new QLabel(GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(kLabelLeft, 88, kLabelWidth, kLabelHeight);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Where the word lists and dictionaries come from, and their licences:
    // two lines in a smaller type between the credit and the links.
    Label2 = new QLabel(GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(kLabelLeft, 108, kLabelWidth, 30);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setWordWrap(true);
    QFont small = Label2->font();
    small.setPixelSize(10);
    Label2->setFont(small);
    Label2->setAttribute(Qt::WA_TransparentForMouseEvents);

    LinkLabel2 = makeLink("LinkLabel2", about::kContactAddress, 146);
    LinkLabel1 = makeLink("LinkLabel1", about::kDownloadAddress, 176);
    LinkLabel3 = makeLink("LinkLabel3", about::kSiteAddress, 206);

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(kGroupLeft + (kGroupWidth - 75) / 2, 262, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    StatusPanel1 = new QLabel(StatusBar);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setAlignment(Qt::AlignCenter);
    StatusBar->addWidget(StatusPanel1, 1);
    StatusBar->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
}

LinkLabel *TForm4::makeLink(const char *name, const char *address, int top)
{
    auto *link = new LinkLabel(GroupBox1);
    link->setObjectName(QString::fromLatin1(name));
    link->target = QUrl(QString::fromLatin1(address));
    link->setGeometry(kLabelLeft, top, kLabelWidth, kLabelHeight);
    link->installEventFilter(this);
    connect(link, &LinkLabel::clicked, this, [link] { QDesktopServices::openUrl(link->target); });
    return link;
}


void TForm4::AproposdeLettrino1Click()
{
    centreOnMainWindow();
    exec();
}

void TForm4::centreOnMainWindow()
{
    if (!m_mainWindow)
        return;
    // The window's frame as the window manager has it now; the widget's
    // own frameGeometry() may still hold the frame it first saw.
    const QRect main = m_mainWindow->windowHandle() ? m_mainWindow->windowHandle()->frameGeometry()
                                                    : m_mainWindow->frameGeometry();
    const QSize box = m_frame->outerSize();
    m_frame->moveOuter(QPoint(main.left() + (main.width() - box.width()) / 2,
                              main.top() + (main.height() - box.height()) / 2));
}

void TForm4::FormShow()
{
    const std::string language = m_language ? m_language() : std::string();
    if (!texts::aboutCaption(language).isNull()) {
        setWindowTitle(texts::aboutCaption(language));
        LinkLabel1->setText(texts::aboutDownload(language));
        LinkLabel2->setText(texts::aboutContact(language));
        LinkLabel3->setText(texts::aboutSite(language));
        Button1->setText(texts::aboutClose(language));
        Label1->setText(texts::aboutCredit(language, QString::fromUtf8(about::kDeveloperName)));
        Label2->setText(m_lists ? texts::aboutListsCredit(language, m_lists()) : texts::aboutListsCredit(language));
        setAccessibleName(windowTitle().trimmed());
    }
    // The skin may have changed since the last showing.
    Image1->setPixmap(aboutLogo(palette().color(QPalette::Window)));

    // Distances are measured on screen, from the outer edges of the box, so
    // that the frame counts as the design intends: equal margins beside the
    // group box, 6 pixels above and below the button.
    const QMargins frame = m_frame->marginsFor(false);
    Button1->move(Button1->x(), GroupBox1->y() + GroupBox1->height() + 6);
    const int outerWidth = GroupBox1->width() + 2 * (frame.left() + GroupBox1->x());
    int outerHeight = (frame.top() + GroupBox1->y()) + GroupBox1->height() +
                      (height() - StatusBar->y() + frame.bottom());
    outerHeight += Button1->height() + 12;
    setFixedSize(outerWidth - frame.left() - frame.right(), outerHeight - frame.top() - frame.bottom());
}

void TForm4::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        FormShow();
        // Enter at the opening closes the box, as it always has: the links
        // come before the button in the Tab order.
        Button1->setFocus(Qt::OtherFocusReason);
    }
}

void TForm4::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    StatusBar->setGeometry(0, height() - kStatusHeight, width(), kStatusHeight);
}

bool TForm4::eventFilter(QObject *watched, QEvent *event)
{
    // A link reached with Tab names its address as the pointer over it does.
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::FocusIn) {
        if (watched == GroupBox1)
            GroupBox1MouseMove();
        else if (watched == LinkLabel1)
            LinkLabel1MouseMove();
        else if (watched == LinkLabel2)
            LinkLabel2MouseMove();
        else if (watched == LinkLabel3)
            LinkLabel3MouseMove();
    }
    return QDialog::eventFilter(watched, event);
}

void TForm4::GroupBox1MouseMove()
{
    StatusPanel1->clear();
}

void TForm4::LinkLabel1MouseMove()
{
    StatusPanel1->setText(LinkLabel1->target.toString());
}

void TForm4::LinkLabel2MouseMove()
{
    StatusPanel1->setText(LinkLabel2->target.toString());
}

void TForm4::LinkLabel3MouseMove()
{
    StatusPanel1->setText(LinkLabel3->target.toString());
}

void TForm4::Button1Click()
{
    accept();
}

// The meta-object code of this file's classes, compiled with it rather than
// on its own.
#include "moc_about_box.cpp"
