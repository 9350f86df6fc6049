#include "app/ui_kit/ui/common/paint_utils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextLayout>
#include <cmath>

namespace app::ui_kit::ui {

void drawSoftShadow(QPainter& p, const QRectF& rect, double radius, const QColor& colour,
                    QPointF offset, double blur, double spread) {
    if (colour.alpha() == 0 || rect.isEmpty()) {
        return;
    }
    // The shape drawn into a small image with room for the blur, blurred, and put under the
    // card. Shadows are small and few, so this is cheap enough per paint.
    const double pad = std::max(2.0, blur) + spread;
    const QRectF shape = rect.adjusted(-spread, -spread, spread, spread);
    const QSize size(int(std::ceil(shape.width() + 2 * pad)),
                     int(std::ceil(shape.height() + 2 * pad)));
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter ip(&img);
        ip.setRenderHint(QPainter::Antialiasing);
        ip.setPen(Qt::NoPen);
        ip.setBrush(colour);
        ip.drawRoundedRect(QRectF(pad, pad, shape.width(), shape.height()), radius + spread,
                           radius + spread);
    }
    if (blur > 0.5) {
        img = blurredImage(img, blur);
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(shape.topLeft() + offset - QPointF(pad, pad), img);
    p.restore();
}

QImage blurredImage(const QImage& source, double strength) {
    if (source.isNull()) {
        return source;
    }
    const double factor = std::clamp(1.0 / std::max(1.0, strength / 2.0), 0.04, 1.0);
    const QSize small(std::max(1, int(source.width() * factor)),
                      std::max(1, int(source.height() * factor)));
    QImage img = source.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    img = img.scaled(std::max(1, small.width() / 2), std::max(1, small.height() / 2),
                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img.scaled(source.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void drawSpinner(QPainter& p, const QRectF& box, const QColor& colour, double strokeWidth,
                 double angleDeg) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double d = std::min(box.width(), box.height()) - strokeWidth;
    QRectF r(0, 0, d, d);
    r.moveCenter(box.center());
    QColor track = colour;
    track.setAlphaF(0.18f);
    p.setPen(QPen(track, strokeWidth));
    p.drawEllipse(r);
    p.setPen(QPen(colour, strokeWidth, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(r, int(-angleDeg * 16), 100 * 16);
    p.restore();
}

QFont kitFont(double pixelSize, int weight) {
    QFont f(QStringLiteral("Inter"));
    f.setFamilies({QStringLiteral("Inter"), QStringLiteral("Segoe UI"), QStringLiteral("Roboto"),
                   QStringLiteral("Helvetica Neue"), QStringLiteral("Arial")});
    f.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    f.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    return f;
}

QStringList elideToLines(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList out;
    if (text.isEmpty() || width <= 0 || maxLines <= 0) {
        return out;
    }
    QString prepared = text;
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(prepared, font);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        if (out.size() == maxLines) {
            // More text follows the last kept line: it ends with an ellipsis.
            const QFontMetricsF fm(font);
            QString last = out.takeLast();
            const QString dots(QChar(0x2026));
            while (!last.isEmpty() && fm.horizontalAdvance(last + dots) > width) {
                last.chop(1);
            }
            out << last + dots;
            break;
        }
        QString part = prepared.mid(line.textStart(), line.textLength());
        while (part.endsWith(QChar::LineSeparator) || part.endsWith(QLatin1Char(' '))) {
            part.chop(1);
        }
        out << part;
    }
    layout.endLayout();
    return out;
}

int distinctColours(const QImage& image, int cap) {
    QSet<QRgb> seen;
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    const int stepX = std::max(1, img.width() / 200);
    const int stepY = std::max(1, img.height() / 200);
    for (int y = 0; y < img.height(); y += stepY) {
        const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); x += stepX) {
            seen.insert(row[x]);
            if (seen.size() >= cap) {
                return cap;
            }
        }
    }
    return int(seen.size());
}

} // namespace app::ui_kit::ui
