// The About Us and Contact Us texts: their readers and the dialog state that loads them.

#include "app/accounts/brokerage_info.h"
#include "support/reply_gate.h"

#include <QJsonDocument>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using app::accounts::BrokerageInfoLoader;
using app::accounts::BrokerageInfoReply;
using app::accounts::readBrokerageInfoReply;

namespace {
// Malformed text, or JSON that is not an object, becomes an empty object without an error, so a
// typo in a test's text would change what that test checks.
QJsonObject json(const QByteArray& text) {
    return QJsonDocument::fromJson(text).object();
}
} // namespace

class TestBrokerageInfo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void contactLine_data();
    void contactLine();
    void aboutReader();
    void dialogLoad_data();
    void dialogLoad();
    void replyAfterCloseChangesNothing();
};

void TestBrokerageInfo::contactLine_data() {
    QTest::addColumn<QString>("info");
    QTest::addColumn<QStringList>("pieces"); // empty: the reader fails
    QTest::newRow("five pieces, the fifth ignored")
        << "021 111|a@b.example|https://b.example|Karachi|extra"
        << QStringList{"021 111", "a@b.example", "https://b.example", "Karachi"};
    // Three separators make four empty pieces, which is enough for the reader: it counts pieces
    // and does not ask for content.
    QTest::newRow("empty pieces stay empty") << "|||" << QStringList{"", "", "", ""};
    // Two separators make three pieces, one short, so the reader throws.
    QTest::newRow("fewer than four") << "021 111|a@b.example|x" << QStringList{};
}

void TestBrokerageInfo::contactLine() {
    QFETCH(QString, info);
    QFETCH(QStringList, pieces);
    const QJsonObject reply{{"success", true}, {"info", info}, {"execTime", 1.5}};
    // An empty list stands for failure. The row of four empty strings is not an empty list, so it
    // still goes through the reader below.
    if (pieces.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, app::accounts::parseContactUsResponse(reply));
        return;
    }
    const auto c = app::accounts::parseContactUsResponse(reply).contact;
    // The inner parentheses keep the preprocessor from splitting the braced list at its commas.
    QCOMPARE((QStringList{c.phone, c.email, c.website, c.address}), pieces);
}

// A missing info reads as an empty text, but a value of the wrong kind throws: a word for success,
// or a fraction for errCode.
void TestBrokerageInfo::aboutReader() {
    QCOMPARE(app::accounts::parseBrokerageInfo(json(R"({"success":true})")).info, QString());
    QCOMPARE(app::accounts::parseBrokerageInfo(json(R"({"success":true,"info":"Firm"})")).info,
             QString("Firm"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             app::accounts::parseBrokerageInfo(json(R"({"success":"yes"})")));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, app::accounts::parseBrokerageInfo(
                                                     json(R"({"success":true,"errCode":1.5})")));
}

void TestBrokerageInfo::dialogLoad_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error"); // "" for none
    QTest::newRow("about loaded") << int(BrokerageInfoLoader::Kind::aboutUs)
                                  << QByteArray(R"({"success":true,"info":"About"})")
                                  << "/brokerage/info?mode=1"
                                  << "";
    // Without a msg in the reply the loader supplies its own error text.
    QTest::newRow("refused without msg")
        << int(BrokerageInfoLoader::Kind::aboutUs) << QByteArray(R"({"success":false})")
        << "/brokerage/info?mode=1"
        << "Failed to load";
    QTest::newRow("refused with msg")
        << int(BrokerageInfoLoader::Kind::contactUs)
        << QByteArray(R"({"success":false,"msg":"Try later"})") << "/brokerage/info?mode=2"
        << "Try later";
    // The reader throws on two pieces, and the loader turns that exception into its error text; it
    // does not escape from load().
    QTest::newRow("short contact line")
        << int(BrokerageInfoLoader::Kind::contactUs)
        << QByteArray(R"({"success":true,"info":"a|b"})") << "/brokerage/info?mode=2"
        << "brokerage info: the contact line has fewer than four "
           "pieces";
}

void TestBrokerageInfo::dialogLoad() {
    QFETCH(int, kind);
    QFETCH(QByteArray, reply);
    QFETCH(QString, path);
    QFETCH(QString, error);
    QStringList asked;
    // The fetch captures locals by reference, which holds because waitFor below finishes the load
    // before this function returns.
    BrokerageInfoLoader loader(
        BrokerageInfoLoader::Kind(kind), [&](QString p) -> QCoro::Task<BrokerageInfoReply> {
            asked << p;
            co_return readBrokerageInfoReply(BrokerageInfoLoader::Kind(kind), json(reply));
        });
    QCoro::waitFor(loader.load());
    // Comparing the whole list also catches a second request.
    QCOMPARE(asked, QStringList{path});
    QVERIFY(!loader.isLoading());
    QCOMPARE(loader.errorText().value_or(QString()), error);
    // The kind decides which of the two is filled, so either counts as loaded. A load ends with
    // content or with an error, not with both or neither.
    const bool loaded = loader.about().has_value() || loader.contact().has_value();
    QCOMPARE(loaded, error.isEmpty());
}

void TestBrokerageInfo::replyAfterCloseChangesNothing() {
    ReplyGate gate;
    // A closed gate suspends the fetch, so load() returns with its request still pending.
    gate.closed = true;
    BrokerageInfoLoader loader(
        BrokerageInfoLoader::Kind::contactUs, [&gate](QString) -> QCoro::Task<BrokerageInfoReply> {
            // Waiting on a gate that is already open would hang, since its signal has passed.
            if (gate.closed)
                co_await qCoro(&gate, &ReplyGate::opened);
            co_return readBrokerageInfoReply(BrokerageInfoLoader::Kind::contactUs,
                                             QJsonObject{{"success", true}, {"info", "a|b|c|d"}});
        });
    auto task = loader.load();
    QVERIFY(loader.isLoading());
    loader.close();
    // Attached after close(), so that signals from starting the load or from closing are not
    // counted, just those caused by the late reply.
    QSignalSpy changed(&loader, &BrokerageInfoLoader::changed);
    // The timer fires once waitFor runs the event loop, by which time the task is being waited
    // for.
    QTimer::singleShot(0, &gate, [&gate] { gate.open(); });
    QCoro::waitFor(std::move(task));
    QCOMPARE(changed.count(), 0);
    QVERIFY(!loader.contact().has_value());
}

// The loader needs an event loop but no widgets, so a core application is enough.
QTEST_GUILESS_MAIN(TestBrokerageInfo)
#include "test_brokerage_info.moc"
