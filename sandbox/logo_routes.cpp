/*
 * Draws PNG pictures with QPainter and hands them to the ApiServer as ready documents: symbol
 * logos under /assets/logos/ and news pictures under /assets/news/. The drawing happens while the
 * two register functions run, not when a picture is requested. A logo depends on its base symbol
 * and a news picture on its number, so colours and shapes repeat from run to run. A
 * QGuiApplication must exist before the logos are registered, because their text needs fonts.
 */
#include "sandbox/api_server.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/seed_data.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QSet>

namespace sandbox {

namespace {

constexpr int kLogoPixels = 96;

// A logo of our own drawing: a disc in a colour fixed by the symbol, its first letters on it.
QByteArray logoPng(const QString& base) {
    const QByteArray digest = QCryptographicHash::hash(base.toUtf8(), QCryptographicHash::Md5);
    // The first digest byte is scaled to a hue of 0 to 359: 128 gives 128 * 359 / 255 = 180. The
    // cast to quint8 keeps bytes above 127 from turning negative.
    const QColor fill = QColor::fromHsv(quint8(digest.at(0)) * 359 / 255, 150, 190);
    QImage image(kLogoPixels, kLogoPixels, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, which would otherwise show in the corners outside
    // the disc.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(0, 0, kLogoPixels, kLogoPixels));
    QFont font;
    font.setBold(true);
    font.setPixelSize(kLogoPixels / 3);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, kLogoPixels, kLogoPixels), Qt::AlignCenter, base.left(3));
    p.end();
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer out(&png);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return png;
}

// A news picture of our own drawing: a sky in the item's colour over a rising line of bars.
QByteArray newsPicturePng(int item) {
    constexpr int kWidth = 640, kHeight = 320;
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor sky = QColor::fromHsv((item * 97) % 360, 110, 200);
    QLinearGradient fill(0, 0, 0, kHeight);
    fill.setColorAt(0, sky.lighter(130));
    fill.setColorAt(1, sky.darker(150));
    p.fillRect(image.rect(), fill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    for (int i = 0; i < 12; ++i) {
        // For item 1 the first bar is 40 + 53 = 93 high. The i * 12 term makes the row rise, and
        // the tallest possible bar, 40 + 89 + 132 = 261, still fits in the 320 pixels.
        const double h = 40 + ((i * 37 + item * 53) % 90) + i * 12;
        p.drawRoundedRect(QRectF(40 + i * 48, kHeight - 30 - h, 30, h), 4, 4);
    }
    p.setPen(QPen(QColor(255, 255, 255), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF line;
    // The x offset 55 is the middle of a bar: its left edge at 40 plus half its width of 30.
    for (int i = 0; i < 12; ++i)
        line << QPointF(55 + i * 48, kHeight - 60 - i * 17 - ((i * 29 + item * 11) % 40));
    p.drawPolyline(line);
    p.end();
    return pngOf(image);
}

} // namespace

void registerNewsPictures(ApiServer& api) {
    api.addDocumentFolder(QStringLiteral("/assets/news/"));
    for (int i = 1; i <= 3; ++i)
        api.addDocument(QStringLiteral("/assets/news/%1.png").arg(i), "image/png",
                        newsPicturePng(i));
}

void registerSymbolLogos(ApiServer& api, const SeedData& seed) {
    // One logo per base symbol: the futures of a symbol ("OGDC-JAN") show the symbol's own.
    api.addDocumentFolder(QStringLiteral("/assets/logos/"));
    QSet<QString> done;
    for (const SeedSymbol& s : seed.symbols) {
        const QString base = s.symbol.section(QLatin1Char('-'), 0, 0).toUpper();
        // Several futures can share one base, so a base already registered is skipped.
        if (base.isEmpty() || done.contains(base))
            continue;
        done.insert(base);
        api.addDocument(QStringLiteral("/assets/logos/") + base + QStringLiteral(".png"),
                        "image/png", logoPng(base));
    }
}

} // namespace sandbox
