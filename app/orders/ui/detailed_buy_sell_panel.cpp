#include "app/orders/ui/detailed_buy_sell_panel.h"

#include "app/orders/balance_strip.h"
#include "app/orders/d_detailed_buy_sell_controller.h"
#include "app/orders/d_order_controller.h"
#include "app/orders/number_text.h"
#include "app/orders/order_form_rules.h"
#include "app/orders/ui/d_order_form.h"
#include "app/orders/ui/detailed_chart_view.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/desktop/form_kit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

namespace app::orders::ui {

namespace kit = app::ui_kit::ui;

DetailedBuySellPanel::DetailedBuySellPanel(DOrderController& controller,
                                           const SymbolDirectory* symbols, Details details,
                                           QWidget* parent)
    : QWidget(parent)
    , m_details(std::move(details))
    , m_c(&controller)
    , m_symbols(symbols) {
    // The columns change width as the symbol's figures arrive: the panel paints its own ground
    // so that nothing of an earlier frame stays behind a moved button or label.
    setAutoFillBackground(true);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* ticket = new QWidget(this);
    outer->addWidget(ticket, 1);
    auto* top = new QVBoxLayout(ticket);
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(6);

    // Five sides do not fit one row of a narrow panel: they wrap to a second row rather than
    // clip the last label.
    auto* sideRow = new QGridLayout;
    sideRow->setHorizontalSpacing(4);
    sideRow->setVerticalSpacing(4);
    constexpr int kSidesPerRow = 3;
    for (const QString& side : kOrderSides) {
        auto* b = new kit::PillButton(kit::PillButton::Style::segment, sideLabel(side), this);
        b->setOnTap([this, side] {
            if (m_c)
                m_c->applyOrderTicketSide(side);
        });
        b->setProperty("orderSide", side);
        b->setAccessibleName(sideLabel(side));
        b->setMinimumWidth(b->sizeHint().width());
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        sideRow->addWidget(b, int(m_sides.size()) / kSidesPerRow,
                           int(m_sides.size()) % kSidesPerRow);
        m_sides << b;
    }
    top->addLayout(sideRow);

    auto* chipBox = new QWidget(this);
    auto* chipRow = new QHBoxLayout(chipBox);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(4);
    for (int percent : {25, 50, 75, 100}) {
        auto* chip = new kit::PillButton(kit::PillButton::Style::chip,
                                         QString::number(percent) + QStringLiteral(" %"), chipBox);
        chip->setOnTap([this, percent] {
            if (const auto v = chipVolume(percent); v && m_c)
                m_c->setQuickFillVolume(*v);
        });
        chip->setAccessibleName(QStringLiteral("Fill %1 % of the volume").arg(percent));
        m_chips << chip;
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);

    DOrderForm::Params params;
    params.showHeader = false;
    params.vertical = true;
    params.afterVolume = chipBox;
    m_form = new DOrderForm(controller, symbols, params, ticket);
    top->addWidget(m_form, 1);

    connect(&controller, &DOrderController::sideChanged, this, &DetailedBuySellPanel::refreshSide);
    refreshSide();

    if (m_details.company || m_details.depth) {
        outer->addWidget(buildDetails(), 2);
        // The scrip field settles into a quote 300 ms after the last keystroke: the details
        // follow that, not every typed letter.
        connect(&controller, &DOrderController::quoteChanged, this,
                &DetailedBuySellPanel::followSymbol);
        connect(&controller, &DOrderController::marketChanged, this,
                &DetailedBuySellPanel::followSymbol);
        followSymbol();
    }
}

DetailedBuySellPanel::~DetailedBuySellPanel() {
    if (m_details.depth)
        m_details.depth->setActive(DepthPanelFeed::Detailed, false);
}

QWidget* DetailedBuySellPanel::buildDetails() {
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("detailedCompanyColumn"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(6, 6, 6, 6);
    col->setSpacing(6);
    // The chart over the whole width; under it the by-order depth beside the company figures,
    // then the yearly price ranges over the whole width again.
    if (m_details.company && m_details.clock) {
        m_chartView = new DetailedChartView(*m_details.company, *m_details.clock, box);
        m_chartView->setMinimumHeight(220);
        col->addWidget(m_chartView, 3);
    }
    auto* lower = new QHBoxLayout;
    lower->setSpacing(8);
    col->addLayout(lower, 3);
    if (m_details.depth) {
        m_depthView = new DepthBookView(*m_details.depth, DepthPanelFeed::Detailed,
                                        m_details.depthSources, box);
        lower->addWidget(m_depthView, 3);
    }
    if (m_details.company) {
        auto* info = new QVBoxLayout;
        info->setSpacing(4);
        m_companyTitle = new QLabel(box);
        m_companyTitle->setObjectName(QStringLiteral("detailedCompanyTitle"));
        QFont f = m_companyTitle->font();
        f.setBold(true);
        m_companyTitle->setFont(f);
        m_companyFigures = new QLabel(box);
        m_companyFigures->setObjectName(QStringLiteral("detailedCompanyFigures"));
        m_companyText = new QLabel(box);
        m_companyText->setObjectName(QStringLiteral("detailedCompanyText"));
        m_companyText->setWordWrap(true);
        m_companyText->setMaximumHeight(80);
        info->addWidget(m_companyTitle);
        info->addWidget(m_companyFigures);
        info->addWidget(m_companyText);
        info->addStretch(1);
        lower->addLayout(info, 2);
        m_keyStatistics = new KeyStatisticsTable(*m_details.company, box);
        m_keyStatistics->setMinimumHeight(150);
        col->addWidget(m_keyStatistics, 2);
        connect(m_details.company, &DDetailedBuySellController::changed, this,
                &DetailedBuySellPanel::refreshCompany);
        refreshCompany();
    }
    return box;
}

void DetailedBuySellPanel::followSymbol() {
    if (!m_c)
        return;
    const QString symbol = m_c->orderFormSymbolText();
    if (symbol.isEmpty())
        return;
    m_detailsSymbol = symbol;
    if (m_details.company) {
        m_details.company->loadDetailedCompanyData(symbol);
        // A new panel asks once whatever was drawn before (its page may be a new session's).
        if (m_chartView && (!m_chartAsked || m_details.company->chartSymbol() != symbol)) {
            if (!m_chartAsked)
                m_details.company->forgetUnansweredCandles();
            m_chartAsked = true;
            m_details.company->requestDetailedCandles(symbol);
        }
    }
    if (m_details.depth)
        m_details.depth->setKey(DepthPanelFeed::Detailed, m_c->market() + u'_' + symbol);
}

QStringList DetailedBuySellPanel::companyLines() const {
    QStringList lines;
    if (!m_details.company)
        return lines;
    const DetailedCompanyInfo& info = m_details.company->company();
    const research::StockQuote& q = info.stock;
    lines << tr("52 Week High: %1").arg(q.high52) << tr("52 Week Low: %1").arg(q.low52)
          << tr("Market Cap: %1").arg(q.marketCap) << tr("Shares: %1").arg(q.shares)
          << tr("Free Float: %1").arg(q.freeFloat);
    if (!info.dividendPerShare.isEmpty())
        lines << tr("Dividend Per Share: %1").arg(info.dividendPerShare.last().dividend);
    return lines;
}

void DetailedBuySellPanel::refreshCompany() {
    if (!m_details.company || !m_companyTitle)
        return;
    const DDetailedBuySellController& c = *m_details.company;
    const DetailedCompanyInfo& info = c.company();
    QString title = c.symbol();
    if (c.isLoading())
        title += tr(" (loading)");
    m_companyTitle->setText(title);
    m_companyFigures->setText(companyLines().join(u'\n'));
    m_companyText->setText(info.profile.description);
}

void DetailedBuySellPanel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_details.depth)
        m_details.depth->setActive(DepthPanelFeed::Detailed, true);
}

void DetailedBuySellPanel::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (m_details.depth)
        m_details.depth->setActive(DepthPanelFeed::Detailed, false);
}

std::optional<qint64> DetailedBuySellPanel::chipVolume(int percent) const {
    if (!m_c)
        return std::nullopt;
    const QString symbol = m_c->orderFormSymbolText();
    const bool future = !symbol.isEmpty() && m_symbols && m_symbols->isFutureSymbol(symbol);
    const BalanceStrip s = computeBalanceStrip(m_c->side(), m_c->buyingPower(), m_c->priceText(),
                                               m_c->volumeText(), m_c->quote(), future);
    const std::optional<QString> whole = s.maxQty ? s.maxQty : s.availableQty;
    if (!whole)
        return std::nullopt;
    const double total = numberOr0(*whole);
    if (total <= 0)
        return std::nullopt;
    return qint64(std::floor(total * percent / 100.0));
}

void DetailedBuySellPanel::refreshSide() {
    if (!m_c)
        return;
    for (kit::PillButton* b : m_sides)
        b->setSelected(b->property("orderSide").toString() == m_c->side());
}

} // namespace app::orders::ui
