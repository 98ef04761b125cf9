#include "diagram/drawing/Colors.h"

#include <QPalette>

#include <cmath>

namespace {

// Kept above the thresholds: antialiased strokes land a little short of their colour.
constexpr double spare = 0.3;

double luminance(const QColor &c)
{
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// A fill that `ink` is read on: `pastel` under dark text; under light text
// (a dark palette) a deep colour of the same hue. Either is moved away from
// the ink, as little as keeps it at the text contrast.
QColor fill(const QColor &ink, const QColor &pastel)
{
    auto readable = [&](const QColor &c) { return Colors::contrast(ink, c) >= Colors::textContrast + spare; };
    // Black stands out more from light ink: the fills go deep, and deeper.
    const QColor away = Colors::textOn(ink);
    const bool lightInk = away == QColor(Qt::black);
    QColor c = lightInk ? QColor::fromHslF(pastel.hslHueF(), std::min(pastel.hslSaturationF(), 0.9f), 0.3f) : pastel;
    for (int step = 0; step < 24 && !readable(c); ++step)
        c = Colors::mix(c, away, 0.2);
    return c;
}

} // namespace

double Colors::contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
    // Addresses are small text: thin antialiased strokes reach less of their
    // colour than the values' do, so more is kept in hand.
    s.faint = legible(mix(s.ink, s.base, 0.45), s.base, textContrast + 5 * spare);
    s.mark = legible(QColor(0x1f, 0x6f, 0xd0), s.base, textContrast + spare);
    s.plain = s.base;
    s.matched = fill(s.ink, QColor(0xff, 0xec, 0x99));
    s.added = fill(s.ink, QColor(0xb9, 0xf0, 0xc0));
    s.visited = fill(s.ink, QColor(0xdd, 0xe3, 0xea));
    s.loose = fill(s.ink, QColor(0xd4, 0xe6, 0xfb));
    s.freed = fill(s.ink, QColor(0xb8, 0xb8, 0xb8));
    const std::array<QColor, ListSource::PointerCount> hues{QColor(0x2e, 0x7d, 0x32), QColor(0x6a, 0x1b, 0x9a),
                                                            QColor(0xc6, 0x28, 0x28), QColor(0xe6, 0x5c, 0x00)};
    for (std::size_t k = 0; k < hues.size(); ++k) {
        s.tag[k] = legible(hues[k], s.base, markContrast + spare);
        s.tagText[k] = textOn(s.tag[k]);
    }
    s.localTag = legible(QColor(0x37, 0x47, 0x4f), s.base, markContrast + spare);
    s.localTagText = textOn(s.localTag);
    // Marks stand on the fills too.
    for (const QColor &ground : {s.matched, s.added, s.visited, s.loose, s.freed})
        s.mark = legible(s.mark, ground, textContrast + spare);
    s.statement = fill(s.ink, QColor(0xff, 0xe0, 0x82));
    s.call = fill(s.ink, QColor(0xe0, 0xe8, 0xf8));
    return s;
}

Colors::Scheme Colors::paper()
{
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, QColor(0x30, 0x30, 0x30));
    return of(palette);
}
