/*
 * Loads a picture from the kind of source its path names and paints it fitted and centred. The
 * constructor classifies the path once and runs load(), which settles local kinds at once and
 * leaves network kinds loading until the reply finishes. Raster bytes from a file or the network
 * go through takeRaster() into m_image, while SVG data becomes m_svg. setState() announces the
 * outcome, and paintEvent() picks what to draw from that state.
 */
#include "app/ui_kit/ui/controls/app_image.h"

#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>

namespace app::ui_kit::ui {

AppImage::AppImage(const ImageContext& context, const QString& path, std::optional<QSize> size,
                   QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_path(path)
    , m_size(size)
    , m_source(imageSourceFor(path, context.trustedLocalRoots)) {
    if (m_source == ImageSource::none) {
        setFixedSize(0, 0); // an empty path takes no space
        return;
    }
    // A picture says nothing a reader needs; its file's name tells what it is.
    setAccessibleName(QFileInfo(QUrl(path).path()).completeBaseName());
    if (size) {
        QSize s = *size;
        if (m_source == ImageSource::networkRaster) {
            // Network rasters are the one case scaled again by the screen factors.
            s = QSize(int(std::lround(s.width() * context.scale.width)),
                      int(std::lround(s.height() * context.scale.height)));
        }
        setFixedSize(s);
    }
    // Packaged and local files settle inside this call, before a caller can connect to
    // stateChanged, so the caller has to read state() after construction.
    load();
}

AppImage::~AppImage() {
    if (m_reply) {
        // Aborting a running reply emits finished, so the handler in load() runs while the members
        // still exist and schedules the reply's deletion.
        m_reply->abort();
    }
}

QSize AppImage::sizeHint() const {
    if (m_source == ImageSource::none) {
        return QSize(0, 0);
    }
    // Without a requested size this is 100 x 50 until a raster is decoded. Vectors keep that
    // value, as they never fill m_image.
    return m_size.value_or(m_image.isNull() ? QSize(100, 50) : m_image.size());
}

void AppImage::setTint(std::optional<QColor> tint) {
    m_tint = tint;
    update();
}

void AppImage::setState(State s) {
    if (m_state != s) {
        m_state = s;
        Q_EMIT stateChanged(s);
    }
    update();
}

void AppImage::takeRaster(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const DecodeSize d = imageDecodeSize(m_size, devicePixelRatioF());
    const QSize natural = reader.size();
    // The target size must be set before read(). The other side follows the picture's proportions:
    // 400 x 200 at a width of 100 becomes 100 x 50. The floor of 1 matters for very flat or thin
    // pictures, as 1000 x 4 at a width of 100 would round down to 0 rows. A format that does not
    // tell its size in advance is decoded unscaled.
    if (natural.isValid() && natural.width() > 0 && natural.height() > 0) {
        if (d.width) {
            reader.setScaledSize(
                QSize(*d.width, std::max(1, natural.height() * *d.width / natural.width())));
        } else if (d.height) {
            reader.setScaledSize(
                QSize(std::max(1, natural.width() * *d.height / natural.height()), *d.height));
        }
    }
    m_image = reader.read();
    setState(m_image.isNull() ? State::failed : State::shown);
}

void AppImage::load() {
    switch (m_source) {
    case ImageSource::none:
        setState(State::empty);
        return;
    case ImageSource::placeholder:
        setState(State::placeholder);
        return;
    case ImageSource::packagedRaster:
    case ImageSource::localFile: {
        const QString file =
            m_source == ImageSource::localFile ? m_path : m_context.assets.resolve(m_path);
        QFile f(file);
        if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) {
            setState(State::failed);
            return;
        }
        takeRaster(f.readAll());
        return;
    }
    case ImageSource::packagedVector: {
        m_svg = new QSvgRenderer(m_context.assets.resolve(m_path), this);
        setState(m_svg->isValid() ? State::shown : State::failed);
        return;
    }
    case ImageSource::networkRaster:
    case ImageSource::networkVector: {
        if (!m_context.network) {
            setState(State::failed);
            return;
        }
        QNetworkRequest request{QUrl(m_path)};
        // A cached copy is used even when it is stale; the network is asked only when the cache
        // has none.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferCache);
        m_reply = m_context.network->get(request);
        setState(State::loading);
        connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 got, qint64 total) {
            // When the length is unknown, total is -1 and so is the fraction, which paintEvent()
            // shows as a spinner instead of an arc.
            m_fraction = total > 0 ? double(got) / double(total) : -1;
            update();
        });
        connect(m_reply, &QNetworkReply::finished, this, [this] {
            QNetworkReply* reply = m_reply;
            if (!reply) {
                return;
            }
            // Deletion is put off because the reply is still delivering its own signal and is read
            // below.
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() != QNetworkReply::NoError || status >= 400) {
                setState(State::failed);
                return;
            }
            const QByteArray bytes = reply->readAll();
            if (m_source == ImageSource::networkVector) {
                m_svg = new QSvgRenderer(bytes, this);
                setState(m_svg->isValid() ? State::shown : State::failed);
            } else {
                takeRaster(bytes);
            }
        });
        return;
    }
    }
}

