#include "app/page_set/ui/base_page_header.h"

#include "app/connections/market_phase.h"
#include "app/connections/server_links.h"
#include "app/session/pages/ui/page_set_widgets.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {

constexpr int kHeaderHeight = 64;
constexpr int kTileSize = 44;
constexpr int kTipMs = 3000;

QColor phaseColour(const QString& phase, const kit::ThemeColors& c) {
    switch (connections::marketPhaseTone(phase)) {
    case connections::PhaseTone::Amber:
        return c.transitional();
    case connections::PhaseTone::Green:
        return c.rising();
    case connections::PhaseTone::Red:
        return c.falling();
    }
    return c.falling();
}

// A rounded tile that paints its content through `paint`.
class HeaderTile final : public QToolButton {
public:
    HeaderTile(QSize size,
               std::function<void(QPainter&, const QRectF&, const kit::ThemeColors&)> paint,
               QWidget* parent)
        : QToolButton(parent)
        , m_paint(std::move(paint)) {
        setFixedSize(size);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const kit::ThemeColors c = kit::ThemeColors::of(this);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(c.border, 1));
        p.setBrush(c.surface);
        p.drawRoundedRect(box, 12, 12);
        m_paint(p, box, c);
        if (hasFocus()) {
            p.setPen(QPen(c.accent, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 11, 11);
        }
    }

private:
    std::function<void(QPainter&, const QRectF&, const kit::ThemeColors&)> m_paint;
};

} // namespace

BasePageHeader::BasePageHeader(connections::ServerLinks& links, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_links(links)
    , m_actions(std::move(actions)) {
    setFixedHeight(kHeaderHeight);
    setAccessibleName(QStringLiteral("Home header"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 12, 4);
    row->addWidget(session::ui::pageImage(QStringLiteral("assets/images/orvex_logo.png"),
                                          QSize(64, 32), this));
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    m_user = new QLabel(this);
    QFont bold = m_user->font();
    bold.setWeight(QFont::ExtraBold);
    m_user->setFont(bold);
    m_user->setAccessibleName(QStringLiteral("User"));
    m_market = new QLabel(this);
    QFont marketFont = m_market->font();
    marketFont.setWeight(QFont::Bold);
    m_market->setFont(marketFont);
    m_market->setAccessibleName(QStringLiteral("Market state"));
    column->addWidget(m_user);
    column->addWidget(m_market);
    row->addLayout(column, 1);

    m_connection = new HeaderTile(
        QSize(30, kTileSize),
        [this](QPainter& p, const QRectF& box, const kit::ThemeColors& c) {
            // Server link above, feed link below: green while up, red while down.
            const double d = 10;
            const double x = box.center().x() - d / 2;
            p.setPen(Qt::NoPen);
            p.setBrush(m_links.messageLink() ? c.rising() : c.falling());
            p.drawEllipse(QRectF(x, box.top() + box.height() / 3 - d / 2, d, d));
            p.setBrush(m_links.feedLink() ? c.rising() : c.falling());
            p.drawEllipse(QRectF(x, box.top() + 2 * box.height() / 3 - d / 2, d, d));
        },
        this);
    m_connection->setAccessibleName(QStringLiteral("Connection status"));
    m_search = new HeaderTile(
        QSize(kTileSize, kTileSize),
        [](QPainter& p, const QRectF& box, const kit::ThemeColors& c) {
            const QRectF icon(box.center() - QPointF(10, 10), QSizeF(20, 20));
            kit::paintKitIcon(p, kit::KitIcon::search, icon, c.text);
        },
        this);
    m_search->setAccessibleName(QStringLiteral("Symbol search"));
    m_bell = new HeaderTile(
        QSize(kTileSize, kTileSize),
        [this](QPainter& p, const QRectF& box, const kit::ThemeColors& c) {
            const QRectF icon(box.center() - QPointF(10, 10), QSizeF(20, 20));
            kit::paintKitIcon(p, kit::KitIcon::bell, icon, c.text);
            if (m_state.unreadAlerts > 0) {
                p.setPen(QPen(c.surface, 1.5));
                p.setBrush(QColor(0xFFF08A24));
                p.drawEllipse(QRectF(icon.right() - 7, icon.top() - 2, 9, 9));
            }
        },
        this);
    m_bell->setAccessibleName(QStringLiteral("Notifications"));
    row->addWidget(m_connection);
    row->addWidget(m_search);
    row->addWidget(m_bell);

    connect(m_connection, &QToolButton::clicked, this, [this] {
        QToolTip::showText(m_connection->mapToGlobal(QPoint(0, m_connection->height())),
                           connectionTipLines().join(QLatin1Char('\n')), m_connection, {}, kTipMs);
    });
    connect(m_search, &QToolButton::clicked, this, [this] {
        if (m_actions.openSearch)
            m_actions.openSearch();
    });
    connect(m_bell, &QToolButton::clicked, this, [this] {
        if (m_actions.openNotifications)
            m_actions.openNotifications();
    });
    connect(&m_links, &connections::ServerLinks::changed, this, &BasePageHeader::sync);
    sync();
}

void BasePageHeader::setState(const HeaderState& state) {
    m_state = state;
    sync();
}

QString BasePageHeader::marketLineText() const {
    const QString phase = m_links.marketPhase();
    return QStringLiteral("MKT: ") + (phase.isEmpty() ? QStringLiteral("—") : phase);
}

QStringList BasePageHeader::connectionTipLines() const {
    const QString bullet = QStringLiteral("●  ");
    return {bullet + (m_links.messageLink() ? QStringLiteral("Server connected")
                                            : QStringLiteral("Server offline")),
            bullet +
                (m_links.feedLink() ? QStringLiteral("Feed live") : QStringLiteral("Feed off"))};
}

void BasePageHeader::sync() {
    m_user->setText(m_state.userName.toUpper());
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const QColor colour = phaseColour(m_links.marketPhase(), c);
    m_market->setText(QStringLiteral("<span style=\"color:%1\">● %2</span>")
                          .arg(colour.name(), marketLineText().toHtmlEscaped()));
    m_connection->setAccessibleDescription(connectionTipLines().join(QStringLiteral(", ")));
    m_bell->setAccessibleDescription(badgeShown() ? QStringLiteral("unread alerts") : QString());
    update();
    m_connection->update();
    m_bell->update();
}

} // namespace app::page_set::ui
