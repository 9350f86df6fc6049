#include "app/session/ui/account_opening_panel.h"

#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/paint_math/clock_tween.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/controls/web_engine_loader.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace app::session::ui {

namespace pm = app::ui_kit::paint_math;

namespace {

constexpr double kPanelWidth = 280;
constexpr double kShownOffset = 20;
constexpr double kHiddenOffset = 300;

// One way of opening an account: its picture in a circle and its name under it.
class ChoiceTile : public QWidget {
public:
    ChoiceTile(int position, const QString& label, const QString& image,
               std::function<void(int)>* onChoice, QWidget* parent)
        : QWidget(parent)
        , m_position(position)
        , m_label(label)
        , m_picture(assetFile(image))
        , m_onChoice(onChoice) {
        setCursor(Qt::PointingHandCursor);
        setObjectName(label);
        QFont f = font();
        // Never below 11 pixels, so the names stay legible on small windows.
        f.setPixelSize(std::max(11, du(20)));
        f.setWeight(QFont::Bold);
        setFont(f);
        const int circle = du(150);
        setMinimumHeight(circle + du(5) + QFontMetrics(f).height());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const int d = du(150);
        const QRectF circle((width() - d) / 2.0, 0, d, d);
        p.setPen(Qt::NoPen);
        p.setBrush(palette().color(QPalette::Window));
        p.drawEllipse(circle);
        if (!m_picture.isNull()) {
            const QRectF box = circle.adjusted(du(10), du(10), -du(10), -du(10));
            QSizeF s = QSizeF(m_picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
            const QRectF target(box.center().x() - s.width() / 2, box.center().y() - s.height() / 2,
                                s.width(), s.height());
            p.drawPixmap(target, m_picture, QRectF(m_picture.rect()));
        }
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        p.drawText(QRectF(0, d + du(5), width(), height() - d - du(5)),
                   Qt::AlignHCenter | Qt::AlignTop, m_label);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) &&
            *m_onChoice)
            (*m_onChoice)(m_position);
    }

private:
    int m_position;
    QString m_label;
    QPixmap m_picture;
    std::function<void(int)>* m_onChoice;
};

} // namespace

AccountOpeningPanel::AccountOpeningPanel(const QStringList& labels, const QStringList& images,
                                         engine::Clock& clock, QWidget* host)
    : QWidget(host)
    , m_slide(new pm::ClockTween(clock, kSlideMs, {}, kHiddenOffset, this)) {
    setObjectName(QStringLiteral("accountOpeningPanel"));
    auto* column = new QVBoxLayout(this);
    const int inset = du(20);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(0);
    column->addStretch(1);
    for (int i = 0; i < labels.size(); ++i) {
        if (i > 0) {
            // A divider 50 high, indented 20 at both ends.
            auto* gapBox = new QWidget(this);
            gapBox->setFixedHeight(du(50));
            auto* g = new QVBoxLayout(gapBox);
            g->setContentsMargins(du(20), 0, du(20), 0);
            auto* line = new QFrame(gapBox);
            line->setFrameShape(QFrame::HLine);
            line->setForegroundRole(QPalette::Mid);
            g->addWidget(line, 0, Qt::AlignVCenter);
            column->addWidget(gapBox);
        }
        auto* tile = new ChoiceTile(i, labels[i], images.value(i), &m_onChoice, this);
        m_choices << tile;
        column->addWidget(tile);
    }
    column->addStretch(1);
    // The part beyond the host's edge is hidden: keep the choices in the part that shows.
    column->setContentsMargins(inset, inset, inset + du(kShownOffset), inset);
    int widest = 0;
    for (QWidget* tile : m_choices)
        widest = std::max(widest, QFontMetrics(tile->font()).horizontalAdvance(tile->objectName()));
    m_width = std::max(du(kPanelWidth), widest + 2 * inset + du(kShownOffset) + 8);
    connect(m_slide, &pm::ClockTween::valueChanged, this, [this] { place(); });
    connect(m_slide, &pm::ClockTween::finished, this, [this] {
        // While hidden the panel takes no pointer input.
        if (!m_shown)
            hide();
    });
    host->installEventFilter(this);
    hide();
    place();
}

double AccountOpeningPanel::outerEdgeOffset() const {
    return m_slide->value();
}

bool AccountOpeningPanel::isSliding() const {
    return m_slide->isRunning();
}

void AccountOpeningPanel::setShown(bool shown) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    if (shown && m_cardOnFront) {
        show();
        raise();
    }
    if (parentWidget() && parentWidget()->isVisible())
        m_slide->animateTo(shown ? kShownOffset : kHiddenOffset);
    else
        m_slide->jumpTo(shown ? kShownOffset : kHiddenOffset);
    if (!shown && !m_slide->isRunning())
        hide();
}

