#include "diagram/widgets/ToolRows.h"

#include <algorithm>

ToolRows::~ToolRows()
{
    for (QLayoutItem *item : items_)
        delete item;
}

QLayoutItem *ToolRows::itemAt(int index) const
{
    return index >= 0 && index < count() ? items_[std::size_t(index)] : nullptr;
}

QLayoutItem *ToolRows::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *item = items_[std::size_t(index)];
    items_.erase(items_.begin() + index);
    return item;
}

QSize ToolRows::sizeHint() const
{
    // All in one row.
    QSize size;
    for (const QLayoutItem *item : items_)
        if (!item->isEmpty())
            size = QSize(size.width() + item->sizeHint().width(), std::max(size.height(), item->sizeHint().height()));
    return size.grownBy(contentsMargins());
}

QSize ToolRows::minimumSize() const
{
    // The widest bar's least, a row high: how many rows a width takes is
    // heightForWidth()'s to say.
    QSize size;
    for (const QLayoutItem *item : items_)
        if (!item->isEmpty())
            size = size.expandedTo(QSize(item->minimumSize().width(), item->sizeHint().height()));
    return size.grownBy(contentsMargins());
}

void ToolRows::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ToolRows::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x(), y = area.y(), rowHeight = 0;
    for (QLayoutItem *item : items_) {
        if (item->isEmpty())
            continue;
        const QSize wanted = item->sizeHint();
        // A bar that does not fit after the others starts a row; one wider
        // than the whole row is cut to it, and its extension shows the rest.
        if (x > area.x() && x + wanted.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight;
            rowHeight = 0;
        }
        const int width = std::min(wanted.width(), area.width());
        if (place)
            item->setGeometry(QRect(x, y, width, wanted.height()));
        x += width;
        rowHeight = std::max(rowHeight, wanted.height());
    }
    const QMargins m = contentsMargins();
    return y + rowHeight - area.y() + m.top() + m.bottom();
}
