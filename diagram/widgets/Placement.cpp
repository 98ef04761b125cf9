#include "diagram/widgets/Placement.h"

#include "platform/Forms.h"

#include <algorithm>

QRect placeBeside(const QRect &main, const QRect &available, QSize wanted, QSize least)
{
    constexpr int gap = 8;
    // No larger than the area, unless the least it can be is.
    wanted = wanted.boundedTo(available.size()).expandedTo(least);
    // The room on each side of the main window, across the area.
    const int right = available.right() - main.right() - gap, left = main.left() - available.left() - gap;
    const int below = available.bottom() - main.bottom() - gap, above = main.top() - available.top() - gap;
    // Beside the main window, as large as the room lets it be. Where even its
    // least size does not fit, squeezing it to that would leave a diagram
    // too small to read: it takes up to half the main window too, so that
    // both stay in sight. The window is level with the main one, or aligned
    // with it, and it is the area's rule that keeps it on the area.
    auto across = [](int room, int least, int wanted, int mainExtent) {
        return room >= least ? std::min(room, wanted) : std::clamp(room + mainExtent / 2, least, std::max(least, wanted));
    };
    const int wide = across(right, least.width(), wanted.width(), main.width());
    const int wideLeft = across(left, least.width(), wanted.width(), main.width());
    const int tall = across(below, least.height(), wanted.height(), main.height());
    const int tallAbove = across(above, least.height(), wanted.height(), main.height());
    const QRect candidates[] = {
        QRect(std::min(main.right() + 1 + gap, available.right() + 1 - wide), main.top(), wide, wanted.height()),
        QRect(main.left(), std::min(main.bottom() + 1 + gap, available.bottom() + 1 - tall), wanted.width(), tall),
        QRect(std::max(main.left() - gap - wideLeft, available.left()), main.top(), wideLeft, wanted.height()),
        QRect(main.left(), std::max(main.top() - gap - tallAbove, available.top()), wanted.width(), tallAbove),
    };
    // The one that covers the least of the main window; of those, the largest.
    QRect best;
    qint64 bestCovered = 0, bestArea = -1;
    for (const QRect &candidate : candidates) {
        const QRect placed = TForm::OnScreen(candidate, available);
        const QRect covered = placed.intersected(main);
        const qint64 coveredArea = qint64(covered.width()) * covered.height();
        const qint64 area = qint64(placed.width()) * placed.height();
        if (bestArea < 0 || coveredArea < bestCovered || (coveredArea == bestCovered && area > bestArea)) {
            best = placed;
            bestCovered = coveredArea;
            bestArea = area;
        }
    }
    return best;
}
