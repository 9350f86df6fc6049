#include "app/accounts/ui/cgt_section.h"

#include "app/accounts/account_insights.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace app::accounts::ui {

namespace kit = app::ui_kit::ui;

namespace {

constexpr int kChartMargin = 10;
constexpr int kAxisWidth = 56;
constexpr int kLabelHeight = 22;
constexpr int kLegendHeight = 24;
constexpr double kBarShare = 0.7; // of each period's slot, the three bars together
constexpr int kChartFlex = 3;
constexpr int kGridFlex = 2;
constexpr int kCardGap = 12;

QColor seriesColour(const kit::ThemeColors& c, int series) {
    switch (series) {
    case 0:
        return c.neutral();
    case 1:
        return c.rising();
    default:
        return c.falling();
    }
}

double seriesValue(const CgtChartPoint& p, int series) {
    return series == 0 ? p.taxPaid : series == 1 ? p.profit : p.loss;
}

// A card: its title above its content.
QWidget* titledCard(QLabel* title, QWidget* content, QWidget* parent) {
    auto* card = new QWidget(parent);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(0, 0, 0, 0);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    col->addWidget(title);
    col->addWidget(content, 1);
    return card;
}

QTableWidget* breakdownGrid(const QString& name, QWidget* parent) {
    QTableWidget* t = insightsGrid(cgtGridColumns(), name, parent);
    t->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return t;
}

} // namespace

QTableWidget* insightsGrid(const QStringList& titles, const QString& name, QWidget* parent) {
    auto* t = new QTableWidget(0, int(titles.size()), parent);
    t->setAccessibleName(name);
    t->setHorizontalHeaderLabels(titles);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    return t;
}

CgtBarChart::CgtBarChart(QWidget* parent)
    : QWidget(parent) {
    setMinimumSize(240, 180);
}

void CgtBarChart::setPoints(QList<CgtChartPoint> points) {
    m_points = std::move(points);
    update();
}

QString CgtBarChart::compactRupees(double value) {
    const double a = std::abs(value);
    QString body;
    if (a >= 1e9)
        body = QString::number(std::round(a / 1e9)) + QLatin1Char('B');
    else if (a >= 1e6)
        body = QString::number(std::round(a / 1e6)) + QLatin1Char('M');
    else if (a >= 1e3)
        body = QString::number(std::round(a / 1e3)) + QLatin1Char('K');
    else
        body = QString::number(std::round(a));
    return (value < 0 && body != QLatin1String("0") ? QStringLiteral("-") : QString()) +
           QStringLiteral("₨") + body;
}

void CgtBarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    const QRect plot = rect().adjusted(kChartMargin + kAxisWidth, kChartMargin, -kChartMargin,
                                       -(kChartMargin + kLabelHeight + kLegendHeight));
    double top = 0, bottom = 0;
    for (const CgtChartPoint& pt : m_points)
        for (int s = 0; s < 3; ++s) {
            top = std::max(top, seriesValue(pt, s));
            bottom = std::min(bottom, seriesValue(pt, s));
        }
    if (top == bottom)
        top = 1;
    const auto yOf = [&](double v) {
        return plot.bottom() - (v - bottom) / (top - bottom) * plot.height();
    };
    // Value axis: five grid lines, labels on the left, no axis line.
    p.setFont(font());
    for (int i = 0; i <= 4; ++i) {
        const double v = bottom + (top - bottom) * i / 4.0;
        const int y = int(std::round(yOf(v)));
        p.setPen(QPen(kit::withAlpha(c.border, 0.5), 1));
        p.drawLine(plot.left(), y, plot.right(), y);
        p.setPen(c.muted);
        p.drawText(QRect(kChartMargin, y - 8, kAxisWidth - 6, 16),
                   Qt::AlignRight | Qt::AlignVCenter, compactRupees(v));
    }
    const qsizetype n = m_points.size();
    if (n > 0) {
        const double slot = double(plot.width()) / double(n);
        const double barWidth = slot * kBarShare / 3.0;
        const double zero = yOf(0);
        for (qsizetype i = 0; i < n; ++i) {
            const double left = plot.left() + slot * double(i) + slot * (1 - kBarShare) / 2;
            for (int s = 0; s < 3; ++s) {
                const double y = yOf(seriesValue(m_points.at(i), s));
                p.fillRect(
                    QRectF(left + barWidth * s, std::min(y, zero), barWidth, std::abs(zero - y)),
                    seriesColour(c, s));
            }
            p.setPen(c.text);
            p.drawText(
                QRectF(plot.left() + slot * double(i), plot.bottom() + 2, slot, kLabelHeight),
                Qt::AlignCenter, m_points.at(i).label);
        }
    }
    // The legend, centred below.
    const QFontMetrics fm(font());
    int width = 0;
    for (const QString& name : cgtSeriesNames())
        width += 12 + 4 + fm.horizontalAdvance(name) + 16;
    int x = (this->width() - width) / 2;
    const int y = height() - kChartMargin - kLegendHeight / 2;
    for (int s = 0; s < 3; ++s) {
        p.fillRect(QRect(x, y - 6, 12, 12), seriesColour(c, s));
        x += 16;
        p.setPen(c.text);
        const QString& name = cgtSeriesNames().at(s);
        p.drawText(QPoint(x, y + fm.ascent() / 2 - 1), name);
        x += fm.horizontalAdvance(name) + 16;
    }
}

