#pragma once
// How wide characters of simple text are, measured once per font and kept.

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QStringView>
#include <QTextLayout>

#include <array>

class Advances
{
public:
    explicit Advances(const QFont &font);

    // True for a character whose advances are measured here and that never
    // breaks a line by itself: printable characters below U+0500 (Latin, Greek
    // and Cyrillic) and the dashes, quotes and signs of Russian and English
    // prose, each only if the font's own glyph shows it (no other font's).
    bool measured(char16_t c)
    {
        const int at = slot(c);
        return at >= 0 && known(c, at).measured;
    }

    // The script of a paragraph that is shaped as one run of the font's glyphs,
    // one per character: measured characters, no blank but U+0020, no
    // combining mark, and letters of one script among Latin, Greek and
    // Cyrillic. Common for a paragraph without letters, and -1 for any other
    // paragraph.
    int simpleScript(QStringView paragraph);

    // The character's advance on its own; for a measured character.
    float alone(char16_t c) { return known(c, slot(c)).alone; }
    // The character's advance as shaped before `next` (0 at a paragraph's
    // end), among letters of `script`, so that kerning and script context are
    // Qt's own; NaN where the two join into one glyph (a ligature).
    float before(int script, char16_t c, char16_t next);
    // How far the character's glyph reaches past its advance, 0 or more; for
    // a measured character.
    float overhang(char16_t c) { return known(c, slot(c)).overhang; }
    // The widest glyph of the font, as far as a last glyph can overhang a line.
    qreal widest() const { return metrics_.maxWidth(); }

private:
    // Characters at and above U+0500 that prose uses besides letters.
    static constexpr std::array<char16_t, 25> prose = {
        0x2010, 0x2011, 0x2012, 0x2013, 0x2014, 0x2015, // hyphens and dashes
        0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, // quotes
        0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2032, 0x2033, 0x2039, 0x203A,
        0x20AC, 0x20BD, 0x2116, 0x2122, // euro, rouble, numero, trade mark
    };
    static constexpr int latinToCyrillic = 0x0500;
    static constexpr std::size_t kept = latinToCyrillic + prose.size();

    // Where a character's measures are kept, or -1 for one not measured here.
    // Inline, as it is asked for every character of every paragraph.
    static int slot(char16_t c)
    {
        if (c < latinToCyrillic)
            return c >= 0x20 && (c < 0x7F || c >= 0xA0) ? c : -1;
        return proseSlot(c);
    }
    static int proseSlot(char16_t c);

    // What is known of a character, learnt when it is first asked about.
    struct Measures
    {
        bool learnt = false;
        bool measured = false;
        signed char script = -1; // as simpleScript counts it, or -1 for none
        float alone = 0;
        float overhang = 0;
    };
    Measures &known(char16_t c, int at)
    {
        Q_ASSERT(at >= 0); // a character measured here
        Measures &m = measures_[std::size_t(at)];
        if (!m.learnt)
            learn(c, m);
        return m;
    }
    void learn(char16_t c, Measures &m);

    QFontMetricsF metrics_;
    QRawFont font_; // the font alone, without the fonts Qt falls back on
    std::array<Measures, kept> measures_;
    QTextLayout probe_;
    QHash<quint64, float> pairs_; // by script, character and next
};
