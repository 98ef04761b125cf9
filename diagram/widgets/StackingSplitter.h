#pragma once
// The diagram window's two parts: the diagram, and the column with the code
// and the variables.

#include <QSplitter>

#include <functional>

// A splitter of two parts that lays the second beside the first where both
// fit across, and under it where they do not. Under it, the second part
// folds away when there is not room for both down the window either, and
// comes back as it grows, unless the user has moved the handle since. The
// second part holds the window neither wide nor tall.
//
// It goes back beside only once the width is `band` more than both need: a
// width near the edge, or a scroll bar coming and going in one of the parts,
// does not turn it to and fro.
class StackingSplitter : public QSplitter
{
public:
    explicit StackingSplitter(QWidget *parent = nullptr);

    static constexpr int band = 48;
    // The most of the height the second part is given under the first.
    static constexpr double mostUnder = 0.4;

    // The least widths the parts need side by side, more than their own
    // least: the first, a node's width; the second, room for its text.
    void setNeeds(int first, int second);
    // How much taller than its least the first part must be under the second,
    // at a width, for the second to unfold.
    void setFirstShortUnder(std::function<int(int width)> shortBy) { firstShortUnder_ = std::move(shortBy); }
    // How tall the first part would be under the second, at a width, to show
    // what it has to show whole: the second gives up its room for that, down
    // to its least, and takes it back as the first wants less (asked as the
    // splitter is laid out).
    void setFirstWantsUnder(std::function<int(int width)> height) { firstWantsUnder_ = std::move(height); }
    bool beside() const { return orientation() == Qt::Horizontal; }
    // The second part's extent beside the first (Qt::Horizontal) or under it:
    // the present one, or the one it comes back to when turned that way.
    int secondExtent(Qt::Orientation way) const;
    void setSecondExtent(Qt::Orientation way, int extent);

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Beside or under, by the width; then folded or not, by the room along.
    void arrange();
    void fold();
    // Gives the second part `extent` along, within what the parts need.
    void give(int extent);
    int along() const;
    int leastAlong(int i) const;

    int firstNeeds_ = 0, secondNeeds_ = 0;
    std::function<int(int width)> firstShortUnder_, firstWantsUnder_;
    int asked_ = 0; // the second part's extent as last set or dragged, which it comes back to
    int kept_[2] = {0, 0}; // the second part's extent under and beside the first, while turned the other way
    int unfolded_ = 0;
    bool folded_ = false; // by the room, not by the user
};
