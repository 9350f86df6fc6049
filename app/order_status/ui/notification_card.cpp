/*
 * Lays out one trade notification as a card: side icon and logo on the left, three rows of paired
 * labels beside them, and a coloured bar painted along the left edge. The constructor does all the
 * layout and nothing changes the labels afterwards, so new data needs a new card. The message is
 * kept because paintEvent picks the bar's colour from its side.
 */
#include "app/order_status/ui/notification_card.h"

#include "app/ui_kit/display_rules/asset_locator.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSvgWidget>
#include <QVBoxLayout>

namespace app::order_status::ui {

namespace {

constexpr int kBarWidth = 4;
constexpr int kLogoSize = 35;

QLabel* text(const QString& t, QWidget* parent, Qt::Alignment align = Qt::AlignLeft) {
    auto* l = new QLabel(t, parent);
    l->setAlignment(align | Qt::AlignVCenter);
    // Without this QLabel guesses the format, and a message text that looks like markup would be
    // rendered instead of shown as it is.
    l->setTextFormat(Qt::PlainText);
    return l;
}

} // namespace

NotificationCard::NotificationCard(const NotificationMessage& m, QWidget* parent)
    : NotificationCard(m, NotificationLogos{}, parent) {}

NotificationCard::NotificationCard(const NotificationMessage& m, const NotificationLogos& logos,
                                   QWidget* parent)
    : QWidget(parent)
    , m_message(m) {
    setObjectName(QStringLiteral("notificationCard"));
    auto* grid = new QGridLayout(this);
    // The left margin of 4 + 8 = 12 px keeps the labels and icons clear of the painted bar.
    grid->setContentsMargins(kBarWidth + 8, 6, 8, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    const QString icon = m.bought() ? QStringLiteral("assets/vectors/notify_buy_icon.svg")
                                    : QStringLiteral("assets/vectors/notify_sell_icon.svg");
    auto* side = new QSvgWidget(ui_kit::AssetLocator::forInstalledProgram().resolve(icon), this);
    side->setFixedSize(22, 22);
    side->setAccessibleName(m.bought() ? QStringLiteral("Bought") : QStringLiteral("Sold"));
    auto* icons = new QVBoxLayout;
    icons->addWidget(side, 0, Qt::AlignHCenter);
    icons->addWidget(
        new ui_kit::ui::SymbolLogo(logos.cache, logos.urlFor(m.symbolWord), kLogoSize, this), 0,
        Qt::AlignHCenter);
    icons->addStretch(1);
    grid->addLayout(icons, 0, 0, 3, 1);
    const QString tab = QStringLiteral("\t");
    // left and right are paired by index, so both must keep three entries.
    const QStringList left{
        m.secondWord + tab + m.symbolWord,
        QStringLiteral("Filled:\t") + m.line3Value + QStringLiteral(" @ ") + m.amountText,
        QStringLiteral("Remaining:\t") + m.line4Value + QStringLiteral(" of ") + m.line5Value};
    const QStringList right{m.lastLine, m.line0Value, m.line6Value};
    for (int i = 0; i < 3; ++i) {
        // The label shows two spaces for each tab, but m_lines keeps the tab: "Filled:\t100 @
        // 25.50" appears as "Filled:  100 @ 25.50". The copy is needed because replace() edits in
        // place.
        QLabel* l = text(QString(left.at(i)).replace(tab, QStringLiteral("  ")), this);
        QLabel* r = text(right.at(i), this, Qt::AlignRight);
        if (i == 0) {
            QFont bold = l->font();
            bold.setWeight(QFont::Bold);
            l->setFont(bold);
        }
        // The last row's right text takes the falling colour for a buy as well as for a sale.
        if (i == 2) {
            QPalette p = r->palette();
            p.setColor(QPalette::WindowText, ui_kit::ui::ThemeColors::of(this).falling());
            r->setPalette(p);
        }
        grid->addWidget(l, i, 1);
        grid->addWidget(r, i, 2);
        m_lines << left.at(i) + QStringLiteral(" | ") + right.at(i);
    }
    // The left texts take all the spare width, which pushes the right ones to the card's edge.
    grid->setColumnStretch(1, 1);
    setAccessibleName(m.sideWord + u' ' + m.symbolWord + QStringLiteral(" notification"));
}

QStringList NotificationCard::lineTexts() const {
    return m_lines;
}

void NotificationCard::paintEvent(QPaintEvent*) {
    const ui_kit::ui::ThemeColors theme = ui_kit::ui::ThemeColors::of(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_message.bought() ? theme.rising() : theme.falling());
    // Rounded on the right only: the left edge sits on the card's edge.
    QPainterPath bar;
    // The rectangle spans x from -4 to 4 and the widget clips what lies below 0, leaving a 4 px
    // bar with its two right corners rounded.
    bar.addRoundedRect(QRectF(-kBarWidth, 4, 2 * kBarWidth, height() - 8), kBarWidth, kBarWidth);
    p.drawPath(bar);
}

// Keeps the order of the rows. The cards are made without a parent, so the caller owns them until
// it gives them one.
QList<QWidget*> notificationCards(const QList<NotificationMessage>& rows,
                                  const NotificationLogos& logos) {
    QList<QWidget*> out;
    for (const NotificationMessage& m : rows)
        out << new NotificationCard(m, logos);
    return out;
}

} // namespace app::order_status::ui
