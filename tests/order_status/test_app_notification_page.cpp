// The page set's Notifications page: its controller's account rules and loads from fixed
// replies, the two notify types, the alert list and the message cards.

#include "app/order_status/app_notification_controller.h"
#include "app/order_status/page_set_order_notices.h"
#include "app/order_status/ui/app_notification_page.h"
#include "app/order_status/ui/kept_text_label.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/app_button.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QtTest>

using app::order_status::AppNotificationController;
using app::order_status::AppNotificationPorts;
using app::order_status::NotificationsResponse;
using app::order_status::PageSetOrderNotices;

namespace {

QString messageText(const QString& side) {
    return "Trade Confirmation: No: T9\r\n" + side +
           " REG OGDC-SEP\r\nPrice: Rs. 12.50\r\nFilled Quantity: 40\r\n"
           "Remaining Quantity: 60\r\nOrdered Quantity: 100\r\nOrder No: H1\r\n2026-01-05 10:00";
}

QJsonObject replyWith(int rows) {
    QJsonArray data;
    for (int i = 0; i < rows; ++i)
        data.append(QJsonArray{"TRADE", "Trade Confirmation", "2026-01-05",
                               messageText(i % 2 ? "Sold" : "Bought")});
    return {
        {"success", true},
        {"header", QJsonArray{"message_type", "message_header", "created_date", "message_text"}},
        {"data", data}};
}

// Ports over one fixed reply, recording what the controller sent and showed.
struct Fixture {
    QJsonObject reply = replyWith(2);
    bool online = true;
    QStringList codes{"C10001", "C10002"};
    std::optional<QString> defaultAccount;
    QStringList sent;
    QStringList toasts;
    QStringList logs;
    int overlayShown = 0;
    int overlayHidden = 0;
    AppNotificationController c{ports()};

    AppNotificationPorts ports() {
        AppNotificationPorts p;
        p.networkAvailable = [this] { return online; };
        p.isOwnClientCode = [this](const QString& a) { return codes.contains(a); };
        p.fetch = [this](QString code) -> QCoro::Task<NotificationsResponse> {
            sent << code;
            co_return app::order_status::parseNotificationsResponse(reply);
        };
        p.storedDefaultAccount = [this] { return defaultAccount; };
        p.showOverlay = [this] { ++overlayShown; };
        p.hideOverlay = [this] { ++overlayHidden; };
        p.toast = [this](const QString& t) { toasts << t; };
        p.log = [this](const QString& t) { logs << t; };
        return p;
    }
};

} // namespace

class TestAppNotificationPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accountRules_data();
    void accountRules();
    void failedLoadKeepsTheList_data();
    void failedLoadKeepsTheList();
    void startLoadsTheOwnDefaultAccount_data();
    void startLoadsTheOwnDefaultAccount();
    void pageShowsTypesAlertsAndCards();
    void alertsAddedOnTopKeepTheirRows();
    void alertsAddedOnScreenPaintAsAFreshList();
    void keptLabelPaintsAsALabel_data();
    void keptLabelPaintsAsALabel();
};

void TestAppNotificationPage::accountRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("toasts");
    const QStringList none;
    const QStringList own{"C10001", "C10002"};
    const QStringList refused{"Please enter account number"};
    QTest::newRow("own account") << "C10001" << own << true << QStringList{"C10001"} << none;
    QTest::newRow("empty is sent unchecked")
        << "" << QStringList{} << true << QStringList{""} << none;
    QTest::newRow("checked as typed: lower case refused")
        << "c10001" << own << true << none << refused;
    QTest::newRow("checked as typed, sent upper-cased")
        << "c10001" << QStringList{"c10001"} << true << QStringList{"C10001"} << none;
    QTest::newRow("a blank is not trimmed away") << "C10001 " << own << true << none << refused;
    QTest::newRow("not the user's") << "C99999" << own << true << none << refused;
    QTest::newRow("offline: silent") << "C10001" << own << false << none << none;
}

