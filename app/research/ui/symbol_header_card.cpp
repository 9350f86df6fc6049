#include "app/research/ui/symbol_header_card.h"

#include "app/core/format/number_format.h"
#include "app/research/symbol_tab_rules.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/symbol_logo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace app::research::ui {

namespace {

using core::formatAmount;
using core::formatQuantity;
using ui_kit::ui::ThemeColors;

constexpr int kLogoSize = 35;
constexpr int kMarkSize = 32;
constexpr int kPriceBoxWidth = 160;

void setInk(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

} // namespace

IslamicMark::IslamicMark(int size, QWidget* parent)
    : QWidget(parent) {
    setFixedSize(size, size);
    setAccessibleName(QStringLiteral("Shariah compliant"));
}

void IslamicMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(width(), height());
    const QColor green = ThemeColors::of(this).rising();
    // A crescent: a disc less a smaller disc moved towards the opening, then a five-point star.
    QPainterPath outer, inner;
    outer.addEllipse(QPointF(s * 0.42, s / 2), s * 0.34, s * 0.34);
    inner.addEllipse(QPointF(s * 0.55, s / 2), s * 0.28, s * 0.28);
    p.fillPath(outer.subtracted(inner), green);
    QPainterPath star;
    const QPointF c(s * 0.74, s / 2);
    const double ro = s * 0.13, ri = ro * 0.42;
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? ro : ri;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        i == 0 ? star.moveTo(pt) : star.lineTo(pt);
    }
    star.closeSubpath();
    p.fillPath(star, green);
}

QLabel* SymbolHeaderCard::add(const QString& name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setAccessibleName(name);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

SymbolHeaderCard::SymbolHeaderCard(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Symbol quote"));
    setAccessibleName(QStringLiteral("Symbol quote"));
    auto* card = new QGridLayout(this);
    card->setContentsMargins(10, 10, 10, 10);
    m_market = add(QStringLiteral("Market"));
    m_logo = new ui_kit::ui::SymbolLogo(nullptr, QString(), kLogoSize, this);
    auto* left = new QVBoxLayout;
    left->addWidget(m_market);
    left->addWidget(m_logo);
    left->addStretch(1);
    card->addLayout(left, 0, 0, 2, 1);

    auto* first = new QHBoxLayout;
    m_code = add(QStringLiteral("Symbol code"));
    QFont plain = m_code->font();
    plain.setBold(false);
    m_code->setFont(plain);
    first->addWidget(m_code);
    m_mark = new IslamicMark(kMarkSize, this);
    first->addWidget(m_mark);
    first->addStretch(1);
    m_price = add(QStringLiteral("Last price"));
    m_price->setFixedWidth(kPriceBoxWidth);
    m_price->setAlignment(Qt::AlignCenter);
    first->addWidget(m_price);
    card->addLayout(first, 0, 1);

    auto* second = new QHBoxLayout;
    m_name = add(QStringLiteral("Symbol name"));
    m_name->setFont(plain);
    m_name->setWordWrap(true);
    m_name->setMaximumHeight(2 * m_name->fontMetrics().lineSpacing());
    second->addWidget(m_name, 1);
    m_change = add(QStringLiteral("Change"));
    m_change->setFont(plain);
    second->addWidget(m_change);
    card->addLayout(second, 1, 1);

    card->addItem(new QSpacerItem(0, 10), 2, 0);
    auto* trades = new QHBoxLayout;
    m_trades = add(QStringLiteral("Total trades"));
    m_time = add(QStringLiteral("Last trade time"));
    m_time->setAlignment(Qt::AlignCenter);
    m_lastVolume = add(QStringLiteral("Last trade volume"));
    m_lastVolume->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    trades->addWidget(m_trades, 1);
    trades->addWidget(m_time, 1);
    trades->addWidget(m_lastVolume, 1);
    card->addLayout(trades, 3, 0, 1, 2);

    auto* prices = new QGridLayout;
    m_low = add(QStringLiteral("Low"));
    m_high = add(QStringLiteral("High"));
    m_floor = add(QStringLiteral("Floor"));
    m_ceil = add(QStringLiteral("Ceiling"));
    m_avg = add(QStringLiteral("Average"));
    m_volume = add(QStringLiteral("Volume"));
    prices->addWidget(m_low, 0, 0);
    prices->addWidget(m_high, 1, 0);
    prices->addWidget(m_floor, 0, 1, Qt::AlignHCenter);
    prices->addWidget(m_ceil, 1, 1, Qt::AlignHCenter);
    prices->addWidget(m_avg, 0, 2, Qt::AlignRight);
    prices->addWidget(m_volume, 1, 2, Qt::AlignRight);
    card->addLayout(prices, 4, 0, 1, 2);
    card->setColumnStretch(1, 1);
    showQuote({}, QString());
}

void SymbolHeaderCard::setLogoCache(core::LogoImageCache* cache) {
    m_logo->setCache(cache);
}

void SymbolHeaderCard::showQuote(const connections::SymbolQuote& q, const QString& logoUrl) {
    const ThemeColors t = ThemeColors::of(this);
    m_sign =
        QColor::fromRgba(ui_kit::display_rules::signColorForValue(q.netChangePercentage, t.light));
    m_market->setText(q.marketCode);
    if (m_logo->url() != logoUrl)
        m_logo->setUrl(logoUrl);
    m_code->setText(q.symbolCode);
    m_mark->setVisible(q.isSharia == QLatin1String("Y"));
    m_price->setText(formatAmount(q.lastTradePrice));
    m_price->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1;"
                                          " border-radius: 10px; padding: 4px; }")
                               .arg(m_sign.name()));
    m_name->setText(q.symbolName);
    m_change->setText(q.netChange + u' ' + parenPercentOfText(q.netChangePercentage));
    setInk(m_change, m_sign);
    m_trades->setText(QStringLiteral("TT: ") + q.totalTrades);
    m_time->setText(QStringLiteral("LT-Time: ") + q.lastTradeTime);
    m_lastVolume->setText(QStringLiteral("Lt-Vol: ") + formatQuantity(q.lastTradeVolume));
    m_low->setText(QStringLiteral("Lo: ") + formatAmount(q.lowPrice));
    m_high->setText(QStringLiteral("Hi: ") + formatAmount(q.highPrice));
    m_floor->setText(QStringLiteral("Floor : ") + formatAmount(q.lowerPrice));
    m_ceil->setText(QStringLiteral("Ceil: ") + formatAmount(q.upperPrice));
    m_avg->setText(QStringLiteral("Avg: ") + formatAmount(q.avgPrice));
    m_volume->setText(QStringLiteral("Vol.: ") + formatQuantity(q.volume));
    for (QLabel* l : {m_low, m_floor})
        setInk(l, t.falling());
    for (QLabel* l : {m_high, m_ceil})
        setInk(l, t.rising());
    setInk(m_avg, t.neutral());
    setInk(m_volume, t.text);
}

