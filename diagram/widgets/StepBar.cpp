#include "diagram/widgets/StepBar.h"

#include "diagram/widgets/Accessible.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QCheckBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The buttons' pictures, drawn in the palette's button text colour: the
// style's own are black on any palette, lost on a dark one.
QIcon glyph(StepBar::Glyph which, const QColor &ink, int side, qreal ratio)
{
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    const qreal s = side, bar = std::max(2.0, s / 7), top = s * 0.2, bottom = s * 0.8;
    // A triangle pointing left or right, its point at x.
    auto triangle = [&](qreal x, qreal width, bool right) {
        const qreal back = right ? x - width : x + width;
        painter.drawPolygon(QPolygonF({QPointF(x, s / 2), QPointF(back, top), QPointF(back, bottom)}));
    };
    switch (which) {
    case StepBar::Glyph::First:
        painter.drawRect(QRectF(s * 0.15, top, bar, bottom - top));
        triangle(s * 0.15 + bar, s * 0.35, false);
        triangle(s * 0.5 + bar, s * 0.35, false);
        break;
    case StepBar::Glyph::Back: triangle(s * 0.3, s * 0.45, false); break;
    case StepBar::Glyph::Play: triangle(s * 0.85, s * 0.6, true); break;
    case StepBar::Glyph::Pause:
        painter.drawRect(QRectF(s * 0.25, top, bar * 1.2, bottom - top));
        painter.drawRect(QRectF(s * 0.75 - bar * 1.2, top, bar * 1.2, bottom - top));
        break;
    case StepBar::Glyph::Next: triangle(s * 0.7, s * 0.45, true); break;
    case StepBar::Glyph::Last:
        triangle(s * 0.5 - bar, s * 0.35, true);
        triangle(s * 0.85 - bar, s * 0.35, true);
        painter.drawRect(QRectF(s * 0.85 - bar, top, bar, bottom - top));
        break;
    }
    return QIcon(pixmap);
}
} // namespace

void StepBar::drawGlyphs()
{
    if (!last_) // not built yet
        return;
    const QColor ink = palette().color(QPalette::Active, QPalette::ButtonText);
    // As tall as a line of the bar's text, up to twice its usual size: zoomed
    // further, the text is for the room to read, the buttons for the hand.
    const int side = std::clamp(fontMetrics().height(), 16, 32);
    const qreal ratio = devicePixelRatioF();
    const std::pair<QToolButton *, Glyph> buttons[] = {{first_, Glyph::First}, {back_, Glyph::Back},
                                                       {play_, playing() ? Glyph::Pause : Glyph::Play},
                                                       {next_, Glyph::Next}, {last_, Glyph::Last}};
    for (const auto &[button, which] : buttons) {
        button->setIcon(glyph(which, ink, side, ratio));
        button->setIconSize(QSize(side, side));
    }
}

void StepBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange
        || event->type() == QEvent::StyleChange)
        drawGlyphs();
    // Zoomed, the position's text is wider or narrower: the slider's width follows once.
    if (event->type() == QEvent::FontChange && steps_) {
        fitPosition();
        arrange();
    }
}