void AccountOpeningPanel::setCardFlipValue(double value) {
    m_cardOnFront = value < 0.01;
    if (!m_cardOnFront)
        hide();
    else if (m_shown || m_slide->isRunning())
        show();
}

void AccountOpeningPanel::place() {
    QWidget* host = parentWidget();
    if (!host)
        return;
    const int w = m_width;
    // Shown, the outer edge stands 20 past the host's right edge; hidden, the panel lies wholly
    // past it (its near edge there). The slide value runs from 300 (hidden) to 20 (shown).
    const double shown = (kHiddenOffset - m_slide->value()) / (kHiddenOffset - kShownOffset);
    const int hiddenLeft = host->width() + du(kShownOffset);
    const int left = hiddenLeft - int(std::lround(w * shown));
    const int top = du(40);
    const int bottom = du(80);
    setGeometry(left, top, w, std::max(0, host->height() - top - bottom));
}

bool AccountOpeningPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void AccountOpeningPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Rounded on the two corners that face the page; the right edge runs under the host's edge.
    const double r = du(20);
    const QRectF box = QRectF(rect()).adjusted(0, 0, r, 0);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Base));
    p.drawRoundedRect(box, r, r);
}

AccountWebDialog::AccountWebDialog(QWidget* window, QWidget* content, engine::Clock& clock)
    : QWidget(window)
    , m_rise(new pm::ClockTween(clock, kRiseMs, pm::ClockTween::easeInOutCubic(), 0, this)) {
    setObjectName(QStringLiteral("accountWebDialog"));
    // The barrier is fully transparent but still keeps clicks off the page underneath.
    setAttribute(Qt::WA_NoSystemBackground);
    m_card = new QWidget(this);
    m_card->setAutoFillBackground(true);
    m_card->setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(m_card);
    layout->setContentsMargins(0, 0, 0, 0);
    content->setParent(m_card);
    layout->addWidget(content);
    auto* close = new QToolButton(m_card);
    close->setObjectName(QStringLiteral("close"));
    close->setAutoRaise(true);
    // A white cross on a dark round backing reads over any page the site shows.
    close->setIcon(ui_kit::ui::kitIcon(ui_kit::ui::KitIcon::close, QColor(Qt::white), 20));
    close->setStyleSheet(
        QStringLiteral("QToolButton { background: rgba(0, 0, 0, 140); border: none;"
                       " border-radius: 16px; }"
                       "QToolButton:hover { background: rgba(0, 0, 0, 190); }"));
    close->setIconSize(QSize(20, 20));
    close->setFixedSize(32, 32);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &QObject::deleteLater);
    m_close = close;
    connect(m_rise, &pm::ClockTween::valueChanged, this, [this] { place(); });
    window->installEventFilter(this);
    setGeometry(window->rect());
    place();
    show();
    raise();
    m_rise->animateTo(1.0);
}

double AccountWebDialog::riseValue() const {
    return m_rise->value();
}

QRectF AccountWebDialog::cardRectAt(QSizeF size, double v) {
    // Slides up from one full height below while it grows from nothing about its centre.
    const double w = size.width() * v;
    const double h = size.height() * v;
    const double cx = size.width() / 2;
    const double cy = size.height() / 2 + (1.0 - v) * size.height();
    return QRectF(cx - w / 2, cy - h / 2, w, h);
}

void AccountWebDialog::place() {
    const QRect r = cardRectAt(QSizeF(size()), m_rise->value()).toRect();
    m_card->setGeometry(r);
    m_card->setVisible(r.width() > 0 && r.height() > 0);
    if (r.width() > 0 && r.height() > 0) {
        QPainterPath path;
        const double radius = std::min(20.0, std::min(r.width(), r.height()) / 2.0);
        path.addRoundedRect(QRectF(0, 0, r.width(), r.height()), radius, radius);
        m_card->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
    m_close->move(m_card->width() - m_close->width() - 10, 10);
    m_close->raise();
}

bool AccountWebDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* makeAccountWebView(const QUrl& address, QWidget* parent) {
    ui_kit::ui::WebEngineModule* engine = ui_kit::ui::webEngine();
    if (!engine)
        return ui_kit::ui::makeWebEngineMissingLabel(parent);
    // The sign-in page's web-view callbacks have no effect: permissions, certificate errors and
    // downloads are refused by the program's web page, in a profile of its own that goes with it.
    ui_kit::ui::WebViewSpec spec;
    spec.ownProfile = true;
    // The address is built only from the configured https origins: its host is the one the page
    // may load from.
    spec.policy = ui_kit::WebOriginPolicy({address.host()});
    ui_kit::ui::WebViewPort* view = engine->makeView(spec, parent);
    view->load(address);
    return view->widget();
}

} // namespace app::session::ui
