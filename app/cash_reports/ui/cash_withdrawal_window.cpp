/*
 * Builds the window form of the cash withdrawal screen and defines the helpers that the page form
 * uses too: the amount rule, the bank account list, the request list and the choice of what to
 * redraw for an update id. Edits go to the controller, and its updated signal leads back to the
 * render methods. The window also steers the focus, from the PIN through the amount and bank
 * account to "Submit", and back to the account once the controller's request counter changes. The
 * controller is held weakly and tested before use.
 */
#include "app/cash_reports/ui/cash_withdrawal_window.h"

#include "app/accounts/ui/account_list_window.h"
#include "app/cash_reports/cash_withdrawal_controller.h"
#include "app/cash_reports/ui/flow_layout.h"
#include "app/cash_reports/ui/statement_parts.h"
#include "app/cash_reports/withdrawal_actions.h"
#include "app/core/format/number_format.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/form_kit.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace app::cash_reports::ui {

// The account panels' focus rule: on screen only, the text selected after the next frame.
using accounts::ui::focusAndSelectAll;

namespace {

QLineEdit* amountField(const QString& name, bool enabled, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setAccessibleName(name);
    e->setPlaceholderText(QStringLiteral("0.00"));
    // The two balance fields are created disabled: the user cannot edit them, while setText still
    // fills them.
    e->setEnabled(enabled);
    e->setReadOnly(!enabled);
    e->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    return e;
}

// The field may be created with another parent; adding it to this layout makes the box its parent,
// so it is shown, moved and deleted with the box.
QWidget* labelledBox(const QString& label, QWidget* field, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(new QLabel(label, box));
    l->addWidget(field);
    return box;
}

// Copies the label's palette and changes only WindowText, the role a label draws its text with, so
// the other colours stay as they were.
void ink(QLabel* l, const QColor& c) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, c);
    l->setPalette(pal);
}

// The order is shared with the cells built in fillWithdrawalRequests; a column moved here has to
// move there and in cellAlignment as well.
const QStringList kHeader{QStringLiteral("Req Date"), QStringLiteral("Amount Req"),
                          QStringLiteral("Amount Appr"), QStringLiteral("Status")};

// The four cells' alignment: the date at the start, the amounts centred, the status at the end.
Qt::Alignment cellAlignment(int column) {
    return column == 0 ? Qt::AlignLeft : column == 3 ? Qt::AlignRight : Qt::AlignHCenter;
}

// Refuses, as they are typed, the amounts a withdrawal cannot have, and says why.
class WithdrawalAmountValidator final : public QValidator {
public:
    // The validator belongs to the amount field, while the controller and the notice have lives of
    // their own, so both are held weakly.
    WithdrawalAmountValidator(const DCashWithdrawal* c, QLabel* notice, QObject* parent)
        : QValidator(parent)
        , m_c(c)
        , m_notice(notice) {}
    // Runs on every edit, with the available amount read anew each time. Invalid makes the line
    // edit drop the keystroke. Intermediate is never returned, so unfinished text can be typed
    // only if checkWithdrawalAmountInput accepts it, and Enter is not held back by the validator.
    State validate(QString& input, int&) const override {
        const AmountInput check =
            checkWithdrawalAmountInput(input, m_c ? m_c->availableText() : QString());
        if (check.accepted)
            return Acceptable;
        // The reason is set as accessible description too, so that assistive tools can report it
        // along with the label's name.
        if (m_notice) {
            m_notice->setText(check.reason);
            m_notice->setAccessibleDescription(check.reason);
            m_notice->show();
        }
        return Invalid;
    }

private:
    QPointer<const DCashWithdrawal> m_c;
    QPointer<QLabel> m_notice;
};

} // namespace

QLabel* withdrawalAmountNotice(QWidget* parent) {
    auto* notice = new QLabel(parent);
    notice->setObjectName(QStringLiteral("amountNotice"));
    notice->setAccessibleName(QObject::tr("Withdrawal amount notice"));
    notice->setWordWrap(true);
    // The colour is taken from the parent's theme once, when the label is made. The label starts
    // hidden and the validator shows it at the first refused edit.
    ink(notice, ui_kit::ui::ThemeColors::of(parent).falling());
    notice->hide();
    return notice;
}