void TestAppNotificationPage::accountRules() {
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    QFETCH(bool, online);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, toasts);
    Fixture f;
    f.online = online;
    f.codes = codes;
    f.c.setAccountText(typed);
    f.c.loadNotificationsMobile();
    QCOMPARE(f.sent, sent);
    QCOMPARE(f.toasts, toasts);
    QCOMPARE(f.overlayShown, sent.size());
    QCOMPARE(f.overlayHidden, sent.size());
    QCOMPARE(f.c.lastReply().rows.size(), sent.isEmpty() ? 0 : 2);
}

void TestAppNotificationPage::failedLoadKeepsTheList_data() {
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("logged");
    QTest::newRow("refused") << QJsonObject{{"success", false}, {"msg", "Invalid account"}}
                             << "Notifications Invalid account" << false;
    QJsonObject shortText = replyWith(1);
    shortText["data"] = QJsonArray{QJsonArray{"T", "H", "D", "only\r\nthree\r\nlines"}};
    QTest::newRow("unreadable row") << shortText << "" << true;
    QTest::newRow("success not a truth value")
        << QJsonObject{{"success", "true"}} << "Notifications success is not a truth value" << true;
}

void TestAppNotificationPage::failedLoadKeepsTheList() {
    QFETCH(QJsonObject, reply);
    QFETCH(QString, toast);
    QFETCH(bool, logged);
    Fixture f;
    f.c.setAccountText("C10001");
    f.c.loadNotificationsMobile();
    QCOMPARE(f.c.lastReply().rows.size(), 2);
    QSignalSpy updated(&f.c, &AppNotificationController::updated);
    f.reply = reply;
    f.c.loadNotificationsMobile();
    QCOMPARE(f.c.lastReply().rows.size(), 2);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(f.overlayHidden, 2);
    QCOMPARE(f.toasts.size(), 1);
    QVERIFY(f.toasts.first().startsWith("Notifications "));
    if (!toast.isEmpty())
        QCOMPARE(f.toasts.first(), toast);
    QCOMPARE(f.logs, logged ? f.toasts : QStringList{});
}

void TestAppNotificationPage::startLoadsTheOwnDefaultAccount_data() {
    QTest::addColumn<QString>("defaultAccount"); // "-": none stored
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("own default") << "C10002"
                                 << "C10002" << QStringList{"C10002"};
    QTest::newRow("foreign default: shown, not loaded") << "C77777"
                                                        << "C77777" << QStringList{};
    QTest::newRow("none") << "-"
                          << "" << QStringList{};
}

void TestAppNotificationPage::startLoadsTheOwnDefaultAccount() {
    QFETCH(QString, defaultAccount);
    QFETCH(QString, field);
    QFETCH(QStringList, sent);
    Fixture f;
    if (defaultAccount != "-")
        f.defaultAccount = defaultAccount;
    f.c.startNotificationsPage();
    QCOMPARE(f.c.accountText(), field);
    QCOMPARE(f.sent, sent);
    QVERIFY(f.toasts.isEmpty());
}

