#pragma once

// The frame that the window manager draws around a top-level window, in one
// place.
//
// On a real desktop the frame is known only once the window manager has
// framed the window, some time after the window is first shown, and it
// changes whenever the window turns sizeable or fixed (a sizeable window
// often gets a grip along its bottom edge). Reading frameGeometry() before
// that gives the inside for the outside. A WindowFrame therefore keeps the
// window's outer position as the program meant it, computes with the frame
// as best known (the one reported for this window, else the one last
// reported for a window of the same kind of border, else none), and when
// the window manager reports a different frame it puts the outer corner back
// where it was meant to be and says so, so that the window's owner can fit
// the outer size again.

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

class WindowFrame : public QObject {
    Q_OBJECT
public:
    // Watches `window` (a top-level widget), whose child it becomes.
    explicit WindowFrame(QWidget *window);

    // The frame as best known, for the window's border as it is now, and
    // for a sizeable or fixed border (the frame the window will have once
    // it has been given that border).
    QMargins margins() const;
    QMargins marginsFor(bool sizeable) const;
    // The window's outer corner: where it is once the window manager has
    // framed it (the player may have moved it), where it is meant to be
    // until then; and its size with the frame.
    QPoint outerPos() const;
    QSize outerSize() const;
    // Moves the window so that its outer top-left corner is at `pos`.
    void moveOuter(QPoint pos);
    // The inside size that gives the outer size `size`.
    QSize innerSizeFor(QSize size) const;
    // The same with the frame of a sizeable or fixed border (the border the
    // window has, or will have once it is given that border).
    QSize outerSizeFor(bool sizeable) const;
    QSize innerSizeFor(QSize size, bool sizeable) const;

    // The frame reported for a window of the same kind, or none yet; for
    // windows that were never shown.
    static QMargins lastKnown(bool sizeable);
    // Forgets every frame reported so far, as in a program just started
    // (for tests that start the window again and again in one process).
    static void forgetKnownFrames();

    // Looks at the frame again once the events in hand are handled (the
    // window manager tells of a frame in more than one step).
    void checkSoon();

signals:
    // The window manager gave the window a frame other than the one the
    // last geometry was computed with. The outer corner is back in place;
    // the outer size is the owner's to fit again.
    void marginsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check();
    bool sizeable() const;
    // Has the window manager framed the window (its frame is reported)?
    bool framed() const;
    void placeInside(const QMargins &frame);

    QWidget *m_window;
    QPoint m_outerPos;
    // The frame the last geometry was computed with.
    QMargins m_assumed;
    bool m_checkPending = false;
    // Was the window framed when the frame was last looked at?
    bool m_wasFramed = false;
};
