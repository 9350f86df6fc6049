/*
 * Pins the exact text of the socket messages and the rules for symbol keys, without sockets or a
 * clock. The table functions build rows of input and expected text, and the test function of the
 * same name runs once for each row. Message builders and key parsing meet in the last test, where
 * unusable keys must be left out of a message or leave it empty.
 */
#include "app/connections/socket_messages.h"
#include "app/connections/symbol_key.h"

#include <QJsonDocument>
#include <QtTest>

using namespace app::connections;
namespace sm = app::connections::socket_messages;

class TestSocketMessages : public QObject {
    Q_OBJECT
private slots:
    void exactTexts_data();
    void exactTexts();
    void insertedValuesAreEscaped();
    void symbolKeys_data();
    void symbolKeys();
    void badKeysNeverReachTheWire();
};

void TestSocketMessages::exactTexts_data() {
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("expected");
    // The second key carries its own quotes, as a stored key may. Expected texts show it quoted
    // once, so builders must reduce it to the bare key first.
    const QStringList two{QStringLiteral("REG_ABC"), QStringLiteral("\"FUT_XYZ-JAN\"")};
    const QStringList one{QStringLiteral("REG_ABC")};
    // Texts are compared character by character, not as parsed JSON, so blanks count: there is one
    // after the token's colon here and none in the market status.
    QTest::newRow("authStatus") << sm::authStatus("tok-1")
                                << R"({"a":"authStatus","m":"u","d":{"token": "tok-1"}})";
    QTest::newRow("mktStatus") << sm::marketStatus() << R"({"a":"mktStatus","m":"g"})";
    QTest::newRow("hb") << sm::heartbeatReply() << R"({"a":"hb", "m":"c"})";
    QTest::newRow("key list of one") << sm::keyListText(one) << R"(["REG_ABC"])";
    QTest::newRow("key list of two") << sm::keyListText(two) << R"(["REG_ABC", "FUT_XYZ-JAN"])";
    QTest::newRow("subMf plain") << sm::subscribeMarketFeedPlain(two)
                                 << R"({"a":"subMf","m":"c", "d":["REG_ABC", "FUT_XYZ-JAN"]})";
    // This variant differs from the plain one only by the trailing id.
    QTest::newRow("subMf wl") << sm::subscribeMarketFeed(one)
                              << R"({"a":"subMf","m":"c", "d":["REG_ABC"], "id":"wl"})";
    QTest::newRow("subMf portfolio")
        << sm::subscribeKeysFeed(one, "portfolio")
        << R"({"a":"subMf","m":"c", "d":["REG_ABC"], "id":"portfolio"})";
    QTest::newRow("unSubMf") << sm::unsubscribeMarketFeed(two)
                             << R"({"a":"unSubMf","m":"d", "d":["REG_ABC", "FUT_XYZ-JAN"]})";
    QTest::newRow("subMf2") << sm::subscribeMarketFeed2(one)
                            << R"({"a":"subMf2","m":"c", "d":["REG_ABC"]})";
    QTest::newRow("unSubMf2 of keys")
        << sm::unsubscribeMarketFeed2(two)
        << R"({"a":"unSubMf2","m":"d", "d":["REG_ABC", "FUT_XYZ-JAN"]})";
    // Builders for a single key still send an array, with one element.
    QTest::newRow("subMo") << sm::subscribeMarketByOrder("REG_ABC")
                           << R"({"a":"subMo","m":"c", "d":["REG_ABC"]})";
    QTest::newRow("subMp") << sm::subscribeMarketByPrice("REG_ABC")
                           << R"({"a":"subMp","m":"c", "d":["REG_ABC"]})";
    QTest::newRow("unSubMo") << sm::unsubscribeMarketByOrder("REG_ABC")
                             << R"({"a":"unSubMo","m":"d", "d":["REG_ABC"]})";
    QTest::newRow("unSubMp") << sm::unsubscribeMarketByPrice("\"REG_ABC\"")
                             << R"({"a":"unSubMp","m":"d", "d":["REG_ABC"]})";
    // Unsubscribing from everything is the same action with an empty array.
    QTest::newRow("unSubMf all") << sm::unsubscribeAllMarketFeed()
                                 << R"({"a":"unSubMf","m":"d", "d":[]})";
    QTest::newRow("unSubMf2 all") << sm::unsubscribeAllMarketFeed2()
                                  << R"({"a":"unSubMf2","m":"d", "d":[]})";
    QTest::newRow("unSubMo all") << sm::unsubscribeAllMarketByOrder()
                                 << R"({"a":"unSubMo","m":"d", "d":[]})";
    QTest::newRow("unSubMp all") << sm::unsubscribeAllMarketByPrice()
                                 << R"({"a":"unSubMp","m":"d", "d":[]})";
    QTest::newRow("sector wl")
        << sm::sectorFeedRequest("0801")
        << R"({"a":"feedByType","m":"g","d":{"type":"sector","val":"0801"},"id":"wl"})";
    QTest::newRow("index wl")
        << sm::indexFeedRequest("KSE100")
        << R"({"a":"feedByType","m":"g","d":{"type":"index","val":"KSE100"},"id":"wl"})";
    // Same text as the index request, with the index value fixed.
    QTest::newRow("shariah")
        << sm::shariahFeedRequest()
        << R"({"a":"feedByType","m":"g","d":{"type":"index","val":"KMIALLSHR"},"id":"wl"})";
    QTest::newRow("futures") << sm::futuresFeedRequest()
                             << R"({"a":"feedByMkt","m":"g","d":{"mkt":"FUT"},"id":"wl"})";
    // ETFs are asked for as a sector with a fixed value, not as a market like futures and bonds.
    QTest::newRow("etf")
        << sm::etfFeedRequest()
        << R"({"a":"feedByType","m":"g","d":{"type":"sector","val":"837"},"id":"wl"})";
    QTest::newRow("bnb") << sm::bondsFeedRequest()
                         << R"({"a":"feedByMkt","m":"g","d":{"mkt":"BNB"},"id":"wl"})";
    // The page set names its feed and puts the id inside the inner object, where the requests
    // above have it outside.
    QTest::newRow("page index")
        << sm::pageSetIndexFeed("KMIALLSHR")
        << R"({"a":"feedByType","m":"g","d":{"type":"index","feed":"mf2","val":"KMIALLSHR","id":"customId"}})";
    QTest::newRow("page sector")
        << sm::pageSetSectorFeed("837")
        << R"({"a":"feedByType","m":"g","d":{"type":"sector","feed":"mf2","val":"837","id":"customId"}})";
    QTest::newRow("page futures") << sm::pageSetMarketFeed("FUT")
                                  << R"({"a":"feedByMkt","m":"g","d":{"mkt":"FUT","feed":"mf2"}})";
    QTest::newRow("page bnb") << sm::pageSetMarketFeed("BNB")
                              << R"({"a":"feedByMkt","m":"g","d":{"mkt":"BNB","feed":"mf2"}})";
    QTest::newRow("topMovers")
        << sm::topMovers("byVol")
        << R"({"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 30},"id":"top30"})";
    // The limit is an argument here and is written as a bare number; the builder above takes only
    // the type and always writes 30.
    QTest::newRow("page topMovers")
        << sm::pageSetTopMovers("byVol", 30)
        << R"({"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 30, "feed": "mf2"}})";
    QTest::newRow("candles")
        << sm::candles("KSE100", "1")
        << R"({"a":"candles","m":"g", "d":{"symbol":"KSE100","interval":"1"}})";
}

