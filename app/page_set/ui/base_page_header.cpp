/*
 * Lays out and paints the strip at the top of the home: logo, user name, market line and three
 * tiles for connection, search and notifications. The user name and unread count are pushed in
 * through setState, while the market phase and the two link states are read from ServerLinks
 * whenever it reports a change. Both paths end in sync, which refreshes texts, tints, the
 * animation and the accessible descriptions from the current values. Taps on search and bell leave
 * through the Actions callbacks; the connection tile answers by itself with a tooltip. The links
 * object is not copied and must outlive the header.
 */
#include "app/page_set/ui/base_page_header.h"

#include "app/connections/market_phase.h"
#include "app/connections/server_links.h"
#include "app/orders/order_details_controller.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_image.h"
#include "app/ui_kit/ui/paint/lottie_view.h"
#include "engine/api/clock.h"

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
// The header's 64 pixels less the 4-pixel margins above and below leave 56, so a tile of 44 fits.
constexpr int kTileSize = 44;
// How long the connection tooltip stays, in milliseconds: 3 seconds.
constexpr int kTipMs = 3000;
constexpr int kLinkIcon = 15;
constexpr int kStatusSize = 18;
constexpr int kStateDot = 8;
constexpr auto kServerIcon = "assets/vectors/data_base.svg";
constexpr auto kFeedIcon = "assets/vectors/services.svg";
constexpr auto kStatusAnimation = "assets/lottie/status.json";

// Turns the tone of a market phase into a theme colour. The return after the switch is for a value
// outside the three tones, which is shown like Red.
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
    // The paint function is called without a check, and an empty std::function would throw, so a
    // tile with nothing to draw has to pass a function that does nothing.
    HeaderTile(QSize size,
               std::function<void(QPainter&, const QRectF&, const kit::ThemeColors&)> paint,
               QWidget* parent)
        : QToolButton(parent)
        , m_paint(std::move(paint)) {
        setFixedSize(size);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Replaces the tool button's own drawing completely, so the frame and the focus ring have to
    // be drawn here too.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const kit::ThemeColors c = kit::ThemeColors::of(this);
        // A pen of width 1 is centred on the outline. In a 44-pixel tile the box runs from 0.5 to
        // 43.5, so the line covers 0 to 1 and 43 to 44 and is not cut off at the edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(c.border, 1));
        p.setBrush(c.surface);
        p.drawRoundedRect(box, 12, 12);
        // Runs on the same painter without save and restore, so whatever is drawn after it has to
        // set its own pen and brush.
        m_paint(p, box, c);
        if (hasFocus()) {
            p.setPen(QPen(c.accent, 1.5));
            p.setBrush(Qt::NoBrush);
            // Moved in by 1 pixel with the radius reduced from 12 to 11, so the ring stays
            // parallel to the frame.
            p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 11, 11);
        }
    }

private:
    std::function<void(QPainter&, const QRectF&, const kit::ThemeColors&)> m_paint;
};

