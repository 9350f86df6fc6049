#include "app/page_set/ui/cap_watch_card.h"

#include "app/core/format/number_format.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {

void setInk(QLabel* label, const QColor& colour) {
    if (label->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

} // namespace

CapWatchCardBody::CapWatchCardBody(bool upper, const watch::CapWatchItem& item,
                                   core::LogoImageCache* logos, QWidget* parent)
    : QWidget(parent)
    , m_upper(upper) {
    setAccessibleName(item.symbolCode);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kStripWidth + 10, 4, 4, 4);
    column->setSpacing(6);

    auto* first = new QHBoxLayout;
    m_symbol = new QLabel(item.symbolCode, this);
    QFont bold = m_symbol->font();
    bold.setBold(true);
    m_symbol->setFont(bold);
    m_logo = new kit::SymbolLogo(logos, item.symbolImg, kLogoSize, this);
    m_logo->setAccessibleName(item.symbolCode + QStringLiteral(" logo"));
    first->addWidget(m_symbol, 1);
    first->addWidget(m_logo);
    column->addLayout(first);

    auto* second = new QHBoxLayout;
    m_price = new QLabel(core::formatAmount(item.price), this);
    m_price->setFont(bold);
    m_volume = new QLabel(
        QStringLiteral("(") + core::formatCompactNumber(item.volume) + QStringLiteral(")"), this);
    second->addWidget(m_price, 1);
    second->addWidget(m_volume);
    column->addLayout(second);

    m_traded = new QLabel(
        QStringLiteral("Traded Vol :") + core::formatCompactNumber(item.totalTradedVolume), this);
    m_traded->setAlignment(Qt::AlignCenter);
    column->addWidget(m_traded);
    column->addStretch(1);

    // The labels take the theme's fixed price colours; a theme switch repaints them.
    kit::onPaletteChanges(this, [](QWidget* w) { static_cast<CapWatchCardBody*>(w)->recolour(); });
}

QColor CapWatchCardBody::stripColour() const {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    return m_upper ? c.rising() : c.falling();
}

void CapWatchCardBody::recolour() {
    setInk(m_price, stripColour());
    setInk(m_volume, kit::ThemeColors::of(this).neutral());
    update();
}

void CapWatchCardBody::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The strip stands at the card's left edge: its outer corners are round, the inner square.
    const double top = std::max(0.0, (height() - kStripHeight) / 2.0);
    const QRectF strip(0, top, kStripWidth, std::min<double>(kStripHeight, height()));
    QPainterPath path;
    path.addRoundedRect(strip.adjusted(0, 0, kStripWidth, 0), kStripWidth / 2.0, kStripWidth / 2.0);
    QPainterPath keep;
    keep.addRect(strip);
    p.fillPath(path.intersected(keep), stripColour());
}

QWidget* makeCapWatchCard(bool upper, const watch::CapWatchItem& item, core::LogoImageCache* logos,
                          int height) {
    kit::AppCardContainer::Style style;
    style.paddingH = 0;
    style.paddingV = 0;
    style.shadowOpacity = 0.1;
    style.shadowBlur = 3;
    auto* card = new kit::AppCardContainer(new CapWatchCardBody(upper, item, logos), style);
    card->setFixedHeight(height);
    card->setAccessibleName(item.symbolCode);
    return card;
}

} // namespace app::page_set::ui