void AppImage::paintEvent(QPaintEvent*) {
    if (m_source == ImageSource::none) {
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const ThemeColors t = ThemeColors::of(this);
    const QRectF box = QRectF(rect());
    switch (m_state) {
    case State::loading:
        if (m_fraction >= 0) {
            const double d = std::min(box.width(), box.height()) * 0.5;
            QRectF r(0, 0, d, d);
            r.moveCenter(box.center());
            p.setPen(QPen(withAlpha(t.accent, 0.2), 2.5));
            p.drawEllipse(r);
            p.setPen(QPen(t.accent, 2.5, Qt::SolidLine, Qt::RoundCap));
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. 90
            // * 16 starts at the top and the negative span runs clockwise: a fraction of 0.25
            // sweeps 1440 units, a quarter turn.
            p.drawArc(r, 90 * 16, int(-m_fraction * 360 * 16));
        } else {
            drawSpinner(p,
                        box.adjusted(box.width() / 4, box.height() / 4, -box.width() / 4,
                                     -box.height() / 4),
                        t.accent, 2.5, 0);
        }
        return;
    case State::failed:
    case State::placeholder: {
        p.fillRect(box, withAlpha(t.border, 0.35));
        const double d = std::min(box.width(), box.height()) * 0.45;
        QRectF r(0, 0, d, d);
        r.moveCenter(box.center());
        paintKitIcon(p, m_state == State::failed ? KitIcon::errorOutline : KitIcon::noEntry, r,
                     t.muted);
        return;
    }
    case State::shown:
        break;
    case State::empty:
        return;
    }
    if (m_svg) {
        QSizeF natural = m_svg->defaultSize();
        // With KeepAspectRatio a 200 x 100 drawing in a 50 x 50 box becomes 50 x 25. An expanding
        // fit overflows the box and is cut at the widget's edge.
        QSizeF fitted = natural.scaled(box.size(), m_fit);
        QRectF target(QPointF(0, 0), fitted);
        target.moveCenter(box.center());
        if (m_tint) {
            // The tint replaces every drawn colour (source-in).
            QImage layer(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
            // The layer holds physical pixels; with the ratio set, target can be used in the
            // widget's logical coordinates.
            layer.setDevicePixelRatio(devicePixelRatioF());
            layer.fill(Qt::transparent);
            QPainter lp(&layer);
            m_svg->render(&lp, target);
            // Source-in keeps the alpha already drawn and takes the colour from the fill, so soft
            // edges stay soft. The separate layer keeps what is already painted on the widget out
            // of the recolouring.
            lp.setCompositionMode(QPainter::CompositionMode_SourceIn);
            lp.fillRect(QRectF(QPointF(0, 0), QSizeF(size())), *m_tint);
            lp.end();
            p.drawImage(QPointF(0, 0), layer);
        } else {
            m_svg->render(&p, target);
        }
        return;
    }
    QSizeF fitted = QSizeF(m_image.size() / m_image.devicePixelRatio()).scaled(box.size(), m_fit);
    QRectF target(QPointF(0, 0), fitted);
    target.moveCenter(box.center());
    p.drawImage(target, m_image);
}

} // namespace app::ui_kit::ui
