#pragma once
// How wide characters of simple text are, measured once per font and kept.

#include <QFont>
#include <QFontMetricsF>
#include <QStringView>
#include <QTextLayout>

#include <array>
#include <unordered_map>

// The script of a paragraph that is shaped as one run of one font's glyphs, one
// per character: printable characters below U+0500, no blank but U+0020, no
// combining mark, and letters of one script among Latin, Greek and Cyrillic.
// Common for a paragraph without letters, and -1 for any other paragraph.
int simpleScript(QStringView paragraph);

class Advances
{
public:
    explicit Advances(const QFont &font);

    // Characters below this (Latin, Greek and Cyrillic) have their advances
    // kept; above it nothing is measured here.
    static constexpr char16_t covered = 0x0500;

    // True for a character this class measures and that never breaks a line
    // by itself (no control character).
    static bool printable(char16_t c) { return c >= 0x20 && c < covered && (c < 0x7F || c >= 0xA0); }

    // The character's advance on its own.
    float alone(char16_t c);
    // The character's advance as shaped before `next` (0 at a paragraph's
    // end), among letters of `script`, so that kerning and script context are
    // Qt's own; NaN where the two join into one glyph (a ligature).
    float before(int script, char16_t c, char16_t next);
    // How far the character's glyph reaches past its advance, 0 or more.
    float overhang(char16_t c);
    // The widest glyph of the font, as far as a last glyph can overhang a line.
    qreal widest() const { return metrics_.maxWidth(); }

private:
    QFontMetricsF metrics_;
    std::array<float, covered> alone_;    // negative until measured
    std::array<float, covered> overhang_; // negative until measured
    QTextLayout probe_;
    std::unordered_map<quint64, float> pairs_; // by script, character and next
};
