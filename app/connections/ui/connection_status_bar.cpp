/*
 * Lays out a one-row widget and repaints it from the flags of a ServerLinks object. The
 * constructor builds every label, then connects the links' changed signal to refresh(), which
 * rewrites the phase, OMS and feed texts together with their colours. The signed-in user takes a
 * separate path through setUserId(). Each colour is set as a style sheet and also kept in a
 * member, so the read accessors return what the last refresh chose.
 */
#include "app/connections/ui/connection_status_bar.h"

#include "app/connections/server_links.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

namespace app::connections {

namespace {
QFrame* divider(QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Plain);
    f->setFixedWidth(1);
    return f;
}

// The dot is a text glyph rather than a drawn shape, so paintValue() can tint it with the same
// "color" rule it gives the label beside it.
QLabel* dot(QWidget* parent, const QString& name) {
    auto* d = new QLabel(QStringLiteral("●"), parent);
    d->setObjectName(name);
    return d;
}
} // namespace

ConnectionStatusBar::ConnectionStatusBar(ServerLinks& links, QWidget* parent)
    : QWidget(parent)
    , m_links(&links) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(8);

    // Icon and name sit in a widget of their own, so setUserId() hides or shows both with one
    // call.
    m_userItem = new QWidget(this);
    auto* userRow = new QHBoxLayout(m_userItem);
    userRow->setContentsMargins(0, 0, 0, 0);
    userRow->setSpacing(4);
    auto* icon = new QLabel(m_userItem);
    icon->setPixmap(style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(12, 12));
    m_user = new QLabel(m_userItem);
    m_user->setObjectName(QStringLiteral("statusUser"));
    userRow->addWidget(icon);
    userRow->addWidget(m_user);
    row->addWidget(m_userItem);
    row->addWidget(divider(this));

    m_phase = new QLabel(this);
    m_phase->setObjectName(QStringLiteral("statusPhase"));
    row->addWidget(m_phase);
    row->addWidget(divider(this));

    m_omsDot = dot(this, QStringLiteral("statusOmsDot"));
    m_oms = new QLabel(this);
    m_oms->setObjectName(QStringLiteral("statusOms"));
    row->addWidget(m_omsDot);
    row->addWidget(m_oms);
    row->addWidget(divider(this));

    m_feedDot = dot(this, QStringLiteral("statusFeedDot"));
    m_feed = new QLabel(this);
    m_feed->setObjectName(QStringLiteral("statusFeed"));
    row->addWidget(m_feedDot);
    row->addWidget(m_feed);
    row->addStretch(1);

    // From here a change can call refresh(), which uses the phase, OMS and feed labels without
    // null checks, so they must all exist by now.
    connect(&links, &ServerLinks::changed, this, &ConnectionStatusBar::refresh);
    setUserId(QString());
    refresh();
}

void ConnectionStatusBar::setUserId(const QString& userId) {
    m_user->setText(userId);
    m_userItem->setVisible(!userId.isEmpty());
}

// The window background decides the theme: lightness runs from 0 to 255, and anything below the
// midpoint of 128 counts as dark.
bool ConnectionStatusBar::isDark() const {
    return palette().color(QPalette::Window).lightness() < 128;
}

QColor ConnectionStatusBar::connectedColor(bool dark) {
    return dark ? QColor(0x26, 0xA4, 0x74) : QColor(0x06, 0x7A, 0x52);
}

QColor ConnectionStatusBar::disconnectedColor(bool dark) {
    return dark ? QColor(0xDD, 0x5F, 0x60) : QColor(0xBE, 0x22, 0x33);
}

QColor ConnectionStatusBar::toneColor(PhaseTone tone, bool dark) {
    switch (tone) {
    case PhaseTone::Amber:
        return QColor(0xE0, 0x9B, 0x1A);
    case PhaseTone::Green:
        return connectedColor(dark);
    // Red leaves the switch for the final return, so a tone outside the three cases also ends up
    // red and the function has a result on each path.
    case PhaseTone::Red:
        break;
    }
    return disconnectedColor(dark);
}

// QColor::name() gives "#rrggbb", so the dark connected green becomes "color: #26a474;". The dot
// may be null, as it is for the phase, which has none; the value label must exist.
void ConnectionStatusBar::paintValue(QLabel* dotLabel, QLabel* value, const QColor& c) {
    const QString css = QStringLiteral("color: %1;").arg(c.name());
    if (dotLabel)
        dotLabel->setStyleSheet(css);
    value->setStyleSheet(css);
}

void ConnectionStatusBar::refresh() {
    // The QPointer turns null once the links object is destroyed; the labels then keep their last
    // texts and colours.
    if (!m_links)
        return;
    const bool dark = isDark();
    m_phase->setText(QStringLiteral("PSX Status") + QStringLiteral(": ") + m_links->marketPhase());
    m_phaseColor = toneColor(marketPhaseTone(m_links->marketPhase()), dark);
    paintValue(nullptr, m_phase, m_phaseColor);

    const bool oms = m_links->messageLink();
    m_oms->setText(QStringLiteral("OMS: ") +
                   (oms ? QStringLiteral("Connected") : QStringLiteral("Disconnected")));
    m_omsColor = oms ? connectedColor(dark) : disconnectedColor(dark);
    paintValue(m_omsDot, m_oms, m_omsColor);

    const bool feed = m_links->feedLink();
    m_feed->setText(QStringLiteral("Feed Server: ") +
                    (feed ? QStringLiteral("Connected") : QStringLiteral("Disconnected")));
    m_feedColor = feed ? connectedColor(dark) : disconnectedColor(dark);
    paintValue(m_feedDot, m_feed, m_feedColor);
}

QString ConnectionStatusBar::userText() const {
    return m_user->text();
}
// Asks isHidden() rather than isVisible(), because isVisible() is also false while the bar or its
// window has not been shown yet.
bool ConnectionStatusBar::isUserShown() const {
    return !m_userItem->isHidden();
}
QString ConnectionStatusBar::phaseText() const {
    return m_phase->text();
}
QString ConnectionStatusBar::omsText() const {
    return m_oms->text();
}
QString ConnectionStatusBar::feedText() const {
    return m_feed->text();
}
QColor ConnectionStatusBar::omsColor() const {
    return m_omsColor;
}
QColor ConnectionStatusBar::feedColor() const {
    return m_feedColor;
}
QColor ConnectionStatusBar::phaseColor() const {
    return m_phaseColor;
}

} // namespace app::connections
