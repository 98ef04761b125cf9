#include "platform/Forms.h"

#include <QEvent>
#include <QFont>
#include <QPalette>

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
        break;
    default:
        break;
    }
    return QWidget::event(event);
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
