#pragma once
// A command's own source, as compiled into the program, with the line of the
// replay's present step highlighted.

#include <QPlainTextEdit>

class CodePanel : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CodePanel(QWidget *parent = nullptr);

    // Shows the function `name` (e.g. "Button1Click") of the source file's
    // `lines`; false when it is not there.
    bool showFunction(const QStringList &lines, const QString &name);
    // Highlights the source file's line `line` (1-based); 0 for none.
    void highlight(int line);
    int highlighted() const { return highlighted_; }

private:
    int firstLine_ = 0; // the source line the panel's first line is
    int highlighted_ = 0;
};