void bindWithdrawalAmountRule(QLineEdit* amount, const DCashWithdrawal* c, QLabel* notice) {
    // The amount field is the validator's parent and deletes it; the line edit does not take
    // ownership by setValidator alone.
    amount->setValidator(new WithdrawalAmountValidator(c, notice, amount));
    // Any change of the text, typed or the controller's (cleared after a request), ends the
    // notice; a refused keystroke changes nothing.
    QObject::connect(amount, &QLineEdit::textChanged, notice, &QWidget::hide);
}

CashWithdrawalWindow::CashWithdrawalWindow(DCashWithdrawal* controller,
                                           CashWithdrawalWindowPorts ports, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_ports(std::move(ports)) {
    setObjectName(QStringLiteral("cashWithdrawalWindow"));
    setAccessibleName(tr("Cash Withdrawal"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);

    // The row wraps in a narrow panel (the Funds panel's left pane) instead of squeezing its
    // fixed-width boxes over their labels.
    auto* top = new FlowLayout(12, 8);
    auto* accountBox = new QWidget(this);
    auto* accountRow = new QHBoxLayout(accountBox);
    accountRow->setContentsMargins(0, 0, 0, 0);
    accountRow->addWidget(new QLabel(tr("Account"), accountBox));
    // The second callback reads m_pin only when it runs, so it may be set up here although the PIN
    // field is created further down.
    auto* accountField = makeSuggestionEdit(
        tr("Account"), 150,
        [this](const QString& typed) {
            return m_ports.accountSuggestions ? m_ports.accountSuggestions(typed) : QStringList();
        },
        [this] { m_pin->setFocus(Qt::OtherFocusReason); }, accountBox);
    m_account = accountField->lineEdit();
    m_account->setObjectName(QStringLiteral("accountField"));
    accountRow->addWidget(accountField);
    top->addWidget(accountBox);
    auto* pinBox = new QWidget(this);
    auto* pinRow = new QHBoxLayout(pinBox);
    pinRow->setContentsMargins(0, 0, 0, 0);
    pinRow->addWidget(new QLabel(tr("Pin:"), pinBox));
    m_pin = new QLineEdit(pinBox);
    m_pin->setObjectName(QStringLiteral("pinField"));
    m_pin->setAccessibleName(tr("Pin"));
    m_pin->setPlaceholderText(tr("Pin"));
    m_pin->setFixedWidth(180);
    m_pin->setMaxLength(4);
    // Zero to four digits all count as acceptable. The line edit therefore emits returnPressed
    // even for a short PIN, and inquiry() leaves the judgement to runInquiryCheck.
    m_pin->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_pin));
    m_pin->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData);
    m_pin->setEchoMode(QLineEdit::Password);
    ui_kit::ui::maskPinWithBullets(m_pin);
    pinRow->addWidget(m_pin);
    top->addWidget(pinBox);
    auto* inquiryButton = new QPushButton(tr("Inquiry"), this);
    inquiryButton->setObjectName(QStringLiteral("inquiryButton"));
    inquiryButton->setAccessibleName(tr("Inquiry"));
    top->addWidget(inquiryButton);
    layout->addLayout(top);

    auto* amounts = new QHBoxLayout;
    m_available = amountField(tr("Available"), false, this);
    m_available->setObjectName(QStringLiteral("availableField"));
    m_amount = amountField(tr("Withdrawal"), true, this);
    m_amount->setObjectName(QStringLiteral("withdrawalField"));
    m_remaining = amountField(tr("Remaining"), false, this);
    m_remaining->setObjectName(QStringLiteral("remainingField"));
    amounts->addWidget(labelledBox(tr("Available"), m_available, this), 1);
    amounts->addWidget(labelledBox(tr("Withdrawal"), m_amount, this), 1);
    amounts->addWidget(labelledBox(tr("Remaining"), m_remaining, this), 1);
    layout->addLayout(amounts);
    m_amountNotice = withdrawalAmountNotice(this);
    layout->addWidget(m_amountNotice);
    bindWithdrawalAmountRule(m_amount, m_c, m_amountNotice);

    auto* bank = new QHBoxLayout;
    m_iban = withdrawalIbanChoice(this);
    // The width follows the 24 characters set next instead of the longest entry, so a refill with
    // longer texts does not widen the window.
    m_iban->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_iban->setMinimumContentsLength(24);
    bank->addWidget(labelledBox(tr("Bank Account (IBAN)"), m_iban, this), 1);
    m_submit = new QPushButton(tr("Submit"), this);
    m_submit->setObjectName(QStringLiteral("submitButton"));
    m_submit->setAccessibleName(tr("Submit"));
    // The label sits above the drop-down in its box; bottom alignment puts the button level with
    // the drop-down rather than between the two.
    bank->addWidget(m_submit, 0, Qt::AlignBottom);
    layout->addLayout(bank);

    layout->addWidget(withdrawalDivider(this));
    layout->addLayout(withdrawalRequestHeader(this));
    // Sets m_requestHost and m_requests, which renderRequests needs at the end of the constructor.
    layout->addWidget(withdrawalRequestList(&m_requestHost, &m_requests, this), 1);

    // Account and PIN are passed on without a comparison, because the updated handler below writes
    // to neither field.
    connect(m_account, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_c)
            m_c->setAccount(t);
    });
    connect(m_pin, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_c)
            m_c->setPin(t);
    });
    // The amount travels both ways. Typing "500" calls setAmount("500"), and the redraw finds the
    // same text and leaves the field alone. When the controller changes the amount, the field
    // follows and the comparison stops it from being sent back.
    connect(m_amount, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_c && m_c->amount() != t)
            m_c->setAmount(t);
    });
    connect(m_pin, &QLineEdit::returnPressed, this, &CashWithdrawalWindow::inquiry);
    connect(inquiryButton, &QPushButton::clicked, this, &CashWithdrawalWindow::inquiry);
    // Enter does not submit by itself here: withdrawalAmountEnter decides, and the focus moves on
    // only when a bank account is still to be chosen.
    connect(m_amount, &QLineEdit::returnPressed, this, [this] {
        if (m_c && withdrawalAmountEnter(*m_c, m_ports.toast) == AmountEnter::chooseBankAccount)
            m_iban->setFocus(Qt::OtherFocusReason);
    });
    // Only a choice by the user arrives here, so the refill in showWithdrawalIbans does not pull
    // the focus to "Submit".
    connect(m_iban, &QComboBox::activated, this, [this](int index) {
        if (!m_c || index < 0)
            return;
        m_c->selectWithdrawalIban(m_iban->itemText(index));
        m_submit->setFocus(Qt::OtherFocusReason);
    });
    connect(m_submit, &QPushButton::clicked, this, [this] {
        if (m_c)
            validateWithdrawalForm(*m_c, m_ports.toast);
    });
    if (m_c) {
        m_account->setText(m_c->account());
        // Takes the count as it stands before connecting, so requests made before this window
        // existed do not move the focus.
        m_seenRequests = m_c->requestCounter();
        connect(m_c, &DCashWithdrawal::updated, this, [this](const QString& id) {
            // A partial update ends here; only a full redraw goes on to look at the request
            // counter.
            if (!refreshWithdrawalParts(
                    id, [this] { renderAmounts(); }, [this] { renderBankAccounts(); },
                    [this] { renderRequests(); }))
                return;
            // With 2 remembered, an update that finds 3 stores 3 and selects the account text, and
            // later updates that still find 3 do nothing. The count is stored for a hidden window
            // too, so showing it later does not move the focus for an old request.
            if (m_c->requestCounter() != m_seenRequests) {
                m_seenRequests = m_c->requestCounter();
                if (isVisible())
                    focusAndSelectAll(m_account);
            }
        });
    }
    renderAmounts();
    renderBankAccounts();
    renderRequests();
}