void TestSocketMessages::exactTexts() {
    QFETCH(QString, built);
    QFETCH(QString, expected);
    QCOMPARE(built, expected);
}

void TestSocketMessages::insertedValuesAreEscaped() {
    // A value that tries to close the object and add an action stays one string value.
    const QString hostile = QStringLiteral(R"(x"},"a":"placeOrder)");
    // One value goes through five builders, covering a token, a sector, an index, a symbol and a
    // mover type.
    for (const QString& text :
         {sm::authStatus(hostile), sm::sectorFeedRequest(hostile), sm::pageSetIndexFeed(hostile),
          sm::candles(hostile, "1"), sm::topMovers(hostile)}) {
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
        QCOMPARE(err.error, QJsonParseError::NoError);
        // A parser may accept a repeated key, so parsing alone proves little. Once escaped, each
        // inner quote has a backslash before it and this raw sequence cannot occur.
        QVERIFY2(!text.contains(QStringLiteral(R"("a":"placeOrder)")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral(R"(x\"},\"a\":\"placeOrder)")));
    }
}

void TestSocketMessages::symbolKeys_data() {
    QTest::addColumn<QString>("stored");
    // An empty expected value means the stored text is not a usable key.
    QTest::addColumn<QString>("bare");
    QTest::newRow("bare") << "REG_OGDC"
                          << "REG_OGDC";
    QTest::newRow("quoted") << "\"REG_OGDC\""
                            << "REG_OGDC";
    QTest::newRow("future") << "FUT_OGDC-JAN"
                            << "FUT_OGDC-JAN";
    QTest::newRow("dot and amp") << "REG_A.B&C"
                                 << "REG_A.B&C";
    // Only the first underscore separates market from symbol: FUT and ABC_X.
    QTest::newRow("underscore in symbol") << "FUT_ABC_X"
                                          << "FUT_ABC_X";
    QTest::newRow("quoted underscore in symbol") << "\"FUT_ABC_X\""
                                                 << "FUT_ABC_X";
    QTest::newRow("no market") << "_OGDC"
                               << "";
    QTest::newRow("no separator") << "OGDC"
                                  << "";
    QTest::newRow("lower-case market") << "reg_OGDC"
                                       << "";
    QTest::newRow("quote inside") << "REG_OG\"DC"
                                  << "";
    QTest::newRow("blank inside") << "REG_OG DC"
                                  << "";
    // An opening quote without a closing one is neither a bare key nor a JSON string.
    QTest::newRow("broken json") << "\"REG_OGDC"
                                 << "";
    // This is valid JSON that decodes to a key with a quote inside, so the character check has to
    // apply to the decoded text.
    QTest::newRow("escaped quote") << R"("REG_\"X")"
                                   << "";
    // The prefix and 40 letters make 44 characters. The row shows that a limit exists, not where
    // it lies.
    QTest::newRow("too long") << "REG_" + QString(40, u'A') << "";
}

