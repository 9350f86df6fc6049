/*
 * Builds the page form of the cash withdrawal screen and ties it to a controller that it only
 * points to. Typed text goes into the controller, and its updated signal comes back with an id
 * that refreshWithdrawalParts turns into calls of the render methods. The request list, the amount
 * rule and the amount display are free functions shared with the window form, so a change to them
 * shows in both. Input handlers test the controller pointer first, because it turns null when the
 * controller is destroyed.
 */
#include "app/cash_reports/ui/cash_withdrawal_page.h"

#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/ui/cash_withdrawal_window.h"
#include "app/cash_reports/ui/statement_parts.h"
#include "app/cash_reports/withdrawal_actions.h"
#include "app/ui_kit/ui/controls/all_page_suggestion_field.h"
#include "app/ui_kit/ui/desktop/form_kit.h"

#include "app/ui_kit/ui/controls/pick_fields.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace app::cash_reports::ui {

namespace kit = app::ui_kit::ui;

namespace {

// A labelled text field of the page; `name` tells the fields that share a label apart.
QLineEdit* pageField(const QString& label, const QString& name, bool enabled, QGridLayout* grid,
                     int column, QWidget* parent) {
    // The label takes row 0 and the field row 1 of the same column; equal stretch lets the three
    // amount fields share the width.
    grid->addWidget(new QLabel(label, parent), 0, column);
    auto* e = new QLineEdit(parent);
    e->setAccessibleName(name);
    // A disabled field takes neither focus nor typing, but setText still works on it, which is how
    // showWithdrawalAmounts fills the two balances.
    e->setEnabled(enabled);
    e->setReadOnly(!enabled);
    grid->addWidget(e, 1, column);
    grid->setColumnStretch(column, 1);
    return e;
}

} // namespace

