#pragma once
// The lab's editor, as a student's IDE has it: line numbers, the current
// line marked, C++ colouring, auto-indent, Tab as four blanks, the
// desktop's fixed-width font; and the problems of the code, each marked on
// its line (an underline, and a mark in the margin), and the line a run
// faulted at.

#include <QPlainTextEdit>

#include <vector>

class CppHighlighter;

class CodeEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CodeEditor(QWidget *parent = nullptr);

    struct Mark
    {
        int line = 0, column = 0; // from 1
        QString message;
    };
    // The problems to mark; none clears them.
    void setProblems(std::vector<Mark> problems);
    const std::vector<Mark> &problems() const { return problems_; }
    // The line a run faulted at, marked until the code changes; 0 for none.
    void setFaultLine(int line);
    int faultLine() const { return faultLine_; }
    // The statement of the replay's step, marked until the code changes; 0 for none.
    void setStepLine(int line);
    int stepLine() const { return stepLine_; }
    // Puts the cursor at `line` and `column` (from 1), in sight.
    void goTo(int line, int column = 1);

    // Scales the font from the desktop's by `zoom`.
    void setZoom(qreal zoom);

    // The margin with the line numbers, as wide as the largest needs.
    int marginWidth() const;
    void paintMargin(QPaintEvent *event);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateMarks();
    void newLineIndented();

    QWidget *margin_;
    CppHighlighter *highlighter_;
    std::vector<Mark> problems_;
    int faultLine_ = 0;
    int stepLine_ = 0;
    qreal baseSize_ = 0;
};