QString SymbolHeaderCard::changeText() const {
    return m_change->text();
}

bool SymbolHeaderCard::showsIslamicMark() const {
    return !m_mark->isHidden();
}

QStringList SymbolHeaderCard::texts() const {
    QStringList out;
    for (QLabel* l : {m_market, m_code, m_price, m_name, m_change, m_trades, m_time, m_lastVolume,
                      m_low, m_floor, m_avg, m_high, m_ceil, m_volume})
        out << l->text();
    return out;
}

void SymbolHeaderCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors t = ThemeColors::of(this);
    p.setPen(QPen(t.cardOutline(), 1));
    p.setBrush(t.surface);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

TradeButtonBar::TradeButtonBar(const QStringList& labels, std::function<void(int)> onTap,
                               QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QStringLiteral("Trade buttons"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    const ThemeColors t = ThemeColors::of(this);
    for (int i = 0; i < labels.size(); ++i) {
        auto* b = new ui_kit::ui::AppButton(labels[i], this);
        b->setObjectName(labels[i]);
        b->setAccessibleName(labels[i]);
        b->setBackgroundColour(i == 0 ? t.rising() : t.falling());
        b->setTextColour(QColor(Qt::white));
        b->setFontSpec(15, 700);
        b->setOnTap([onTap, i] {
            if (onTap)
                onTap(i);
        });
        row->addWidget(b, 1);
    }
}

void TradeButtonBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ui_kit::ui::withAlpha(ThemeColors::of(this).surface, 0.5));
}

} // namespace app::research::ui
