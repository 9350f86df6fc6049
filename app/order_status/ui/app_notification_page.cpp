#include "app/order_status/ui/app_notification_page.h"

#include "app/order_status/app_notification_controller.h"
#include "app/order_status/page_set_order_notices.h"
#include "app/order_status/ui/kept_text_label.h"
#include "app/order_status/ui/notification_card.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/list_helpers.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>

namespace app::order_status::ui {

namespace {

namespace kit = app::ui_kit::ui;

constexpr int kBarWidth = 4;
// The bar grows with the row's text: this much per character of the message and time.
constexpr double kBarPerCharacter = 0.4;
// The time is shown to the second ("yyyy-MM-dd hh:mm:ss").
constexpr int kShownTimeLength = 19;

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
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    column->addStretch(1);
    *scrollOut = scroll;
    return column;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

constexpr int kColumnMargin = 10;

} // namespace

// The alert blocks one under another, newest on top, each as high as its rows need at the
// column's width. No layout holds the blocks: a layout's activation works out every row's
// height again, while a block that did not change keeps the height its own layout cached.
class AlertColumn final : public QWidget {
public:
    explicit AlertColumn(QWidget* parent)
        : QWidget(parent) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    void addTop(QWidget* block) {
        m_blocks.prepend(block);
        block->show();
        place();
    }
    void clear() {
        qDeleteAll(m_blocks);
        m_blocks.clear();
        place();
    }
    const QVector<QWidget*>& blocks() const { return m_blocks; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        int h = 2 * kColumnMargin;
        for (QWidget* b : m_blocks)
            h += blockHeight(b, width - 2 * kColumnMargin);
        return h;
    }
    QSize sizeHint() const override { return {2 * kColumnMargin, m_height}; }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::LayoutRequest) { // a block's rows changed
            place();
            return true;
        }
        return QWidget::event(e);
    }
    void resizeEvent(QResizeEvent*) override { place(); }

private:
    static int blockHeight(QWidget* b, int width) {
        const int h = b->heightForWidth(width);
        return h >= 0 ? h : b->sizeHint().height();
    }
    void place() {
        const int width = qMax(0, this->width() - 2 * kColumnMargin);
        int y = kColumnMargin;
        m_tops.resize(m_blocks.size());
        for (qsizetype i = 0; i < m_blocks.size(); ++i) {
            m_tops[i] = y;
            y += blockHeight(m_blocks.at(i), width);
        }
        // The blocks are opaque, so a block that only moves is copied on screen rather than
        // painted again. A move copies at once: the blocks go from the bottom up, so none is
        // copied over one that has not moved yet (from the top down when they move up).
        const bool down = !m_blocks.isEmpty() && m_tops.back() >= m_blocks.back()->y();
        for (qsizetype k = 0; k < m_blocks.size(); ++k) {
            const qsizetype i = down ? m_blocks.size() - 1 - k : k;
            const int bottom = i + 1 < m_blocks.size() ? m_tops[i + 1] : y;
            m_blocks.at(i)->setGeometry(kColumnMargin, m_tops[i], width, bottom - m_tops[i]);
        }
        y += kColumnMargin;
        if (y != m_height) {
            m_height = y;
            updateGeometry(); // the scroll area takes the new height
        }
    }
    QVector<QWidget*> m_blocks;
    QVector<int> m_tops;
    int m_height = 2 * kColumnMargin;
};

PageAlertRow::PageAlertRow(const QString& time, const QString& message, const QColor& colour,
                           QWidget* parent)
    : QWidget(parent)
    , m_colour(colour)
    , m_bar(int(kBarPerCharacter * double(message.size() + time.size()) + 0.5)) {
    setObjectName(QStringLiteral("alertRow"));
    setAccessibleName(message);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kBarWidth + 10, 6, 4, 6);
    column->setSpacing(2);
    auto* text = new KeptTextLabel(message, this);
    text->setObjectName(QStringLiteral("alertMessage"));
    text->setWordWrap(true);
    text->setTextFormat(Qt::PlainText);
    QPalette pal = text->palette();
    pal.setColor(QPalette::WindowText, colour);
    text->setPalette(pal);
    column->addWidget(text);
    auto* when = new KeptTextLabel(time.left(kShownTimeLength), this);
    when->setObjectName(QStringLiteral("alertTime"));
    when->setAlignment(Qt::AlignRight);
    when->setFont(kit::kitFont(11));
    column->addWidget(when);
    setMinimumHeight(m_bar + 4);
}

