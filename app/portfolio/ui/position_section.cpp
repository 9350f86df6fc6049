#include "app/portfolio/ui/position_section.h"

#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/position_rows.h"
#include "app/portfolio/ui/allocation_card.h"
#include "app/portfolio/ui/position_grid_view.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::portfolio::ui {

PositionSection::PositionSection(DAccountPosition* controller, bool holdings,
                                 PositionGridView* grid, MarketAllocationCard* card,
                                 QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_holdings(holdings)
    , m_chips(new QButtonGroup(this))
    , m_grid(grid)
    , m_card(card) {
    setObjectName(holdings ? QStringLiteral("holdingsSection")
                           : QStringLiteral("openPositionsSection"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 16, 0, 0);
    box->setSpacing(6);

    auto* header = new QHBoxLayout;
    m_title = new QLabel(title(), this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    header->addWidget(m_title);
    header->addSpacing(12);
    m_visibility = new QToolButton(this);
    m_visibility->setAutoRaise(true);
    header->addWidget(m_visibility);
    header->addStretch(1);
    m_table = new QPushButton(tr("Table"), this);
    m_chart = new QPushButton(tr("Chart"), this);
    auto* modes = new QButtonGroup(this);
    for (QPushButton* b : {m_table, m_chart}) {
        b->setCheckable(true);
        modes->addButton(b);
        header->addWidget(b);
    }
    box->addLayout(header);

    m_chipRow = new QWidget(this);
    auto* chipBox = new QHBoxLayout(m_chipRow);
    chipBox->setContentsMargins(0, 0, 0, 0);
    chipBox->setSpacing(8);
    m_chips->setExclusive(false);
    for (int i = 0; i < positionChipLabels().size(); ++i) {
        auto* chip = new QPushButton(m_chipRow);
        chip->setCheckable(true);
        m_chips->addButton(chip, i);
        chipBox->addWidget(chip);
    }
    chipBox->addStretch(1);
    box->addWidget(m_chipRow);

    m_body = new QWidget(this);
    auto* beside = new QHBoxLayout(m_body);
    beside->setContentsMargins(0, 2, 0, 0);
    grid->setParent(m_body);
    card->setParent(m_body);
    // The grid takes 70 % of the width, the chart the rest.
    beside->addWidget(grid, 7);
    beside->addWidget(card, 3);
    box->addWidget(m_body, 1);

    connect(m_visibility, &QToolButton::clicked, this, [this] {
        if (m_controller)
            m_controller->setSectionVisible(m_holdings, !m_controller->sectionVisible(m_holdings));
    });
    connect(m_table, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->setChartMode(m_holdings, false);
    });
    connect(m_chart, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->setChartMode(m_holdings, true);
    });
    connect(m_chips, &QButtonGroup::idClicked, this, [this](int id) {
        if (!m_controller)
            return;
        if (m_holdings)
            m_controller->toggleHoldingChip(id);
        else
            m_controller->toggleOpenPositionChip(id);
    });
    if (controller)
        connect(controller, &DAccountPosition::updated, this, [this](const QString& id) {
            if (id == QLatin1String("sections") || id == QLatin1String("chips") ||
                id == QLatin1String("holdings") || id == QLatin1String("openPositions"))
                sync();
        });
    sync();
}

QString PositionSection::title() const {
    return m_holdings ? QStringLiteral("Holdings / Collaterals") : QStringLiteral("Open Positions");
}

QAbstractButton* PositionSection::chip(int index) const {
    return m_chips->button(index);
}

void PositionSection::sync() {
    if (!m_controller)
        return;
    const QList<PortfolioOpenPositionEntity>& positions =
        m_holdings ? m_controller->holdings() : m_controller->openPositions();
    setVisible(!positions.isEmpty());
    const bool shown = m_controller->sectionVisible(m_holdings);
    const bool chart = m_controller->chartMode(m_holdings);
    m_visibility->setText(shown ? tr("Hide") : tr("Show"));
    m_visibility->setToolTip((shown ? QStringLiteral("Hide ") : QStringLiteral("Show ")) + title());
    m_table->setVisible(shown);
    m_chart->setVisible(shown);
    m_table->setChecked(!chart);
    m_chart->setChecked(chart);
    m_chipRow->setVisible(shown && !chart);
    m_body->setVisible(shown);
    m_grid->setVisible(!chart);
    const PositionChips chips =
        m_holdings ? m_controller->holdingChips() : m_controller->openPositionChips();
    const QStringList& labels = positionChipLabels();
    for (int i = 0; i < labels.size(); ++i) {
        int count = 0;
        for (const auto& p : positions)
            count += (i == 0 || positionMatchesChip(p, i)) ? 1 : 0;
        QAbstractButton* chip = m_chips->button(i);
        chip->setText(labels.at(i) + QStringLiteral(" (%1)").arg(count));
        chip->setChecked(chips[std::size_t(i)]);
    }
}

} // namespace app::portfolio::ui
