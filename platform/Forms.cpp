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
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::WindowActivate:
        place();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TForm::place()
{
    // Once as the window shows, before it is mapped, and once more when a
    // window manager has framed it (the frame is known only then); after that
    // its place and size are the user's. The layout's size is the outer size,
    // frame included, cut to the screen's available area; the layout's place
    // is kept unless that would put part of the window off the area.
    // The frame as the window system reports it (the widget's frame geometry
    // can stay empty under a window manager with Qt 6.4).
    const QMargins margins = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QRect frameRect(geometry().topLeft() - QPoint(margins.left(), margins.top()), size() + frame);
    const bool framed = frame != QSize(0, 0);
    if (!isWindow() || outerSize_.isEmpty() || placedFramed_ || (placed_ && !framed))
        return;
    if (!placed_)
        WhenFramed(this, [this](const QMargins &) { place(); });
    placed_ = true;
    placedFramed_ = framed;
    const QRect area = screen() ? screen()->availableGeometry() : QRect(QPoint(0, 0), outerSize_);
    const QRect outer = OnScreen(QRect(frameRect.topLeft(), outerSize_), area);
    if (size() != outer.size() - frame)
        resize(outer.size() - frame); // the controls stay where they are
    if (framed && windowHandle())
        windowHandle()->setFramePosition(outer.topLeft()); // asked of the window system even if Qt thinks it is there
    else if (frameRect.topLeft() != outer.topLeft())
        move(outer.topLeft());
}

void TForm::WhenFramed(QWidget *window, const std::function<void(const QMargins &frame)> &place)
{
    auto *watch = new QTimer(window);
    QObject::connect(watch, &QTimer::timeout, window, [window, watch, place, left = 200]() mutable {
        // The window system's word: the widget's frame geometry can stay
        // empty under a window manager with Qt 6.4.
        const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
        if (!frame.isNull())
            place(frame);
        if (!frame.isNull() || --left == 0)
            watch->deleteLater();
    });
    watch->start(50);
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
