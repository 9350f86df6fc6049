/*
 * Builds the Cancel Order panel and mirrors DCancelOrderController: edits and clicks go straight
 * to the controller, and its changed and cancellableOrdersChanged signals come back through render
 * and reloadOrders, which redraw from its present state. Picking a row in the table asks the
 * controller to fill the order from it, while selectShownOrder moves the selection the other way
 * under m_syncing, so the two do not feed each other. A request to focus the PIN waits in the
 * controller and is taken once the field can be seen.
 */
#include "app/orders/ui/d_cancel_order_window.h"

#include "app/order_status/exchange_codes.h"
#include "app/orders/cancellable_orders_model.h"
#include "app/orders/d_cancel_order_controller.h"
#include "app/orders/number_text.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::orders::ui {

using app::order_status::OutstandingOrderRow;

void DCancelOrderWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Put off to the next turn of the event loop, after the show has been handled. With this
    // window as the timer's context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, &DCancelOrderWindow::focusPinIfShown);
}

void DCancelOrderWindow::focusPinIfShown() {
    // The order of the tests matters: the request is taken only after the field is known to be
    // visible, so one made while the panel is hidden is still there for the next showEvent.
    if (!m_c || !m_pin->isVisible() || !m_c->takePinFocusRequest())
        return;
    m_pin->setFocus(Qt::OtherFocusReason);
}

QString cancelBoxText(const QString& value) {
    // Only the test trims: a value of two spaces gives "-", while " AB " comes back with its
    // spaces.
    return value.trimmed().isEmpty() ? QStringLiteral("-") : value;
}

// Returns the value label it creates, or null when the caller brings its own widget. Only created
// labels enter m_values, with the caption as key, so boxText("Pin") and boxText("Order #") give an
// empty string. A caption must be unique and spelled the same in render.
QLabel* DCancelOrderWindow::addBox(QWidget* row, const QString& caption, int width,
                                   QWidget* value) {
    auto* box = new QWidget(row);
    box->setFixedWidth(width);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    auto* cap = new QLabel(caption, box);
    cap->setForegroundRole(QPalette::PlaceholderText);
    v->addWidget(cap);
    QLabel* shown = nullptr;
    if (!value) {
        shown = new QLabel(QStringLiteral("-"), box);
        shown->setObjectName(QStringLiteral("cancelBox_") + caption);
        shown->setFrameShape(QFrame::StyledPanel);
        shown->setMinimumHeight(26);
        shown->setContentsMargins(6, 0, 6, 0);
        m_values.insert(caption, shown);
        value = shown;
    } else {
        // The PIN edit and the order number box arrive without a parent; from here the box owns
        // and deletes them.
        value->setParent(box);
    }
    v->addWidget(value);
    // The unchecked cast needs a row made by newRow, which installs a QHBoxLayout.
    static_cast<QHBoxLayout*>(row->layout())->addWidget(box);
    return shown;
}