// A new alert goes on top of the shown ones, which stay the same rows: the list is never made
// again per alert, and stays newest first with a divider between rows past many alerts.
void TestAppNotificationPage::alertsAddedOnTopKeepTheirRows() {
    Fixture f;
    PageSetOrderNotices alerts(
        {[] { return QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)); }, [] { return false; }, {}});
    app::order_status::ui::AppNotificationPage page(f.c, alerts, f.codes, new QWidget);
    using app::order_status::ui::PageAlertRow;
    const auto rowOf = [&](const QString& text) {
        for (PageAlertRow* row : page.findChildren<PageAlertRow*>())
            if (row->accessibleName() == text)
                return row;
        return static_cast<PageAlertRow*>(nullptr);
    };
    QStringList newestFirst;
    for (int i = 0; i < 150; ++i) {
        alerts.addOrderAlert(0xFF26A474, QString::number(i));
        newestFirst.prepend(QString::number(i));
    }
    QCOMPARE(page.shownAlertTexts(), newestFirst);
    QPointer<PageAlertRow> first = rowOf(QStringLiteral("0"));
    QPointer<PageAlertRow> middle = rowOf(QStringLiteral("70"));
    QVERIFY(first && middle);
    alerts.addOrderAlert(0, QStringLiteral("150"));
    alerts.clearUnread(); // the count alone changes no row
    newestFirst.prepend(QStringLiteral("150"));
    QCOMPARE(page.shownAlertTexts(), newestFirst);
    QCOMPARE(rowOf(QStringLiteral("0")), first.data());
    QCOMPARE(rowOf(QStringLiteral("70")), middle.data());
    QCOMPARE(page.findChildren<PageAlertRow*>().size(), 151);
    QSet<QObject*> blocks;
    for (PageAlertRow* row : page.findChildren<PageAlertRow*>())
        blocks.insert(row->parent());
    QVERIFY(blocks.size() > 1); // past one block of rows
    int dividers = 0;
    for (QFrame* line : page.findChildren<QFrame*>())
        dividers += line->frameShape() == QFrame::HLine && blocks.contains(line->parent());
    QCOMPARE(dividers, 150);

    // On screen the rows stand one under another, newest on top, across the column's width.
    page.resize(480, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::processEvents();
    int bottom = -1;
    for (const QString& text : newestFirst) {
        PageAlertRow* row = rowOf(text);
        const QRect r(row->mapTo(&page, QPoint(0, 0)), row->size());
        QVERIFY2(r.top() >= bottom, qPrintable(text));
        QVERIFY(r.height() >= row->minimumHeight());
        QVERIFY(r.width() > 400);
        bottom = r.bottom();
    }
}

// Rows that a new alert only moves down are copied on screen, not painted again: what is on
// screen after alerts came in one by one is what a fresh paint of the same list gives.
void TestAppNotificationPage::alertsAddedOnScreenPaintAsAFreshList() {
    Fixture f;
    PageSetOrderNotices alerts(
        {[] { return QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)); }, [] { return false; }, {}});
    app::order_status::ui::AppNotificationPage page(f.c, alerts, f.codes, nullptr);
    page.resize(480, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (int i = 0; i < 140; ++i) { // past two blocks of rows
        alerts.addOrderAlert(i % 2 ? 0xFF26A474 : 0xFFE0483E,
                             QStringLiteral("Order %1 of REG OGDC: 100 @ 12.50 filled").arg(i));
        QCoreApplication::processEvents();
    }
    QTest::qWait(50); // the last layout and paint
    const QImage onScreen = page.screen()->grabWindow(page.winId()).toImage();
    const QImage fresh = page.grab().toImage();
    QCOMPARE(onScreen.convertToFormat(QImage::Format_RGB32),
             fresh.convertToFormat(QImage::Format_RGB32));
}

// An alert row's texts paint from a kept layout: the same pixels and size as a plain label's at
// every width and alignment, and a repaint or a move lays nothing out again.
void TestAppNotificationPage::keptLabelPaintsAsALabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("pixelSize");
    const QString fill = QStringLiteral("Order 4711 of REG OGDC: 100 @ 12.50 filled at the market");
    QTest::newRow("one line") << QStringLiteral("Order 7 filled") << 300 << true
                              << int(Qt::AlignLeft | Qt::AlignVCenter) << 14;
    QTest::newRow("wrapped, two lines")
        << fill << 300 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << 14;
    QTest::newRow("wrapped, narrow")
        << fill << 90 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << 13;
    QTest::newRow("a word wider than the label")
        << QStringLiteral("Unacknowledged order") << 40 << true
        << int(Qt::AlignLeft | Qt::AlignVCenter) << 14;
    QTest::newRow("a line break") << QStringLiteral("Rejected\nno funds") << 200 << true
                                  << int(Qt::AlignLeft | Qt::AlignVCenter) << 14;
    QTest::newRow("time on the right")
        << QStringLiteral("2026-03-02 09:05:07") << 440 << false << int(Qt::AlignRight) << 11;
}