CashWithdrawalWindow::~CashWithdrawalWindow() = default;

void CashWithdrawalWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come each time the window appears, but the PIN and the focus are set only once.
    // Without a controller m_started stays false, so a later showing tries again.
    if (m_started || !m_c)
        return;
    m_started = true;
    // A PIN already typed is kept. The text set here reaches the controller through the
    // textChanged connection.
    if (m_pin->text().isEmpty() && m_ports.rememberedPin)
        m_pin->setText(m_ports.rememberedPin());
    QPointer<CashWithdrawalWindow> self(this);
    // Waits until control is back in the event loop, when the window has finished showing. It may
    // have been hidden again by then, hence the second test.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->isVisible())
            return;
        // With a single account there is nothing to choose, so the cursor starts in the PIN field.
        // If the port is not set, the account field gets it.
        const bool single = self->m_ports.hasSingleAccount && self->m_ports.hasSingleAccount();
        (single ? self->m_pin : self->m_account)->setFocus(Qt::OtherFocusReason);
    });
}

void CashWithdrawalWindow::inquiry() {
    if (!m_c)
        return;
    // The focus moves to the amount only when the check returns true; otherwise it stays where the
    // user can correct the input.
    if (runInquiryCheck(*m_c, m_ports.toast))
        m_amount->setFocus(Qt::OtherFocusReason);
}

