#include "app/research/ui/symbol_overview_blocks.h"

#include "app/connections/symbol_quote.h"
#include "app/core/format/number_format.h"
#include "app/research/company_data.h"
#include "app/ui_kit/display_rules/display_rules.h"
#include "app/ui_kit/ui/charts/series_column_chart.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEasingCurve>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace app::research::ui {

namespace {

using core::formatAmount;
using core::formatQuantity;

QLabel* boldLabel(const QString& name, QWidget* parent, Qt::Alignment align = Qt::AlignCenter) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAccessibleName(name);
    l->setAlignment(align);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

void setInk(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

QFrame* strip(const QColor& colour, QWidget* parent) {
    auto* s = new QFrame(parent);
    s->setFixedWidth(5);
    s->setAutoFillBackground(true);
    QPalette p = s->palette();
    p.setColor(QPalette::Window, colour);
    s->setPalette(p);
    return s;
}

QFrame* divider(Qt::Orientation o, QWidget* parent) {
    auto* d = new QFrame(parent);
    d->setFrameShape(o == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    d->setFrameShadow(QFrame::Plain);
    return d;
}

// Removes the rows a block showed before it is rebuilt.
void clearLayout(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

double shownPressure(const QString& marketPhase, double bidShare) {
    const QString phase = marketPhase.toUpper();
    // Before the open, at a halt or after the close the books say nothing of pressure.
    for (const char* still : {"CLOSED", "OHO", "SUSPENDED"})
        if (phase.contains(QLatin1String(still)))
            return 0.5;
    if (std::isnan(bidShare))
        return 0.5;
    return std::clamp(bidShare, 0.0, 1.0);
}

double bidShareOf(double totalBidVolume, double totalAskVolume) {
    const double all = totalBidVolume + totalAskVolume;
    return all > 0 ? totalBidVolume / all : 0.5;
}

QString freeFloatPercentText(const QString& freeFloat, const QString& shares) {
    const double f = core::parseDecimalLenient(freeFloat).value_or(0);
    const double s = core::parseDecimalLenient(shares).value_or(0);
    if (s == 0)
        return QStringLiteral("0.00%");
    return QString::number(f * 100 / s, 'f', 2) + u'%';
}

BestBidOfferCard::BestBidOfferCard(QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QStringLiteral("Best bid and offer"));
    const auto colours = ui_kit::ui::ThemeColors::of(this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(strip(colours.rising(), this));
    auto column = [this, row](QLabel*& price, QLabel*& volume, const QString& side,
                              const QColor& ink) {
        auto* box = new QVBoxLayout;
        price = boldLabel(side + QStringLiteral(" price"), this);
        volume = boldLabel(side + QStringLiteral(" volume"), this);
        setInk(price, ink);
        setInk(volume, ink);
        box->addWidget(price);
        box->addWidget(volume);
        row->addLayout(box, 1);
    };
    column(m_bidPrice, m_bidVolume, QStringLiteral("Bid"), colours.neutral());
    row->addSpacing(8);
    row->addWidget(divider(Qt::Vertical, this));
    row->addSpacing(8);
    column(m_askPrice, m_askVolume, QStringLiteral("Ask"), colours.falling());
    row->addWidget(strip(colours.falling(), this));
}

void BestBidOfferCard::showQuote(const connections::SymbolQuote& q) {
    m_bidPrice->setText(formatAmount(q.bidPrice));
    m_bidVolume->setText(formatQuantity(q.bidVolume));
    m_askPrice->setText(formatAmount(q.askPrice));
    m_askVolume->setText(formatQuantity(q.askVolume));
}

ReturnsStrip::ReturnsStrip(QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QStringLiteral("Returns"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void ReturnsStrip::showStock(const StockQuote& stock) {
    clearLayout(layout());
    if (stock.listedIn.isEmpty())
        return;
    const bool light = ui_kit::ui::ThemeColors::of(this).light;
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(divider(Qt::Horizontal, body));
    auto* row = new QHBoxLayout;
    const PriceReturns& r = stock.returns;
    const QList<QPair<QString, QString>> periods = {{QStringLiteral("7 Days"), r.oneWeek},
                                                    {QStringLiteral("30 Days"), r.oneMonth},
                                                    {QStringLiteral("90 Days"), r.threeMonths},
                                                    {QStringLiteral("180 Days"), r.sixMonths},
                                                    {QStringLiteral("1 Year"), r.oneYear}};
    for (const auto& [label, value] : periods) {
        auto* cell = new QVBoxLayout;
        auto* caption = new QLabel(label, body);
        caption->setAccessibleName(label);
        caption->setAlignment(Qt::AlignCenter);
        const QString amount = formatAmount(value);
        QLabel* shown = boldLabel(label + QStringLiteral(" return"), body);
        shown->setText(amount + u'%');
        setInk(shown, QColor::fromRgba(ui_kit::display_rules::signColorForValue(amount, light)));
        cell->addWidget(caption);
        cell->addWidget(shown);
        row->addLayout(cell, 1);
    }
    column->addLayout(row);
    column->addWidget(divider(Qt::Horizontal, body));
    layout()->addWidget(body);
}

EquityProfileCard::EquityProfileCard(QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QStringLiteral("Equity Profile"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

void EquityProfileCard::showStock(const StockQuote& stock) {
    clearLayout(layout());
    if (stock.listedIn.isEmpty())
        return;
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(0);
    QLabel* title = boldLabel(QStringLiteral("Equity Profile"), body, Qt::AlignLeft);
    title->setText(title->accessibleName());
    grid->addWidget(title, 0, 0, 1, 2);
    const QList<QPair<QString, QString>> rows = {
        {QStringLiteral("Total Shares"), core::formatCompactNumber(stock.shares)},
        {QStringLiteral("Free Float"), core::formatCompactNumber(stock.freeFloat)},
        {QStringLiteral("Free Float %"), freeFloatPercentText(stock.freeFloat, stock.shares)},
        {QStringLiteral("Market Cap"), core::formatCompactNumber(stock.marketCap)},
        {QStringLiteral("52 Week High"), stock.high52},
        {QStringLiteral("52 Week Low"), stock.low52}};
    const QColor alternate = ui_kit::ui::ThemeColors::of(this).gridLine();
    for (int i = 0; i < rows.size(); ++i) {
        auto* label = new QLabel(rows[i].first, body);
        label->setAccessibleName(rows[i].first);
        QLabel* value = boldLabel(rows[i].first + QStringLiteral(" value"), body,
                                  Qt::AlignRight | Qt::AlignVCenter);
        value->setText(rows[i].second);
        // The first, third and fifth rows sit on the alternate background.
        if (i % 2 == 0) {
            for (QLabel* l : {label, value}) {
                l->setAutoFillBackground(true);
                QPalette p = l->palette();
                p.setColor(QPalette::Window, alternate);
                l->setPalette(p);
            }
        }
        label->setContentsMargins(8, 6, 8, 6);
        value->setContentsMargins(8, 6, 8, 6);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(value, i + 1, 1);
    }
    layout()->addWidget(body);
}

ColumnChartCard::ColumnChartCard(Kind kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind) {
    setAccessibleName(kind == Kind::annualProfit ? QStringLiteral("Annual Profit")
                                                 : QStringLiteral("Dividend"));
    m_title = boldLabel(accessibleName() + QStringLiteral(" title"), this, Qt::AlignLeft);
    m_chart = new ui_kit::ui::SeriesColumnChart(this);
    m_chart->setAccessibleName(accessibleName() + QStringLiteral(" chart"));
    m_chart->setMinimumHeight(kChartHeight);
    m_chart->setMaximumColumnWidth(kMaxColumnWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_title);
    column->addWidget(m_chart, 1);
    showSeries({});
}

QString ColumnChartCard::title() const {
    return m_title->text();
}

void ColumnChartCard::setClock(engine::Clock& clock) {
    m_chart->setClock(clock);
}

void ColumnChartCard::showSeries(const QList<DividendPerShareEntity>& points) {
    QList<ui_kit::ui::SeriesColumnChart::Column> columns;
    for (const DividendPerShareEntity& p : points)
        // Only the profit shows a loss; every dividend column is green.
        columns.append(
            {p.year, p.dividend, m_kind == Kind::annualProfit && p.dividend.startsWith(u'-')});
    bool shown = true; // the profit's plot is drawn also over an empty series
    if (m_kind == Kind::annualProfit) {
        m_title->setText(QStringLiteral("Annual Profit"));
    } else {
        shown = std::any_of(points.begin(), points.end(),
                            [](const auto& p) { return p.dividend != QLatin1String("0"); });
        m_title->setText(shown ? QStringLiteral("Dividend") : QStringLiteral("No Dividend"));
    }
    m_chart->setColumns(std::move(columns));
    m_chart->setVisible(shown);
    updateGeometry();
}

bool ColumnChartCard::chartShown() const {
    return !m_chart->isHidden();
}

int ColumnChartCard::columnCount() const {
    return m_chart->columnCount();
}

double ColumnChartCard::columnValue(int i) const {
    return m_chart->columnValue(i);
}

QColor ColumnChartCard::columnColour(int i) const {
    return m_chart->columnColour(i);
}

QString ColumnChartCard::columnLabel(int i) const {
    return m_chart->columnValueText(i);
}

} // namespace app::research::ui