DCancelOrderWindow::DCancelOrderWindow(DCancelOrderController& controller, QWidget* parent)
    : QWidget(parent)
    , m_c(&controller) {
    setObjectName(QStringLiteral("cancelOrderWindow"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 8);
    outer->setSpacing(8);

    auto newRow = [this, outer] {
        auto* row = new QWidget(this);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        outer->addWidget(row);
        return row;
    };

    m_pin = new QLineEdit;
    m_pin->setObjectName(QStringLiteral("cancelPin"));
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->setMaxLength(4);
    m_pin->setPlaceholderText(QStringLiteral("PIN"));
    m_pin->setAccessibleName(QStringLiteral("PIN"));
    m_orderNumber = new QLineEdit;
    m_orderNumber->setObjectName(QStringLiteral("cancelOrderNumber"));
    m_orderNumber->setPlaceholderText(QStringLiteral("Enter Order #"));
    m_orderNumber->setAccessibleName(QStringLiteral("Order #"));
    auto* orderBox = new QWidget;
    auto* orderLayout = new QHBoxLayout(orderBox);
    orderLayout->setContentsMargins(0, 0, 0, 0);
    orderLayout->setSpacing(2);
    orderLayout->addWidget(m_orderNumber, 1);
    m_lookup = new QToolButton(orderBox);
    m_lookup->setObjectName(QStringLiteral("cancelLookup"));
    m_lookup->setText(QStringLiteral("\u2315"));
    m_lookup->setToolTip(QStringLiteral("Look up"));
    orderLayout->addWidget(m_lookup);

    QWidget* first = newRow();
    addBox(first, QStringLiteral("Market"), 90);
    addBox(first, QStringLiteral("Type"), 80);
    addBox(first, QStringLiteral("Volume"), 110);
    addBox(first, QStringLiteral("Symbol"), 120);
    addBox(first, QStringLiteral("Rate"), 110);
    addBox(first, QStringLiteral("Account"), 110);
    addBox(first, QStringLiteral("Pin"), 90, m_pin);
    static_cast<QHBoxLayout*>(first->layout())->addStretch(1);

    QWidget* second = newRow();
    addBox(second, QStringLiteral("Dis. Volume"), 100);
    addBox(second, QStringLiteral("T.I.F"), 90);
    addBox(second, QStringLiteral("Order #"), 140, orderBox);
    addBox(second, QStringLiteral("Trader"), 110);
    addBox(second, QStringLiteral("Limit Rate"), 100);
    m_remember = new QCheckBox(QStringLiteral("Remember"), second);
    m_remember->setObjectName(QStringLiteral("cancelRemember"));
    // Read once, at construction; render updates the tick and leaves the enabled state alone.
    m_remember->setEnabled(controller.canRemember());
    second->layout()->addWidget(m_remember);
    m_send = new QPushButton(QStringLiteral("Cancel Order"), second);
    m_send->setObjectName(QStringLiteral("cancelSend"));
    second->layout()->addWidget(m_send);
    static_cast<QHBoxLayout*>(second->layout())->addStretch(1);

    const ui_kit::ui::ThemeColors theme = ui_kit::ui::ThemeColors::of(this);
    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setObjectName(QStringLiteral("cancelError"));
    QPalette ep = m_error->palette();
    ep.setColor(QPalette::WindowText, theme.falling());
    m_error->setPalette(ep);
    outer->addWidget(m_error);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("cancelResult"));
    outer->addWidget(m_result);

    m_model = new CancellableOrdersModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("cancelOrdersTable"));
    m_table->setAccessibleName(QStringLiteral("Outstanding orders"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // With a single selection, the first selected row in the handler below is the selected row.
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(26);
    m_table->horizontalHeader()->setStretchLastSection(true);
    outer->addWidget(m_table, 1);

    // Digits only, four at most: letters typed or pasted never appear.
    m_pin->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_pin));

    // textEdited reports the user's edits and not setText, so render can write the controller's
    // texts into these fields without setting the handlers off.
    connect(m_orderNumber, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_c->setOrderNumber(t); });
    connect(m_orderNumber, &QLineEdit::returnPressed, this,
            [this] { m_c->lookupOutstandingOrder(); });
    connect(m_lookup, &QToolButton::clicked, this, [this] { m_c->lookupOutstandingOrder(); });
    connect(m_pin, &QLineEdit::textEdited, this, [this](const QString& t) { m_c->setPinText(t); });
    connect(m_pin, &QLineEdit::returnPressed, this, [this] { m_c->sendDCancelOrder(); });
    connect(m_remember, &QCheckBox::toggled, this, [this](bool on) { m_c->setRemember(on); });
    connect(m_send, &QPushButton::clicked, this, [this] { m_c->sendDCancelOrder(); });
    // Connected after setModel, because setting a model gives the view a new selection model and a
    // connection to the earlier one would stay silent.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_syncing)
            return;
        const QModelIndexList rows = m_table->selectionModel()->selectedRows();
        // Clearing the selection also arrives here, with no rows, and must not fill anything. The
        // row is checked against the model before orderAt uses it.
        if (!rows.isEmpty() && rows.first().row() < m_model->rowCount())
            m_c->fillCancelOrderFromRow(m_model->orderAt(rows.first().row()));
    });
    connect(&controller, &DCancelOrderController::changed, this, &DCancelOrderWindow::render);
    connect(&controller, &DCancelOrderController::cancellableOrdersChanged, this,
            &DCancelOrderWindow::reloadOrders);
    // Cancel Order prefills before its panel is on screen, even before this window is built: the
    // request waits in the controller for the show, or the keys typed next (the PIN, then Enter)
    // went to the panel that had the focus before.
    connect(&controller, &DCancelOrderController::focusPinRequested, this,
            [this] { QTimer::singleShot(0, this, &DCancelOrderWindow::focusPinIfShown); });
    // Signals sent before the connections above were missed, so the list and the boxes are loaded
    // once by hand.
    reloadOrders();
    render();
}

