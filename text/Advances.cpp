#include "text/Advances.h"

#include <QGlyphRun>
#include <QTextLine>

#include <algorithm>
#include <climits>
#include <limits>

int Advances::proseSlot(char16_t c)
{
    const auto found = std::lower_bound(prose.begin(), prose.end(), c);
    return found != prose.end() && *found == c ? latinToCyrillic + int(found - prose.begin()) : -1;
}

void Advances::learn(char16_t c, Measures &m)
{
    m.learnt = true;
    // A glyph from a fallback font would be shaped in a run of its own, and
    // could be wider than this font's widest.
    m.measured = font_.supportsCharacter(QChar(c));
    if (!m.measured)
        return;
    m.alone = float(metrics_.horizontalAdvance(QChar(c)));
    m.overhang = float(std::max(-metrics_.rightBearing(QChar(c)), 0.0));
    // NBSP and the soft hyphen are printable but break lines their own way.
    const QChar ch(c);
    const int script = ch.script();
    const bool simple = c != 0xA0 && c != 0xAD && !ch.isMark()
                        && (script == QChar::Script_Common || script == QChar::Script_Latin
                            || script == QChar::Script_Greek || script == QChar::Script_Cyrillic);
    m.script = simple ? static_cast<signed char>(script) : -1;
}

int Advances::simpleScript(QStringView paragraph)
{
    int script = QChar::Script_Common;
    for (QChar c : paragraph) {
        const char16_t u = c.unicode();
        const int at = slot(u);
        if (at < 0)
            return -1;
        const int s = known(u, at).script;
        if (s < 0)
            return -1;
        if (s == QChar::Script_Common)
            continue;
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
    probe_.setFont(font);
    probe_.setCacheEnabled(false);
}

float Advances::before(int script, char16_t c, char16_t next)
{
    const quint64 key = quint64(script) << 32 | quint64(c) << 16 | next;
    const auto found = pairs_.constFind(key);
    if (found != pairs_.cend())
        return *found;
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
    pairs_.insert(key, advance);
    return advance;
}
