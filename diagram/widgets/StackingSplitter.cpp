#include "diagram/widgets/StackingSplitter.h"

#include <QWidgetItem>

#include <algorithm>

StackingSplitter::StackingSplitter(QWidget *parent) : QSplitter(Qt::Horizontal, parent)
{
    connect(this, &QSplitter::splitterMoved, this, [this] {
        folded_ = false;
        asked_ = sizes().value(1);
    });
}

void StackingSplitter::setNeeds(int first, int second)
{
    firstNeeds_ = first;
    secondNeeds_ = second;
    if (isVisible())
        arrange();
}

int StackingSplitter::along() const
{
    return beside() ? width() : height();
}

int StackingSplitter::leastAlong(int i) const
{
    const QSize least = QWidgetItem(widget(i)).minimumSize();
    if (!beside())
        return least.height() + (i == 0 && firstShortUnder_ ? firstShortUnder_(width()) : 0);
    return i == 0 ? std::max(firstNeeds_, least.width()) : std::max(secondNeeds_, least.width());
}

int StackingSplitter::secondExtent(Qt::Orientation way) const
{
    if (way != orientation())
        return kept_[way == Qt::Horizontal];
    return folded_ ? unfolded_ : sizes().value(1);
}

void StackingSplitter::setSecondExtent(Qt::Orientation way, int extent)
{
    if (way != orientation()) {
        kept_[way == Qt::Horizontal] = extent;
        return;
    }
    asked_ = extent;
    give(extent);
}

void StackingSplitter::give(int extent)
{
    folded_ = false;
    const int room = along() - handleWidth();
    // Under the first, no more than a share of the height: the diagram is
    // what the window is for.
    const int share = beside() ? room : int(room * mostUnder);
    if (!isVisible()) {
        // Not laid out yet (a splitter being shown has its size, but is not
        // visible yet): the first part, stretching, takes what is over.
        extent = std::min(extent, std::max(share, 1));
        if (extent > 0 && room < leastAlong(0) + leastAlong(1)) {
            // Folded already, as it would be shown.
            unfolded_ = extent;
            folded_ = true;
            extent = 0;
        }
        setSizes({std::max(1, room - extent), extent});
        return;
    }
    // No less than its least, unless that would crowd the first part; then it
    // folds. Under the first, it gives way to what the first wants to show.
    int most = std::min(room - leastAlong(0), share);
    if (!beside() && firstWantsUnder_)
        most = std::min(most, std::max(leastAlong(1), room - firstWantsUnder_(width())));
    const int given = std::clamp(extent, std::min(leastAlong(1), most), std::max(most, 0));
    setSizes({room - given, given});
    fold();
}

QSize StackingSplitter::minimumSizeHint() const
{
    int along = 0, across = 0;
    for (int i = 0; i < count(); ++i) {
        if (widget(i)->isHidden() || isCollapsible(i))
            continue;
        const QSize least = QWidgetItem(widget(i)).minimumSize();
        across = std::max(across, beside() ? least.height() : least.width());
        along += (beside() ? least.width() : least.height()) + (i > 0 ? handleWidth() : 0);
    }
    return beside() ? QSize(along, across) : QSize(across, along);
}

void StackingSplitter::resizeEvent(QResizeEvent *event)
{
    // Before the splitter lays its parts out at the new size.
    arrange();
    QSplitter::resizeEvent(event);
}

void StackingSplitter::arrange()
{
    if (count() != 2)
        return;
    const int firstWide = std::max(firstNeeds_, QWidgetItem(widget(0)).minimumSize().width());
    const int secondWide = std::max(secondNeeds_, QWidgetItem(widget(1)).minimumSize().width());
    const bool fits = width() - handleWidth() >= firstWide + secondWide + (beside() ? 0 : band);
    const Qt::Orientation way = fits ? Qt::Horizontal : Qt::Vertical;
    if (way != orientation()) {
        const int extent = secondExtent(orientation()), back = kept_[way == Qt::Horizontal];
        kept_[beside()] = extent;
        setOrientation(way);
        setSecondExtent(way, back);
    } else if (const int now = sizes().value(1); now > 0 && !folded_) {
        // The second part keeps its extent, or comes back to the one asked
        // for; the first takes the change, each still given what it needs.
        give(beside() ? now : std::max(now, asked_));
    } else {
        fold();
    }
}

void StackingSplitter::fold()
{
    const int room = along() - handleWidth();
    const int least = leastAlong(1), firstNeeds = leastAlong(0);
    const bool fits = room >= firstNeeds + least;
    const QList<int> now = sizes();
    if (!fits && now[1] > 0) {
        unfolded_ = now[1];
        folded_ = true;
        setSizes({room, 0});
    } else if (fits && folded_ && now[1] == 0) {
        const int back = std::clamp(unfolded_, least, room - firstNeeds);
        folded_ = false;
        setSizes({room - back, back});
    }
}
