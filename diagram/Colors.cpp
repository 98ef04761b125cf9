/*
 * Derives the diagram's colours from a palette so that they stay readable on a light or a dark
 * base. of() settles the base first, then the text colours against it, then the tinted fills
 * against those text colours, so the order of its steps matters. legible() moves a foreground away
 * from its background, while fill() weakens a background until its readers stand out.
 */
#include "diagram/Colors.h"

#include <QPalette>

#include <cmath>

namespace {

// Kept above the thresholds: antialiased strokes land a little short of their colour.
constexpr double spare = 0.3;

// Undoes the sRGB curve of each channel before weighting, as contrast is defined on linear light;
// black gives 0 and white 1.
double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// `base` tinted with `hue`, as much as `amount`, as little as keeps every
// colour of `readers` at the text contrast on it.
QColor fill(const QColor &base, const QColor &hue, qreal amount, std::initializer_list<QColor> readers)
{
    // Tries 0.5, 0.4, 0.32 and so on. Below 0.02 the tint is returned whether readable or not,
    // which ends the loop.
    for (;; amount *= 0.8) {
        const QColor tinted = Colors::mix(base, hue, amount);
        bool readable = true;
        for (const QColor &reader : readers)
            readable = readable && Colors::contrast(reader, tinted) >= Colors::textContrast + spare;
        if (readable || amount < 0.02)
            return tinted;
    }
}

} // namespace

// The order of the arguments does not matter. Equal colours give 1, black and white 1.05 / 0.05 =
// 21.
double Colors::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `t` runs from 0, which gives `a`, to 1, which gives `b`.
QColor Colors::mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

QColor Colors::textOn(const QColor &fill)
{
    return contrast(Qt::black, fill) >= contrast(Qt::white, fill) ? QColor(Qt::black) : QColor(Qt::white);
}

QColor Colors::legible(const QColor &wanted, const QColor &against, double ratio)
{
    if (contrast(wanted, against) >= ratio)
        return wanted;
    const QColor away = textOn(against);
    // Contrast grows along the way: halve the interval.
    qreal lo = 0, hi = 1;
    // `hi` is either a point that met the ratio or the untried end, 1. If even black or white
    // falls short, the result is that end. Sixteen halvings narrow the interval to 1/65536.
    for (int step = 0; step < 16; ++step) {
        const qreal mid = (lo + hi) / 2;
        (contrast(mix(wanted, away, mid), against) >= ratio ? hi : lo) = mid;
    }
    return mix(wanted, away, hi);
}

Colors::Scheme Colors::of(const QPalette &palette)
{
    Scheme s;
    s.base = palette.color(QPalette::Active, QPalette::Base);
    s.ink = legible(palette.color(QPalette::Active, QPalette::Text), s.base, textContrast + spare);
    // Ink faded 45% towards the base, then pulled back if that made it too pale to read.
    s.faint = legible(mix(s.ink, s.base, 0.45), s.base, textContrast + spare);
    s.mark = legible(QColor(0x1f, 0x6f, 0xd0), s.base, textContrast + spare);
    s.plain = s.base;
    s.matched = fill(s.base, QColor(0xff, 0xd4, 0x3b), 0.5, {s.ink, s.faint, s.mark});
    s.added = fill(s.base, QColor(0x51, 0xcf, 0x66), 0.4, {s.ink, s.faint, s.mark});
    s.visited = fill(s.base, QColor(0x84, 0x96, 0xb0), 0.3, {s.ink, s.faint, s.mark});
    s.loose = fill(s.base, QColor(0x4c, 0x9a, 0xff), 0.25, {s.ink, s.faint, s.mark});
    const std::array<QColor, ListSource::PointerCount> hues{QColor(0x2e, 0x7d, 0x32), QColor(0x6a, 0x1b, 0x9a),
                                                            QColor(0xc6, 0x28, 0x28), QColor(0xe6, 0x5c, 0x00)};
    // The hues go by pointer index, so their order has to follow that of ListSource's pointers.
    for (std::size_t k = 0; k < hues.size(); ++k) {
        s.tag[k] = legible(hues[k], s.base, markContrast + spare);
        s.tagText[k] = textOn(s.tag[k]);
    }
    // These two fills are checked against ink alone; faint or mark text on them has no such
    // guarantee.
    s.statement = fill(s.base, QColor(0xff, 0xc1, 0x07), 0.5, {s.ink});
    s.call = fill(s.base, QColor(0x7f, 0xa7, 0xe0), 0.25, {s.ink});
    return s;
}

Colors::Scheme Colors::paper()
{
    // Base and Text are the two roles of() reads, so the result does not depend on the desktop's
    // theme.
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, QColor(0x30, 0x30, 0x30));
    return of(palette);
}
