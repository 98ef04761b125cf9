#include "platform/Forms.h"

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QScreen>
#include <QWindow>
#include <QTimer>

#include <algorithm>

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    QPalette pal = palette();
    // On a dark desktop the form keeps the light colours it has always had
    // (the system's button face behind black text), every one of them set so
    // that the controls take the form's and not the desktop's.
    if (pal.color(QPalette::Base).lightness() < 128) {
        pal = QPalette(QColor(0xf0, 0xf0, 0xf0));
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role)
                pal.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                             pal.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    }
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
}

void TForm::Loaded()
{
    // Layouts give font sizes in points for a 96 pixels-per-inch screen; the
    // font is then that many pixels high, rounded. Qt's high-DPI scaling takes
    // care of other densities.
    QFont f = font();
    if (f.pointSizeF() > 0)
        f.setPixelSize(qRound(f.pointSizeF() * 96.0 / 72.0));
    f.setStyleHint(QFont::SansSerif);
    // Advances as the font designs them, hinted up and down only: what
    // fontconfig gives on Linux; FreeType without it (Qt's headless platform
    // on Windows) would round each glyph to whole pixels and widen the labels.
    f.setHintingPreference(QFont::PreferVerticalHinting);
    setFont(f);

    for (TLabel *label : findChildren<TLabel *>()) {
        label->adjustSize();
        QWidget *named = label->buddy();
        if (named && named->accessibleName().isEmpty())
            named->setAccessibleName(label->text().trimmed());
    }

    const QVariant left = property("Left"), top = property("Top");
    if (left.isValid() && top.isValid())
        move(left.toInt(), top.toInt());
    // The layout's size is the outer size, frame included.
    outerSize_ = size();

    for (QWidget *w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled()) {
            w->setFocus();
            break;
        }
    }
}

bool TForm::event(QEvent *event)
{
    // Placed as it first shows, before it is mapped, and kept so while the
    // window system settles it.
    if (event->type() == QEvent::Show && !kept_ && isWindow() && !outerSize_.isEmpty()) {
        kept_ = true;
        KeepPlaced(this, [this](const QMargins &frame, bool newFrame) { place(frame, newFrame); });
    }
    return QWidget::event(event);
}

void TForm::place(const QMargins &margins, bool newFrame)
{
    // With each new frame: the layout's size is the outer size, frame
    // included, cut to the screen's available area; the layout's place is
    // kept unless that would put part of the window off the area. When the
    // window moves or is resized, it is only kept on the area.
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QPoint frameAt = geometry().topLeft() - QPoint(margins.left(), margins.top());
    const QRect area = screen() ? KeptArea(*screen()) : QRect(QPoint(0, 0), outerSize_);
    SetFrameGeometry(this, margins, OnScreen(QRect(frameAt, newFrame ? outerSize_ : size() + frame), area));
}

void TForm::SetFrameGeometry(QWidget *window, const QMargins &margins, const QRect &outer)
{
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (window->size() != outer.size() - frame)
        window->resize(outer.size() - frame); // the controls stay where they are
    const QPoint clientAt = outer.topLeft() + QPoint(margins.left(), margins.top());
    if (window->geometry().topLeft() == clientAt)
        return;
    // Framed, the window is placed by its client area, as it was placed
    // before it had a frame: placing it by its frame would change the
    // gravity it gives the window manager, a change that can pass unseen
    // while the manager is framing it, and the frame's place would then be
    // taken for the client area's, for good.
    if (!margins.isNull() && window->windowHandle())
        window->windowHandle()->setPosition(clientAt);
    else
        window->move(outer.topLeft());
}

void TForm::KeepOnScreen(QWidget *window, const QMargins &frame)
{
    if (!window->screen())
        return;
    const QRect outer(window->geometry().topLeft() - QPoint(frame.left(), frame.top()),
                      window->size() + QSize(frame.left() + frame.right(), frame.top() + frame.bottom()));
    SetFrameGeometry(window, frame, OnScreen(outer, KeptArea(*window->screen())));
}

namespace {

// Calls a window's placing while the window system settles the window; gone
// at the user's first key or mouse press in it, or when the window has not
// changed for ten seconds.
class Keeper : public QObject
{
public:
    Keeper(QWidget *window, TForm::Placing place) : QObject(window), window_(window), place_(std::move(place))
    {
        window_->installEventFilter(this);
        if (QWindow *handle = window_->windowHandle())
            handle->installEventFilter(this);
        // The frame comes with no event: it is looked at every 50 ms. The
        // place is looked at too: a window system busy framing the window
        // may pass over a request to move it, and no event tells.
        connect(&watch_, &QTimer::timeout, this, [this] {
            if (this->frame() != frame_) {
                apply();
                return;
            }
            check();
            if (++idle_ > 200)
                deleteLater();
        });
        watch_.start(50);
        apply(true);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == window_)
                apply();
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::TouchBegin:
            if (event->spontaneous())
                deleteLater(); // the user's from now on
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window system's word: the widget's frame geometry can stay empty
    // under a window manager with Qt 6.4. While the window manager is still
    // building the frame, Qt can measure margins below zero (as wide as the
    // window, negated): that is no frame yet, not one to size the window by.
    QMargins frame() const
    {
        const QMargins frame = window_->windowHandle() ? window_->windowHandle()->frameMargins() : QMargins();
        const bool built = frame.left() >= 0 && frame.top() >= 0 && frame.right() >= 0 && frame.bottom() >= 0;
        return built ? frame : QMargins();
    }

    // Asks for the window's place again if it is not where it goes.
    void check()
    {
        if (applying_)
            return;
        applying_ = true;
        place_(frame_, false);
        applying_ = false;
    }

    void apply(bool first = false)
    {
        if (applying_)
            return; // the window's own moves, made while placing it
        applying_ = true;
        const QMargins frame = this->frame();
        const bool newFrame = first || frame != frame_;
        frame_ = frame;
        idle_ = 0;
        place_(frame, newFrame);
        applying_ = false;
    }

    QWidget *window_;
    TForm::Placing place_;
    QTimer watch_;
    QMargins frame_;
    int idle_ = 0;
    bool applying_ = false;
};

} // namespace

void TForm::KeepPlaced(QWidget *window, Placing place)
{
    new Keeper(window, std::move(place));
}

QRect TForm::KeptArea(const QScreen &screen)
{
    const int rounding = screen.devicePixelRatio() == 1.0 ? 0 : 2;
    return screen.availableGeometry().adjusted(rounding, rounding, -rounding, -rounding);
}

QRect TForm::OnScreen(const QRect &outer, const QRect &area)
{
    if (area.contains(outer))
        return outer;
    // Larger than the area: from its top-left corner, cut to it.
    if (outer.width() > area.width() || outer.height() > area.height())
        return QRect(area.topLeft(), outer.size().boundedTo(area.size()));
    // Otherwise moved just enough to be wholly on it.
    return QRect(QPoint(std::clamp(outer.left(), area.left(), area.right() + 1 - outer.width()),
                        std::clamp(outer.top(), area.top(), area.bottom() + 1 - outer.height())),
                 outer.size());
}
