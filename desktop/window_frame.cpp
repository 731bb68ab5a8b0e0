#include "window_frame.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The frames last reported, for a fixed and for a sizeable border.
std::array<std::optional<QMargins>, 2> &lastFrames()
{
    static std::array<std::optional<QMargins>, 2> frames;
    return frames;
}

std::vector<QPointer<WindowFrame>> &liveFrames()
{
    static std::vector<QPointer<WindowFrame>> frames;
    return frames;
}

// X11 window managers publish a frame as a window property
// (_NET_FRAME_EXTENTS), which reaches Qt as a property change and nothing
// more: no event tells a widget. Any property change of any window is
// therefore a reason to look at the frames again; looking is cheap. The
// watch belongs to the application and goes with it, leaving its list of
// filters as it goes.
class PropertyWatch : public QObject, public QAbstractNativeEventFilter {
public:
    using QObject::QObject;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        // The first byte of every xcb event is its type; the top bit marks
        // events sent by another client. 28 is PropertyNotify.
        const auto type = static_cast<std::uint8_t>(*static_cast<const unsigned char *>(message) & 0x7f);
        if (type == 28) {
            for (const QPointer<WindowFrame> &frame : liveFrames())
                if (frame)
                    frame->checkSoon();
        }
        return false;
    }
};

void watchProperties()
{
    static QPointer<PropertyWatch> watch;
    QCoreApplication *app = QCoreApplication::instance();
    if (watch || !app)
        return;
    watch = new PropertyWatch(app);
    app->installNativeEventFilter(watch);
}

// The frame the platform reports, or none while the window manager has not
// framed the window yet. Until then the platform may also report the
// window's offset inside whatever holds it, negative sizes included.
QMargins reportedFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    if (!handle || !window->isVisible())
        return QMargins();
    const QMargins m = handle->frameMargins();
    const auto plausible = [](int side) { return side >= 0 && side < 200; };
    if (!plausible(m.left()) || !plausible(m.top()) || !plausible(m.right()) || !plausible(m.bottom()))
        return QMargins();
    return m;
}

} // namespace

WindowFrame::WindowFrame(QWidget *window) : QObject(window), m_window(window)
{
    m_outerPos = window->pos();
    m_assumed = margins();
    window->installEventFilter(this);
    watchProperties();
    auto &frames = liveFrames();
    std::erase_if(frames, [](const QPointer<WindowFrame> &f) { return f.isNull(); });
    frames.emplace_back(this);
}

QMargins WindowFrame::lastKnown(bool sizeable)
{
    const auto &frames = lastFrames();
    if (frames[sizeable])
        return *frames[sizeable];
    return frames[!sizeable].value_or(QMargins());
}

void WindowFrame::forgetKnownFrames()
{
    lastFrames() = {};
}

bool WindowFrame::sizeable() const
{
    return m_window->minimumSize() != m_window->maximumSize();
}

QMargins WindowFrame::margins() const
{
    return marginsFor(sizeable());
}

QMargins WindowFrame::marginsFor(bool sizeable) const
{
    // Before the window manager has framed the window the platform reports
    // no frame at all: a guess from an earlier window is closer to the truth.
    if (sizeable == this->sizeable()) {
        const QMargins reported = reportedFrame(m_window);
        if (!reported.isNull())
            return reported;
    }
    return lastKnown(sizeable);
}

bool WindowFrame::framed() const
{
    return !reportedFrame(m_window).isNull();
}

QPoint WindowFrame::outerPos() const
{
    if (!framed())
        return m_outerPos;
    const QMargins frame = reportedFrame(m_window);
    return m_window->geometry().topLeft() - QPoint(frame.left(), frame.top());
}

QSize WindowFrame::outerSize() const
{
    return m_window->size().grownBy(margins());
}

QSize WindowFrame::innerSizeFor(QSize size) const
{
    return size.shrunkBy(margins());
}

QSize WindowFrame::outerSizeFor(bool sizeable) const
{
    return m_window->size().grownBy(marginsFor(sizeable));
}

QSize WindowFrame::innerSizeFor(QSize size, bool sizeable) const
{
    return size.shrunkBy(marginsFor(sizeable));
}

void WindowFrame::moveOuter(QPoint pos)
{
    m_outerPos = pos;
    m_assumed = margins();
    // Always the inside, with the frame as best known: a frame reported
    // later moves it once more. (Placing the outside is left to the window
    // manager only until the window is created, and the two ways of placing
    // disagree as soon as they are mixed.)
    placeInside(m_assumed);
}

void WindowFrame::placeInside(const QMargins &frame)
{
    const QPoint inside = m_outerPos + QPoint(frame.left(), frame.top());
    if (m_window->geometry().topLeft() != inside || !m_window->testAttribute(Qt::WA_Moved))
        m_window->setGeometry(QRect(inside, m_window->size()));
}

void WindowFrame::checkSoon()
{
    if (m_checkPending)
        return;
    m_checkPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_checkPending = false;
            check();
        },
        Qt::QueuedConnection);
}

void WindowFrame::check()
{
    if (!m_window->isVisible())
        return;
    const QMargins reported = reportedFrame(m_window);
    if (!reported.isNull())
        lastFrames()[sizeable()] = reported;
    const QMargins now = margins();
    const bool wasFramed = std::exchange(m_wasFramed, framed());
    if (now == m_assumed)
        return;
    // A window framed before keeps the outer corner where the player left
    // it; a window framed for the first time goes where it was meant to be.
    if (wasFramed)
        m_outerPos = m_window->geometry().topLeft() - QPoint(m_assumed.left(), m_assumed.top());
    m_assumed = now;
    placeInside(now);
    emit marginsChanged();
}

bool WindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        checkSoon();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The meta-object code of this file's classes, compiled with it rather than
// on its own.
#include "moc_window_frame.cpp"
