#include "text/Advances.h"

#include <QGlyphRun>
#include <QTextLine>

#include <algorithm>
#include <climits>
#include <limits>

int simpleScript(QStringView paragraph)
{
    int script = QChar::Script_Common;
    for (QChar c : paragraph) {
        const char16_t u = c.unicode();
        // NBSP and the soft hyphen are printable but break lines their own way.
        if (!Advances::printable(u) || u == 0xA0 || u == 0xAD || c.isMark())
            return -1;
        const int s = c.script();
        if (s == QChar::Script_Common)
            continue;
        if (s != QChar::Script_Latin && s != QChar::Script_Greek && s != QChar::Script_Cyrillic)
            return -1;
        if (script != QChar::Script_Common && s != script)
            return -1;
        script = s;
    }
    return script;
}

namespace {

// A letter of the script that puts a probed pair in the paragraph's context.
QChar contextLetter(int script)
{
    switch (script) {
    case QChar::Script_Latin: return u'x';
    case QChar::Script_Greek: return u'\u03b1';
    case QChar::Script_Cyrillic: return u'\u0436';
    default: return u'0';
    }
}

} // namespace

Advances::Advances(const QFont &font) : metrics_(font)
{
    alone_.fill(-1.0f);
    overhang_.fill(-1.0f);
    probe_.setFont(font);
    probe_.setCacheEnabled(false);
}

float Advances::alone(char16_t c)
{
    float &a = alone_[c];
    if (a < 0)
        a = float(metrics_.horizontalAdvance(QChar(c)));
    return a;
}

float Advances::before(int script, char16_t c, char16_t next)
{
    const quint64 key = quint64(script) << 32 | quint64(c) << 16 | next;
    const auto found = pairs_.find(key);
    if (found != pairs_.end())
        return found->second;
    // The pair is laid out after a letter of its script, and the character's
    // advance is read off the shaped line.
    QString probe(contextLetter(script));
    probe += QChar(c);
    if (next)
        probe += QChar(next);
    probe_.setText(probe);
    probe_.beginLayout();
    QTextLine line = probe_.createLine();
    line.setLineWidth(qreal(INT_MAX));
    probe_.endLayout();
    qsizetype glyphs = 0;
    for (const QGlyphRun &run : line.glyphRuns())
        glyphs += run.glyphIndexes().size();
    const float advance = glyphs == probe.size() ? float(line.cursorToX(2) - line.cursorToX(1))
                                                 : std::numeric_limits<float>::quiet_NaN();
    pairs_.emplace(key, advance);
    return advance;
}

float Advances::overhang(char16_t c)
{
    float &o = overhang_[c];
    if (o < 0)
        o = float(std::max(-metrics_.rightBearing(QChar(c)), 0.0));
    return o;
}
