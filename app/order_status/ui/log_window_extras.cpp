/*
 * Builds the outstanding and the trade log windows and the controls that each of them adds after
 * Refresh. Both factories first create a LogWindow and then put one widget into its extras row.
 * That widget copies its state from the controller in follow(), once at construction and again on
 * each signal it listens to. The cancel bar listens to the controller and also sends the user's
 * edits to it, while the value badges only display and listen to the window's refreshed() signal.
 */
#include "app/order_status/ui/log_window_extras.h"

#include "app/order_status/logs/outstanding_log_controller.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/order_status/ui/log_window.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/focus_ring_frame.h"
#include "app/ui_kit/ui/desktop/form_kit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace app::order_status::ui {

OutstandingCancelBar::OutstandingCancelBar(OutstandingLogController& controller, LogWindow& window)
    : QWidget(&window)
    , m_controller(&controller) {
    setAccessibleName(QStringLiteral("Cancel selected orders"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // The kit's PIN box with its "Remember" check, and "Cancel All" as a chip in the falling
    // colour, not filled like "Refresh".
    m_pinRow = new ui_kit::ui::PinEntryRow(
        controller.rememberPin(),
        [this](bool on) {
            if (m_controller)
                m_controller->setRememberPin(on);
        },
        this);
    pinField()->setObjectName(QStringLiteral("logPin"));
    // Filled before textChanged is connected below, so the starting text is not sent back to the
    // controller as if it had been typed.
    pinField()->setText(controller.pinText());
    m_cancelAll = ui_kit::ui::makeToggleChip(
        QStringLiteral("Cancel All"), ui_kit::ui::KitIcon::close, false, false,
        [this] {
            if (m_controller)
                m_controller->confirmCancelAll();
        },
        ui_kit::ui::ThemeColors::of(&window).falling(), this);
    m_cancelAll->setObjectName(QStringLiteral("logCancelAll"));
    m_cancelAll->setAccessibleName(QStringLiteral("Cancel All"));
    row->addWidget(m_pinRow);
    row->addWidget(ui_kit::ui::withFocusRing(m_cancelAll, 11, 2));
    m_outcomes = new QLabel(this);
    m_outcomes->setObjectName(QStringLiteral("logCancelOutcomes"));
    m_outcomes->setAccessibleName(QStringLiteral("Cancel outcomes"));
    m_outcomes->setWordWrap(true);
    row->addWidget(m_outcomes, 1);

    // textChanged also fires when follow() sets the text, so that text is passed to the controller
    // once more. The comparison in follow() ends the round: by then the field and the controller
    // hold the same text.
    connect(pinField(), &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_controller)
            m_controller->setPinText(t);
    });
    connect(&controller, &OutstandingLogController::pinChanged, this,
            &OutstandingCancelBar::follow);
    connect(&controller, &LogWindowController::selectionChanged, this,
            &OutstandingCancelBar::follow);
    connect(&controller, &OutstandingLogController::outcomesChanged, this,
            &OutstandingCancelBar::follow);
    // The signals announce later changes only, so the bar takes its first state here.
    follow();
}

QLineEdit* OutstandingCancelBar::pinField() const {
    return m_pinRow->pinEdit();
}