CgtSection::CgtSection(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("cgtSection"));
    setAccessibleName(QStringLiteral("CGT"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    m_placeholder = new QLabel(QStringLiteral("No records — enter an account and press Get"), this);
    m_placeholder->setAccessibleName(m_placeholder->text());
    m_placeholder->setAlignment(Qt::AlignCenter);
    box->addWidget(m_placeholder, 1);

    m_body = new QWidget(this);
    auto* col = new QVBoxLayout(m_body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    m_monthChip = new QPushButton(QStringLiteral("Monthly"), m_body);
    m_yearChip = new QPushButton(QStringLiteral("Yearly"), m_body);
    for (QPushButton* chip : {m_monthChip, m_yearChip}) {
        chip->setAccessibleName(chip->text());
        chip->setCheckable(true);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    col->addLayout(chips);
    connect(m_monthChip, &QPushButton::clicked, this, [this] { setShowYearly(false); });
    connect(m_yearChip, &QPushButton::clicked, this, [this] { setShowYearly(true); });

    auto* cards = new QHBoxLayout;
    cards->setSpacing(kCardGap);
    m_chartTitle = new QLabel(m_body);
    m_chart = new CgtBarChart(m_body);
    m_chart->setAccessibleName(QStringLiteral("CGT chart"));
    m_gridTitle = new QLabel(m_body);
    m_gridStack = new QStackedWidget(m_body);
    m_grids[0] = breakdownGrid(QStringLiteral("Monthly Breakdown"), m_gridStack);
    m_grids[1] = breakdownGrid(QStringLiteral("Yearly Breakdown"), m_gridStack);
    m_gridStack->addWidget(m_grids[0]);
    m_gridStack->addWidget(m_grids[1]);
    cards->addWidget(titledCard(m_chartTitle, m_chart, m_body), kChartFlex);
    cards->addWidget(titledCard(m_gridTitle, m_gridStack, m_body), kGridFlex);
    col->addLayout(cards, 1);
    box->addWidget(m_body, 1);
    rebuild();
}

void CgtSection::setReply(const InsightsReply& reply) {
    for (int m = 0; m < 2; ++m) {
        const CgtMode mode = m == 0 ? CgtMode::monthly : CgtMode::yearly;
        const InsightsTable table = reply.tables.value(m);
        m_rows[m] = cgtGridRows(mode, table);
        m_points[m] = cgtChartPoints(mode, table);
        QTableWidget* grid = m_grids[m];
        grid->setRowCount(int(m_rows[m].size()));
        for (int r = 0; r < m_rows[m].size(); ++r) {
            const CgtGridRow& row = m_rows[m].at(r);
            for (int col = 0; col < row.cells.size(); ++col) {
                auto* item = new QTableWidgetItem(row.cells.at(col));
                item->setTextAlignment(Qt::AlignCenter);
                item->setData(Qt::UserRole, int(row.tones.value(col)));
                grid->setItem(r, col, item);
            }
        }
    }
    rebuild();
}

void CgtSection::setShowYearly(bool yearly) {
    m_yearly = yearly;
    rebuild();
}

void CgtSection::rebuild() {
    const bool empty = m_rows[0].isEmpty() && m_rows[1].isEmpty();
    m_placeholder->setVisible(empty);
    m_body->setVisible(!empty);
    const int m = m_yearly ? 1 : 0;
    m_chartTitle->setText(m_yearly ? QStringLiteral("CGT Yearly Details")
                                   : QStringLiteral("CGT Monthly Details"));
    m_gridTitle->setText(m_yearly ? QStringLiteral("Yearly Breakdown")
                                  : QStringLiteral("Monthly Breakdown"));
    m_chart->setPoints(m_points[m]);
    m_gridStack->setCurrentIndex(m);
    m_monthChip->setChecked(!m_yearly);
    m_yearChip->setChecked(m_yearly);
    // Tones follow the theme shown now.
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    for (QPushButton* chip : {m_monthChip, m_yearChip}) {
        const bool on = chip->isChecked();
        chip->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3;"
                           " border-radius: 8px; padding: 6px 14px; font-weight: 600; }")
                .arg((on ? c.accent : c.surface).name(), (on ? QColor(Qt::white) : c.text).name(),
                     (on ? c.accent : c.border).name()));
    }
    for (QTableWidget* grid : m_grids)
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int col = 0; col < grid->columnCount(); ++col)
                if (QTableWidgetItem* item = grid->item(r, col)) {
                    const auto tone = CgtTone(item->data(Qt::UserRole).toInt());
                    if (tone == CgtTone::positive)
                        item->setForeground(c.rising());
                    else if (tone == CgtTone::zero)
                        item->setForeground(c.neutral());
                    else if (tone == CgtTone::negative)
                        item->setForeground(c.falling());
                }
}

} // namespace app::accounts::ui