StepBar::StepBar(QWidget *parent) : QWidget(parent)
{
    auto button = [](const QString &text, const QString &name, const QString &key) {
        auto *b = new QToolButton;
        b->setText(text);
        b->setToolTip(tr("%1 (%2)").arg(name, key));
        b->setAccessibleName(name);
        b->setAccessibleDescription(tr("The step slider's key: %1.").arg(key));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus); // the slider takes the keys
        return b;
    };
    first_ = button(QStringLiteral("⏮"), tr("First step"), tr("Home"));
    back_ = button(QStringLiteral("◀"), tr("Step back"), QStringLiteral("←"));
    play_ = button(QStringLiteral("▶"), tr("Play"), tr("Space"));
    next_ = button(QStringLiteral("▶|"), tr("Step forward"), QStringLiteral("→"));
    last_ = button(QStringLiteral("⏭"), tr("Last step"), tr("End"));
    // Its own from the start: the screen reader's view of it is made as the
    // step bar's slider.
    Accessible::install();
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setAccessibleName(tr("Step of the command"));
    slider_->setPageStep(10);
    // Narrower, it could not be aimed at a step; the bar keeps this much.
    slider_->setMinimumWidth(120);
    speed_ = new QSpinBox;
    speed_->setRange(1, 50);
    speed_->setValue(4);
    speed_->setSuffix(tr(" steps/s"));
    speed_->setAccessibleName(tr("Speed"));
    speed_->setToolTip(tr("Playback speed, steps a second"));
    where_ = new QLabel;
    gap_ = new QLabel;
    gap_->setWordWrap(true);
    gap_->hide();
    // A box with a tick: on and off read plainly, in any style.
    predict_ = new QCheckBox(tr("Predict"));
    predict_->setToolTip(tr("Before each pointer or link moves, pick the node it will point to (N: null). "
                            "P turns it on and off."));
    predict_->setFocusPolicy(Qt::NoFocus);
    connect(predict_, &QCheckBox::toggled, this, &StepBar::predictingChanged);
    // The box takes no focus: what P did is said on the slider, or, where
    // the keys are elsewhere, told by the window.
    connect(predict_, &QCheckBox::toggled, this, [this](bool on) {
        const QString said = on ? tr("Predict on: before each pointer or link moves, you pick where it will point.")
                                : tr("Predict off.");
        if (slider_->hasFocus())
            speak(said);
        else
            emit told(said);
    });
    // P anywhere in the window while the bar is shown (a text box's own P
    // is typed), as the box takes no focus.
    auto *predictKey = new QAction(this);
    predictKey->setShortcut(Qt::Key_P);
    predictKey->setShortcutContext(Qt::WindowShortcut);
    connect(predictKey, &QAction::triggered, predict_, &QCheckBox::click);
    addAction(predictKey);
    score_ = new QLabel;

    // The steps and the slider on one row, the speed and Predict after them,
    // or on a row of their own when the bar is too narrow for one. Narrower
    // still (zoomed in), the position goes under the slider, and the speed,
    // Predict and the score under one another.
    buttons_ = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(first_), static_cast<QWidget *>(back_), static_cast<QWidget *>(play_),
                       static_cast<QWidget *>(next_), static_cast<QWidget *>(last_)})
        buttons_->addWidget(w);
    buttons_->addWidget(slider_, 1);
    steps_ = new QBoxLayout(QBoxLayout::LeftToRight);
    // The slider's handle at either end keeps clear of the position, beside
    // it or under it.
    const int apart = std::max(8, 2 * style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this));
    steps_->setSpacing(apart);
    steps_->addLayout(buttons_, 1);
    steps_->addWidget(where_, 0, Qt::AlignLeft);
    more_ = new QBoxLayout(QBoxLayout::LeftToRight);
    more_->addWidget(speed_, 0, Qt::AlignLeft);
    more_->addWidget(predict_, 0, Qt::AlignLeft);
    more_->addWidget(score_, 0, Qt::AlignLeft);
    more_->addStretch();
    rows_ = new QBoxLayout(QBoxLayout::LeftToRight);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(apart); // the position keeps clear of the speed too
    rows_->addLayout(steps_, 1);
    rows_->addLayout(more_);
    auto *lines = new QVBoxLayout(this);
    lines->setContentsMargins(4, 2, 4, 2);
    lines->setSpacing(0);
    lines->addLayout(rows_);
    lines->addWidget(gap_);

    connect(first_, &QToolButton::clicked, this, [this] { setPosition(slider_->minimum()); });
    connect(back_, &QToolButton::clicked, this, [this] { setPosition(position() - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { setPosition(position() + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { setPosition(slider_->maximum()); });
    connect(play_, &QToolButton::clicked, this, [this] { setPlaying(!playing()); });
    // The position is said once the step is shown: a step refused (for want
    // of memory, with a box meanwhile) holds the bar where the diagram is.
    connect(slider_, &QSlider::valueChanged, this, [this](int k) {
        emit positionChanged(k);
        showPosition();
    });
    slider_->installEventFilter(this);

    // Play runs on a timer: both windows stay responsive.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (position() >= slider_->maximum())
            setPlaying(false);
        else
            setPosition(position() + 1);
    });
    connect(speed_, &QSpinBox::valueChanged, this, [this](int perSecond) { timer_.setInterval(1000 / perSecond); });
    timer_.setInterval(1000 / speed_->value());
    drawGlyphs();
    setFocusProxy(slider_);
}

namespace {
// The least width of `box`'s items side by side, whichever way it lays them now.
int widthInARow(const QBoxLayout *box)
{
    int width = 0, items = 0;
    for (int i = 0; i < box->count(); ++i)
        if (const QLayoutItem *item = box->itemAt(i); !item->isEmpty()) {
            width += item->minimumSize().width();
            ++items;
        }
    return width + std::max(0, box->spacing()) * std::max(0, items - 1);
}

// The least width of the widest of `box`'s items, one under another.
int widthInAColumn(const QBoxLayout *box)
{
    int width = 0;
    for (int i = 0; i < box->count(); ++i)
        if (const QLayoutItem *item = box->itemAt(i); !item->isEmpty())
            width = std::max(width, item->minimumSize().width());
    return width;
}
} // namespace

int StepBar::oneRowWidth() const
{
    const QMargins margins = layout()->contentsMargins();
    return widthInARow(steps_) + std::max(0, rows_->spacing()) + widthInARow(more_) + margins.left() + margins.right();
}

QSize StepBar::minimumSizeHint() const
{
    // As narrow as its narrowest rows let it be, whichever it has now.
    const QMargins margins = layout()->contentsMargins();
    const int width = std::max({widthInAColumn(steps_), widthInAColumn(more_),
                                gap_->isVisibleTo(this) ? gap_->minimumSizeHint().width() : 0})
                      + margins.left() + margins.right();
    return {width, QWidget::minimumSizeHint().height()};
}

void StepBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void StepBar::arrange()
{
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right();
    const bool oneRow = width() >= oneRowWidth();
    const auto way = [&](const QBoxLayout *box) {
        return oneRow || room >= widthInARow(box) ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    };
    const QBoxLayout::Direction rows = oneRow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, steps = way(steps_),
                                more = way(more_);
    if (rows_->direction() == rows && steps_->direction() == steps && more_->direction() == more)
        return;
    rows_->setDirection(rows);
    steps_->setDirection(steps);
    more_->setDirection(more);
    updateGeometry();
}

bool StepBar::eventFilter(QObject *watched, QEvent *event)
{
    // Space on the slider plays and pauses.
    if (watched == slider_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Space) {
            setPlaying(!playing());
            return true;
        }
    }
    // Focused, the slider says its step in words, once Qt has said the
    // slider: the step again, not what was said beside it; unless something
    // was said meanwhile, on the slider.
    if (watched == slider_ && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(this, [this, spokenBefore = spokenCount_] {
            if (!slider_->hasFocus() || spokenCount_ != spokenBefore)
                return;
            if (spoken_[turn_] != step_)
                speak(step_);
            else
                Accessible::focusChild(slider_, 0);
        }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void StepBar::setSteps(int count, qint64 leftOut, int gapAfter, bool linksCut)
{
    setPlaying(false);
    const QSignalBlocker quiet(slider_);
    slider_->setRange(0, count);
    slider_->setValue(count);
    fitPosition();
    gap_->setVisible(leftOut != 0);
    QString gap = leftOut ? tr("After step %L1, %L2 steps were left out.").arg(gapAfter).arg(leftOut) : QString();
    if (linksCut)
        gap += QLatin1Char(' ') + tr("Too many links changed among them: up to step %L1 some links may be shown as they were later.").arg(gapAfter);
    gap_->setText(gap);
    showPosition();
    arrange();
}

void StepBar::fitPosition()
{
    // As wide as the widest position, so that the slider keeps its width from step to step.
    const int count = slider_->maximum();
    where_->setMinimumWidth(where_->fontMetrics().horizontalAdvance(tr("step %1 of %2").arg(count).arg(count)));
    steps_->invalidate(); // its least width is read before the bar is laid out again
}

void StepBar::holdAt(int k)
{
    const QSignalBlocker quiet(slider_);
    slider_->setValue(k);
    showPosition();
}

int StepBar::stepsPerSecond() const
{
    return speed_->value();
}

bool StepBar::predicting() const
{
    return predict_->isChecked();
}

void StepBar::setPredicting(bool on)
{
    predict_->setChecked(on);
}

void StepBar::setScore(const QString &text)
{
    score_->setText(text);
    // A wider score may leave too little room for one row: the bar gives way
    // now, not at its next resize (squeezed, the slider ran through the position).
    arrange();
}

void StepBar::setPosition(int k)
{
    slider_->setValue(k);
}

int StepBar::position() const
{
    return slider_->value();
}

void StepBar::setPlaying(bool on)
{
    if (on && position() >= slider_->maximum())
        setPosition(slider_->minimum());
    if (on)
        timer_.start();
    else
        timer_.stop();
    play_->setText(on ? QStringLiteral("⏸") : QStringLiteral("▶"));
    drawGlyphs();
    const QString name = on ? tr("Pause") : tr("Play");
    play_->setToolTip(tr("%1 (%2)").arg(name, tr("Space")));
    play_->setAccessibleName(name);
}

QString StepBar::stepWords() const
{
    return tr("Step %L1 of %L2").arg(position()).arg(slider_->maximum());
}

void StepBar::say(const QString &said)
{
    step_ = said.isEmpty() ? stepWords() : tr("%1: %2").arg(stepWords(), said);
    speak(step_);
}

void StepBar::speak(const QString &text)
{
    turn_ = 1 - turn_;
    spoken_[turn_] = text;
    ++spokenCount_;
    if (slider_->hasFocus())
        Accessible::focusChild(slider_, 0);
}

void StepBar::showPosition()
{
    where_->setText(tr("step %1 of %2").arg(position()).arg(slider_->maximum()));
}
