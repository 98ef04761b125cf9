#pragma once
// The window "Схема списка": the diagram of the list with its tools, and a
// panel with the commands' variables and what the last command did.

#include "diagram/widgets/DiagramView.h"
#include "diagram/replay/ListPicture.h"
#include "diagram/replay/Quiz.h"
#include "diagram/replay/Replay.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CodePanel;
class QLabel;
class QLineEdit;
class QSplitter;
class QToolBar;
class StepBar;

class DiagramWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DiagramWindow(QWidget *parent = nullptr);

    // Shows `picture`, with the variables of its source.
    void setPicture(ListPicture picture);

    // Offers the replay of a command, `handler` of the source file's `lines`,
    // positioned at its last step. The replay stays its owner's; it is let go
    // of here by the next setPicture().
    void setReplay(Replay *replay, ListPicture::Command command, const QStringList &lines, const QString &handler);
    Replay *replay() const { return replay_; }
    StepBar *stepBar() const { return stepBar_; }
    CodePanel *codePanel() const { return code_; }

    DiagramView *view() const { return view_; }

    // The one zoom: the diagram and the texts beside it, together (Ctrl++,
    // Ctrl+=, Ctrl+-, Ctrl+0, Ctrl+wheel). The diagram's own zoom may differ
    // after "the whole list" fitted it.
    void zoomBy(qreal factor);
    void resetZoom();
    qreal textZoom() const { return textZoom_; }
    static constexpr qreal minTextZoom = 0.5, maxTextZoom = 4.0;

    // Finds the first node equal to `text` byte for byte and focuses it;
    // false, saying so, when there is none.
    bool find(const QString &text);
    // Saves the whole list, or the part in sight above `wholeUpTo` nodes, as
    // SVG, PNG or PDF by the file name's extension (PNG for any other), and
    // says in the status line that it did or why it did not; false when the
    // file could not be written, and then an old file there is kept.
    // `pixelRatio`: a PNG's pixels to one of the diagram's.
    bool save(const QString &fileName, int pixelRatio = 1);
    static constexpr int wholeUpTo = 10'000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The parts of the window, made once by the constructor.
    QToolBar *createToolBar();
    QWidget *createFindBar();
    // The variables, the outcome, the legend and the status, beside the diagram.
    QWidget *createPanel();
    // The step bar and the step's line under the diagram, and the code.
    QWidget *createReplayPanel();
    // Runs a step, a find, a zoom or an answer with the room for it asked for
    // first; running short shows the error box. Whether it ran to its end.
    bool guardedStep(const std::function<void()> &step);
    void setTextZoom(qreal zoom);
    // The step's line, its values cut to the line's width.
    void sayStep();
    void jumpTo(ListSource::Pointer which);
    // Names the tools after the pointers of `source`.
    void nameTools(const ListSource &source);
    void askToSave();
    void refreshPanel();
    // The legend of the marks in the picture, as rich text in `colors`.
    QString legend(const Colors::Scheme &colors) const;
    void showCode(bool shown);
    void showStep(int k);
    // Scrolls to what the present step touched.
    void bringStepIntoView();
    // Goes to step k, asking first where it will point when predicting.
    void stepTo(int k);
    // The learner's answer to the step asked about: the node, or null.
    void answer(ListSource::Node node);

public:
    // The step whose outcome the learner is asked for, or 0; right answers
    // and answers of this press.
    int asking() const { return quiz_.asking(); }
    int rightAnswers() const { return quiz_.right(); }
    int answers() const { return quiz_.answered(); }

private:
    Quiz quiz_;

    DiagramView *view_;
    QLabel *variables_;
    QLabel *outcome_;
    QLabel *legend_;
    QLabel *status_;
    QWidget *findBar_;
    QLineEdit *findText_;

    Replay *replay_ = nullptr;
    ListPicture::Command replayed_ = ListPicture::Command::None;
    StepBar *stepBar_;
    QLabel *stepText_;
    CodePanel *code_;
    QSplitter *split_; // the diagram, and the column with the code and the variables
    int columnWidth_[2] = {180, 360}; // the column's, without the code and with it
    QWidget *replayPanel_;
    std::vector<std::pair<QAction *, ListSource::Pointer>> jumps_;
    // The widgets the zoom enlarges, with their fonts at zoom 1.
    std::vector<std::pair<QWidget *, QFont>> zoomed_;
    qreal level_ = 1.0; // the one zoom
    qreal textZoom_ = 1.0;
};
