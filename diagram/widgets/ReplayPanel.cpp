#include "diagram/widgets/ReplayPanel.h"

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
    // Turned off with a question waiting, the question goes unanswered.
    connect(stepBar_, &StepBar::predictingChanged, this, [this](bool on) {
        if (!on && replay_ && quiz_.asking())
            view_->runGuarded([&] { stepTo(replay_->position()); });
    });
    // The step stays in sight as the window or the zoom changes; the node a
    // student is picking keeps the focus.
    connect(view_, &DiagramView::reframed, this, [this] {
        if (replay_ && isVisible())
            bringStepIntoView(false);
    });
    connect(view_, &DiagramView::picked, this,
            [this](ListSource::Node node) { view_->runGuarded([&] { answer(node); }); });
}

void ReplayPanel::setReplay(SteppedRun *replay)
{
    replay_ = replay;
    quiz_.restart();
    view_->setPicking(false);
    stepBar_->setPlaying(false);
    stepBar_->setScore(QString());
    if (!replay_) {
        hide();
        return;
    }
    show();
    const SteppedRun::Gap gap = replay_->gap();
    stepBar_->setSteps(replay_->count(), gap.leftOut, gap.after, gap.linksCut);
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
    stepText_->setToolTip(QString());
    // The code shows the statement asked about, not the one before it.
    const int line = replay_->line(k);
    code_->highlight(line);
    stepText_->setText(tr("Predict: where will %1 point after «%2»? Pick its node: click it, or the arrow keys "
                          "and Return; N for null.")
                           .arg(CodePanel::unbroken(replay_->storedInto(k)), CodePanel::unbroken(code_->sourceText(line))));
    // The keys pick in the drawing; a screen reader hears the question there.
    view_->setPicking(true, CodePanel::asWritten(stepText_->text()));
    view_->setFocus();
}

void ReplayPanel::answer(ListSource::Node node)
{
    if (!replay_ || !quiz_.asking())
        return;
    const int k = quiz_.asking();
    const ListSource::Node to = replay_->askable(k).value_or(nullptr);
    // Named before the step is shown: a pointer is named by where the others stand before it.
    const QString target = replay_->storedInto(k);
    const bool right = quiz_.answer(*replay_, node);
    view_->setPicking(false);
    const QString score = tr("%1 of %2 right").arg(quiz_.right()).arg(quiz_.answered());
    stepBar_->setScore(score);
    stepBar_->holdAt(k);
    showStep(k);
    auto verdict = [&](const QString &pointer, const std::function<QString(ListSource::Node)> &named) {
        auto either = [&](ListSource::Node n) { return n ? named(n) : QStringLiteral("null"); };
        return right ? tr("Right: %1 points to %2.").arg(pointer, either(to))
                     : tr("Not so: %1 points to %2, and you picked %3.").arg(pointer, either(to), either(node));
    };
    // A node by its value as well as its address, as the step line names it.
    const QString shown = verdict(CodePanel::unbroken(target), [this](ListSource::Node n) { return nodeText(replay_->state(), n); });
    stepText_->setText(shown + QLatin1Char(' ') + stepText_->text());
    // Heard, by its place and value: without the address, two nodes of one
    // value would sound alike, a wrong pick as the right one.
    const QString heard = verdict(target, [this](ListSource::Node n) {
        const int at = view_->picture().placeOf(n);
        return at < 0 ? nodeText(replay_->state(), n, heardValue)
                      : tr("node %1, %2").arg(QString::number(at + 1), quotedValue(replay_->state().value(n), heardValue));
    });
    // Heard: the verdict, the step it leads to, then the score, apart from both.
    stepBar_->say(heard + QLatin1Char(' ') + heardStep() + QLatin1Char(' ')
                  + tr("Score: %1 of %2 right.").arg(quiz_.right()).arg(quiz_.answered()));
    // The step keys step again: the drawing had them for the answer.
    if (view_->hasFocus())
        stepBar_->setFocus();
}

void ReplayPanel::showStep(int k)
{
    if (!replay_)
        return;
    const int shown = replay_->position();
    replay_->seek(k);
    ListPicture picture = replay_->picture();
    // A single step glides, unless playing fast or the desktop wants no animation.
    const bool glide = std::abs(k - shown) == 1 && (!stepBar_->playing() || stepBar_->stepsPerSecond() <= 4)
                       && !Motion::reduced();
    view_->setPicture(std::move(picture), glide);
    // The line wraps between words only. Each value in it is cut to the width
    // the line has at its narrowest, the step bar's least, so that a long one
    // is neither laid out whole nor cut off; the tooltip holds it as far as a
    // tooltip can.
    sayStep();
    code_->highlight(replay_->line(replay_->position()));
    bringStepIntoView();
    emit stepShown();
}