void DCancelOrderWindow::reloadOrders() {
    if (!m_c)
        return;
    // The selection is restored from the exchange id of the controller's order, not from the old
    // row number, since a new list may hold that order at another row.
    m_model->setOrders(m_c->cancellableOrders());
    selectShownOrder();
}

void DCancelOrderWindow::selectShownOrder() {
    // Follows the controller: the list's selection never sends a fill back from here.
    const int row = m_model->rowOfExchangeId(m_c->order().exchangeOrderId);
    // The view emits selectionChanged during selectRow and clearSelection, so the flag has to span
    // both calls and be lowered again on every path.
    m_syncing = true;
    // A negative row means the shown order is not in the list, for example when none is chosen;
    // the table then shows no selection.
    if (row >= 0)
        m_table->selectRow(row);
    else
        m_table->clearSelection();
    m_syncing = false;
}

// Redraws the whole panel whichever value changed, so a repeated call leaves it the same.
void DCancelOrderWindow::render() {
    if (!m_c)
        return;
    const OutstandingOrderRow& o = m_c->order();
    // The label is used without a null test, so a caption passed here must belong to a box that
    // addBox made without a widget of the caller's.
    auto set = [this](const QString& caption, const QString& value) {
        QLabel* l = m_values.value(caption);
        const QString text = cancelBoxText(value);
        // The 12 pixels are the label's side margins, 6 on each side: a label 110 wide leaves 98
        // for text. The floor of 20 covers a label too narrow to leave that much.
        l->setText(l->fontMetrics().elidedText(text, Qt::ElideRight, qMax(20, l->width() - 12)));
        l->setToolTip(text);
        // The label itself may hold a shortened text, so boxText reads the whole value from this
        // property.
        l->setProperty("fullText", text);
    };
    set(QStringLiteral("Market"), o.market);
    set(QStringLiteral("Type"), order_status::orderTypeName(o.orderType));
    set(QStringLiteral("Volume"), shownQuantity(o.orderedQty));
    set(QStringLiteral("Symbol"), o.symbol);
    set(QStringLiteral("Rate"), shownAmount(o.price));
    set(QStringLiteral("Account"), o.clientCode);
    set(QStringLiteral("Dis. Volume"), shownQuantity(o.disclosedQty));
    set(QStringLiteral("T.I.F"), QStringLiteral("DAY"));
    set(QStringLiteral("Trader"), o.terminalNo);
    set(QStringLiteral("Limit Rate"), shownAmount(o.stopPrice));
    // Written only when different: setText moves the cursor to the end, which would disturb
    // someone typing in the middle of the number.
    if (m_orderNumber->text() != m_c->orderNumber())
        m_orderNumber->setText(m_c->orderNumber());
    if (m_pin->text() != m_c->pinText())
        m_pin->setText(m_c->pinText());
    {
        // setChecked emits toggled even when called from code, so without the blocker this refresh
        // would call setRemember. The braces end the blocking right after the tick is set.
        const QSignalBlocker b(m_remember);
        m_remember->setChecked(m_c->remember());
    }
    m_lookup->setEnabled(!m_c->lookingUp());
    m_lookup->setText(m_c->lookingUp() ? QStringLiteral("\u25CC") : QStringLiteral("\u2315"));
    m_send->setEnabled(m_c->canSend());
    m_error->setText(m_c->error().isEmpty() ? QString() : QStringLiteral("\u26A0 ") + m_c->error());
    m_error->setVisible(!m_c->error().isEmpty());
    m_result->setText(m_c->resultText());
    m_result->setVisible(!m_c->resultText().isEmpty());
    // The shown order may have changed without a new list, so the table's selection is matched
    // again here.
    selectShownOrder();
}

// An unknown caption gives an empty string, whereas a known box with no value gives "-".
QString DCancelOrderWindow::boxText(const QString& caption) const {
    QLabel* l = m_values.value(caption);
    return l ? l->property("fullText").toString() : QString();
}

} // namespace app::orders::ui
