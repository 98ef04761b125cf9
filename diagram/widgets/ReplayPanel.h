#pragma once
// The replay of the last press or lab run, under the diagram: the step in
// words above the step bar, and the predict quiz. Each step it goes to is
// shown on the diagram and in the code.

#include "diagram/replay/ListPicture.h"
#include "diagram/replay/Quiz.h"
#include "diagram/replay/SteppedRun.h"

#include <QWidget>

class CodePanel;
class DiagramView;
class QLabel;
class StepBar;

class ReplayPanel : public QWidget
{
    Q_OBJECT
public:
    // Shows the steps on `view` and their statements in `code`.
    ReplayPanel(DiagramView *view, CodePanel *code, QWidget *parent = nullptr);

    // Offers `replay`, at its last step; the replay stays its owner's. Null
    // ends the replay here and hides the panel.
    void setReplay(SteppedRun *replay);
    SteppedRun *replay() const { return replay_; }

    StepBar *stepBar() const { return stepBar_; }
    // The step in words, or the question or verdict of the quiz.
    QLabel *stepText() const { return stepText_; }
    const Quiz &quiz() const { return quiz_; }

    // Says the step again, its values cut to the line's width in its present
    // font; a question or a verdict stays as it is.
    void sayStepAgain();

signals:
    // The diagram shows another step.
    void stepShown();

private:
    // Goes to step k, asking first where it will point when predicting.
    void stepTo(int k);
    // The learner's answer to the step asked about: the node, or null.
    void answer(ListSource::Node node);
    void showStep(int k);
    void sayStep();
    // The step in words, its values as `shown` gives them, and at the last
    // step what the press came to; heard, with invisible characters in words.
    QString stepSaid(const std::function<QString(const Text &)> &shown) const;
    QString heardStep() const;
    // Scrolls to what the present step touched.
    // `refocus`: the focus goes to the step's node too.
    void bringStepIntoView(bool refocus = true);

    DiagramView *view_;
    CodePanel *code_;
    StepBar *stepBar_;
    QLabel *stepText_;
    Quiz quiz_;
    SteppedRun *replay_ = nullptr;
};