void CashWithdrawalWindow::renderAmounts() {
    if (m_c)
        showWithdrawalAmounts(*m_c, m_available, m_amount, m_remaining);
}

void CashWithdrawalWindow::renderBankAccounts() {
    if (m_c)
        showWithdrawalIbans(*m_c, m_iban);
}

void showWithdrawalAmounts(const DCashWithdrawal& c, QLineEdit* available, QLineEdit* amount,
                           QLineEdit* remaining) {
    available->setText(c.availableText());
    // setText moves the cursor to the end, even for the same text, so an unconditional write would
    // disturb someone typing in the middle of the amount. The two balances are not edited and need
    // no such test.
    if (amount->text() != c.amount())
        amount->setText(c.amount());
    remaining->setText(c.remainingText());
}

void showWithdrawalIbans(const DCashWithdrawal& c, QComboBox* choice) {
    const QStringList& ibans = c.availableCash().ibans;
    // Clearing and refilling can change the current index several times. The block lasts to the
    // end of the function, so listeners hear of neither these steps nor the final index.
    const QSignalBlocker block(choice);
    choice->clear();
    choice->addItems(ibans);
    const auto selected = c.selectedIban();
    // With three ibans and the second selected the index is 1. Without a selection, or with one
    // that is no longer in the list, it is -1 and no entry is current.
    choice->setCurrentIndex(selected ? int(ibans.indexOf(*selected)) : -1);
}

void CashWithdrawalWindow::renderRequests() {
    if (!m_c)
        return;
    // Cancel buttons keep the callback beyond this call, so it must not rely on the window or the
    // controller still being there.
    QPointer<CashWithdrawalWindow> self(this);
    fillWithdrawalRequests(m_requests, m_requestHost, m_c->pending().rows,
                           tr("No withdrawal requests"), [self](const QString& serial) {
                               if (self && self->m_c)
                                   runCancelCheck(*self->m_c, serial, self->m_ports.toast,
                                                  self->m_ports.confirm);
                           });
}

// Returns true only after a full redraw. "RemainingCash" redraws the amounts and
// "CashWithdrawalPageDropDown" the bank accounts, both leaving the request list and its buttons
// untouched; another id, such as "RememberedPin", redraws all three.
bool refreshWithdrawalParts(const QString& id, const std::function<void()>& amounts,
                            const std::function<void()>& bankAccounts,
                            const std::function<void()>& requests) {
    if (id == QLatin1String("RemainingCash")) {
        amounts();
        return false;
    }
    if (id == QLatin1String("CashWithdrawalPageDropDown")) {
        bankAccounts();
        return false;
    }
    amounts();
    bankAccounts();
    requests();
    return true;
}

QComboBox* withdrawalIbanChoice(QWidget* parent) {
    auto* choice = new QComboBox(parent);
    choice->setObjectName(QStringLiteral("ibanChoice"));
    choice->setAccessibleName(QObject::tr("Bank Account (IBAN)"));
    // Shown while the current index is -1, that is, while no bank account is chosen.
    choice->setPlaceholderText(QObject::tr("None"));
    return choice;
}

QFrame* withdrawalDivider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// The header stands outside the scroll area and so stays in view. It uses the same alignment and
// equal stretch as the rows, which keeps its titles over their columns.
QGridLayout* withdrawalRequestHeader(QWidget* parent) {
    auto* header = new QGridLayout;
    for (int i = 0; i < kHeader.size(); ++i) {
        auto* l = new QLabel(kHeader.at(i), parent);
        QFont f = l->font();
        f.setWeight(QFont::DemiBold);
        l->setFont(f);
        header->addWidget(l, 0, i, cellAlignment(i));
        header->setColumnStretch(i, 1);
    }
    return header;
}

