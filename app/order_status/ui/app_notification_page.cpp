/*
 * Lays out a chip row over a two-page stack and keeps both in step with two sources: the
 * controller, whose updates name the sections that changed, and the list of alerts. Chip clicks
 * and typed account text go to the controller, and the page redraws from the controller's state
 * when an update names the section. Chips and message cards are thrown away and rebuilt, while
 * alerts are added one by one to what the list already shows.
 */
#include "app/order_status/ui/app_notification_page.h"

#include "app/order_status/app_notification_controller.h"
#include "app/order_status/page_set_order_notices.h"
#include "app/order_status/ui/alert_list_view.h"
#include "app/order_status/ui/notification_card.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/list_helpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>

namespace app::order_status::ui {

namespace {

namespace kit = app::ui_kit::ui;

// Takes the first item until none is left. Taking an item does not delete it, so both the widget
// and the item are deleted here. A stretch has no widget, and deleting the null pointer does
// nothing, but the stretch itself goes too: a caller that wants one adds it again.
void clearLayout(QVBoxLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// A scrolling column whose rows the page replaces; gives the column.
QVBoxLayout* scrollingColumn(QWidget* parent, const QString& name, QWidget** scrollOut) {
    auto* scroll = new QScrollArea(parent);
    scroll->setAccessibleName(name);
    // Lets the body follow the viewport's width instead of keeping its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    // Takes up the spare height, so that rows put before it stay at the top.
    column->addStretch(1);
    *scrollOut = scroll;
    return column;
}

} // namespace

// The widgets are made before the render calls at the end, since renderTypes switches m_body and
// the others fill m_accountRow, m_messages and m_alertList. The controller and the alerts are held
// by reference and must outlive the page.
AppNotificationPage::AppNotificationPage(AppNotificationController& controller,
                                         PageSetOrderNotices& alerts,
                                         const QStringList& accountCodes, QWidget* topBar,
                                         QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_alerts(alerts) {
    setObjectName(QStringLiteral("appNotificationPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (topBar) {
        topBar->setParent(this);
        column->addWidget(topBar);
    }
    m_types = new QWidget(this);
    m_types->setObjectName(QStringLiteral("notifyTypes"));
    auto* typeRow = new QHBoxLayout(m_types);
    typeRow->setContentsMargins(16, 8, 16, 8);
    typeRow->setSpacing(10);
    column->addWidget(m_types);

    // The order of adding fixes the indexes that renderTypes selects: the alert list is 0 and the
    // messages pane is 1.
    m_body = new QStackedWidget(this);
    m_body->setAccessibleName(QStringLiteral("Notifications body"));
    m_alertList = new AlertListView(m_body);
    m_alertList->setAccessibleName(QStringLiteral("Market Alerts"));
    m_body->addWidget(m_alertList);

    auto* messagesPane = new QWidget(m_body);
    auto* paneColumn = new QVBoxLayout(messagesPane);
    paneColumn->setContentsMargins(0, 0, 0, 0);
    paneColumn->setSpacing(0);
    AppNotificationController* c = &m_c;
    kit::AccountNumberRow::Options options;
    options.onGet = [c] { c->loadNotificationsMobile(); };
    m_accountRow = new kit::AccountNumberRow(options, messagesPane);
    m_accountRow->setAccountCodes(accountCodes);
    // textEdited is sent for the user's typing but not for setText, so text written by
    // renderAccount does not come back to the controller as an edit.
    connect(m_accountRow->accountField(), &QLineEdit::textEdited, this,
            [c](const QString& text) { c->setAccountText(text); });
    paneColumn->addWidget(m_accountRow);
    QWidget* messageScroll = nullptr;
    m_messages = scrollingColumn(messagesPane, QStringLiteral("Notifications"), &messageScroll);
    m_messages->setSpacing(10);
    paneColumn->addWidget(messageScroll, 1);
    m_body->addWidget(messagesPane);
    column->addWidget(m_body, 1);

    connect(&m_c, &AppNotificationController::updated, this, &AppNotificationPage::onUpdated);
    connect(&m_alerts, &PageSetOrderNotices::alertsChanged, this,
            &AppNotificationPage::renderAlerts);
    // The signals report later changes; what the controller and the alerts already hold is drawn
    // here.
    renderTypes();
    renderAccount();
    renderMessages();
    renderAlerts();
}

int AppNotificationPage::shownBody() const {
    return m_body->currentIndex();
}

QStringList AppNotificationPage::shownAlertTexts() const {
    QStringList out;
    for (qsizetype i = 0; i < m_alertList->count(); ++i)
        out << m_alertList->message(i);
    return out;
}

// The comparison adds 1 for a card and 0 for anything else. The closing stretch has a null widget,
// which qobject_cast passes on as null, so three cards and the stretch give 3.
int AppNotificationPage::messageCardCount() const {
    int n = 0;
    for (int i = 0; i < m_messages->count(); ++i)
        n += qobject_cast<NotificationCard*>(m_messages->itemAt(i)->widget()) != nullptr;
    return n;
}

// The tests are independent, as one update may name several sections; an id that matches none of
// them redraws nothing.
void AppNotificationPage::onUpdated(const QStringList& ids) {
    if (ids.contains(QLatin1String(AppNotificationController::kNotifyTypeId)))
        renderTypes();
    if (ids.contains(QLatin1String(AppNotificationController::kAccountSectionId)))
        renderAccount();
    if (ids.contains(QLatin1String(AppNotificationController::kMessagesId)))
        renderMessages();
}

// Replaces the whole row, stretch included, so that the selected mark follows the controller's
// type, then shows the matching body. A chip's place in notifyTypes() is the type it selects.
void AppNotificationPage::renderTypes() {
    auto* row = static_cast<QHBoxLayout*>(m_types->layout());
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList& labels = AppNotificationController::notifyTypes();
    AppNotificationController* c = &m_c;
    for (int i = 0; i < labels.size(); ++i) {
        auto* chip = new kit::ChoiceChipButton(
            labels.at(i), i == m_c.notifyType(), [c, i] { c->selectNotifyType(i); }, {}, {},
            m_types);
        chip->setObjectName(QStringLiteral("notifyType%1").arg(i));
        chip->setAccessibleName(labels.at(i));
        row->addWidget(chip);
    }
    row->addStretch(1);
    m_body->setCurrentIndex(m_c.notifyType() == 0 ? 0 : 1);
}

void AppNotificationPage::renderAccount() {
    QLineEdit* field = m_accountRow->accountField();
    // setText moves the cursor to the end and drops the undo history, so a field that already has
    // the controller's text, as after the user's own keystroke, is left alone.
    if (field->text() != m_c.accountText())
        field->setText(m_c.accountText());
}

void AppNotificationPage::renderMessages() {
    clearLayout(m_messages);
    QWidget* host = m_messages->parentWidget();
    for (QWidget* card : notificationCards(m_c.lastReply().rows, m_logos)) {
        card->setParent(host);
        m_messages->addWidget(card);
    }
    // clearLayout took the old stretch as well, so a new one has to follow the last card.
    m_messages->addStretch(1);
}

// Works by count: m_shownAlerts is how many alerts, from the front of the source, are already
// listed, which relies on new ones being appended. With 3 shown and 5 present, alerts 3 and 4 are
// added and 4 ends on top. With 5 shown and 2 present, the list is cleared and both are added from
// index 0.
void AppNotificationPage::renderAlerts() {
    const QList<OrderAlert>& alerts = m_alerts.alerts();
    if (alerts.size() == m_shownAlerts)
        return; // only the unread count moved
    if (alerts.size() < m_shownAlerts) {
        // The list was emptied: begin again.
        m_alertList->clear();
        m_shownAlerts = 0;
    }
    // The alerts after the shown ones, each on top of the list: newest first.
    for (qsizetype i = m_shownAlerts; i < alerts.size(); ++i) {
        const OrderAlert& a = alerts.at(i);
        // Answers given without a colour of their own read in the theme's text colour rather
        // than invisibly.
        const QColor colour =
            a.colour == 0 ? kit::ThemeColors::of(this).text : QColor::fromRgba(a.colour);
        m_alertList->addOnTop(a.time, a.text, colour);
    }
    m_shownAlerts = alerts.size();
}

} // namespace app::order_status::ui
