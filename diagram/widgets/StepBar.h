#pragma once
// The replay's controls: first, back, play or pause, next and last step, a
// speed, and a slider over all steps with "шаг k из N"; under them, when steps
// were left out, a line that says how many. The slider takes the keys: Left
// and Right step, Home and End jump, Space plays and pauses. "Predict" asks
// the learner, before each pointer or link moves, where it will point. The
// speed and Predict go on a second row when the bar is too narrow for one.

#include <QTimer>
#include <QWidget>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QSlider;
class QSpinBox;
class QCheckBox;
class QToolButton;

class StepBar : public QWidget
{
    Q_OBJECT
public:
    explicit StepBar(QWidget *parent = nullptr);

    // `count` steps; `leftOut` of them left out after step `gapAfter`.
    // `linksCut`: the steps before the left-out ones may show some links
    // wrong, as more links changed among them than were kept.
    void setSteps(int count, qint64 leftOut, int gapAfter, bool linksCut = false);
    void setPosition(int k);
    int position() const;
    bool playing() const { return timer_.isActive(); }
    int stepsPerSecond() const;
    void setPlaying(bool on);
    // Moves the slider without saying so: the step is held back for a prediction.
    void holdAt(int k);
    // Predict mode: the learner says where a pointer will point before it moves.
    bool predicting() const;
    void setPredicting(bool on);
    // "k of n right", or nothing.
    void setScore(const QString &text);
    // What a screen reader says of the step shown: its number and `said`,
    // spoken at once when the slider has the focus, and as it gets it.
    void say(const QString &said);
    // Each thing said is the next turn's: the two items that say them take
    // turns (0 and 1), each keeping what it said.
    int spokenTurn() const { return turn_; }
    const QString &spoken(int turn) const { return spoken_[turn]; }
    // "Step k of N".
    QString stepWords() const;
    // The least width for the controls on one row.
    int oneRowWidth() const;
    QSize minimumSizeHint() const override;

    enum class Glyph { First, Back, Play, Pause, Next, Last };

signals:
    void positionChanged(int k);
    void predictingChanged(bool on);
    // Something to tell a screen reader where the slider has not the focus.
    void told(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void drawGlyphs();
    // Says `text` as the next turn (see say()).
    void speak(const QString &text);
    void showPosition();
    // The position's least width: that of the last step's.
    void fitPosition();
    // One row or two, by the width the bar has.
    void arrange();

    QToolButton *first_ = nullptr, *back_ = nullptr, *play_ = nullptr, *next_ = nullptr, *last_ = nullptr;
    QSlider *slider_;
    QSpinBox *speed_;
    QLabel *where_;
    QLabel *gap_; // the steps left out, on a line of its own
    QCheckBox *predict_;
    QLabel *score_;
    QTimer timer_;
    QString spoken_[2];
    int turn_ = 0;
    QString step_; // the step, as say() was last told it
    quint32 spokenCount_ = 0; // how many things were said
    QBoxLayout *rows_;
    QHBoxLayout *buttons_ = nullptr; // and the slider
    QBoxLayout *steps_ = nullptr, *more_ = nullptr;
};
