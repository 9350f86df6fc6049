/*
 * Paints soft shadows and spinners, and provides the image, colour and text helpers around them.
 * drawSoftShadow renders a shape off screen and passes it through boxBlur, which runs blurLine
 * over the rows and then the columns; the result stays in a small static cache for later repaints.
 * The functions that take a painter save and restore its state, and boxBlur is the one helper that
 * rewrites its argument.
 */
#include "app/ui_kit/ui/common/paint_utils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextLayout>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace app::ui_kit::ui {

namespace {
// Three box passes each way approximate a gaussian of the given blur radius. Premultiplied
// channels are averaged as they are, which keeps colour and alpha consistent.
void blurLine(QRgb* line, int count, int stride, int r, std::vector<QRgb>& tmp) {
    // The line is copied first because results overwrite it while the running window still needs
    // the old pixels. The caller passes tmp in, so one buffer serves all rows and columns.
    tmp.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        tmp[size_t(i)] = line[i * stride];
    }
    const int window = 2 * r + 1;
    int sa = 0, sr = 0, sg = 0, sb = 0;
    // Positions past either end read the edge pixel, so the window holds 2r + 1 samples everywhere
    // and one divisor fits.
    auto at = [&](int i) { return tmp[size_t(std::clamp(i, 0, count - 1))]; };
    for (int i = -r; i <= r; ++i) {
        const QRgb c = at(i);
        sa += qAlpha(c);
        sr += qRed(c);
        sg += qGreen(c);
        sb += qBlue(c);
    }
    for (int i = 0; i < count; ++i) {
        line[i * stride] = qRgba(sr / window, sg / window, sb / window, sa / window);
        // Slides the window by one pixel: with r = 2 at i = 5 the sums cover 3 to 7, then drop 3
        // and take 8. The cost per pixel therefore does not grow with r.
        const QRgb out = at(i - r), in = at(i + r + 1);
        sa += qAlpha(in) - qAlpha(out);
        sr += qRed(in) - qRed(out);
        sg += qGreen(in) - qGreen(out);
        sb += qBlue(in) - qBlue(out);
    }
}
} // namespace

void boxBlur(QImage& img, double blur) {
    // The QRgb access below needs four bytes a pixel, and averaging the channels separately needs
    // them premultiplied.
    if (img.format() != QImage::Format_ARGB32_Premultiplied) {
        img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // Each pass spreads colour by r pixels, so three passes reach about `blur`: 24 gives r = 8 and
    // a reach of 24. Even a tiny blur gets r = 1.
    const int r = std::max(1, int(std::lround(blur / 3.0)));
    const int w = img.width(), h = img.height();
    // The distance between rows in pixels, which is also the step blurLine takes down a column.
    const int stride = int(img.bytesPerLine() / 4);
    QRgb* bits = reinterpret_cast<QRgb*>(img.bits());
    std::vector<QRgb> tmp;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            blurLine(bits + y * stride, w, 1, r, tmp);
        }
        for (int x = 0; x < w; ++x) {
            blurLine(bits + x, h, stride, r, tmp);
        }
    }
}

