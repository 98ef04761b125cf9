#include "diagram/Placement.h"

#include "platform/Forms.h"

#include <algorithm>

QRect placeBeside(const QRect &main, const QRect &available, QSize wanted)
{
    constexpr int gap = 8;
    // The room on each side of the main window.
    const QRect right(QPoint(main.right() + 1 + gap, available.top()), available.bottomRight());
    const QRect left(available.topLeft(), QPoint(main.left() - 1 - gap, available.bottom()));
    const QRect below(QPoint(available.left(), main.bottom() + 1 + gap), available.bottomRight());
    const QRect above(available.topLeft(), QPoint(available.right(), main.top() - 1 - gap));
    // The smallest window worth placing beside rather than over the main one.
    const QSize least(360, 240);
    QRect best;
    qint64 bestArea = -1;
    for (const QRect &room : {right, below, left, above}) {
        if (room.width() < least.width() || room.height() < least.height())
            continue;
        const QSize size = wanted.boundedTo(room.size());
        const qint64 area = qint64(size.width()) * size.height();
        if (area <= bestArea)
            continue;
        bestArea = area;
        // Near the main window: level with it beside, aligned with it above or below.
        QPoint at;
        if (room == right || room == left) {
            at.setX(room == right ? room.left() : room.right() + 1 - size.width());
            at.setY(std::clamp(main.top(), room.top(), room.bottom() + 1 - size.height()));
        } else {
            at.setX(std::clamp(main.left(), room.left(), room.right() + 1 - size.width()));
            at.setY(room == below ? room.top() : room.bottom() + 1 - size.height());
        }
        best = QRect(at, size);
    }
    if (bestArea >= 0)
        return best;
    // No room beside it: over it, at the area's right edge, kept on the area
    // by the rule the main window follows.
    return TForm::OnScreen(QRect(QPoint(available.right() + 1 - wanted.width(), available.top()), wanted), available);
}
