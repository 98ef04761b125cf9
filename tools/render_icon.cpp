// Renders the program's SVG icon as PNG files of the sizes desktops look for,
// and as a Windows icon file holding those sizes up to 256.
// usage: render_icon ICON.svg OUTPUT-FOLDER SIZE...
// Writes OUTPUT-FOLDER/SIZExSIZE/apps/listlab.png for each size, and
// OUTPUT-FOLDER/listlab.ico.

#include <QBuffer>
#include <QDir>
#include <QSaveFile>
#include <QtEndian>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <vector>

namespace {
// An .ico file of PNG images (read by Windows since Vista): a header, one
// entry a size, then the images.
QByteArray iconFile(const std::vector<std::pair<int, QByteArray>> &pngs)
{
    QByteArray ico;
    auto put16 = [&](quint16 v) { v = qToLittleEndian(v); ico.append(reinterpret_cast<const char *>(&v), 2); };
    auto put32 = [&](quint32 v) { v = qToLittleEndian(v); ico.append(reinterpret_cast<const char *>(&v), 4); };
    put16(0);
    put16(1);
    put16(quint16(pngs.size()));
    quint32 offset = quint32(6 + 16 * pngs.size());
    for (const auto &[px, png] : pngs) {
        ico.append(char(px >= 256 ? 0 : px)); // 0 stands for 256
        ico.append(char(px >= 256 ? 0 : px));
        ico.append(char(0)); // no palette
        ico.append(char(0));
        put16(1);  // colour planes
        put16(32); // bits a pixel
        put32(quint32(png.size()));
        put32(offset);
        offset += quint32(png.size());
    }
    for (const auto &entry : pngs)
        ico.append(entry.second);
    return ico;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: render_icon ICON.svg OUTPUT-FOLDER SIZE...\n");
        return 2;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    std::vector<std::pair<int, QByteArray>> pngs;
    for (const QString &size : args.mid(3)) {
        const int px = size.toInt();
        QImage image(px, px, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg.render(&painter);
        painter.end();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(px);
        if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/listlab.png"))) {
            std::fprintf(stderr, "render_icon: cannot write into %s\n", qPrintable(folder));
            return 1;
        }
        if (px <= 256) {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            pngs.emplace_back(px, png);
        }
    }
    QSaveFile ico(args[2] + QStringLiteral("/listlab.ico"));
    if (!ico.open(QIODevice::WriteOnly) || ico.write(iconFile(pngs)) < 0 || !ico.commit()) {
        std::fprintf(stderr, "render_icon: cannot write %s\n", qPrintable(ico.fileName()));
        return 1;
    }
    return 0;
}
