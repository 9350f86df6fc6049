#include "app/order_status/ui/message_window_body.h"

#include "app/order_status/desktop_order_status_handler.h"
#include "app/order_status/message_window.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/ui_kit/ui/desktop/message_panels.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::order_status::ui {

MessageWindowBody::MessageWindowBody(MessageWindowList& list, DesktopOrderStatusHandler* handler,
                                     QWidget* parent)
    : QWidget(parent)
    , m_list(&list) {
    setObjectName(QStringLiteral("messageWindowBody"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_phase = new QLabel(this);
    m_phase->setObjectName(QStringLiteral("regularMarketPhase"));
    m_phase->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(m_phase);
    m_panel = new ui_kit::ui::MessageWindowPanel(this);
    layout->addWidget(m_panel, 1);
    connect(&list, &MessageWindowList::changed, this, &MessageWindowBody::refresh);
    if (handler) {
        connect(handler, &DesktopOrderStatusHandler::regularMarketPhaseChanged, this,
                &MessageWindowBody::showPhase);
        showPhase(handler->regularMarketPhase());
    } else {
        showPhase(QString());
    }
    refresh();
}

void MessageWindowBody::showPhase(const QString& phase) {
    m_phase->setText(QStringLiteral("Regular Market: ") +
                     (phase.isEmpty() ? QStringLiteral("-") : phase));
}

QString MessageWindowBody::phaseText() const {
    return m_phase->text();
}

QStringList MessageWindowBody::shownTexts() const {
    return m_panel->shownAlertTexts();
}

void MessageWindowBody::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_stale)
        refresh();
}

void MessageWindowBody::refresh() {
    if (!m_list)
        return;
    // A hidden panel does no work: it catches up when it is shown again.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    std::vector<ui_kit::ui::AlertEntry> alerts;
    const auto& entries = m_list->entries();
    // The kit's panel makes one row widget per line each time (about half a millisecond each):
    // the newest kShownLines are shown, so that a burst of fills costs tens of milliseconds per
    // batch instead of a second. The list itself keeps the newest 1000.
    const qsizetype first = qMax<qsizetype>(0, entries.size() - kShownLines);
    alerts.reserve(size_t(entries.size() - first));
    for (qsizetype i = first; i < entries.size(); ++i) {
        const MessageWindowEntry& e = entries.at(i);
        alerts.push_back({e.timeText, e.text, QColor::fromRgba(e.colour)});
    }
    m_panel->setAlerts(alerts);
    addCancelActions();
}

void MessageWindowBody::setCancelHooks(CancelHooks hooks) {
    m_cancelHooks = std::move(hooks);
    refresh();
}

void MessageWindowBody::addCancelActions() {
    if (!m_cancelHooks.cancellable || !m_cancelHooks.cancel || !m_list)
        return;
    // The rows carry their texts; a notice's text names its order, so equal texts are one order.
    QHash<QString, QString> orderOfText;
    for (const MessageWindowEntry& e : m_list->entries())
        if (!e.exchangeOrderId.isEmpty())
            orderOfText.insert(e.text, e.exchangeOrderId);
    for (auto* row : m_panel->findChildren<ui_kit::ui::AlertRow*>()) {
        const QString id = orderOfText.value(row->property("text").toString());
        if (id.isEmpty() || !m_cancelHooks.cancellable(id))
            continue;
        auto* cancel = new QToolButton(row);
        cancel->setObjectName(QStringLiteral("messageCardCancel"));
        cancel->setText(QStringLiteral("Cancel"));
        cancel->setAccessibleName(QStringLiteral("Cancel order ") + id);
        cancel->setAutoRaise(true);
        // At the card's top right, however wide the card is laid out.
        auto* corner = new QHBoxLayout(row);
        corner->setContentsMargins(0, 2, 4, 0);
        corner->addStretch();
        corner->addWidget(cancel, 0, Qt::AlignTop);
        connect(cancel, &QToolButton::clicked, this, [this, id] {
            if (m_cancelHooks.cancel)
                m_cancelHooks.cancel(id);
        });
    }
}

} // namespace app::order_status::ui
