#include "sandbox/api_server.h"
#include "sandbox/sandbox_context.h"
#include "sandbox/seed_data.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSet>

namespace sandbox {

namespace {

constexpr int kLogoPixels = 96;

// A logo of our own drawing: a disc in a colour fixed by the symbol, its first letters on it.
QByteArray logoPng(const QString& base) {
    const QByteArray digest = QCryptographicHash::hash(base.toUtf8(), QCryptographicHash::Md5);
    const QColor fill = QColor::fromHsv(quint8(digest.at(0)) * 359 / 255, 150, 190);
    QImage image(kLogoPixels, kLogoPixels, QImage::Format_ARGB32);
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

} // namespace

void registerSymbolLogos(ApiServer& api, const SeedData& seed) {
    // One logo per base symbol: the futures of a symbol ("OGDC-JAN") show the symbol's own.
    api.addDocumentFolder(QStringLiteral("/assets/logos/"));
    QSet<QString> done;
    for (const SeedSymbol& s : seed.symbols) {
        const QString base = s.symbol.section(QLatin1Char('-'), 0, 0).toUpper();
        if (base.isEmpty() || done.contains(base))
            continue;
        done.insert(base);
        api.addDocument(QStringLiteral("/assets/logos/") + base + QStringLiteral(".png"),
                        "image/png", logoPng(base));
    }
}

} // namespace sandbox
