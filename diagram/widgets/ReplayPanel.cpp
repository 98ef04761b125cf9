#include "diagram/widgets/ReplayPanel.h"

#include "diagram/replay/StepText.h"
#include "diagram/widgets/CodePanel.h"
#include "diagram/widgets/DiagramView.h"
#include "diagram/widgets/StepBar.h"
#include "platform/Motion.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

ReplayPanel::ReplayPanel(DiagramView *view, CodePanel *code, QWidget *parent)
    : QWidget(parent), view_(view), code_(code), stepBar_(new StepBar), stepText_(new QLabel)
{
    // Statements and values are shown as they are: "probe->next", "<b>".
    stepText_->setTextFormat(Qt::PlainText);
    stepText_->setWordWrap(true);
    stepText_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The bar at the bottom: a step line that wraps grows upwards, and the
    // bar's buttons stay under the mouse.
    layout->addWidget(stepText_);
    layout->addWidget(stepBar_);
    hide();
    connect(stepBar_, &StepBar::positionChanged, this, [this](int k) {
        // Refused for want of memory: the bar shows the step the diagram shows.
        if (!view_->runGuarded([&] { stepTo(k); }) && replay_)
            stepBar_->holdAt(replay_->position());
    });
    connect(view_, &DiagramView::picked, this,
            [this](ListSource::Node node) { view_->runGuarded([&] { answer(node); }); });
}

void ReplayPanel::setReplay(Replay *replay, ListPicture::Command command)
{
    replay_ = replay;
    replayed_ = command;
    quiz_.restart();
    view_->setPicking(false);
    stepBar_->setPlaying(false);
    stepBar_->setScore(QString());
    if (!replay_) {
        hide();
        return;
    }
    show();
    found_ = 0;
    for (int k = 1; k <= replay_->count() && command == ListPicture::Command::Transformation && !found_; ++k)
        if (replay_->step(k).event.kind == Unit1::Step::Kind::Compare && replay_->step(k).event.flag)
            found_ = k;
    const Recording &r = replay_->recording();
    stepBar_->setSteps(replay_->count(), r.leftOut(), r.gapAfter(), r.leftOutLinksCut());
    showStep(replay_->count());
}

void ReplayPanel::sayStepAgain()
{
    if (replay_ && !quiz_.asking())
        sayStep();
}

void ReplayPanel::stepTo(int k)
{
    if (!replay_)
        return;
    // A step the quiz asks about is held back until the learner picks.
    if (!stepBar_->predicting() || !Quiz::asksBefore(*replay_, k)) {
        quiz_.drop();
        view_->setPicking(false);
        showStep(k);
        return;
    }
    stepBar_->setPlaying(false);
    stepBar_->holdAt(replay_->position());
    quiz_.ask(k);
    view_->setPicking(true);
    view_->setFocus();
    stepText_->setToolTip(QString());
    // The code shows the statement asked about, not the one before it.
    const int line = int(replay_->step(k).event.line);
    code_->highlight(line);
    stepText_->setText(tr("Predict: after «%1», where will it point? Click the node, or press N for null.")
                           .arg(code_->sourceText(line)));
}

void ReplayPanel::answer(ListSource::Node node)
{
    if (!replay_ || !quiz_.asking())
        return;
    const int k = quiz_.asking();
    const ListSource::Node to = replay_->step(k).event.to;
    const bool right = quiz_.answer(*replay_, node);
    view_->setPicking(false);
    stepBar_->setScore(tr("%1 of %2 right").arg(quiz_.right()).arg(quiz_.answered()));
    stepBar_->holdAt(k);
    showStep(k);
    // A node by its value as well as its address, as the step line names it.
    auto named = [this](ListSource::Node n) {
        return n ? tr("node «%1» (%2)").arg(shortenedValue(replay_->state().value(n), heardUpTo), addressText(n))
                 : QStringLiteral("null");
    };
    const QString verdict = right ? tr("Right.") : tr("Not so: you picked %1; it points to %2.").arg(named(node), named(to));
    stepText_->setText(verdict + QLatin1Char(' ') + stepText_->text());
}

