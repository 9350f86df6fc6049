/*
 * Lays out the statement panel and ties it to its controller in both directions. Edits, side
 * clicks and column drags go to the controller, while Get and the fields' submit start a load.
 * Results come back only through signals: one refreshes the inputs, error and loading marks,
 * another refills the table and totals, and others set column widths or move the focus. The
 * constructor creates every widget before it connects and renders, because both render methods
 * write to nearly all of them. The controller is held through a QPointer, so callbacks that
 * outlive it do nothing.
 */
#include "app/cash_reports/ui/transaction_statement_window.h"

#include "app/accounts/ui/account_list_window.h"
#include "app/cash_reports/transaction_statement_controller.h"
#include "app/cash_reports/ui/flow_layout.h"
#include "app/cash_reports/ui/statement_grid.h"
#include "app/cash_reports/ui/statement_parts.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/date_input_field.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app::cash_reports::ui {

// The account panels' focus rule: on screen only, the text selected after the next frame.
using accounts::ui::focusAndSelectAll;

using Controller = TransactionStatementController;

namespace {

QWidget* labelledRow(const QString& label, QWidget* field, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(label, box));
    // The layout already belongs to the box, so adding the field moves it from its earlier parent
    // to the box.
    row->addWidget(field);
    return box;
}

} // namespace

