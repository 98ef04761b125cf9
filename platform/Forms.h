#pragma once
// The form: a top-level window whose controls come from a stored layout.

#include "platform/Application.h"
#include "platform/StdCtrls.h"

#include <QMargins>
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

    // Calls `place` with `window`'s frame once a window manager has framed
    // it. That is a moment after the window shows, with no event for it: the
    // frame is looked for every 50 ms, for up to ten seconds.
    static void WhenFramed(QWidget *window, const std::function<void(const QMargins &frame)> &place);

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
    void place();

    QSize outerSize_;
    bool placed_ = false, placedFramed_ = false;
};
