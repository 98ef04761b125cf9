#include "platform/Forms.h"

#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QScreen>

#include <algorithm>

TForm::TForm(QWidget *parent) : QWidget(parent)
{
    QPalette pal = palette();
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
        fitOuterSize();
        keepOnScreen();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TForm::keepOnScreen()
{
    // Checked when the window first shows, and again once a window manager
    // has framed it; after that its place is the user's.
    const QSize frame = frameGeometry().size() - geometry().size();
    const bool framed = frame != QSize(0, 0);
    if (!isWindow() || !isVisible() || placedFramed_ || (placed_ && !framed) || !screen())
        return;
    placed_ = true;
    placedFramed_ = framed;
    const QRect outer = frameGeometry();
    const QRect placed = OnScreen(outer, screen()->availableGeometry());
    if (placed.size() != outer.size())
        resize(placed.size() - frame); // the controls stay where they are
    if (placed.topLeft() != outer.topLeft())
        move(placed.topLeft());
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

void TForm::fitOuterSize()
{
    // The frame is known only once the window manager has framed the window;
    // without a window manager there is none and the client area is the window.
    if (outerSizeFitted_ || !isWindow() || outerSize_.isEmpty())
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame == QSize(0, 0))
        return;
    outerSizeFitted_ = true;
    resize(outerSize_ - frame);
}
