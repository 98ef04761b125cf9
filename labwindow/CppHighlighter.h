#pragma once
// C++ colouring for the lab's editor: keywords, types, texts, numbers,
// comments and directives, in colours that read on a light or a dark base.

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class CppHighlighter : public QSyntaxHighlighter
{
public:
    explicit CppHighlighter(QTextDocument *document);
    // Colours for a dark base, or a light one.
    void setDark(bool dark);

protected:
    void highlightBlock(const QString &text) override;

private:
    QTextCharFormat keyword_, type_, text_, number_, comment_, directive_;
    QRegularExpression words_, types_, numbers_;
};
