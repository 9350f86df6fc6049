#include "app/order_status/page_set_order_notices.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using app::order_status::PageSetOrderNotices;

namespace {
const QString kQueuedBuy =
    QStringLiteral("54=1|150=0|37=77|38=100|55=ABC|44=10.5|1180=REG|448=C1|452=5");
}

class TestPageSetOrderNotices : public QObject {
    Q_OBJECT
private slots:
    void noticesAndCounter_data();
    void noticesAndCounter();
    void cancelledLeavesOutstanding();
    void rejectColourKeptFromFirstUse();
    void orderReplyAlerts_data();
    void orderReplyAlerts();
};

struct Notices {
    bool dark = false;
    QStringList logs;
    PageSetOrderNotices n{{[] { return QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)); },
                           [this] { return dark; }, [this](const QString& l) { logs << l; }}};
};

void TestPageSetOrderNotices::noticesAndCounter_data() {
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("text"); // empty: no notice
    QTest::addColumn<bool>("success");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("buy queued") << kQueuedBuy
                                << "Buy Order 77 100 ABC at 10.50 Queued in the Regular Book "
                                   "Regular Market for Account # C1"
                                << true << quint32(0xFF00C7C6);
    QTest::newRow("market buy queued")
        << QStringLiteral("54=1|150=0|37=77|38=100|55=ABC|40=1|1180=REG|448=C1|452=5")
        << "Buy Order 77 100 ABC at MKT Queued in the Regular Book Regular Market for Account # C1"
        << true << quint32(0xFF00C7C6);
    QTest::newRow("sell fill without filled qty")
        << QStringLiteral("54=2|150=F|37=77|55=ABC|1180=REG|448=C1") << "" << true << 0u;
    QTest::newRow("side 8 queued shows nothing")
        << QStringLiteral("54=8|150=0|37=77|38=1|55=ABC|44=1|1180=REG|448=C1") << "" << true << 0u;
}

void TestPageSetOrderNotices::noticesAndCounter() {
    QFETCH(QString, payload);
    QFETCH(QString, text);
    QFETCH(bool, success);
    QFETCH(quint32, colour);
    Notices t;
    QSignalSpy shown(&t.n, &PageSetOrderNotices::noticeShown);
    t.n.handleOrderStatusMobile(payload);
    if (text.isEmpty()) {
        QCOMPARE(shown.count(), 0);
        QCOMPARE(t.n.unread(), 0);
        QVERIFY(t.n.alerts().isEmpty());
        return;
    }
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), text);
    QCOMPARE(shown.at(0).at(1).toBool(), success);
    QCOMPARE(t.n.unread(), 1);
    QCOMPARE(t.n.alerts().size(), 1);
    QCOMPARE(t.n.alerts().first().text, text);
    QCOMPARE(t.n.alerts().first().colour, colour);
    QCOMPARE(t.n.alerts().first().time, QStringLiteral("2026-03-02 09:05:07.000"));
    QCOMPARE(t.logs, QStringList{QStringLiteral("Queued")});
    t.n.handleOrderStatusMobile(payload);
    QCOMPARE(t.n.unread(), 2);
    t.n.clearUnread();
    QCOMPARE(t.n.unread(), 0);
    QCOMPARE(t.n.alerts().size(), 2);
}

void TestPageSetOrderNotices::cancelledLeavesOutstanding() {
    Notices t;
    QSignalSpy removed(&t.n, &PageSetOrderNotices::outstandingRemoved);
    QSignalSpy shown(&t.n, &PageSetOrderNotices::noticeShown);
    t.n.handleOrderStatusMobile(
        QStringLiteral("54=1|150=4|37=77|38=100|55=ABC|44=10.5|1180=REG|448=C1"));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QStringLiteral("77"));
    QCOMPARE(shown.count(), 1);
    QVERIFY(shown.at(0).at(0).toString().contains(u"Cancelled from the Regular Book"));
    QCOMPARE(t.n.alerts().first().colour, quint32(0xFF7B7218));
}

void TestPageSetOrderNotices::rejectColourKeptFromFirstUse() {
    Notices t;
    t.dark = true;
    QSignalSpy shown(&t.n, &PageSetOrderNotices::noticeShown);
    const QString reject = QStringLiteral("54=1|150=8|37=77|55=ABC|1180=REG|448=C1");
    t.n.handleOrderStatusMobile(reject);
    t.dark = false;
    t.n.handleOrderStatusMobile(reject);
    QCOMPARE(shown.count(), 2);
    QCOMPARE(shown.at(0).at(1).toBool(), false); // the cancel animation
    QCOMPARE(t.n.alerts().at(0).colour, quint32(0xFFFFFFFF));
    QCOMPARE(t.n.alerts().at(1).colour, quint32(0xFFFFFFFF));
}

void TestPageSetOrderNotices::orderReplyAlerts_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QJsonValue>("payload");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("mr, light") << "mr" << QJsonValue("777") << false << "Rejected Order  777"
                               << quint32(0xFF000000);
    QTest::newRow("mr, dark") << "mr" << QJsonValue("777") << true << "Rejected Order  777"
                              << quint32(0xFFFFFFFF);
    QTest::newRow("or") << "or" << QJsonValue(QJsonObject{{"msg", "Order refused"}}) << true
                        << "Order refused" << 0u;
}

// A rejected order's reply is drawn in the reject colour of the theme, the other replies in the
// list's own text colour.
void TestPageSetOrderNotices::orderReplyAlerts() {
    QFETCH(QString, kind);
    QFETCH(QJsonValue, payload);
    QFETCH(bool, dark);
    QFETCH(QString, text);
    QFETCH(quint32, colour);
    Notices t;
    t.dark = dark;
    QCOMPARE(t.n.addOrderReplyAlert(kind, payload), std::optional<QString>(text));
    QCOMPARE(t.n.unread(), 1);
    QCOMPARE(t.n.alerts().size(), 1);
    QCOMPARE(t.n.alerts().first().text, text);
    QCOMPARE(t.n.alerts().first().colour, colour);
}

QTEST_GUILESS_MAIN(TestPageSetOrderNotices)
#include "test_page_set_order_notices.moc"
