#pragma once
// Splits a plain text into the lines a word-wrapping text box displays.

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

#include <array>
#include <unordered_map>
#include <vector>

// One displayed line: a stretch of the text, without its line break.
struct DisplayLine
{
    int start;
    int length;
};

class LineBreaker
{
public:
    // `lineWidth` is the width that lines are broken at; 0 or less breaks
    // nowhere but at line breaks.
    LineBreaker(const QFont &font, const QTextOption &option, qreal lineWidth);

    // `text` holds paragraphs separated by U+2029 (a document's raw text). An
    // empty last paragraph, the one after a final line break, is not a line,
    // so an empty text has no lines. A large text is measured on every core.
    std::vector<DisplayLine> split(const QString &text);

    // Lays out every paragraph whole, even one that plainly fits on a line, is
    // simple enough to break from advances, or is long; for checking the
    // shortcuts against the real thing.
    void setAlwaysLayOut(bool on) { alwaysLayOut_ = on; }

    // Paragraphs longer than this are laid out a window at a time.
    static constexpr int longParagraph = 8192;
    // Texts from this size on are shared out among threads.
    static constexpr int parallelText = 1 << 16;

private:
    // The lines of the paragraphs that start in [from, to); `from` starts a
    // paragraph, `to` starts one or is the text's end.
    void splitRange(const QString &text, int from, int to, std::vector<DisplayLine> &out);
    bool plainlyFits(QStringView paragraph);
    bool breakByAdvances(QStringView paragraph, int start, std::vector<DisplayLine> &out);
    float advanceBefore(int script, char16_t c, char16_t next);
    float overhang(char16_t c);
    void layOut(const QString &text, int start, int end, std::vector<DisplayLine> &out);
    void layOutInWindows(const QString &text, int start, int end, std::vector<DisplayLine> &out);
    void addLine(const QString &text, int start, int length, std::vector<DisplayLine> &out);

    QFont font_;
    QTextOption option_;
    QTextLayout layout_;
    QFontMetricsF metrics_;
    qreal lineWidth_;
    qreal fitLimit_;
    bool alwaysLayOut_ = false;

    // Advances of the characters the shortcuts handle, measured on first use;
    // negative until then.
    static constexpr char16_t cachedChars = 0x0500; // Latin, Greek and Cyrillic
    std::array<float, cachedChars> advance_;
    std::array<float, cachedChars> overhang_;

    // A character's advance as shaped before the next one, by script of the
    // paragraph, character and next character; NaN where the two join into
    // one glyph.
    QTextLayout probe_;
    std::unordered_map<quint64, float> pairAdvance_;
};
