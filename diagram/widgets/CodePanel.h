#pragma once
// A command's own source, as compiled into the program: the handler, and the
// body of the function a step runs in below it, with the step's statement
// highlighted and the handler's line that called the function marked.

#include "diagram/drawing/Colors.h"
#include "lab/Outline.h"

#include <QTextEdit>

#include <vector>

class CodePanel : public QTextEdit
{
    Q_OBJECT
public:
    explicit CodePanel(QWidget *parent = nullptr);

    // Shows the function `name` (e.g. "Button1Click") of the source file's
    // `lines`; false when it is not there.
    bool showFunction(const QStringList &lines, const QString &name);
    // Highlights the statement on the source file's line `line` (1-based),
    // all its lines; 0 for none. A line of another function of the file
    // shows that function below the handler.
    void highlight(int line);
    int highlighted() const { return highlighted_; }
    // The highlighted statement and the marked call, as sourceText() gives
    // them; empty when there is none.
    QString highlightedText() const;
    QString callText() const;
    // The statement that starts on the source file's line `line` (1-based),
    // or the line itself: its lines trimmed, joined by a blank.
    QString sourceText(int line) const;

    // Whether the panel's least height is the highlighted statement's rows
    // (three at least), as it wraps: zoomed in, it is seen whole.
    void setKeepsStatement(bool on);
    QSize minimumSizeHint() const override;

    // Code as a wrapping line shows it: broken between tokens only. A word
    // joiner after each '-' that a token goes on from ("->", "--"), where
    // Unicode would let a line break; a zero-width space after "->", a
    // member's '.', '(' and ',', where it would not. Copied out, both go.
    static QString unbroken(const QString &code);
    // The text without what unbroken() put in.
    static QString asWritten(QString shown);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    struct Range
    {
        int first = 0, last = -1; // 0-based lines of the source file
        QString name;
        bool contains(int i) const { return i >= first && i <= last; }
    };
    // The function defined around the 0-based line `i`, or an empty range.
    Range functionAround(int i) const;
    void showWithCallee(const Range &callee);
    // A line that wraps goes on under its statement's text, past the line
    // number and the line's own indent.
    void indentContinuations();
    // Scrolls the highlighted statement into sight, all its rows.
    void bringStatementIntoView();
    // The last line (1-based) of the statement that starts on `line`.
    int statementLast(int line) const;

    QStringList lines_;
    Lab::Outline outline_; // of lines_, as the lab reads them
    Range handler_, callee_;
    std::vector<int> sourceLineOf_; // of each line shown, 0-based; -1 for none
    int highlighted_ = 0;
    bool keepsStatement_ = false;
    int statement_ = -1, statementEnd_ = -1; // the highlighted statement's first and last blocks, or -1
    int call_ = -1; // 0-based source line of the marked call
    Colors::Scheme colors_;
};
