#pragma once
// Tool bars side by side in a row, wrapped into more rows where the window
// is too narrow for them: a tool is never hidden behind a bar's extension
// while a row of its own would show it.

#include <QLayout>

#include <vector>

class ToolRows final : public QLayout
{
public:
    explicit ToolRows(QWidget *parent = nullptr) : QLayout(parent) {}
    ~ToolRows() override;

    void addItem(QLayoutItem *item) override { items_.push_back(item); }
    int count() const override { return int(items_.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Lays the bars out in `rect`'s width, or only measures; the height taken.
    int arrange(const QRect &rect, bool place) const;
    std::vector<QLayoutItem *> items_;
};
