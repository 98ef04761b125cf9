#include "diagram/widgets/Accessible.h"

#include "diagram/widgets/DiagramView.h"
#include "diagram/widgets/StepBar.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QWindow>

#include <map>

namespace {

// An item drawn inside a widget, with no object of its own: a node of the
// diagram, or the step of the slider. Its texts are asked of the widget
// each time, so it says what is shown now.
class Item : public QAccessibleInterface
{
public:
    explicit Item(QWidget *owner) : owner_(owner) {}
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}

protected:
    QPointer<QWidget> owner_;
};

class NodeItem final : public Item
{
public:
    NodeItem(DiagramView *view, int place) : Item(view), place_(place) {}
    bool isValid() const override { return view() && place_ < view()->places(); }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: return view()->spokenName(place_);
        case QAccessible::Description: return view()->spokenDetails(place_);
        default: return {};
        }
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = view()->placeRect(place_);
        return QRect(view()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = s.selectable = true;
        s.focused = s.selected = view()->focusedNode() == place_ && view()->hasFocus();
        const QRect r = view()->placeRect(place_);
        s.offscreen = !view()->viewport()->rect().intersects(r);
        return s;
    }

private:
    DiagramView *view() const { return static_cast<DiagramView *>(owner_.data()); }
    int place_;
};

// The diagram: a list whose items are its places, the list's nodes and
// those drawn outside it. Items are made as they are asked for, and only so
// many kept, so that a client that walks a list of millions holds a few.
class ViewAccessible final : public QAccessibleWidget
{
public:
    explicit ViewAccessible(DiagramView *view) : QAccessibleWidget(view, QAccessible::List) {}
    ~ViewAccessible() override
    {
        for (const auto &[place, id] : items_)
            QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return view()->places(); }
    QAccessibleInterface *child(int i) const override
    {
        if (i < 0 || i >= view()->places())
            return nullptr;
        if (const auto found = items_.find(i); found != items_.end())
            return QAccessible::accessibleInterface(found->second);
        // Let go of later, once this turn of the event loop is over: a client
        // asking for many children at once is handed each one whole.
        if (items_.size() >= kept && !forgetting_) {
            forgetting_ = true;
            QMetaObject::invokeMethod(view(), [view = view()] {
                if (auto *face = dynamic_cast<ViewAccessible *>(QAccessible::queryAccessibleInterface(view)))
                    face->forgetUnseen();
            }, Qt::QueuedConnection);
        }
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(new NodeItem(view(), i));
        items_.emplace(i, id);
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (const auto &[place, id] : items_)
            if (QAccessible::accessibleInterface(id) == child)
                return place;
        return -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        return view()->hasFocus() && view()->focusedNode() >= 0 ? child(view()->focusedNode()) : nullptr;
    }
    // A question waiting is said with the view, the focused node after it.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && !view()->announcement().isEmpty())
            return view()->announcement() + QLatin1Char(' ') + view()->spokenName(view()->focusedNode());
        return QAccessibleWidget::text(t);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int at = view()->placeAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at >= 0 ? child(at) : nullptr;
    }

private:
    static constexpr std::size_t kept = 512;
    DiagramView *view() const { return static_cast<DiagramView *>(widget()); }
    // Lets go of the items neither in sight nor focused.
    void forgetUnseen() const
    {
        forgetting_ = false;
        const QRect seen = view()->viewport()->rect();
        for (auto i = items_.begin(); i != items_.end();) {
            if (i->first != view()->focusedNode() && !seen.intersects(view()->placeRect(i->first))) {
                QAccessible::deleteAccessibleInterface(i->second);
                i = items_.erase(i);
            } else
                ++i;
        }
    }
    mutable std::map<int, QAccessible::Id> items_;
    mutable bool forgetting_ = false;
};

