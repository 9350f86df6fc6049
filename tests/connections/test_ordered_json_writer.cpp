/*
 * Exercises OrderedJsonWriter through tables of rows: the `_data` slots fill the tables and the
 * slots of matching name check one row per run. Rows for well-formed and misused documents carry a
 * callable that drives a fresh writer, so no state passes between rows. Well-formed output is
 * compared character by character, blanks included, and then parsed by Qt as a second opinion.
 * Misuse is judged by `ok()` alone, while escaping and number syntax are also tested through the
 * writer's static helpers.
 */
#include "app/core/json/ordered_json_writer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <functional>

using app::core::OrderedJsonWriter;

class TestOrderedJsonWriter : public QObject {
    Q_OBJECT
private slots:
    // QtTest pairs `X_data` with `X` by name, so rename both together; otherwise QFETCH finds no
    // columns.
    void writes_data();
    void writes();
    void escapesEveryValue_data();
    void escapesEveryValue();
    void rejectsMisuse_data();
    void rejectsMisuse();
    void numberTexts_data();
    void numberTexts();
};

using Build = std::function<void(OrderedJsonWriter&)>;
// Lets a test table column hold a callable. Rows wrap each lambda in `Build(...)` because the
// streamed type must match the column type exactly.
Q_DECLARE_METATYPE(Build)

void TestOrderedJsonWriter::writes_data() {
    QTest::addColumn<Build>("build");
    QTest::addColumn<QString>("expected");
    // "z" is added before "a" on purpose: a QJsonObject would sort the keys and give a, z.
    QTest::newRow("insertion order, no blanks")
        << Build([](OrderedJsonWriter& w) { w.object().member("z", "1").member("a", "2").end(); })
        << R"({"z":"1","a":"2"})";
    QTest::newRow("blank before a member") << Build([](OrderedJsonWriter& w) {
        w.object().member("a", "hb").member("m", "c", OrderedJsonWriter::BlankBefore).end();
    }) << R"({"a":"hb", "m":"c"})";
    // The first `end()` closes the object under "d", so "id" lands in the outer object. Blanks are
    // chosen per member: "limit" gets one before its key and one after its colon, "id" gets none.
    QTest::newRow("blank after colon, nested object, raw number")
        << Build([](OrderedJsonWriter& w) {
               w.object().member("a", "topMovers").member("m", "g");
               w.key("d", OrderedJsonWriter::BlankBefore).object();
               w.member("type", "byVol", OrderedJsonWriter::BlankAfterColon);
               w.memberNumber("limit", 30, OrderedJsonWriter::Blanks).end();
               w.member("id", "top30").end();
           })
        << R"({"a":"topMovers","m":"g", "d":{"type": "byVol", "limit": 30},"id":"top30"})";
    QTest::newRow("array with comma and blank")
        << Build([](OrderedJsonWriter& w) { w.array(", ").string("REG_A").string("FUT_B").end(); })
        << R"(["REG_A", "FUT_B"])";
    QTest::newRow("empty containers") << Build([](OrderedJsonWriter& w) {
        w.object().key("d").array().end().key("o").object().end().end();
    }) << R"({"d":[],"o":{}})";
    // An empty member list adds nothing, yet the object still needs its own `end()` to give `{}`.
    QTest::newRow("text members in order") << Build([](OrderedJsonWriter& w) {
        w.object().members({{"z", "1"}, {"a", "2"}}).key("p").object().members({}).end().end();
    }) << R"({"z":"1","a":"2","p":{}})";
    // The number is passed as text and comes out unchanged: -1.5e3 does not turn into -1500.
    QTest::newRow("literals") << Build([](OrderedJsonWriter& w) {
        w.array().boolean(true).boolean(false).null().number("-1.5e3").end();
    }) << R"([true,false,null,-1.5e3])";
}

void TestOrderedJsonWriter::writes() {
    QFETCH(Build, build);
    QFETCH(QString, expected);
    OrderedJsonWriter w;
    build(w);
    QVERIFY(w.ok());
    QCOMPARE(w.text(), expected);
    // Parsing catches an expected string that is itself invalid JSON, which the comparison above
    // would accept.
    QJsonParseError err;
    QJsonDocument::fromJson(w.text().toUtf8(), &err);
    QCOMPARE(err.error, QJsonParseError::NoError);
}