void ReplayPanel::sayStep()
{
    const QFontMetricsF metrics(stepText_->font());
    const qreal room = stepBar_->minimumSizeHint().width() - metrics.horizontalAdvance(QStringLiteral("«»."));
    const QString did = stepSaid([&](const Text &value) { return elidedValue(value, metrics, room).text; });
    stepText_->setText(did);
    const QString whole = stepSaid([](const Text &value) { return shortenedValue(value, tipUpTo); });
    stepText_->setToolTip(whole == did ? QString() : tipText({whole}));
    stepBar_->say(heardStep());
}

QString ReplayPanel::stepSaid(const std::function<QString(const Text &)> &shown) const
{
    const QString did = replay_->said(shown);
    if (did.isEmpty())
        return tr("Before the first step.");
    // At the last step, what the press came to, where the student looks: the
    // panel that says it too may be folded away on a small screen.
    const QString outcome = replay_->position() == replay_->count() ? view_->picture().outcome() : QString();
    return outcome.isEmpty() ? did : did + QLatin1Char(' ') + outcome;
}

QString ReplayPanel::heardStep() const
{
    return stepSaid(heardValue);
}

void ReplayPanel::bringStepIntoView(bool refocus)
{
    const ListPicture &p = view_->picture();
    if (replay_->position() == 0) {
        view_->scrollToTop();
        return;
    }
    const DiagramPainter &painter = view_->painter();
    // Each place looked for once: a search of the list.
    std::vector<std::pair<ListSource::Node, int>> known;
    auto placeOf = [&](ListSource::Node node) {
        const auto seen = std::find_if(known.begin(), known.end(), [&](const auto &k) { return k.first == node; });
        return seen != known.end() ? seen->second : known.emplace_back(node, p.placeOf(node)).second;
    };
    // A node's box with its address and tags, in the list or outside it.
    auto cellOf = [&](ListSource::Node node) -> QRectF {
        if (!node)
            return {};
        if (const int at = placeOf(node); at >= 0)
            return painter.cellOf(painter.boxOf(at));
        const auto loose = std::find(p.loose.begin(), p.loose.end(), node);
        if (loose != p.loose.end() && int(loose - p.loose.begin()) < painter.looseCount())
            return painter.cellOf(painter.looseBoxOf(int(loose - p.loose.begin())));
        return {};
    };
    // What is brought into sight, the most wanted first, as much as fits: at
    // the end of a transformation the node found and the one added, at the
    // end of another press the list's first node; the node the step touched
    // (the one a pointer or link now points to, the one compared or listed);
    // the node whose link changed, or the tag moved; then each node outside
    // the list with both ends of its link and the node it goes beside (at an
    // insertion cursor's node, the new node and cursor->next's node).
    std::vector<QRectF> parts;
    const bool last = replay_->position() == replay_->count();
    const bool end = last && p.matched >= 0;
    if (end) {
        parts.push_back(painter.cellOf(painter.boxOf(p.matched)));
        if (p.added >= 0)
            parts.push_back(painter.cellOf(painter.boxOf(p.added)));
    } else if (last && p.count() > 0) {
        // A search that found nothing says where newNode still points; what
        // the press came to starts at head.
        if (const int newNode = p.tags[ListSource::NewNode]; newNode >= 0)
            parts.push_back(painter.cellOf(painter.boxOf(newNode)));
        parts.push_back(painter.cellOf(painter.boxOf(0)));
    }
    const SteppedRun::Touched touched = replay_->touched();
    const ListSource::Node node = touched.node ? touched.node : touched.linkOf;
    const int at = placeOf(node);
    parts.push_back(cellOf(node));
    if (touched.linkOf)
        parts.push_back(cellOf(touched.linkOf));
    // A pointer made null: its tag goes to the header.
    if (touched.madeNull)
        parts.push_back(QRectF(0, 0, painter.size(p.count()).width(), painter.tagLine()));
    for (int j = 0; j < int(p.loose.size()) && j < painter.looseCount(); ++j) {
        parts.push_back(painter.cellOf(painter.looseBoxOf(j)));
        if (const ListSource::Node next = p.source->next(p.loose[std::size_t(j)]))
            parts.push_back(cellOf(next));
        if (const int beside = painter.looseAnchorOf(j); beside >= 0) {
            // The node it goes after, and the one it will lead to.
            parts.push_back(painter.cellOf(painter.boxOf(beside)));
            if (beside + 1 < p.count())
                parts.push_back(painter.cellOf(painter.boxOf(beside + 1)));
        } else if (p.count() > 0)
            parts.push_back(painter.cellOf(painter.boxOf(0)));
    }
    // The node whose link was stored leads to the one after it too.
    if (touched.linkOf && touched.node)
        if (const int to = placeOf(touched.node); to >= 0 && to + 1 < p.count())
            parts.push_back(painter.cellOf(painter.boxOf(to + 1)));
    const int focus = end ? p.matched : at;
    if (focus >= 0 && refocus)
        view_->focusNode(focus, false);
    // A step's scroll leaves no row cut across at the top, half its tags shown.
    view_->reveal(parts, true);
}