// Copies the complete state whichever of the three signals arrived, so the order of the signals
// does not matter.
void OutstandingCancelBar::follow() {
    if (!m_controller)
        return;
    // Setting the text would move the cursor to the end, which would disturb someone typing in the
    // middle, so it is done only when the texts differ.
    if (pinField()->text() != m_controller->pinText())
        pinField()->setText(m_controller->pinText());
    if (m_pinRow->remember() != m_controller->rememberPin())
        m_pinRow->setRemember(m_controller->rememberPin());
    // A disabled chip ignores taps and shows the plain pointer.
    const bool any = !m_controller->selectedOrderKeys().isEmpty();
    m_cancelAll->setEnabled(any);
    m_cancelAll->setCursor(any ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Lines "a" and "b" appear as "a; b", and no lines leave the label empty. The accessible name
    // stays fixed, and the changing text goes into the accessible description.
    const QStringList lines = m_controller->cancelOutcomeLines();
    m_outcomes->setText(lines.join(QStringLiteral("; ")));
    m_outcomes->setAccessibleDescription(m_outcomes->text());
}

TradeValueChips::TradeValueChips(TradeLogController& controller, LogWindow& window)
    : QWidget(&window)
    , m_controller(&controller) {
    setAccessibleName(QStringLiteral("Traded values"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    const ui_kit::ui::ThemeColors theme = ui_kit::ui::ThemeColors::of(&window);
    m_bought = ui_kit::ui::makeStatBadge(QStringLiteral("Bought"), QString(), theme.rising(), this);
    m_bought->setObjectName(QStringLiteral("logBought"));
    m_sold = ui_kit::ui::makeStatBadge(QStringLiteral("Sold"), QString(), theme.falling(), this);
    m_sold->setObjectName(QStringLiteral("logSold"));
    row->addWidget(m_bought);
    row->addWidget(m_sold);
    // Listening to the window and not to the controller makes the badges change together with the
    // grid and the totals, and wait with them while the window is hidden. The window's constructor
    // emitted its first refreshed() before this connection existed, so follow() is called directly
    // as well.
    connect(&window, &LogWindow::refreshed, this, &TradeValueChips::follow);
    follow();
}

// Reads back the accessible name that follow() writes, which is the name, a colon and the compact
// number.
QString TradeValueChips::boughtText() const {
    return m_bought->accessibleName();
}

QString TradeValueChips::soldText() const {
    return m_sold->accessibleName();
}

void TradeValueChips::follow() {
    if (!m_controller)
        return;
    // The colours are read again each time, so a theme switch reaches the badges too.
    const ui_kit::ui::ThemeColors theme = ui_kit::ui::ThemeColors::of(this);
    // Both badges go through this one function, so the shown value and the accessible name come
    // from the same formatted text.
    const auto show = [](ui_kit::ui::PillButton* badge, const QString& name, double value,
                         const QColor& colour) {
        const QString text = formatCompactLocaleNumber(value);
        badge->setAccent(colour);
        badge->setValueText(text);
        badge->setAccessibleName(name + QStringLiteral(": ") + text);
    };
    show(m_bought, QStringLiteral("Bought"), m_controller->buyValue(), theme.rising());
    show(m_sold, QStringLiteral("Sold"), m_controller->sellValue(), theme.falling());
}

// The returned window belongs to the parent. With a null parent the caller has to delete it.
LogWindow* createOutstandingLogWindow(OutstandingLogController& controller,
                                      std::function<QStringList()> symbols, QWidget* parent) {
    auto* window = new LogWindow(controller, std::move(symbols), parent);
    window->setAccessibleName(QStringLiteral("Daily Outstanding Log"));
    window->extrasRow()->addWidget(new OutstandingCancelBar(controller, *window), 1);
    QTableView* grid = window->grid();
    grid->viewport()->setCursor(Qt::PointingHandCursor);
    // The handler keeps its own QPointer, so a double click after the controller is gone does
    // nothing. The window is the connection's context, which ends the connection when the window
    // is destroyed.
    QPointer<OutstandingLogController> c(&controller);
    // A double click on a row opens the Cancel Order panel; the check box keeps its own click.
    QObject::connect(grid, &QTableView::doubleClicked, window, [c](const QModelIndex& index) {
        // Column 0 holds the check boxes and is left out. The row number is passed on unchanged,
        // which relies on the model listing rows in the controller's order.
        if (c && index.column() > 0)
            c->openCancelOrderPanel(index.row());
    });
    return window;
}

// Ownership is as for the outstanding window. The badges need a finished window, because they
// connect to its signal and take their colours from its theme.
LogWindow* createTradeLogWindow(TradeLogController& controller,
                                std::function<QStringList()> symbols, QWidget* parent) {
    auto* window = new LogWindow(controller, std::move(symbols), parent);
    window->setAccessibleName(QStringLiteral("Daily Trade Log"));
    window->extrasRow()->addWidget(new TradeValueChips(controller, *window));
    return window;
}

} // namespace app::order_status::ui