TransactionStatementWindow::TransactionStatementWindow(TransactionStatementController* controller,
                                                       QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_model(new StatementTableModel(transactionStatementColumns(), this)) {
    setObjectName(QStringLiteral("transactionStatementWindow"));
    setAccessibleName(tr("Transaction Statement"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 8);
    layout->setSpacing(8);

    // The lambda captures a copy of the QPointer rather than the window. The fields and the button
    // keep their own copies, and each turns into a no-op once the controller is gone.
    const auto load = [c = m_c] {
        if (c)
            c->loadTransactionStatement();
    };
    auto* toolbar = new FlowLayout(16, 8);
    auto* accountField = makeSuggestionEdit(
        tr("Account"), 150,
        [c = m_c](const QString& t) { return c ? c->accountSuggestions(t) : QStringList(); }, load,
        this);
    // Only the inner edit is kept, since text binding, rendering and focus all work on the edit
    // and not on the field around it.
    m_account = accountField->lineEdit();
    m_account->setObjectName(QStringLiteral("accountField"));
    toolbar->addWidget(labelledRow(tr("Account"), accountField, this));
    auto* symbolField = makeNamedSuggestionEdit(
        tr("Symbol"), 140,
        [c = m_c](const QString& t) {
            // The code comes first in each pair because the first text is what a pick writes into
            // the box; the name is only shown beside it. Without a controller the list is empty.
            QList<Suggestion> out;
            if (c) {
                for (const SymbolChoice& s : c->symbolSuggestions(t))
                    out.append({s.code, s.name});
            }
            return out;
        },
        load, this);
    m_symbol = symbolField->lineEdit();
    m_symbol->setObjectName(QStringLiteral("symbolField"));
    toolbar->addWidget(labelledRow(tr("Symbol"), symbolField, this));
    // The kit's date fields: typed dates or the calendar; Enter in either loads.
    auto* fromField =
        makeStatementDateField(tr("From"), QStringLiteral("fromField"), 130, load, this);
    auto* toField = makeStatementDateField(tr("To"), QStringLiteral("toField"), 130, load, this);
    m_from = fromField->edit();
    m_to = toField->edit();
    toolbar->addWidget(fromField);
    toolbar->addWidget(toField);
    m_buy = new QCheckBox(tr("Buy"), this);
    m_buy->setObjectName(QStringLiteral("buySide"));
    m_buy->setAccessibleName(tr("Buy"));
    m_sell = new QCheckBox(tr("Sell"), this);
    m_sell->setObjectName(QStringLiteral("sellSide"));
    m_sell->setAccessibleName(tr("Sell"));
    toolbar->addWidget(m_buy);
    toolbar->addWidget(m_sell);
    m_get = new QPushButton(tr("Get"), this);
    m_get->setObjectName(QStringLiteral("getButton"));
    m_get->setAccessibleName(tr("Get"));
    toolbar->addWidget(m_get);
    layout->addLayout(toolbar);

    m_error = makeErrorLine(this);
    layout->addWidget(m_error);

    // The header is 48 high and the titles keep their own case. A dragged width is not stored here
    // but handed to the controller by column title, and widths are applied again when it signals a
    // change.
    m_grid = new StatementGrid(
        m_model, 48, false,
        [c = m_c](const QString& title, double width) {
            if (c)
                c->resizeColumn(title, width);
        },
        this);
    m_body = new StatementBody(m_grid, tr("No records — pick a date range and press Get"), this);
    // The stretch of 1 gives the body the height left over by the toolbar, error line and totals.
    layout->addWidget(m_body, 1);

    auto* totals = new QHBoxLayout;
    m_records = addSummaryItem(totals, tr("Total Records"), QStringLiteral("totalRecords"));
    // The bars and summary labels are created without a parent; they get this window as parent
    // when the totals row joins the main layout below.
    totals->addWidget(buildThinPaddedBar());
    m_buyTotal = addSummaryItem(totals, tr("Buy"), QStringLiteral("totalBuy"));
    totals->addWidget(buildThinPaddedBar());
    m_sellTotal = addSummaryItem(totals, tr("Sell"), QStringLiteral("totalSell"));
    totals->addWidget(buildThinPaddedBar());
    m_netTotal = addSummaryItem(totals, tr("Net"), QStringLiteral("totalNet"));
    // The stretch keeps the totals on the left and pushes the spinner to the right edge.
    totals->addStretch();
    m_spinner = new ui_kit::ui::Spinner(14, 2.0, this);
    m_spinner->setAccessibleName(tr("Loading"));
    totals->addWidget(m_spinner);
    layout->addLayout(totals);

    // These bindings also fire for text set from code, so what renderState writes into a box is
    // sent to the setter too. syncText skips equal text, which keeps that from going round again.
    bindTextTo(m_account, m_c, &Controller::setAccount);
    bindTextTo(m_symbol, m_c, &Controller::setSymbol);
    bindTextTo(m_from, m_c, &Controller::setFromText);
    bindTextTo(m_to, m_c, &Controller::setToText);
    connect(m_get, &QPushButton::clicked, this, load);
    // clicked comes from the user's action and not from setChecked. With toggled instead,
    // renderState setting the box would flip the side in the controller again.
    connect(m_buy, &QCheckBox::clicked, this, [this] {
        if (m_c)
            m_c->toggleBuySide();
    });
    connect(m_sell, &QCheckBox::clicked, this, [this] {
        if (m_c)
            m_c->toggleSellSide();
    });
    if (m_c) {
        connect(m_c, &Controller::stateChanged, this, &TransactionStatementWindow::renderState);
        connect(m_c, &Controller::rowsChanged, this, &TransactionStatementWindow::renderRows);
        connect(m_c, &Controller::columnWidthsChanged, this,
                [this] { m_grid->applyWidths(m_c->columnWidths()); });
        connect(m_c, &Controller::focusRequested, this, [this](Controller::Field f, bool all) {
            // Account and From have their own boxes; any other field value puts the focus in To.
            QLineEdit* e = f == Controller::Field::account ? m_account
                           : f == Controller::Field::from  ? m_from
                                                           : m_to;
            if (all)
                focusAndSelectAll(e);
            else
                e->setFocus(Qt::OtherFocusReason);
        });
        // The signal reports later changes only, so the widths the controller already holds are
        // applied once here.
        m_grid->applyWidths(m_c->columnWidths());
    }
    // Both run once by hand so that a controller which already has rows or a load under way shows
    // correctly from the start.
    renderRows();
    renderState();
}

TransactionStatementWindow::~TransactionStatementWindow() = default;

void TransactionStatementWindow::renderState() {
    if (!m_c)
        return;
    syncText(m_account, m_c->account());
    syncText(m_symbol, m_c->symbol());
    syncText(m_from, m_c->fromText());
    syncText(m_to, m_c->toText());
    // A click has already flipped the box by itself; this sets it to what the controller actually
    // holds.
    m_buy->setChecked(m_c->buySelected());
    m_sell->setChecked(m_c->sellSelected());
    m_get->setEnabled(!m_c->loading());
    showErrorLine(m_error, m_c->errorText());
    // The body depends on both rows and loading, which arrive by different signals, so both render
    // methods call it. With no rows it shows the progress circle or the empty text.
    m_body->render(!m_c->reply().rows.isEmpty(), m_c->loading());
    // This spinner runs during a reload too, when the body still shows the earlier rows.
    m_spinner->setVisible(m_c->loading());
}

void TransactionStatementWindow::renderRows() {
    if (!m_c)
        return;
    const QList<TradeDetailEntry>& rows = m_c->reply().rows;
    m_model->setRows(tradeCellRows(rows));
    m_body->render(!rows.isEmpty(), m_c->loading());
    // The totals are worked out from the same list that fills the table, so the two cannot
    // disagree.
    const TradeTotals t = tradeTotals(rows);
    const auto colours = ui_kit::ui::ThemeColors::of(this);
    setSummaryValue(m_records, QString::number(t.records), colours.accent);
    setSummaryValue(m_buyTotal, t.buy, colours.rising());
    setSummaryValue(m_sellTotal, t.sell, colours.falling());
    // The net is already formatted text, so its sign comes from the flag. Any net not flagged
    // negative, zero included, takes the rising colour.
    setSummaryValue(m_netTotal, t.net, t.netNegative ? colours.falling() : colours.rising());
}

} // namespace app::cash_reports::ui
