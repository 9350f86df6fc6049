#include "app/order_status/order_status_parser.h"

#include <QJsonObject>
#include <QtTest>

using namespace app::order_status;
using Fields = OrderStatusFields;

class TestOrderStatusParser : public QObject {
    Q_OBJECT
private slots:
    void everyTag();
    void cases_data();
    void cases();
    void notATextGivesNothing();
    void poolSharesEqualTextsOnly();

private:
    OrderTextPool m_pool; // shared by every case: each parse also meets the texts of the others
};

void TestOrderStatusParser::everyTag() {
    const QString text =
        "11=H1|14=5|17=T9|31=10.25|32=5|37=E1|38=100|39=1|40=2|41=H0|44=10.5|54=1|55=ABC|58=ok|"
        "60=20250301-09:15:30.123|99=10.1|150=F|151=95|1138=0|1180=REG|9010=U1|59=0|9999=x|"
        "1=ACC";
    const Fields f = parseTagValueOrderMessage(QStringView(text));
    const Fields expected{{"HOUSE_ORDER_ID", "H1"},
                          {"ORDER_CUM_QTY", "5"},
                          {"ticketNo", "T9"},
                          {"ORDER_LAST_PRICE", "10.25"},
                          {"FILLED_QTY", "5"},
                          {"EXCH_ORDER_ID", "E1"},
                          {"ORDERED_QTY", "100"},
                          {"orderStatus", "1"},
                          {"ORDER_TYPE", "2"},
                          {"origHOrderId", "H0"},
                          {"ORDER_PRICE", "10.5"},
                          {"ORDER_SIDE", "1"},
                          {"SECURITY_SYMBOL", "ABC"},
                          {"msg", "ok"},
                          {"ORDER_TIME", "20250301-09:15:30.123"},
                          {"ORDER_STOP_PRICE", "10.1"},
                          {"EXEC_TYPE", "F"},
                          {"REMAINING_QTY", "95"},
                          {"DISCLOSED_VOLUME", "0"},
                          {"MARKET_TYPE", "REG"},
                          {"HOUSE_TERMINAL_NO", "U1"},
                          {"CLIENT_CODE", "ACC"}};
    QCOMPARE(f, expected);
    QCOMPARE(parseTagValueOrderMessage(QStringView(text), &m_pool), expected);
    QCOMPARE(parseTagValueOrderMessage(QStringView(text), &m_pool), expected);
    for (const char* reject : {"102", "103", "373", "751"}) {
        const QString one = QString::fromLatin1(reject) + "=20099|37=1";
        QCOMPARE(parseTagValueOrderMessage(QStringView(one)).value("ERROR_CODE"),
                 QStringLiteral("20099"));
    }
}

void TestOrderStatusParser::cases_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Fields>("expected");
    QTest::newRow("empty") << "" << Fields{};
    QTest::newRow("no pairs") << "abc" << Fields{};
    QTest::newRow("empty value") << "37=" << Fields{{"EXCH_ORDER_ID", ""}};
    QTest::newRow("second equals dropped")
        << "58=a=b|37=9" << Fields{{"msg", "a"}, {"EXCH_ORDER_ID", "9"}};
    QTest::newRow("last occurrence wins") << "37=1|37=2" << Fields{{"EXCH_ORDER_ID", "2"}};
    QTest::newRow("tags are exact texts") << "037=1| 37=2|37 =3|+37=4" << Fields{};
    QTest::newRow("party rule") << "448=X|452=3|448=C1|452=5|448=Z"
                                << Fields{{"CLIENT_CODE", "C1"}};
    QTest::newRow("other role only") << "448=X|452=3" << Fields{{"CLIENT_CODE", ""}};
    QTest::newRow("no party tags") << "37=5" << Fields{{"EXCH_ORDER_ID", "5"}};
    QTest::newRow("account first") << "1=ACC|448=P|452=5" << Fields{{"CLIENT_CODE", "ACC"}};
    QTest::newRow("account after investor") << "448=P|452=5|1=ACC" << Fields{{"CLIENT_CODE", "P"}};
    QTest::newRow("cancel refused")
        << "434=1|37=5" << Fields{{"EXEC_TYPE", "CANORDREJ"}, {"EXCH_ORDER_ID", "5"}};
    QTest::newRow("change refused after 150")
        << "150=8|434=2" << Fields{{"EXEC_TYPE", "CHGORDREJ"}};
    QTest::newRow("150 after change refused") << "434=2|150=8" << Fields{{"EXEC_TYPE", "8"}};
    QTest::newRow("434 other value") << "434=3" << Fields{};
    QTest::newRow("reject tags last wins")
        << "102=20096|103=20099" << Fields{{"ERROR_CODE", "20099"}};
    QTest::newRow("empty pieces") << "||37=1||" << Fields{{"EXCH_ORDER_ID", "1"}};
}

void TestOrderStatusParser::cases() {
    QFETCH(QString, text);
    QFETCH(Fields, expected);
    QCOMPARE(parseTagValueOrderMessage(QStringView(text)), expected);
    QCOMPARE(parseTagValueOrderMessage(QStringView(text), &m_pool), expected);
}

void TestOrderStatusParser::notATextGivesNothing() {
    QTest::ignoreMessage(QtInfoMsg, "dParserOrderMessage error: the payload is not a text");
    QVERIFY(parseTagValueOrderMessage(QJsonValue(QJsonObject{{"37", "1"}})).isEmpty());
    QCOMPARE(parseTagValueOrderMessage(QJsonValue("37=1|39=0")).value("orderStatus"),
             QStringLiteral("0"));
}

void TestOrderStatusParser::poolSharesEqualTextsOnly() {
    OrderTextPool pool;
    const Fields a = parseTagValueOrderMessage(u"37=E100200|55=SYMA|448=C7|452=5", &pool);
    const Fields b = parseTagValueOrderMessage(u"37=E100200|55=SYMB|448=C7|452=5", &pool);
    QCOMPARE(b.value(OrderField::ExchOrderId).constData(),
             a.value(OrderField::ExchOrderId).constData()); // one text for both events
    QCOMPARE(b.value(OrderField::ClientCode).constData(),
             a.value(OrderField::ClientCode).constData());
    QCOMPARE(b.value(OrderField::Symbol), QStringLiteral("SYMB"));
    QCOMPARE(a.value(OrderField::Symbol), QStringLiteral("SYMA"));
    // Many more values than the pool keeps: every one still reads back as written, first and
    // again, and a value too long to keep is read whole.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3000; ++i) {
            const QString id = QString::number(i * 7919);
            const Fields f =
                parseTagValueOrderMessage(QStringView(QString(u"11=" + id + u"|38=" + id)), &pool);
            QCOMPARE(f.value(OrderField::HouseOrderId), id);
            QCOMPARE(f.value(OrderField::OrderedQty), id);
        }
    }
    const QString longId(OrderTextPool::kMaxLength + 1, u'9');
    QCOMPARE(parseTagValueOrderMessage(QStringView(QString(u"37=" + longId)), &pool)
                 .value(OrderField::ExchOrderId),
             longId);
}

QTEST_GUILESS_MAIN(TestOrderStatusParser)
#include "test_order_status_parser.moc"