void TestSocketMessages::symbolKeys() {
    QFETCH(QString, stored);
    QFETCH(QString, bare);
    QCOMPARE(symbol_key::fromStored(stored), bare);
}

void TestSocketMessages::badKeysNeverReachTheWire() {
    // Two of the four entries are unusable. They are dropped one by one, and the others keep their
    // order instead of the whole message being given up.
    QCOMPARE(sm::subscribeMarketFeedPlain({"REG_A", "REG_\"],\"a\":\"x", "bad key", "REG_B"}),
             QStringLiteral(R"({"a":"subMf","m":"c", "d":["REG_A", "REG_B"]})"));
    QVERIFY(sm::subscribeMarketByOrder("REG_A\"]}").isEmpty());
    // The result must be empty text and not a message with an empty array, because that would
    // equal the unsubscribe-all message and end every by-price subscription.
    QVERIFY(sm::unsubscribeMarketByPrice("").isEmpty());
    QCOMPARE(symbol_key::make("REG", "OGDC"), QStringLiteral("REG_OGDC"));
    // make applies the character rules as well as joining, and reports a bad part by returning an
    // empty key.
    QVERIFY(symbol_key::make("REG", "OG\"DC").isEmpty());
    QCOMPARE(symbol_key::symbolCodeOf("FUT_OGDC-JAN"), QStringLiteral("OGDC-JAN"));
    // The code is all that follows the first underscore, so with the market FUT it can be joined
    // back into the same key, as the next line does.
    QCOMPARE(symbol_key::symbolCodeOf("FUT_ABC_X"), QStringLiteral("ABC_X"));
    QCOMPARE(symbol_key::make("FUT", "ABC_X"), QStringLiteral("FUT_ABC_X"));
}

QTEST_GUILESS_MAIN(TestSocketMessages)
#include "test_socket_messages.moc"