CashWithdrawalPage::CashWithdrawalPage(CashWithdrawalController* controller,
                                       CashWithdrawalPagePorts ports, QWidget* titleBar,
                                       QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_ports(std::move(ports)) {
    setObjectName(QStringLiteral("cashWithdrawalPage"));
    setAccessibleName(tr("Cash Withdrawal"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // A null title bar is allowed. Otherwise the page becomes its parent and deletes it.
    if (titleBar) {
        titleBar->setParent(this);
        column->addWidget(titleBar);
    }
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 12);
    body->setSpacing(12);
    column->addLayout(body, 1);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(tr("Account"), this), 0, 0);
    // The page set's account input: centred, offering the user's codes as the server sent them.
    auto* account = new ui_kit::ui::AllPageSuggestionField(
        {tr("Account"),
         [this] { return m_ports.accountCodes ? m_ports.accountCodes() : QStringList(); },
         {},
         {},
         Qt::AlignHCenter},
        this);
    // The layout gets the whole suggestion control, while m_account keeps only its inner edit,
    // whose text is bound to the controller further down.
    m_account = account->lineEdit();
    m_account->setObjectName(QStringLiteral("accountField"));
    account->setMinimumWidth(150);
    top->addWidget(account, 1, 0);
    top->addWidget(new QLabel(tr("Pin"), this), 0, 1);
    m_pin = new QLineEdit(this);
    m_pin->setObjectName(QStringLiteral("pinField"));
    m_pin->setAccessibleName(tr("Pin"));
    m_pin->setMaxLength(4);
    // The pattern has to accept unfinished input, or the first digit could not be typed: "12"
    // passes, "12a" is refused.
    m_pin->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_pin));
    // ImhSensitiveData asks the input method not to keep the digits in its word predictions.
    m_pin->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData);
    m_pin->setEchoMode(QLineEdit::Password);
    ui_kit::ui::maskPinWithBullets(m_pin);
    top->addWidget(m_pin, 1, 1);
    auto* inquiry = new QPushButton(tr("Inquiry"), this);
    inquiry->setObjectName(QStringLiteral("inquiryButton"));
    inquiry->setAccessibleName(tr("Inquiry"));
    top->addWidget(inquiry, 1, 2);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(1, 1);
    body->addLayout(top);

    auto* captions = new QHBoxLayout;
    for (const QString& caption : {tr("Available"), tr("Withdrawal"), tr("Remaining")}) {
        auto* l = new QLabel(caption, this);
        l->setAlignment(Qt::AlignCenter);
        captions->addWidget(l, 1);
    }
    body->addLayout(captions);
    auto* amounts = new QGridLayout;
    m_available = pageField(tr("Balance"), tr("Available balance"), false, amounts, 0, this);
    m_available->setObjectName(QStringLiteral("availableField"));
    m_amount = pageField(tr("Amount"), tr("Withdrawal amount"), true, amounts, 1, this);
    m_amount->setObjectName(QStringLiteral("withdrawalField"));
    m_amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_remaining = pageField(tr("Balance"), tr("Remaining balance"), false, amounts, 2, this);
    m_remaining->setObjectName(QStringLiteral("remainingField"));
    body->addLayout(amounts);
    auto* amountNotice = withdrawalAmountNotice(this);
    body->addWidget(amountNotice);
    bindWithdrawalAmountRule(m_amount, m_c.data(), amountNotice);

    auto* bank = new QHBoxLayout;
    // The kit's drop-down: the ibans of the available cash, "None" while none is chosen.
    m_iban = new kit::AppDropdownField({}, QString(), tr("None"), {}, this);
    m_iban->setObjectName(QStringLiteral("ibanChoice"));
    m_iban->setAccessibleName(tr("Bank Account (IBAN)"));
    bank->addWidget(m_iban, 1);
    auto* submit = new QPushButton(tr("Submit"), this);
    submit->setObjectName(QStringLiteral("submitButton"));
    submit->setAccessibleName(tr("Submit"));
    bank->addWidget(submit);
    body->addLayout(bank);

    body->addWidget(withdrawalDivider(this));
    body->addLayout(withdrawalRequestHeader(this));
    // This call sets m_requestHost and m_requests, so it has to come before the first
    // renderRequests at the end of the constructor.
    body->addWidget(withdrawalRequestList(&m_requestHost, &m_requests, this), 1);

    bindTextTo<DCashWithdrawal>(m_account, m_c.data(), &DCashWithdrawal::setAccount);
    bindTextTo<DCashWithdrawal>(m_pin, m_c.data(), &DCashWithdrawal::setPin);
    // The comparison ends the round trip: when showWithdrawalAmounts writes the controller's
    // amount into the field, both texts are equal and setAmount is not called again.
    connect(m_amount, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_c && m_c->amount() != t)
            m_c->setAmount(t);
    });
    // The button and Enter in the PIN field share this check. Its result is not used here, whereas
    // the window form moves the focus by it.
    const auto runInquiry = [this] {
        if (m_c)
            runInquiryCheck(*m_c, m_ports.toast);
    };
    connect(inquiry, &QPushButton::clicked, this, runInquiry);
    connect(m_pin, &QLineEdit::returnPressed, this, runInquiry);
    const auto runSubmit = [this] {
        if (m_c)
            validateWithdrawalForm(*m_c, m_ports.toast);
    };
    connect(submit, &QPushButton::clicked, this, runSubmit);
    connect(m_amount, &QLineEdit::returnPressed, this, runSubmit);
    // activated fires for a choice made by the user, not for an index set from code, so refilling
    // the list never counts as a selection.
    connect(m_iban, &QComboBox::activated, this, [this](int index) {
        if (m_c && index >= 0)
            m_c->selectWithdrawalIban(m_iban->itemText(index));
    });
    if (m_c) {
        // The controller's start filled the default account and the remembered PIN.
        m_account->setText(m_c->account());
        if (m_c->hasPin())
            m_pin->setText(m_c->pinText());
        // Connected after the fields are filled, so an update raised during the filling does not
        // reach this handler; the three render calls below show the resulting state.
        connect(m_c, &DCashWithdrawal::updated, this, [this](const QString& id) {
            // The remembered PIN may arrive late, so it goes only into an empty field and never
            // replaces typed digits. The id then falls through to refreshWithdrawalParts, which
            // redraws all three parts for it.
            if (id == u"RememberedPin" && m_pin->text().isEmpty())
                m_pin->setText(m_c->pinText());
            refreshWithdrawalParts(
                id, [this] { renderAmounts(); }, [this] { renderBankAccounts(); },
                [this] { renderRequests(); });
        });
    }
    // Also runs without a controller; each render method then returns without touching its
    // widgets.
    renderAmounts();
    renderBankAccounts();
    renderRequests();
}

CashWithdrawalPage::~CashWithdrawalPage() = default;

void CashWithdrawalPage::renderAmounts() {
    if (m_c)
        showWithdrawalAmounts(*m_c, m_available, m_amount, m_remaining);
}

void CashWithdrawalPage::renderBankAccounts() {
    if (m_c)
        showWithdrawalIbans(*m_c, m_iban);
}

void CashWithdrawalPage::renderRequests() {
    if (!m_c)
        return;
    // The callback is copied into the Cancel buttons and run later, so it holds the page weakly
    // and tests both the page and its controller before use.
    QPointer<CashWithdrawalPage> self(this);
    // The page shows nothing for an empty list.
    fillWithdrawalRequests(
        m_requests, m_requestHost, m_c->pending().rows, QString(), [self](const QString& serial) {
            if (self && self->m_c)
                runCancelCheck(*self->m_c, serial, self->m_ports.toast, self->m_ports.confirm);
        });
}

} // namespace app::cash_reports::ui
