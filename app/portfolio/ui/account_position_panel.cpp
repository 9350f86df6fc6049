#include "app/portfolio/ui/account_position_panel.h"

#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/position_grid_model.h"
#include "app/portfolio/ui/allocation_card.h"
#include "app/portfolio/ui/position_grid_view.h"
#include "app/portfolio/ui/position_section.h"

#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

namespace app::portfolio::ui {

AccountPositionPanel::AccountPositionPanel(DAccountPosition* controller, ColumnLayoutStore* layout,
                                           QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_holdings(new PositionGridModel(accountPositionColumns(), QStringLiteral("apHoldings"),
                                       layout, this))
    , m_open(new PositionGridModel(accountPositionColumns(), QStringLiteral("apOpenPositions"),
                                   layout, this)) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Account"), this));
    m_account = new QLineEdit(this);
    m_account->setObjectName(QStringLiteral("accountPositionAccount"));
    m_account->setFixedWidth(160);
    auto* suggestions = new QStringListModel(this);
    auto* completer = new QCompleter(suggestions, this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    m_account->setCompleter(completer);
    row->addWidget(m_account);
    // The four directory fields: typing one that names a single client fills the others.
    const std::pair<const char*, const char*> lookups[] = {
        {"name", "Client Name"}, {"email", "Email"}, {"cnic", "CNIC"}, {"mobile", "Mobile"}};
    for (const auto& [key, title] : lookups) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("accountPositionLookup_") + QLatin1String(key));
        field->setPlaceholderText(tr(title));
        row->addWidget(field, 1);
        m_lookupFields.insert(QLatin1String(key), field);
        connect(field, &QLineEdit::textEdited, this,
                [this, k = QString::fromLatin1(key)](const QString& t) {
                    if (m_controller)
                        m_controller->lookupAccountField(k, t);
                });
    }
    m_get = new QPushButton(tr("Get"), this);
    row->addWidget(m_get);

    m_error = new QLabel(this);
    m_error->setStyleSheet(QStringLiteral("color: #DD5F60;"));
    m_summary = new QLabel(this);
    m_summary->setTextFormat(Qt::PlainText);

    m_holdingsView = new PositionGridView(m_holdings, this);
    m_openView = new PositionGridView(m_open, this);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(row);
    layoutBox->addWidget(m_error);
    layoutBox->addWidget(m_summary);
    layoutBox->setContentsMargins(12, 10, 12, 10);
    // Each grid beside its market's allocation card: futures with the open positions, equity
    // with the holdings.
    m_equityCard = new MarketAllocationCard(controller, 0, this);
    m_futureCard = new MarketAllocationCard(controller, 1, this);
    // The sections in one vertically scrolling column; each grid shows all its rows unless
    // the user set its height.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("accountPositionSections"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* column = new QWidget(scroll);
    auto* sections = new QVBoxLayout(column);
    sections->setContentsMargins(0, 0, 0, 0);
    m_openSection = new PositionSection(controller, false, m_openView, m_futureCard, column);
    m_holdingsSection = new PositionSection(controller, true, m_holdingsView, m_equityCard, column);
    sections->addWidget(m_openSection);
    sections->addWidget(m_holdingsSection);
    sections->addStretch(1);
    scroll->setWidget(column);
    layoutBox->addWidget(scroll, 1);

    const auto fetch = [this] {
        if (!m_controller)
            return;
        m_controller->setAccountText(m_account->text());
        m_controller->fetchAccountPosition();
    };
    connect(m_get, &QPushButton::clicked, this, fetch);
    connect(m_account, &QLineEdit::returnPressed, this, fetch);
    connect(m_account, &QLineEdit::textEdited, this, [this, suggestions](const QString& t) {
        if (!m_controller)
            return;
        suggestions->setStringList(m_controller->accountCodeSuggestions(t));
        m_controller->lookupAccountField(QStringLiteral("code"), t);
    });
    if (controller) {
        m_account->setText(controller->accountText());
        connect(controller, &DAccountPosition::updated, this, &AccountPositionPanel::onUpdated);
        connect(controller, &DAccountPosition::accountFocusRequested, this, [this](bool select) {
            m_account->setFocus();
            if (select)
                QTimer::singleShot(0, m_account, [f = m_account] {
                    if (f->hasFocus())
                        f->selectAll();
                });
        });
        // The panel's first frame subscribes the held symbols again.
        QTimer::singleShot(0, controller, [c = QPointer<DAccountPosition>(controller)] {
            if (c)
                c->subscribePortfolioSymbols();
        });
    }
    onUpdated(QStringLiteral("summary"));
    refreshRows();
}

AccountPositionPanel::~AccountPositionPanel() {
    if (m_controller)
        m_controller->unsubscribeClientPortfolioSymbols();
}

void AccountPositionPanel::onUpdated(const QString& id) {
    if (!m_controller)
        return;
    if (id == QLatin1String("accountText"))
        m_account->setText(m_controller->accountText());
    if (id == QLatin1String("lookupFields") || id == QLatin1String("summary")) {
        const accounts::AccountLookupFields& f = m_controller->lookupFields();
        const QString texts[] = {f.clientName, f.email, f.cnic, f.mobile};
        const char* keys[] = {"name", "email", "cnic", "mobile"};
        for (int i = 0; i < 4; ++i)
            if (QLineEdit* field = m_lookupFields.value(QLatin1String(keys[i])))
                field->setText(texts[i]);
    }
    if (id == QLatin1String("errorText") || id == QLatin1String("summary")) {
        m_error->setText(m_controller->errorText());
        m_error->setVisible(!m_controller->errorText().isEmpty());
    }
    if (id == QLatin1String("busy"))
        m_get->setEnabled(!m_controller->busy());
    if (id == QLatin1String("holdings") || id == QLatin1String("openPositions") ||
        id == QLatin1String("priceRevision") || id == QLatin1String("chips") ||
        id == QLatin1String("summary"))
        refreshRows();
}

void AccountPositionPanel::refreshRows() {
    if (!m_controller)
        return;
    m_holdings->setRows(m_controller->holdingRows());
    m_open->setRows(m_controller->openPositionRows());
    const AccountSummary& s = m_controller->summary();
    const PlTotals t = m_controller->plTotals();
    // Before any account is loaded there is no name to lead the line.
    m_summary->setText(
        (s.clientName.isEmpty() ? QString() : s.clientName + QStringLiteral("  ")) +
        tr("Net Worth %1  Ledger %2  Tradable %3  Today's P/L %4 (%5%)  Total P/L %6 (%7%)")
            .arg(formatPositionAmount(s.netWorth), formatPositionAmount(s.ledgerBalance),
                 formatPositionAmount(s.tradableAmount), formatPositionAmountValue(t.todayAmount),
                 QString::number(t.todayRatio * 100, 'f', 1),
                 formatPositionAmountValue(t.totalAmount),
                 QString::number(t.totalRatio * 100, 'f', 1)));
}

} // namespace app::portfolio::ui