QScrollArea* withdrawalRequestList(QWidget** host, QVBoxLayout** list, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    // Lets the host follow the width of the view, so the row columns can stretch. The scroll area
    // owns the host, and the caller gets host and layout through the two pointers to fill them
    // later.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAccessibleName(QObject::tr("Withdrawal requests"));
    *host = new QWidget(scroll);
    *list = new QVBoxLayout(*host);
    (*list)->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(*host);
    return scroll;
}

// Rebuilds the whole list on each call; no row widget is carried over. An empty emptyText means
// that no label appears for an empty list.
void fillWithdrawalRequests(QVBoxLayout* list, QWidget* host,
                            const QList<WithdrawalRequestEntry>& rows, const QString& emptyText,
                            const std::function<void(const QString& serial)>& cancel) {
    // takeAt hands over the layout item but leaves its widget alive, so both are disposed of here.
    // The widget goes by deleteLater because a click on one of its own Cancel buttons may have led
    // to this refill, and the button must outlive its signal. The stretch has no widget, hence the
    // test.
    while (QLayoutItem* item = list->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    const auto colours = ui_kit::ui::ThemeColors::of(host);
    if (rows.isEmpty()) {
        if (!emptyText.isEmpty()) {
            auto* none = new QLabel(emptyText, host);
            none->setObjectName(QStringLiteral("noRequests"));
            none->setAlignment(Qt::AlignCenter);
            list->addWidget(none);
        }
        // The stretch takes up the spare height and keeps the content at the top.
        list->addStretch();
        return;
    }
    for (const WithdrawalRequestEntry& row : rows) {
        auto* block = new QWidget(host);
        block->setObjectName(QStringLiteral("request_") + row.serialNumber);
        block->setAccessibleName(QObject::tr("Request ") + row.serialNumber);
        auto* grid = new QGridLayout(block);
        grid->setContentsMargins(0, 6, 0, 6);
        grid->setVerticalSpacing(10);
        // Same order as kHeader. The loop below relies on the positions: index 2 is the approved
        // amount and index 3 the status, and both are coloured.
        const QStringList cells{requestedDatePart(row.requestedDate),
                                core::formatAmount(row.amountRequested),
                                core::formatAmount(row.approvedAmount), row.status};
        for (int i = 0; i < cells.size(); ++i) {
            auto* l = new QLabel(cells.at(i), block);
            if (i == 2)
                ink(l, colours.rising());
            // Whatever isRefusedStatus does not report as refused takes the rising colour, so this
            // is a choice of two, not one colour for each status.
            if (i == 3)
                ink(l, isRefusedStatus(row.status) ? colours.falling() : colours.rising());
            grid->addWidget(l, 0, i, cellAlignment(i));
            grid->setColumnStretch(i, 1);
        }
        // The second grid row holds the time under the date in column 0 and, where cancelling is
        // possible, the button under the status in column 3.
        grid->addWidget(new QLabel(requestedTimePart(row.requestedDate), block), 1, 0,
                        Qt::AlignLeft);
        if (isCancellableStatus(row.status)) {
            auto* button = new QPushButton(QObject::tr("Cancel"), block);
            button->setObjectName(QStringLiteral("cancelRequest"));
            button->setAccessibleName(QObject::tr("Cancel request ") + row.serialNumber);
            QPalette pal = button->palette();
            pal.setColor(QPalette::Button, colours.falling());
            pal.setColor(QPalette::ButtonText, Qt::white);
            button->setPalette(pal);
            // row refers into the caller's list, which may be gone when the button is clicked, so
            // the handler keeps its own copies of the serial number and the callback. With the
            // block as context, the connection ends when the block is deleted.
            const QString serial = row.serialNumber;
            QObject::connect(button, &QPushButton::clicked, block, [cancel, serial] {
                if (cancel)
                    cancel(serial);
            });
            grid->addWidget(button, 1, 3, Qt::AlignRight);
        }
        // Every request is followed by a divider, the last one too: two requests give block, line,
        // block, line and the closing stretch.
        list->addWidget(block);
        list->addWidget(withdrawalDivider(host));
    }
    list->addStretch();
}

} // namespace app::cash_reports::ui
