#include "app/page_set/ui/cap_watch_card.h"

#include "app/core/format/number_format.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"

#include <QGridLayout>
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
    column->setContentsMargins(kTextLeft, 4, 2, 4);
    column->setSpacing(6);

    auto* first = new QHBoxLayout;
    m_symbol = new QLabel(item.symbolCode, this);
    m_symbol->setToolTip(item.symbolCode); // a long code may be cut on a narrow card
    QFont bold = m_symbol->font();
    bold.setBold(true);
    QFont symbolFont = bold;
    symbolFont.setPixelSize(11);
    m_symbol->setFont(symbolFont);
    m_logo = new kit::SymbolLogo(logos, item.symbolImg, kLogoSize, this);
    m_logo->setAccessibleName(item.symbolCode + QStringLiteral(" logo"));
    first->setSpacing(0);
    first->addWidget(m_symbol, 1);
    first->addWidget(m_logo);
    column->addLayout(first);

    m_second = new QGridLayout;
    m_second->setContentsMargins(0, 0, 0, 0);
    m_second->setHorizontalSpacing(4);
    m_second->setVerticalSpacing(2);
    m_price = new QLabel(core::formatAmount(item.price), this);
    m_price->setFont(bold);
    m_volume = new QLabel(
        QStringLiteral("(") + core::formatCompactNumber(item.volume) + QStringLiteral(")"), this);
    m_volume->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_second->addWidget(m_price, 0, 0);
    m_second->addWidget(m_volume, 0, 1);
    m_second->setColumnStretch(0, 1);
    column->addLayout(m_second);

    m_traded = new QLabel(
        QStringLiteral("Traded Vol :") + core::formatCompactNumber(item.totalTradedVolume), this);
    m_traded->setAlignment(Qt::AlignCenter);
    m_traded->setWordWrap(true); // a narrow card puts the figure under its label
    column->addWidget(m_traded);
    // Four cards to a row leave little width on a narrow window: the texts may be cut rather
    // than push the grid wider than the page.
    for (QLabel* l : {m_symbol, m_price, m_volume})
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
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

void CapWatchCardBody::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The volume stands at the far right of the price's line while both fit, else under it.
    const int room = width() - kTextLeft - 2;
    const bool oneLine = m_price->sizeHint().width() + m_volume->sizeHint().width() + 4 <= room;
    const bool isOneLine = m_second->itemAtPosition(0, 1) != nullptr;
    if (oneLine == isOneLine)
        return;
    m_second->removeWidget(m_volume);
    if (oneLine)
        m_second->addWidget(m_volume, 0, 1);
    else
        m_second->addWidget(m_volume, 1, 0, 1, 2);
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
    card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    card->setAccessibleName(item.symbolCode);
    return card;
}

} // namespace app::page_set::ui