void drawSoftShadow(QPainter& p, const QRectF& rect, double radius, const QColor& colour,
                    QPointF offset, double blur, double spread) {
    if (colour.alpha() == 0 || rect.isEmpty()) {
        return;
    }
    // The shape drawn into a small image with room for the blur, blurred, and put under the
    // card. A list draws the same card's shadow on every row and every repaint, so the last few
    // shadows are kept: the blur costs more than the rest of a card.
    const double pad = std::max(2.0, blur) + spread;
    const QRectF shape = rect.adjusted(-spread, -spread, spread, spread);
    // One cached shadow with the values it was made from. An unfilled slot has a size of -1, which
    // no shape of positive size matches.
    struct Made {
        double width = -1, height = -1, radius = 0, blur = 0, spread = 0;
        QRgb colour = 0;
        QImage image;
    };
    static std::array<Made, 8> made;
    static size_t nextMade = 0;
    // The offset is not compared, since it only moves the finished image. Anything else that
    // changes the pixels must be part of this test, or a stale shadow would be drawn.
    const auto same = [&](const Made& m) {
        return m.width == shape.width() && m.height == shape.height() && m.radius == radius &&
               m.blur == blur && m.spread == spread && m.colour == colour.rgba();
    };
    const auto found = std::find_if(made.begin(), made.end(), same);
    if (found == made.end()) {
        const QSize size(int(std::ceil(shape.width() + 2 * pad)),
                         int(std::ceil(shape.height() + 2 * pad)));
        QImage img(size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, and the blur would smear them into the shadow.
        img.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the image's pixels are blurred and the
            // image is moved into the cache.
            QPainter ip(&img);
            ip.setRenderHint(QPainter::Antialiasing);
            ip.setPen(Qt::NoPen);
            ip.setBrush(colour);
            ip.drawRoundedRect(QRectF(pad, pad, shape.width(), shape.height()), radius + spread,
                               radius + spread);
        }
        // boxBlur has a radius of at least 1, so a shadow meant to be sharp has to skip it.
        if (blur > 0.5) {
            boxBlur(img, blur);
        }
        // Slots are refilled in turn, so a ninth distinct shadow replaces the one made first,
        // however recently that one was drawn.
        made[nextMade] = Made{shape.width(), shape.height(), radius,        blur,
                              spread,        colour.rgba(),  std::move(img)};
        nextMade = (nextMade + 1) % made.size();
    }
    // After a miss nextMade has already moved on, so the new image is one slot back: with nextMade
    // at 0 that is (0 + 8 - 1) % 8 = 7.
    const QImage& img =
        (found == made.end() ? made[(nextMade + made.size() - 1) % made.size()] : *found).image;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The padding is taken off again so that the shape, not the image corner, lands at its place.
    // A rect at (10, 10) with blur 12, no spread and offset (0, 4) puts the image at (-2, 2).
    p.drawImage(shape.topLeft() + offset - QPointF(pad, pad), img);
    p.restore();
}

QImage blurredImage(const QImage& source, double strength) {
    if (source.isNull()) {
        return source;
    }
    // Strength 20 gives a factor of 0.1, so 1000 x 800 shrinks to 100 x 80, then 50 x 40, before
    // it is scaled back up. The floor of 0.04 is reached at strength 50; at 2 or less only the
    // halving blurs.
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
    // The pen straddles the outline, so the circle is one stroke width smaller than the box to
    // keep the stroke inside it.
    const double d = std::min(box.width(), box.height()) - strokeWidth;
    QRectF r(0, 0, d, d);
    r.moveCenter(box.center());
    QColor track = colour;
    track.setAlphaF(0.18f);
    p.setPen(QPen(track, strokeWidth));
    p.drawEllipse(r);
    p.setPen(QPen(colour, strokeWidth, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // minus sign makes a growing angleDeg turn clockwise; the arc is 100 degrees long.
    p.drawArc(r, int(-angleDeg * 16), 100 * 16);
    p.restore();
}

QColor blendColours(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    // The ends return the given colours untouched, without a trip through RGB floats.
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    const QColor x = a.toRgb();
    const QColor y = b.toRgb();
    return QColor::fromRgbF(float(x.redF() + (y.redF() - x.redF()) * t),
                            float(x.greenF() + (y.greenF() - x.greenF()) * t),
                            float(x.blueF() + (y.blueF() - x.blueF()) * t),
                            float(x.alphaF() + (y.alphaF() - x.alphaF()) * t));
}

QStringList elideToLines(const QString& text, const QFont& font, double width, int maxLines) {
    QStringList out;
    if (text.isEmpty() || width <= 0 || maxLines <= 0) {
        return out;
    }
    QString prepared = text;
    // QTextLayout breaks lines at the line separator, not at '\n'. One character replaces one, so
    // text positions stay the same.
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(prepared, font);
    layout.beginLayout();
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        // Reached only when a line beyond maxLines exists, so text that fills exactly maxLines
        // gets no ellipsis.
        if (out.size() == maxLines) {
            // More text follows the last kept line: it ends with an ellipsis.
            const QFontMetricsF fm(font);
            QString last = out.takeLast();
            const QString dots(QChar(0x2026));
            // Drops characters until the ellipsis fits; in a very narrow width the ellipsis may be
            // all that remains.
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
    // Samples a grid instead of each pixel: a width of 1000 is read at every fifth column. Details
    // thinner than the step can be missed, and a null image gives 0.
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
