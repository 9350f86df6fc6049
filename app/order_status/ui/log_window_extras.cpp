#include "app/order_status/ui/log_window_extras.h"

#include "app/order_status/logs/outstanding_log_controller.h"
#include "app/order_status/logs/trade_log_controller.h"
#include "app/order_status/ui/log_window.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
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
    m_pin = new QLineEdit(this);
    m_pin->setObjectName(QStringLiteral("logPin"));
    m_pin->setAccessibleName(QStringLiteral("PIN"));
    m_pin->setPlaceholderText(QStringLiteral("PIN"));
    m_pin->setEchoMode(QLineEdit::Password);
    m_pin->setMaxLength(4);
    m_pin->setFixedWidth(70);
    m_pin->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), m_pin));
    m_pin->setText(controller.pinText());
    m_remember = new QCheckBox(QStringLiteral("Remember Pin"), this);
    m_remember->setAccessibleName(QStringLiteral("Remember Pin"));
    m_remember->setChecked(controller.rememberPin());
    ui_kit::ui::keepCheckBoxOutlined(m_remember);
    m_cancelAll = new QPushButton(QStringLiteral("Cancel All"), this);
    m_cancelAll->setObjectName(QStringLiteral("logCancelAll"));
    m_cancelAll->setAccessibleName(QStringLiteral("Cancel All"));
    m_cancelAll->setFlat(true);
    QPalette p = m_cancelAll->palette();
    p.setColor(QPalette::ButtonText, ui_kit::ui::ThemeColors::of(&window).falling());
    m_cancelAll->setPalette(p);
    row->addWidget(m_pin);
    row->addWidget(m_remember);
    row->addWidget(m_cancelAll);
    m_outcomes = new QLabel(this);
    m_outcomes->setObjectName(QStringLiteral("logCancelOutcomes"));
    m_outcomes->setAccessibleName(QStringLiteral("Cancel outcomes"));
    m_outcomes->setWordWrap(true);
    row->addWidget(m_outcomes, 1);

    connect(m_pin, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (m_controller)
            m_controller->setPinText(t);
    });
    connect(m_remember, &QCheckBox::toggled, this, [this](bool on) {
        if (m_controller)
            m_controller->setRememberPin(on);
    });
    connect(m_cancelAll, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->confirmCancelAll();
    });
    connect(&controller, &OutstandingLogController::pinChanged, this,
            &OutstandingCancelBar::follow);
    connect(&controller, &LogWindowController::selectionChanged, this,
            &OutstandingCancelBar::follow);
    connect(&controller, &OutstandingLogController::outcomesChanged, this,
            &OutstandingCancelBar::follow);
    follow();
}

void OutstandingCancelBar::follow() {
    if (!m_controller)
        return;
    if (m_pin->text() != m_controller->pinText())
        m_pin->setText(m_controller->pinText());
    if (m_remember->isChecked() != m_controller->rememberPin())
        m_remember->setChecked(m_controller->rememberPin());
    m_cancelAll->setEnabled(!m_controller->selectedOrderKeys().isEmpty());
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
    m_bought = new QLabel(this);
    m_bought->setObjectName(QStringLiteral("logBought"));
    m_sold = new QLabel(this);
    m_sold->setObjectName(QStringLiteral("logSold"));
    row->addWidget(m_bought);
    row->addWidget(m_sold);
    connect(&window, &LogWindow::refreshed, this, &TradeValueChips::follow);
    follow();
}

QString TradeValueChips::boughtText() const {
    return m_bought->accessibleName();
}

QString TradeValueChips::soldText() const {
    return m_sold->accessibleName();
}

void TradeValueChips::follow() {
    if (!m_controller)
        return;
    const ui_kit::ui::ThemeColors theme = ui_kit::ui::ThemeColors::of(this);
    const auto show = [](QLabel* label, const QString& name, double value, const QColor& colour) {
        const QString text = formatCompactLocaleNumber(value);
        label->setText(name + QStringLiteral(": <b><span style=\"color:%1\">%2</span></b>")
                                  .arg(colour.name(), text.toHtmlEscaped()));
        label->setAccessibleName(name + QStringLiteral(": ") + text);
    };
    show(m_bought, QStringLiteral("Bought"), m_controller->buyValue(), theme.rising());
    show(m_sold, QStringLiteral("Sold"), m_controller->sellValue(), theme.falling());
}

LogWindow* createOutstandingLogWindow(OutstandingLogController& controller,
                                      std::function<QStringList()> symbols, QWidget* parent) {
    auto* window = new LogWindow(controller, std::move(symbols), parent);
    window->setAccessibleName(QStringLiteral("Daily Outstanding Log"));
    window->extrasRow()->addWidget(new OutstandingCancelBar(controller, *window), 1);
    QTableView* grid = window->grid();
    grid->viewport()->setCursor(Qt::PointingHandCursor);
    QPointer<OutstandingLogController> c(&controller);
    // A double click on a row opens the Cancel Order panel; the check box keeps its own click.
    QObject::connect(grid, &QTableView::doubleClicked, window, [c](const QModelIndex& index) {
        if (c && index.column() > 0)
            c->openCancelOrderPanel(index.row());
    });
    return window;
}

LogWindow* createTradeLogWindow(TradeLogController& controller,
                                std::function<QStringList()> symbols, QWidget* parent) {
    auto* window = new LogWindow(controller, std::move(symbols), parent);
    window->setAccessibleName(QStringLiteral("Daily Trade Log"));
    window->extrasRow()->addWidget(new TradeValueChips(controller, *window));
    return window;
}

} // namespace app::order_status::ui
