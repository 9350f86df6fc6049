/*
 * Builds the Account Statement panel and redraws it from its controller. Edits and clicks go to
 * the controller, whose signals come back to renderState for filters, error and busy state, and to
 * renderRows for the ledger and its totals. The constructor creates the widgets first, then
 * connects the signals and renders once, because the render methods use those widgets without null
 * checks. The controller is held through a QPointer, so the callbacks can find out that it is
 * gone.
 */
#include "app/cash_reports/ui/account_statement_window.h"

#include "app/accounts/ui/account_list_window.h"
#include "app/cash_reports/account_statement_controller.h"
#include "app/cash_reports/statement_columns.h"
#include "app/cash_reports/ui/flow_layout.h"
#include "app/cash_reports/ui/statement_grid.h"
#include "app/cash_reports/ui/statement_parts.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/date_input_field.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app::cash_reports::ui {

// The account panels' focus rule: on screen only, the text selected after the next frame.
using accounts::ui::focusAndSelectAll;

using ui_kit::ui::PillButton;
using Controller = AccountStatementController;

// The model is created first with the window as its parent, so Qt deletes it together with the
// window.
AccountStatementWindow::AccountStatementWindow(AccountStatementController* controller,
                                               QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_model(new StatementTableModel(accountStatementColumns(), this)) {
    setObjectName(QStringLiteral("accountStatementWindow"));
    setAccessibleName(tr("Account Statement"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 8);
    layout->setSpacing(0);

    auto* filters = new QWidget(this);
    buildFilters(filters);
    layout->addWidget(filters);

    m_error = makeErrorLine(this);
    layout->addSpacing(8);
    layout->addWidget(m_error);
    layout->addSpacing(24);

    m_grid = new StatementGrid(
        m_model, 68, true,
        [c = m_c](const QString& title, double width) {
            if (c)
                c->resizeAccountStatementColumn(title, width);
        },
        this);
    m_body = new StatementBody(m_grid, tr("No transactions — set the filters and press Get"), this);
    layout->addWidget(m_body, 1);

    auto* summary = new QHBoxLayout;
    summary->setContentsMargins(0, 8, 0, 0);
    m_records = addSummaryItem(summary, tr("Total Records"), QStringLiteral("totalRecords"));
    summary->addWidget(buildThinPaddedBar());
    m_debit = addSummaryItem(summary, tr("Debit"), QStringLiteral("totalDebit"));
    summary->addWidget(buildThinPaddedBar());
    m_credit = addSummaryItem(summary, tr("Credit"), QStringLiteral("totalCredit"));
    // The separator and the balance share one container, so renderRows can hide both at once and
    // leaves no stray bar behind.
    m_balanceBar = new QWidget;
    auto* balanceRow = new QHBoxLayout(m_balanceBar);
    balanceRow->setContentsMargins(0, 0, 0, 0);
    balanceRow->addWidget(buildThinPaddedBar());
    m_balance = addSummaryItem(balanceRow, tr("Balance"), QStringLiteral("lastBalance"));
    summary->addWidget(m_balanceBar);
    summary->addStretch();
    m_summarySpinner = new ui_kit::ui::Spinner(14, 2.0);
    m_summarySpinner->setAccessibleName(tr("Loading"));
    summary->addWidget(m_summarySpinner);
    // The container, the bars and the spinner were created without a parent; joining the window's
    // layout makes them children of the window, which then owns them.
    layout->addLayout(summary);

    // Using the window as the receiver ends these connections when it is destroyed, while the
    // controller lives on.
    if (m_c) {
        connect(m_c, &Controller::stateChanged, this, &AccountStatementWindow::renderState);
        connect(m_c, &Controller::rowsChanged, this, &AccountStatementWindow::renderRows);
        connect(m_c, &Controller::columnWidthsChanged, this,
                [this] { m_grid->applyWidths(m_c->columnWidths()); });
        connect(m_c, &Controller::focusRequested, this,
                [this](Controller::Field field, bool selectAll) {
                    // Any field other than account and from leads to the To input, so a new enum
                    // value needs its own branch here.
                    QLineEdit* edit = field == Controller::Field::account ? m_account
                                      : field == Controller::Field::from  ? m_from
                                                                          : m_to;
                    // The two branches differ on purpose: one selects the old text so that typing
                    // replaces it, the other leaves the text unselected so a mistake can be
                    // corrected.
                    if (selectAll)
                        focusAndSelectAll(edit);
                    else
                        edit->setFocus(Qt::OtherFocusReason);
                });
        // Widths known before this window existed raised no signal for it, so they are applied
        // once by hand.
        m_grid->applyWidths(m_c->columnWidths());
    }
    // Signals sent before the connections were made are lost, so a reopened window draws the
    // controller's present ledger and filters here.
    renderRows();
    renderState();
}

AccountStatementWindow::~AccountStatementWindow() = default;

void AccountStatementWindow::buildFilters(QWidget* host) {
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new FlowLayout(24, 16);
    // One action shared by the account field, both date fields and the Get button, so each way of
    // loading behaves the same.
    const auto load = [c = m_c] {
        if (c)
            c->loadAccountStatement();
    };

    auto* accountBox = new QWidget(host);
    auto* accountRow = new QHBoxLayout(accountBox);
    accountRow->setContentsMargins(0, 0, 0, 0);
    accountRow->addWidget(new QLabel(tr("Account"), accountBox));
    auto* accountField = makeSuggestionEdit(
        tr("Account"), 150,
        [c = m_c](const QString& typed) {
            return c ? c->accountStatementSuggestions(typed) : QStringList();
        },
        load, accountBox);
    // The window keeps the inner line edits, not the wrapping fields, because focus, text binding
    // and syncing work on the edits.
    m_account = accountField->lineEdit();
    m_account->setObjectName(QStringLiteral("accountField"));
    // Typed text goes straight to the controller, so a load reads the field without asking the
    // window.
    bindTextTo(m_account, m_c, &Controller::setAccount);
    accountRow->addWidget(accountField);
    bar->addWidget(accountBox);

    // Both dates sit in one widget, so renderState can show or hide them together.
    m_customRange = new QWidget(host);
    auto* rangeRow = new QHBoxLayout(m_customRange);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    // The kit's date fields with their labels in front ("From:"); this window shows the pattern
    // itself as the hint. Enter in either loads.
    auto* fromField =
        makeStatementDateField(tr("From"), QStringLiteral("fromField"), 240, load, m_customRange);
    auto* toField =
        makeStatementDateField(tr("To"), QStringLiteral("toField"), 240, load, m_customRange);
    m_from = fromField->edit();
    m_to = toField->edit();
    // Set after the fields are built, so it replaces any hint they came with.
    for (QLineEdit* e : {m_from, m_to})
        e->setPlaceholderText(QStringLiteral("dd/MM/yyyy"));
    rangeRow->addWidget(fromField);
    rangeRow->addSpacing(16);
    rangeRow->addWidget(toField);
    bindTextTo(m_from, m_c, &Controller::setFromText);
    bindTextTo(m_to, m_c, &Controller::setToText);
    bar->addWidget(m_customRange);

    m_get = new QPushButton(tr("Get"), host);
    m_get->setObjectName(QStringLiteral("getButton"));
    m_get->setAccessibleName(tr("Get"));
    m_get->setMinimumHeight(40);
    connect(m_get, &QPushButton::clicked, this, load);
    bar->addWidget(m_get);
    column->addLayout(bar);

    column->addSpacing(20);
    auto* ranges = new FlowLayout(8, 8);
    const QStringList presets = ledgerRangePresets();
    // The index of a chip is the range number the controller works with, so chips must be added in
    // the order of the presets.
    for (int i = 0; i < presets.size(); ++i) {
        auto* chip = new PillButton(PillButton::Style::chip, presets.at(i), host);
        chip->setAccessibleName(presets.at(i));
        // The loop index is captured by value; by reference it would be dangling when the chip is
        // tapped.
        chip->setOnTap([this, i] {
            if (m_c)
                m_c->selectAccountStatementRange(i);
        });
        m_rangeChips.append(chip);
        ranges->addWidget(chip);
    }
    column->addLayout(ranges);

    column->addSpacing(16);
    auto* natures = new FlowLayout(8, 8);
    const QStringList labels = ledgerNatureLabels();
    // Natures are toggled one by one and several may be on, unlike the ranges, where renderState
    // marks at most one.
    for (int i = 0; i < labels.size(); ++i) {
        auto* chip = new PillButton(PillButton::Style::chip, labels.at(i), host);
        chip->setAccessibleName(labels.at(i));
        chip->setOnTap([this, i] {
            if (m_c)
                m_c->toggleAccountStatementNature(i);
        });
        m_natureChips.append(chip);
        natures->addWidget(chip);
    }
    column->addLayout(natures);
}

// Reads everything anew from the controller, so it may run at any time and any number of times.
// Chips do not keep a choice of their own; their look follows the controller.
void AccountStatementWindow::renderState() {
    if (!m_c)
        return;
    syncText(m_account, m_c->account());
    syncText(m_from, m_c->fromText());
    syncText(m_to, m_c->toText());
    // The date inputs are shown for the custom range alone; hidden, they still hold their texts.
    m_customRange->setVisible(m_c->isAccountStatementCustomRange());
    // Get is disabled during a load and comes back with the stateChanged that follows the end of
    // the busy state.
    m_get->setEnabled(!m_c->busy());
    for (int i = 0; i < m_rangeChips.size(); ++i)
        m_rangeChips[i]->setSelected(i == m_c->rangeIndex());
    const QList<bool>& natures = m_c->natureSelection();
    for (int i = 0; i < m_natureChips.size(); ++i)
        m_natureChips[i]->setSelected(i < natures.size() && natures.at(i));
    showErrorLine(m_error, m_c->errorText());
    // The body needs both facts, rows and busy, and either can change alone. That is why
    // renderRows makes the same call.
    m_body->render(!m_c->ledger().rows.isEmpty(), m_c->busy());
    m_summarySpinner->setVisible(m_c->busy());
    // Showing or hiding the dates and the error line changes the height needed, so the layout's
    // cached sizes are dropped.
    if (QLayout* l = layout())
        l->invalidate();
}

// The grid and the summary are filled from the same ledger rows in one pass, so the totals match
// what is listed.
void AccountStatementWindow::renderRows() {
    if (!m_c)
        return;
    const QList<LedgerEntry>& rows = m_c->ledger().rows;
    m_model->setRows(ledgerCellRows(rows));
    m_body->render(!rows.isEmpty(), m_c->busy());
    const LedgerTotals totals = ledgerTotals(rows);
    // Colours are fetched on each redraw rather than stored, so the next one picks up the theme
    // then in force.
    const auto colours = ui_kit::ui::ThemeColors::of(this);
    setSummaryValue(m_records, QString::number(totals.records), colours.accent);
    setSummaryValue(m_debit, totals.debit, colours.falling());
    setSummaryValue(m_credit, totals.credit, colours.rising());
    // The balance is optional: without a value the whole part disappears instead of showing an old
    // or invented figure.
    m_balanceBar->setVisible(totals.balance.has_value());
    if (totals.balance)
        setSummaryValue(m_balance, *totals.balance, colours.accent);
}

} // namespace app::cash_reports::ui