// The filled circle before the market line in the states that take no orders.
class StateDot final : public QWidget {
public:
    explicit StateDot(QWidget* parent)
        : QWidget(parent) {
        setFixedSize(kStateDot, kStateDot);
    }
    void setColour(const QColor& colour) {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without an outline the fill alone forms the circle, up to the edges of the widget.
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_colour;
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
    row->addWidget(
        new kit::AppImage({}, QStringLiteral("assets/images/orvex_logo.png"), QSize(64, 32), this));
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
    auto* marketRow = new QHBoxLayout;
    marketRow->setSpacing(4);
    m_status =
        new kit::LottieView(QLatin1String(kStatusAnimation), QSize(kStatusSize, kStatusSize), this);
    m_status->setAccessibleName(QStringLiteral("Market taking orders"));
    m_dot = new StateDot(this);
    // The animation and the dot are both in the row, but a hidden widget takes no space in a
    // layout, so the one that sync shows stands directly before the text.
    marketRow->addWidget(m_status, 0, Qt::AlignVCenter);
    marketRow->addWidget(m_dot, 0, Qt::AlignVCenter);
    marketRow->addWidget(m_market, 1);
    column->addLayout(marketRow);
    row->addLayout(column, 1);

    // Draws nothing of its own: the two link icons are child widgets laid over the tile.
    m_connection = new HeaderTile(
        QSize(30, kTileSize), [](QPainter&, const QRectF&, const kit::ThemeColors&) {}, this);
    // Server link above, feed link below, evenly spaced; each tinted by its link.
    auto* icons = new QVBoxLayout(m_connection);
    icons->setContentsMargins(0, 0, 0, 0);
    icons->setSpacing(0);
    m_serverIcon = new kit::AppImage({}, QLatin1String(kServerIcon), QSize(kLinkIcon, kLinkIcon),
                                     m_connection);
    m_feedIcon =
        new kit::AppImage({}, QLatin1String(kFeedIcon), QSize(kLinkIcon, kLinkIcon), m_connection);
    m_serverIcon->setAccessibleName(QStringLiteral("Server link"));
    m_feedIcon->setAccessibleName(QStringLiteral("Feed link"));
    // Three equal stretches share the height left over: 44 - 2 x 15 = 14 pixels, so each gap is 4
    // or 5 pixels.
    icons->addStretch(1);
    icons->addWidget(m_serverIcon, 0, Qt::AlignHCenter);
    icons->addStretch(1);
    icons->addWidget(m_feedIcon, 0, Qt::AlignHCenter);
    icons->addStretch(1);
    // Child widgets would otherwise receive the press themselves; this way a click on an icon
    // reaches the tile beneath.
    for (QWidget* icon : {static_cast<QWidget*>(m_serverIcon), static_cast<QWidget*>(m_feedIcon)})
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_connection->setAccessibleName(QStringLiteral("Connection status"));
    m_search = new HeaderTile(
        QSize(kTileSize, kTileSize),
        [](QPainter& p, const QRectF& box, const kit::ThemeColors& c) {
            // Moving 10 pixels up and left from the centre puts the 20-pixel icon in the middle of
            // the tile.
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
            // The count is read at paint time, and any number above zero gives the same dot. In a
            // 44-pixel tile the icon spans 12 to 32, so the dot starts at x 32 - 7 = 25 and y 12 -
            // 2 = 10. The outline in the surface colour sets it off from the bell.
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
        // showText expects global coordinates; this point is the tile's lower left corner, so the
        // tip opens beneath it.
        QToolTip::showText(m_connection->mapToGlobal(QPoint(0, m_connection->height())),
                           connectionTipHtml(), m_connection, {}, kTipMs);
    });
    // The callback may be left empty, in which case the tap does nothing; the same goes for the
    // bell.
    connect(m_search, &QToolButton::clicked, this, [this] {
        if (m_actions.openSearch)
            m_actions.openSearch();
    });
    connect(m_bell, &QToolButton::clicked, this, [this] {
        if (m_actions.openNotifications)
            m_actions.openNotifications();
    });
    connect(&m_links, &connections::ServerLinks::changed, this, &BasePageHeader::sync);
    // Comes last because sync uses the labels, icons and tiles made above.
    sync();
}

// Replaces the whole state, so the caller has to pass the name and the unread count together.
void BasePageHeader::setState(const HeaderState& state) {
    m_state = state;
    sync();
}

// An empty phase is shown as a dash, giving "MKT: —", so the line keeps its place before a phase
// is known.
QString BasePageHeader::marketLineText() const {
    const QString phase = m_links.marketPhase();
    return QStringLiteral("MKT: ") + (phase.isEmpty() ? QStringLiteral("—") : phase);
}

// The message link comes first and the feed second; connectionTipHtml pairs the lines with their
// states by this order.
QStringList BasePageHeader::connectionTipLines() const {
    const QString bullet = QStringLiteral("●  ");
    return {bullet + (m_links.messageLink() ? QStringLiteral("Server connected")
                                            : QStringLiteral("Server offline")),
            bullet +
                (m_links.feedLink() ? QStringLiteral("Feed live") : QStringLiteral("Feed off"))};
}

QString BasePageHeader::connectionTipHtml() const {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const QStringList lines = connectionTipLines();
    // Has to follow the order and number of the lines from connectionTipLines, since the loop
    // indexes both with i.
    const bool up[] = {m_links.messageLink(), m_links.feedLink()};
    QStringList html;
    for (int i = 0; i < lines.size(); ++i) {
        // The plain line starts with the bullet and two spaces, three characters, which mid(3)
        // removes: "●  Feed live" becomes "Feed live". The markup then puts back a coloured
        // bullet, so a change to that prefix has to change the 3 as well.
        const QColor colour = up[i] ? c.rising() : c.falling();
        // The bullet alone carries the link's colour; the text keeps the tooltip's.
        html << QStringLiteral("<span style=\"color:%1\">●</span>&nbsp;&nbsp;%2")
                    .arg(colour.name(), lines.at(i).mid(3).toHtmlEscaped());
    }
    // Preformatted white space keeps each line of the tip from wrapping.
    return QStringLiteral("<p style=\"white-space:pre\">") + html.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

// isHidden() reports only whether this widget itself was hidden, so the answer also holds before
// the window is shown, when isVisible() would still be false.
bool BasePageHeader::statusAnimationShown() const {
    return !m_status->isHidden();
}

// Takes everything from m_state and the links, so it can be called at any time and in any order
// with setState.
void BasePageHeader::sync() {
    m_user->setText(m_state.userName.toUpper());
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const QString phase = m_links.marketPhase();
    const QColor colour = phaseColour(phase, c);
    // The label renders this as rich text, so the phase is escaped: a "<" or "&" in it appears as
    // a character and is not read as markup.
    m_market->setText(QStringLiteral("<span style=\"color:%1\">%2</span>")
                          .arg(colour.name(), marketLineText().toHtmlEscaped()));
    // In the states that take orders the line pulses; in the others a still dot in its colour.
    const bool taking = orders::OrderDetailsController::isMarketStateOpenForOrders(phase);
    // The two calls take opposite values, so exactly one of animation and dot is shown.
    m_status->setVisible(taking);
    m_dot->setVisible(!taking);
    static_cast<StateDot*>(m_dot)->setColour(colour);
    // Stopped when it is hidden, so the animation does not run on unseen.
    if (taking)
        m_status->play(engine::SystemClock::instance());
    else
        m_status->stop();
    m_serverIcon->setTint(m_links.messageLink() ? c.rising() : c.falling());
    m_feedIcon->setTint(m_links.feedLink() ? c.rising() : c.falling());
    // The tile shows the link states by colour alone; the description gives a screen reader the
    // same in words, such as "Server connected" and "Feed off".
    m_connection->setAccessibleDescription(connectionTipLines().join(QStringLiteral(", ")));
    m_bell->setAccessibleDescription(badgeShown() ? QStringLiteral("unread alerts") : QString());
    update();
    m_connection->update();
    // The dot on the bell is drawn from m_state, and storing a new state does not schedule a
    // repaint, so without this a changed count could stay unseen.
    m_bell->update();
}

} // namespace app::page_set::ui