QString PageAlertRow::shownTime() const {
    return findChild<QLabel*>(QStringLiteral("alertTime"))->text();
}

void PageAlertRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = qMin<double>(m_bar, height());
    const QRectF bar(0, (height() - h) / 2, kBarWidth, h);
    // Rounded on the right only: the left edge stays flush with the row.
    QPainterPath path;
    path.addRoundedRect(bar.adjusted(-kBarWidth, 0, 0, 0), kBarWidth / 2.0, kBarWidth / 2.0);
    p.setClipRect(bar);
    p.fillPath(path, m_colour);
}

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

    m_body = new QStackedWidget(this);
    m_body->setAccessibleName(QStringLiteral("Notifications body"));
    auto* alertScroll = new QScrollArea(m_body);
    alertScroll->setAccessibleName(QStringLiteral("Market Alerts"));
    alertScroll->setWidgetResizable(true);
    alertScroll->setFrameShape(QFrame::NoFrame);
    m_alertList = new AlertColumn(alertScroll);
    alertScroll->setWidget(m_alertList);
    m_body->addWidget(alertScroll);

    auto* messagesPane = new QWidget(m_body);
    auto* paneColumn = new QVBoxLayout(messagesPane);
    paneColumn->setContentsMargins(0, 0, 0, 0);
    paneColumn->setSpacing(0);
    AppNotificationController* c = &m_c;
    kit::AccountNumberRow::Options options;
    options.onGet = [c] { c->loadNotificationsMobile(); };
    m_accountRow = new kit::AccountNumberRow(options, messagesPane);
    m_accountRow->setAccountCodes(accountCodes);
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
    for (QWidget* block : m_alertList->blocks()) {
        QLayout* rows = block->layout();
        for (int j = 0; rows && j < rows->count(); ++j)
            if (auto* row = qobject_cast<PageAlertRow*>(rows->itemAt(j)->widget()))
                out << row->accessibleName();
    }
    return out;
}

int AppNotificationPage::messageCardCount() const {
    int n = 0;
    for (int i = 0; i < m_messages->count(); ++i)
        n += qobject_cast<NotificationCard*>(m_messages->itemAt(i)->widget()) != nullptr;
    return n;
}

void AppNotificationPage::onUpdated(const QStringList& ids) {
    if (ids.contains(QLatin1String(AppNotificationController::kNotifyTypeId)))
        renderTypes();
    if (ids.contains(QLatin1String(AppNotificationController::kAccountSectionId)))
        renderAccount();
    if (ids.contains(QLatin1String(AppNotificationController::kMessagesId)))
        renderMessages();
}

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
    m_messages->addStretch(1);
}

void AppNotificationPage::renderAlerts() {
    const QList<OrderAlert>& alerts = m_alerts.alerts();
    if (alerts.size() == m_shownAlerts)
        return; // only the unread count moved
    if (alerts.size() < m_shownAlerts) {
        // The list was emptied: begin again.
        m_alertList->clear();
        m_newestBlock = nullptr;
        m_shownAlerts = 0;
    }
    // The alerts after the shown ones, each on top of the list: newest first.
    for (qsizetype i = m_shownAlerts; i < alerts.size(); ++i) {
        if (!m_newestBlock || m_newestBlockRows == kAlertBlock) {
            auto* block = new QWidget(m_alertList);
            // Filled with the column's own background, so it looks the same and can be moved
            // by a copy.
            block->setAutoFillBackground(true);
            m_newestBlock = new QVBoxLayout(block);
            m_newestBlock->setContentsMargins(0, 0, 0, 0);
            m_newestBlock->setSpacing(0);
            m_newestBlockRows = 0;
            m_alertList->addTop(block);
        }
        QWidget* block = m_newestBlock->parentWidget();
        const OrderAlert& a = alerts.at(i);
        // Answers given without a colour of their own read in the theme's text colour rather
        // than invisibly.
        const QColor colour =
            a.colour == 0 ? kit::ThemeColors::of(this).text : QColor::fromRgba(a.colour);
        m_newestBlock->insertWidget(0, new PageAlertRow(a.time, a.text, colour, block));
        // Every row but the oldest has a divider under it.
        if (i > 0)
            m_newestBlock->insertWidget(1, divider(block));
        ++m_newestBlockRows;
    }
    m_shownAlerts = alerts.size();
}

} // namespace app::order_status::ui