// The step shown, as the step bar says it. Two of them take turns, one for
// each thing said, each keeping its own: screen readers speak the focus as
// it moves to another item, not as one item's text changes.
class StepItem final : public Item
{
public:
    StepItem(QSlider *slider, int turn) : Item(slider), turn_(turn) {}
    bool isValid() const override { return bar() != nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && bar() ? bar()->spoken(turn_) : QString();
    }
    QRect rect() const override
    {
        return owner_ ? QRect(owner_->mapToGlobal(QPoint(0, 0)), owner_->size()) : QRect();
    }
    // A role screen readers do not name: Orca would end every step with «label».
    QAccessible::Role role() const override { return QAccessible::Client; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.focused = owner_ && owner_->hasFocus();
        s.readOnly = true;
        return s;
    }

private:
    StepBar *bar() const { return owner_ ? qobject_cast<StepBar *>(owner_->parent()) : nullptr; }
    int turn_;
};

// The step slider: its value is the step's number, its one child the step
// in words.
class SliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SliderAccessible(QSlider *slider) : QAccessibleWidget(slider, QAccessible::Slider)
    {
        for (int turn = 0; turn < 2; ++turn)
            steps_[turn] = QAccessible::registerAccessibleInterface(new StepItem(slider, turn));
    }
    ~SliderAccessible() override
    {
        for (QAccessible::Id id : steps_)
            QAccessible::deleteAccessibleInterface(id);
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ValueInterface ? static_cast<QAccessibleValueInterface *>(this)
                                                : QAccessibleWidget::interface_cast(t);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int i) const override { return i == 0 ? shownStep() : nullptr; }
    int indexOfChild(const QAccessibleInterface *child) const override { return child == shownStep() ? 0 : -1; }
    QAccessibleInterface *focusChild() const override { return slider()->hasFocus() ? shownStep() : nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // The slider's number is the step's: "of N" with it.
        const auto *bar = qobject_cast<const StepBar *>(slider()->parent());
        if (t == QAccessible::Description && bar)
            return bar->stepWords();
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant &value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    QSlider *slider() const { return static_cast<QSlider *>(widget()); }
    QAccessibleInterface *shownStep() const
    {
        const auto *bar = qobject_cast<const StepBar *>(slider()->parent());
        return QAccessible::accessibleInterface(steps_[bar ? bar->spokenTurn() : 0]);
    }
    QAccessible::Id steps_[2];
};

// A status line, which says what a key did where the focus did not move
// (a search that found nothing, a file saved): a notification, which screen
// readers read as it shows.
constexpr const char *announcingProperty = "listlabAnnouncing";

class AnnouncingLabel final : public QAccessibleWidget
{
public:
    explicit AnnouncingLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<QLabel *>(widget())->text() : QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *made(const QString &, QObject *object)
{
    if (auto *label = qobject_cast<QLabel *>(object); label && label->property(announcingProperty).toBool())
        return new AnnouncingLabel(label);
    if (auto *view = qobject_cast<DiagramView *>(object))
        return new ViewAccessible(view);
    if (auto *slider = qobject_cast<QSlider *>(object); slider && qobject_cast<StepBar *>(slider->parent()))
        return new SliderAccessible(slider);
    // The program's windows that are plain widgets (the main one, the
    // diagram, the help) are frames to a screen reader, not fillers. By
    // class: a widget not yet given its parent is a window for the while.
    if (object->inherits("TForm") || object->inherits("DiagramWindow") || object->inherits("HelpWindow"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void Accessible::install()
{
    static const bool installed = (QAccessible::installFactory(made), true);
    Q_UNUSED(installed);
}

void Accessible::focusChild(QWidget *widget, int child)
{
    QAccessibleEvent event(widget, QAccessible::Focus);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

void Accessible::announcing(QLabel *label)
{
    install();
    label->setProperty(announcingProperty, true);
}

void Accessible::announce(QLabel *label)
{
    // Shown anew to a screen reader, not on the screen: nothing moves.
    if (label->text().isEmpty() || !label->isVisible())
        return;
    QAccessibleEvent hidden(label, QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&hidden);
    QAccessibleEvent shown(label, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
