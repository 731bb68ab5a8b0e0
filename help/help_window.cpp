#include "help_window.h"

#include "ui_texts.h"
#include "window_frame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

QString linkStyleSheet(const QPalette &palette)
{
    return QStringLiteral("a { color: %1; }").arg(palette.color(QPalette::Link).name());
}

TForm2::TForm2(QString dataFolder, LanguageSource language, QWidget *parent)
    : QWidget(parent, Qt::Window), m_dataFolder(std::move(dataFolder)), m_language(std::move(language))
{
    setObjectName(QStringLiteral("Form2"));
    // Resizable, with the system menu, minimise and maximise. Set here rather
    // than when shown: changing a window's flags hides it.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The main window's close ends the program even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // Pages of the help open here; addresses outside go to the system's
    // browser or mail program.
    WebBrowser1->setOpenLinks(true);
    WebBrowser1->setOpenExternalLinks(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebBrowser1);

    // Escape and Ctrl+W close the window as its close button does.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto *closeKey = new QShortcut(key, this);
        closeKey->setContext(Qt::WindowShortcut);
        connect(closeKey, &QShortcut::activated, this, &QWidget::close);
    }

    m_frame = new WindowFrame(this);
    connect(m_frame, &WindowFrame::marginsChanged, this, [this] {
        if (size() == m_placedSize)
            centreOnScreen();
    });
}

void TForm2::utilisationClick()
{
    centreOnScreen();
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TForm2::centreOnScreen()
{
    const QSize outer(800, 600);
    resize(m_frame->innerSizeFor(outer));
    m_placedSize = size();
    // The screen the window is on: a new window's is the one the window
    // system puts new windows on.
    const QScreen *own = screen();
    const QRect area = own ? own->geometry() : QRect(QPoint(0, 0), outer);
    // Integer division truncates toward zero, also for a screen smaller than
    // the window.
    m_frame->moveOuter(area.topLeft() +
                       QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2));
}

void TForm2::FormShow()
{
    const std::string language = m_language ? m_language() : std::string();
    const QString page = lettrino::texts::helpStartPage(language);
    if (page.isNull())
        return;
    // The pages' links take the link colour of the skin in force, readable
    // on its background. Read when a page is loaded.
    WebBrowser1->document()->setDefaultStyleSheet(linkStyleSheet(palette()));
    // In the installation, like every file the program only reads.
    const QUrl start = QUrl::fromLocalFile(m_dataFolder + page);
    if (WebBrowser1->source() == start)
        WebBrowser1->reload(); // the same page, in the colours of today's skin
    else
        WebBrowser1->setSource(start);
    setWindowTitle(lettrino::texts::helpCaption(language));
    WebBrowser1->setAccessibleName(lettrino::texts::helpCaption(language));
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A spontaneous show is the window system giving back a minimised
    // window, not the window going from hidden to shown.
    if (!event->spontaneous())
        FormShow();
}

// The meta-object code of this file's classes, compiled with it rather than
// on its own.
#include "moc_help_window.cpp"
