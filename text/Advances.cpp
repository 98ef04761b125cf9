#include "text/Advances.h"

#include <QGlyphRun>
#include <QTextLine>

#include <algorithm>
#include <climits>
#include <limits>

int Advances::slot(char16_t c)
{
    if (c < latinToCyrillic)
        return c >= 0x20 && (c < 0x7F || c >= 0xA0) ? c : -1;
    const auto found = std::lower_bound(prose.begin(), prose.end(), c);
    return found != prose.end() && *found == c ? latinToCyrillic + int(found - prose.begin()) : -1;
}

bool Advances::measured(char16_t c)
{
    const int at = slot(c);
    if (at < 0)
        return false;
    signed char &known = measured_[std::size_t(at)];
    // A glyph from a fallback font would be shaped in a run of its own, and
    // could be wider than this font's widest.
    if (known < 0)
        known = font_.supportsCharacter(QChar(c)) ? 1 : 0;
    return known;
}

int Advances::simpleScript(QStringView paragraph)
{
    int script = QChar::Script_Common;
    for (QChar c : paragraph) {
        const char16_t u = c.unicode();
        // NBSP and the soft hyphen are printable but break lines their own way.
        if (!measured(u) || u == 0xA0 || u == 0xAD || c.isMark())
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

Advances::Advances(const QFont &font) : metrics_(font), font_(QRawFont::fromFont(font))
{
    static_assert(std::is_sorted(prose.begin(), prose.end()));
    measured_.fill(-1);
    alone_.fill(-1.0f);
    overhang_.fill(-1.0f);
    probe_.setFont(font);
    probe_.setCacheEnabled(false);
}

float Advances::alone(char16_t c)
{
    float &a = alone_[std::size_t(slot(c))];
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
    float &o = overhang_[std::size_t(slot(c))];
    if (o < 0)
        o = float(std::max(-metrics_.rightBearing(QChar(c)), 0.0));
    return o;
}
