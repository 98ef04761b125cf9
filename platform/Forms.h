#pragma once
// The form: a top-level window whose controls come from a stored layout.

#include "platform/Application.h"
#include "platform/StdCtrls.h"

#include <QMargins>
#include <QScreen>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class TForm : public QWidget
{
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);

    // Where a window whose frame is at `outer` goes to be wholly within the
    // screen's `area`: where it is when it fits, else moved just enough; a
    // window larger than the area goes to its top-left corner, cut to it.
    static QRect OnScreen(const QRect &outer, const QRect &area);

    // The part of `screen` a window's frame is kept in: its available area,
    // 2 px inside at a scale other than 1, where Qt rounds the frame's
    // margins and the window's place to whole pixels each, either way.
    static QRect KeptArea(const QScreen &screen);

    // Gives `window`, framed by `frame`, the frame rectangle `outer`.
    static void SetFrameGeometry(QWidget *window, const QMargins &frame, const QRect &outer);

    // Moves `window`, framed by `frame`, just enough to be wholly on its
    // screen's kept area, cut to the area where it is larger.
    static void KeepOnScreen(QWidget *window, const QMargins &frame);

    // Keeps `window` where `place` puts it while the window system settles
    // it. `place` is called with the frame as the window system reports it
    // (none before a window manager frames the window, a moment after it
    // shows, with no event for it) and whether that frame is new: as the
    // window shows, when its frame changes, and when it moves or is resized;
    // until the user first presses a key or a mouse button in it, after which
    // its place and size are the user's, or until it has not changed for ten
    // seconds. `place` leaves a window that is where it goes as it is.
    using Placing = std::function<void(const QMargins &frame, bool newFrame)>;
    static void KeepPlaced(QWidget *window, Placing place);

protected:
    // Finishes a form after its layout has been loaded: the font's size from
    // points at 96 pixels per inch, self-sizing labels that also name their
    // controls to screen readers, the position from the layout's Left and Top,
    // and the keyboard focus in the first control in tab order.
    void Loaded();

    bool event(QEvent *event) override;

private:
    // Gives the window the layout's outer size and place, kept wholly on the
    // screen's available area.
    void place(const QMargins &frame, bool newFrame);

    QSize outerSize_;
    bool kept_ = false;
};