void ReplayPanel::showStep(int k)
{
    if (!replay_)
        return;
    const int shown = replay_->position();
    replay_->seek(k);
    // The marks of a transformation belong to its end.
    const bool last = k == replay_->count();
    ListPicture picture = ListPicture::of(replay_->state(), last ? replayed_ : ListPicture::Command::None);
    // The nodes the search has passed: all before probe while it searches;
    // from the step that finds the node equal to E, that node is marked and
    // the ones before it stay passed.
    if (replayed_ == ListPicture::Command::Transformation && k > 0) {
        if (found_ && k >= found_) {
            picture.matched = picture.placeOf(replay_->step(found_).event.node);
            picture.visited = std::max(picture.matched, 0);
        } else if (replay_->state().searching()) {
            const int probe = picture.tags[ListSource::Probe];
            picture.visited = probe >= 0 ? probe : (probe == ListPicture::null ? picture.count() : 0);
        }
    }
    // A single step glides, unless playing fast or the desktop wants no animation.
    const bool glide = std::abs(k - shown) == 1 && (!stepBar_->playing() || stepBar_->stepsPerSecond() <= 4)
                       && !Motion::reduced();
    view_->setPicture(std::move(picture), glide);
    emit stepShown();
    // The line wraps between words only. Each value in it is cut to the width
    // the line has at its narrowest, the step bar's least, so that a long one
    // is neither laid out whole nor cut off; the tooltip holds it as far as a
    // tooltip can.
    sayStep();
    code_->highlight(replay_->current() ? int(replay_->current()->event.line) : 0);
    bringStepIntoView();
}

void ReplayPanel::sayStep()
{
    const QFontMetricsF metrics(stepText_->font());
    const qreal room = stepBar_->minimumSizeHint().width() - metrics.horizontalAdvance(QStringLiteral("«»."));
    // At the last step, what the press came to, where the student looks: the
    // panel that says it too may be folded away on a small screen.
    const QString outcome = replay_->position() == replay_->count() ? view_->picture().outcome() : QString();
    auto withOutcome = [&outcome](const QString &text) { return outcome.isEmpty() ? text : text + QLatin1Char(' ') + outcome; };
    const QString did = StepText::of(*replay_, [&](const Text &value) { return elidedValue(value, metrics, room).text; });
    stepText_->setText(did.isEmpty() ? tr("Before the first step.") : withOutcome(did));
    const QString whole = StepText::of(*replay_, [](const Text &value) { return shortenedValue(value, tipUpTo); });
    stepText_->setToolTip(whole == did ? QString() : tipText({withOutcome(whole)}));
}

void ReplayPanel::bringStepIntoView()
{
    const Recording::Step *step = replay_->current();
    const ListPicture &p = view_->picture();
    if (!step) {
        view_->scrollToTop();
        return;
    }
    // The node the step touched: the one a pointer or link now points to, the
    // one compared or listed, the one whose link changed; at the end of a
    // transformation, the node found.
    const Unit1::Step &e = step->event;
    ListSource::Node node = nullptr;
    switch (e.kind) {
    case Unit1::Step::Kind::Store:
        node = e.to ? e.to : e.node;
        break;
    case Unit1::Step::Kind::Compare:
    case Unit1::Step::Kind::Append:
        node = e.node;
        break;
    default:
        break;
    }
    if (replay_->position() == replay_->count() && p.matched >= 0) {
        view_->focusNode(p.matched);
        return;
    }
    const int at = p.placeOf(node);
    if (at >= 0)
        view_->focusNode(at);
    else if (node && std::find(p.loose.begin(), p.loose.end(), node) != p.loose.end())
        view_->scrollToTop();
}