void TestAppNotificationPage::keptLabelPaintsAsALabel() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, wrap);
    QFETCH(int, align);
    QFETCH(int, pixelSize);
    QWidget host;
    host.resize(500, 400);
    QLabel plain(text, &host);
    app::order_status::ui::KeptTextLabel kept(text, &host);
    QFont font = host.font();
    font.setPixelSize(pixelSize);
    for (QLabel* label : {static_cast<QLabel*>(&plain), static_cast<QLabel*>(&kept)}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(wrap);
        label->setAlignment(Qt::Alignment(align));
        label->setFont(font);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(0xFF26A474));
        label->setPalette(pal);
        const int h = wrap ? label->heightForWidth(width) : label->sizeHint().height();
        label->resize(width, h + 6); // a little taller than needed: the lines centre
    }
    QCOMPARE(kept.sizeHint(), plain.sizeHint());
    QCOMPARE(kept.heightForWidth(width), plain.heightForWidth(width));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage want = plain.grab().toImage();
    QCOMPARE(kept.grab().toImage(), want);
    QCOMPARE(kept.layoutCount(), 1);
    kept.move(0, 50);
    kept.repaint();
    QCOMPARE(kept.grab().toImage(), want);
    QCOMPARE(kept.layoutCount(), 1);
    kept.resize(width - 20, kept.height()); // a new width lays the lines out again
    kept.repaint();
    QCOMPARE(kept.layoutCount(), 2);
}

void TestAppNotificationPage::pageShowsTypesAlertsAndCards() {
    Fixture f;
    PageSetOrderNotices alerts({[] { return QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7, 250)); },
                                [] { return false; },
                                {}});
    app::order_status::ui::AppNotificationPage page(f.c, alerts, f.codes, new QWidget);
    QCOMPARE(page.shownBody(), 0);
    for (const char* text : {"A", "B", "C"})
        alerts.addOrderAlert(0xFF26A474, QString::fromLatin1(text));
    QCOMPARE(page.shownAlertTexts(), (QStringList{"C", "B", "A"}));
    QCOMPARE(alerts.unread(), 3);
    auto* row = page.findChild<app::order_status::ui::PageAlertRow*>();
    QCOMPARE(row->shownTime(), QString("2026-03-02 09:05:07"));
    // 0.4 per character of the message (1) and the time text (23).
    QCOMPARE(row->barHeight(), 10);

    page.findChild<QAbstractButton*>("notifyType1")->click();
    QCOMPARE(f.c.notifyType(), 1);
    QCOMPARE(page.shownBody(), 1);
    // Choosing a type leaves the unread count alone.
    QCOMPARE(alerts.unread(), 3);
    QCOMPARE(page.messageCardCount(), 0);
    QLineEdit* field = page.accountRow()->accountField();
    QTest::keyClicks(field, "C10001");
    QCOMPARE(f.c.accountText(), QString("C10001"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f.sent, QStringList{"C10001"});
    QCOMPARE(page.messageCardCount(), 2);
    if (qEnvironmentVariableIsSet("NOTIFICATION_PAGE_GRAB")) {
        page.resize(480, 600);
        page.grab().save(qEnvironmentVariable("NOTIFICATION_PAGE_GRAB"));
    }
    page.accountRow()->getButton()->click();
    QCOMPARE(f.sent.size(), 2);

    page.findChild<QAbstractButton*>("notifyType0")->click();
    QCOMPARE(page.shownBody(), 0);
}

QTEST_MAIN(TestAppNotificationPage)
#include "test_app_notification_page.moc"