void TestOrderedJsonWriter::escapesEveryValue_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("quote") << R"(a"b)"
                           << R"("a\"b")";
    QTest::newRow("backslash") << R"(a\b)"
                               << R"("a\\b")";
    // Unescaped, this value would end its string and object early and bring in a second "a" key.
    QTest::newRow("injection") << R"(x"},"a":"placeOrder)"
                               << R"("x\"},\"a\":\"placeOrder")";
    QTest::newRow("controls") << QString("\n\r\t\b\f") << R"("\n\r\t\b\f")";
    QTest::newRow("other control") << QString(QChar(0x01)) << R"("\u0001")";
    QTest::newRow("line separator") << QString(QChar(0x2028)) << R"("\u2028")";
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << R"("\ud800")";
    QTest::newRow("pair kept") << QString::fromUtf8("\xF0\x9F\x98\x80")
                               << QString::fromUtf8("\"\xF0\x9F\x98\x80\"");
    QTest::newRow("plain urdu") << QString::fromUtf8("\xD8\xA7")
                                << QString::fromUtf8("\"\xD8\xA7\"");
}

void TestOrderedJsonWriter::escapesEveryValue() {
    QFETCH(QString, value);
    QFETCH(QString, escaped);
    QCOMPARE(OrderedJsonWriter::quoted(value), escaped);
    // The same escaping applies to keys and member values, and the result reads back as the value.
    OrderedJsonWriter w;
    w.object().member(value, value).end();
    QCOMPARE(w.text(), "{" + escaped + ":" + escaped + "}");
    QCOMPARE(OrderedJsonWriter::textObject({{value, value}}), w.text());
    // Leaves the lone surrogate (size 1) out of the read-back but keeps the emoji, whose two
    // UTF-16 units give size 2. `front()` needs a non-empty value, so keep empty strings out of
    // the table.
    if (!value.front().isSurrogate() || value.size() == 2) {
        const QJsonObject back = QJsonDocument::fromJson(w.text().toUtf8()).object();
        QCOMPARE(back.value(value).toString(), value);
    }
}

void TestOrderedJsonWriter::rejectsMisuse_data() {
    QTest::addColumn<Build>("build");
    QTest::newRow("value in object without key")
        << Build([](OrderedJsonWriter& w) { w.object().string("x").end(); });
    QTest::newRow("key in array") << Build(
        [](OrderedJsonWriter& w) { w.array().key("x").string("y").end(); });
    // No single call is wrong here; `ok()` is false because the root is still open.
    QTest::newRow("unclosed") << Build([](OrderedJsonWriter& w) { w.object().member("a", "b"); });
    QTest::newRow("dangling key") << Build([](OrderedJsonWriter& w) { w.object().key("a").end(); });
    QTest::newRow("two roots") << Build([](OrderedJsonWriter& w) { w.null().null(); });
    // Written unchecked, this text would put more than one number into the array.
    QTest::newRow("bad number") << Build(
        [](OrderedJsonWriter& w) { w.array().number("30, \"x\":1").end(); });
    QTest::newRow("too many ends") << Build([](OrderedJsonWriter& w) { w.array().end().end(); });
    QTest::newRow("nothing") << Build([](OrderedJsonWriter&) {});
}

void TestOrderedJsonWriter::rejectsMisuse() {
    QFETCH(Build, build);
    OrderedJsonWriter w;
    build(w);
    QVERIFY(!w.ok());
}

void TestOrderedJsonWriter::numberTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("int") << "30" << true;
    QTest::newRow("zero") << "0" << true;
    // A plus sign is allowed in the exponent but not in front, as the "plus" row shows.
    QTest::newRow("negative frac exp") << "-0.5E+2" << true;
    QTest::newRow("leading zero") << "01" << false;
    QTest::newRow("plus") << "+1" << false;
    QTest::newRow("dot only") << "1." << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("nan") << "NaN" << false;
    QTest::newRow("blank") << "1 " << false;
}

void TestOrderedJsonWriter::numberTexts() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(OrderedJsonWriter::isValidNumberText(text), valid);
}

// Runs without a GUI application. The moc include below is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestOrderedJsonWriter)
#include "test_ordered_json_writer.moc"
