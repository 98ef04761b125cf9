#pragma once
// The window "Схема списка": the diagram of the list with its tools, and a
// panel with the commands' variables and what the last command did.

#include "diagram/widgets/DiagramView.h"
#include "diagram/widgets/ReplayPanel.h"
#include "diagram/replay/ListPicture.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CodePanel;
class QAction;
class QLabel;
class QLineEdit;
class QScrollArea;
class QSplitter;
class StackingSplitter;
class QToolBar;
class StepBar;

class DiagramWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DiagramWindow(QWidget *parent = nullptr);

    // Shows `picture`, with the variables of its source; with `looseRow`,
    // the nodes outside the list too, above it (a replay's step).
    void setPicture(ListPicture picture, bool looseRow = false);

    // Offers the replay of a press or a lab run of `handler` of the source
    // file's `lines`, positioned at its last step. The replay stays its
    // owner's; it is let go of here by the next setPicture().
    void setReplay(SteppedRun *replay, const QStringList &lines, const QString &handler);
    SteppedRun *replay() const { return replayPanel_->replay(); }
    StepBar *stepBar() const { return replayPanel_->stepBar(); }
    CodePanel *codePanel() const { return code_; }

    DiagramView *view() const { return view_; }
    // A tool of another window's (its shortcut works here too).
    void addTool(QAction *action);
    // How much taller than its least the diagram must be to show the header
    // and the list's first row whole, `width` wide.
    int shortOfFirstRow(int width) const;

    // The one zoom: the diagram and the texts beside it, together (Ctrl++,
    // Ctrl+=, Ctrl+-, Ctrl+0, Ctrl+wheel). The diagram's own zoom may differ
    // after "the whole list" fitted it.
    void zoomBy(qreal factor);
    void resetZoom();
    // The one zoom's level, which another window may share (zoomed()).
    void zoomTo(qreal level);
    qreal zoomLevel() const { return level_; }
    qreal textZoom() const { return textZoom_; }
    static constexpr qreal minTextZoom = 0.5, maxTextZoom = 4.0;

    // Finds the first node equal to `text` byte for byte and focuses it;
    // false, saying so, when there is none.
    bool find(const QString &text);
    // Saves the whole list, or the part in sight above `wholeUpTo` nodes, with
    // the step shown and the legend (see DiagramSaving::save), and says in the
    // status line that it did or why it did not; false when the file could
    // not be written. `pixelRatio`: a PNG's pixels to one of the diagram's.
    bool save(const QString &fileName, int pixelRatio = 1);
    static constexpr int wholeUpTo = 10'000;

signals:
    // The replay shows another step.
    void stepShown();
    // The one zoom went to `level`.
    void zoomed(qreal level);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The parts of the window, made once by the constructor.
    QWidget *createTools();
    QToolBar *tools_ = nullptr; // the last group, which ends with Help
    QWidget *createFindBar();
    // The variables, the outcome, the legend and the status, beside the diagram.
    QWidget *createPanel();
    // The step bar and the step's line under the diagram, and the code.
    QWidget *createReplayPanel();
    void setTextZoom(qreal zoom);
    void grow(qreal ratio);
    // Says `text` in the status line, and to a screen reader.
    void tell(const QString &text);
    void jumpTo(ListSource::Pointer which);
    // Names the tools after the pointers of `source`.
    void nameTools(const ListSource &source);
    void askToSave();
    void refreshPanel();
    // The legend of the marks in the picture, as rich text in `colors`; of
    // the marks in values, those that `values` show, or all.
    QString legend(const Colors::Scheme &colors, const std::vector<ListSource::Node> *values = nullptr) const;
    void showCode(bool shown);
    // The code's width for `characters` of its font, with its scroll bar.
    int codeWidth(int characters) const;
    // Tells the splitter what the diagram and the column need side by side.
    void fitColumn();
    // The code over the variables, or beside them under the diagram; `anew`
    // when the code has just come into the column, as large as it is at first.
    void turnColumn(bool anew = false);

public:
    // The step whose outcome the learner is asked for, or 0; right answers
    // and answers of this press.
    int asking() const { return replayPanel_->quiz().asking(); }
    int rightAnswers() const { return replayPanel_->quiz().right(); }
    int answers() const { return replayPanel_->quiz().answered(); }

private:
    DiagramView *view_;
    QLabel *variables_;
    QLabel *outcome_;
    QLabel *legend_;
    QLabel *status_;
    bool statusNew_ = false; // told since the last step: kept in sight
    QWidget *findBar_;
    QLineEdit *findText_;

    CodePanel *code_;
    QScrollArea *panelScroll_;
    QSplitter *column_; // the code and the variables
    bool columnUnder_ = false;
    qreal codeShare_[2] = {0.6, 0.6}; // the code's of the column under the diagram, over and beside the variables
    StackingSplitter *split_; // the diagram, and the column with the code and the variables
    // The column's height under the diagram and width beside it, without the
    // code and with it.
    int columnExtent_[2][2] = {{150, 300}, {180, 360}};
    ReplayPanel *replayPanel_;
    std::vector<std::pair<QAction *, ListSource::Pointer>> jumps_;
    // The widgets the zoom enlarges, with their fonts at zoom 1.
    std::vector<std::pair<QWidget *, QFont>> zoomed_;
    qreal level_ = 1.0; // the one zoom
    qreal textZoom_ = 1.0;
};
