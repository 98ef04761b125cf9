#include "labwindow/CppHighlighter.h"

CppHighlighter::CppHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document),
      words_(QStringLiteral("\\b(if|else|while|for|do|return|break|continue|new|delete|nullptr|true|false|"
                            "const|using|namespace|struct|class|void|auto|static|switch|case|default|sizeof)\\b")),
      types_(QStringLiteral("\\b(int|bool|char|zveno|string|std|Text|TObject|TForm1|TMemo|TEdit)\\b")),
      numbers_(QStringLiteral("\\b[0-9]+\\b"))
{
    setDark(false);
}

void CppHighlighter::setDark(bool dark)
{
    // Each at least 4.5:1 against white, or against a dark base (#202020 and darker).
    keyword_.setForeground(dark ? QColor(0x8a, 0xb4, 0xf8) : QColor(0x00, 0x33, 0xb3));
    keyword_.setFontWeight(QFont::Bold);
    type_.setForeground(dark ? QColor(0x4e, 0xc9, 0xb0) : QColor(0x00, 0x6e, 0x6e));
    text_.setForeground(dark ? QColor(0xe6, 0xa0, 0x6e) : QColor(0xa3, 0x15, 0x15));
    number_.setForeground(dark ? QColor(0xb5, 0xce, 0xa8) : QColor(0x09, 0x6b, 0x31));
    comment_.setForeground(dark ? QColor(0x9e, 0xb0, 0x9e) : QColor(0x4f, 0x6b, 0x4f));
    comment_.setFontItalic(true);
    directive_.setForeground(dark ? QColor(0xc5, 0x86, 0xc0) : QColor(0x7a, 0x1f, 0x7a));
    rehighlight();
}

void CppHighlighter::highlightBlock(const QString &text)
{
    auto apply = [&](const QRegularExpression &re, const QTextCharFormat &format) {
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), format);
        }
    };
    apply(types_, type_);
    apply(words_, keyword_);
    apply(numbers_, number_);
    if (text.trimmed().startsWith(u'#'))
        setFormat(0, int(text.size()), directive_);

    // Texts, characters and comments, in one pass: a quote inside a comment,
    // or // inside a text, is neither. State 1: within a /* comment */.
    int i = 0;
    if (previousBlockState() == 1) {
        const int end = int(text.indexOf(QLatin1String("*/")));
        const int stop = end < 0 ? int(text.size()) : end + 2;
        setFormat(0, stop, comment_);
        if (end < 0) {
            setCurrentBlockState(1);
            return;
        }
        i = stop;
    }
    setCurrentBlockState(0);
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'/' && i + 1 < text.size() && text[i + 1] == u'/') {
            setFormat(i, int(text.size()) - i, comment_);
            return;
        }
        if (c == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            const int end = int(text.indexOf(QLatin1String("*/"), i + 2));
            const int stop = end < 0 ? int(text.size()) : end + 2;
            setFormat(i, stop - i, comment_);
            if (end < 0) {
                setCurrentBlockState(1);
                return;
            }
            i = stop;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            int j = i + 1;
            while (j < text.size() && text[j] != c)
                j += text[j] == u'\\' ? 2 : 1;
            const int stop = std::min(j + 1, int(text.size()));
            setFormat(i, stop - i, text_);
            i = stop;
            continue;
        }
        ++i;
    }
}
