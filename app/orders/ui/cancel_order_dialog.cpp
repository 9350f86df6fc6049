/*
 * Asks for a PIN before an outstanding order is cancelled. The card copies the order, shows its
 * details and talks to the outside through its hooks alone: a valid PIN goes to send, and then
 * close runs. openCancelOrderDialog puts the card on a modal stack and wraps the close hook, so
 * that closing the card also closes its route before the caller's own hook is called.
 */
#include "app/orders/ui/cancel_order_dialog.h"

#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/feedback/modal_route.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace app::orders::ui {

namespace {

// An exact, case-sensitive match; any other text is shown as "Sell" in the falling colour.
bool isBuySideText(const QString& side) {
    return side == u"BUY" || side == u"LBUY";
}

} // namespace

CancelOrderDialogCard::CancelOrderDialogCard(const app::order_status::OutstandingOrderRow& row,
                                             Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_row(row)
    , m_hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("cancelOrderDialog"));
    setAccessibleName(QStringLiteral("Cancel Order"));
    setMaximumWidth(360);
    const ui_kit::ui::ThemeColors theme = ui_kit::ui::ThemeColors::of(parent);
    const bool buy = isBuySideText(row.sideText);
    const QColor sideColour = buy ? theme.rising() : theme.falling();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 18);
    column->setSpacing(10);
    auto* title = new QLabel(QStringLiteral("Cancel Order"), this);
    QFont bold = title->font();
    bold.setWeight(QFont::Bold);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* question =
        new QLabel(QStringLiteral("Are you sure you want to cancel this order?"), this);
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    column->addWidget(question);

    auto* grid = new QGridLayout;
    // One list feeds both the grid and the texts that rowTexts() returns, so the two cannot drift
    // apart. The quantity shown is what remains of the order.
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("Client Id"), row.clientCode},
        {QStringLiteral("Order Type"), buy ? QStringLiteral("Buy") : QStringLiteral("Sell")},
        {QStringLiteral("Market"), row.market},
        {QStringLiteral("Symbol"), row.symbol},
        {QStringLiteral("Order Qty"), row.remainingQty},
        {QStringLiteral("Price"), row.price}};
    for (int i = 0; i < rows.size(); ++i) {
        const QString value = rows.at(i).second.isEmpty() ? QStringLiteral("-") : rows.at(i).second;
        grid->addWidget(new QLabel(rows.at(i).first, this), i, 0);
        auto* v = new QLabel(value, this);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The first row, the client, keeps the normal text colour; the others take the colour of
        // the side.
        if (i > 0) {
            QPalette p = v->palette();
            p.setColor(QPalette::WindowText, sideColour);
            v->setPalette(p);
        }
        grid->addWidget(v, i, 1);
        m_rows << rows.at(i).first + QStringLiteral(": ") + value;
    }
    column->addLayout(grid);

    column->addWidget(new QLabel(QStringLiteral("PIN"), this));
    m_pin = new QLineEdit(this);
    m_pin->setObjectName(QStringLiteral("cancelDialogPin"));
    m_pin->setAccessibleName(QStringLiteral("PIN"));
    m_pin->setPlaceholderText(QStringLiteral("Enter 4-digit PIN"));
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->setInputMethodHints(Qt::ImhDigitsOnly);
    m_pin->setMaxLength(4);
    // The pattern also accepts an empty or short PIN. That lets the user clear the field, and it
    // lets Enter work early: QLineEdit emits returnPressed only for acceptable input, so with
    // exactly four digits demanded here, Enter on "12" would do nothing instead of showing the
    // length error.
    m_pin->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_pin));
    m_pin->setText(m_hooks.startPin);
    column->addWidget(m_pin);
    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setObjectName(QStringLiteral("cancelDialogError"));
    QPalette ep = m_error->palette();
    ep.setColor(QPalette::WindowText, theme.falling());
    m_error->setPalette(ep);
    m_error->hide();
    column->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    m_no = new QPushButton(QStringLiteral("No"), this);
    m_no->setAccessibleName(QStringLiteral("No"));
    m_cancel = new QPushButton(QStringLiteral("Cancel Order"), this);
    m_cancel->setAccessibleName(QStringLiteral("Cancel Order"));
    QPalette cp = m_cancel->palette();
    cp.setColor(QPalette::Button, theme.falling());
    cp.setColor(QPalette::ButtonText, Qt::white);
    m_cancel->setPalette(cp);
    buttons->addWidget(m_no, 1);
    buttons->addWidget(m_cancel, 1);
    column->addLayout(buttons);

    // Hooks are optional, and calling an empty std::function throws, so each is tested before use.
    connect(m_no, &QPushButton::clicked, this, [this] {
        if (m_hooks.close)
            m_hooks.close();
    });
    connect(m_cancel, &QPushButton::clicked, this, &CancelOrderDialogCard::submitCancelOrderDialog);
    connect(m_pin, &QLineEdit::returnPressed, this,
            &CancelOrderDialogCard::submitCancelOrderDialog);
    m_pin->setFocus(Qt::OtherFocusReason);
}

// Asks isHidden rather than isVisible, because a child that was shown still counts as not visible
// while its window is off screen.
QString CancelOrderDialogCard::errorText() const {
    return m_error->isHidden() ? QString() : m_error->text();
}

// Runs for both the button and Enter. A PIN of the wrong length shows its error and returns, so
// neither hook is called and the dialog stays open for another try.
void CancelOrderDialogCard::submitCancelOrderDialog() {
    const QString pin = m_pin->text().trimmed();
    if (pin.size() != 4) {
        m_error->setText(pin.isEmpty() ? QStringLiteral("PIN is required.")
                                       : QStringLiteral("PIN must be 4 digits."));
        m_error->show();
        return;
    }
    // Send comes before close, and nothing of the card is used after close, which may take the
    // card down. The dialog does not wait for the result of the cancel.
    if (m_hooks.send)
        m_hooks.send(m_row, pin);
    if (m_hooks.close)
        m_hooks.close();
}

ui_kit::ui::ModalRoute* openCancelOrderDialog(ui_kit::ui::ModalStack& stack,
                                              const app::order_status::OutstandingOrderRow& row,
                                              CancelOrderDialogCard::Hooks hooks) {
    // The close hook is needed to build the card, and the card to build the route, so the hook
    // gets a shared slot that is filled in once the route exists. The slot holds a QPointer, which
    // turns null when the route is destroyed, so a late close skips it.
    auto closer = std::make_shared<QPointer<ui_kit::ui::ModalRoute>>();
    // Copied before hooks.close is replaced, so the wrapper calls the caller's hook and not
    // itself.
    auto close = hooks.close;
    hooks.close = [closer, close] {
        if (*closer)
            (*closer)->close();
        if (close)
            close();
    };
    auto* card = new CancelOrderDialogCard(row, std::move(hooks), stack.root());
    auto* route = new ui_kit::ui::ModalRoute(stack, card, QColor(0, 0, 0, 51), 18);
    *closer = route;
    // The card asked for focus in its constructor, before the route existed; asking again now puts
    // the cursor in the PIN field of the opened dialog.
    card->pinField()->setFocus(Qt::OtherFocusReason);
    return route;
}

} // namespace app::orders::ui
