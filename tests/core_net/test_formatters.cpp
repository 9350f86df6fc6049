#include "app/core/format/debug_text.h"
#include "app/core/format/natural_order.h"
#include "app/core/format/number_format.h"
#include "app/core/log/dev_log.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace app::core;

class TestFormatters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Digit runs compare as numbers; the same number with fewer leading zeros first; other
    // characters by code; the text that runs out first first.
    void naturalOrder_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        QTest::newRow("A9 before A10") << "A9"
                                       << "A10" << -1;
        QTest::newRow("numbers not characters") << "B100"
                                                << "B20" << 1;
        QTest::newRow("fewer leading zeros first") << "A1"
                                                   << "A01" << -1;
        QTest::newRow("zeros only after the value") << "A01"
                                                    << "A2" << -1;
        QTest::newRow("equal") << "OGDC-JAN"
                               << "OGDC-JAN" << 0;
        QTest::newRow("character codes") << "a1"
                                         << "B2" << 1;
        QTest::newRow("shorter first") << "HBL"
                                       << "HBLX" << -1;
        QTest::newRow("long runs") << "X123456789012345678901"
                                   << "X99" << 1;
    }
    void naturalOrder() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(app::core::compareNatural(a, b), order);
        QCOMPARE(app::core::compareNatural(b, a), -order);
    }

    void amount_data();
    void amount();
    void quantity_data();
    void quantity();
    void compact_data();
    void compact();
    void strictParse_data();
    void strictParse();
    void longTextPieces_data();
    void longTextPieces();
    void logMessageEntries();
    void debugLayouts();
};

void TestFormatters::amount_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("grouped") << "1234567.891"
                             << "1,234,567.89";
    QTest::newRow("zero") << "0"
                          << "0.00";
    QTest::newRow("negative") << "-1234.5"
                              << "-1,234.50";
    QTest::newRow("carry into integer") << "0.999"
                                        << "1.00";
    QTest::newRow("carry across groups") << "999999.996"
                                         << "1,000,000.00";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("grouping comma removed") << "1,234"
                                            << "1,234.00";
    QTest::newRow("unparsable") << "abc"
                                << "0.00";
    QTest::newRow("blank only") << "   "
                                << "0.00";
    QTest::newRow("exponent and spaces") << " 1.5e3 "
                                         << "1,500.00";
    QTest::newRow("leading point") << ".5"
                                   << "0.50";
    QTest::newRow("plus sign") << "+7"
                               << "7.00";
    QTest::newRow("double value of 2.675") << "2.675"
                                           << "2.67";
    QTest::newRow("huge") << "123456789012345"
                          << "123,456,789,012,345.00";
    QTest::newRow("infinite") << "1e400"
                              << "0.00";
    QTest::newRow("nan text") << "NaN"
                              << "0.00";
}

void TestFormatters::amount() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(formatAmount(in), out);
}

void TestFormatters::quantity_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("floor grouped") << "1234567.9"
                                   << "1,234,567";
    QTest::newRow("half") << "0.5"
                          << "0";
    QTest::newRow("negative floor") << "-1.5"
                                    << "-2";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("comma removed") << "12,000"
                                   << "12,000";
    QTest::newRow("unparsable") << "x1"
                                << "0";
    QTest::newRow("exact thousand") << "1000"
                                    << "1,000";
}

void TestFormatters::quantity() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(formatQuantity(in), out);
}

void TestFormatters::compact_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("K") << "1500"
                       << "1.50K";
    QTest::newRow("M") << "1000000"
                       << "1.00M";
    QTest::newRow("B") << "1000000000"
                       << "1.00B";
    QTest::newRow("just under a billion") << "999999999"
                                          << "1000.00M";
    QTest::newRow("below thousand") << "999"
                                    << "999.0";
    QTest::newRow("fraction") << "12.5"
                              << "12.5";
    QTest::newRow("five hundred") << "500"
                                  << "500.0";
    QTest::newRow("negative takes no letter") << "-5000"
                                              << "-5000.0";
    QTest::newRow("invalid") << "12a"
                             << "Invalid input";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("comma removed") << "2,500,000"
                                   << "2.50M";
    QTest::newRow("big billions") << "12345678901234"
                                  << "12345.68B";
}

void TestFormatters::compact() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(formatCompactNumber(in), out);
}

void TestFormatters::strictParse_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12.25" << true << 12.25;
    QTest::newRow("comma refused") << "1,234" << false << 0.0;
    QTest::newRow("trailing point") << "5." << true << 5.0;
    QTest::newRow("exponent") << "-2E-2" << true << -0.02;
    QTest::newRow("bare sign") << "-" << false << 0.0;
    QTest::newRow("hex refused") << "0x10" << false << 0.0;
    QTest::newRow("inner blank") << "1 2" << false << 0.0;
}

void TestFormatters::strictParse() {
    QFETCH(QString, in);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const std::optional<double> v = parseDecimalStrict(in);
    QCOMPARE(v.has_value(), ok);
    if (ok)
        QCOMPARE(*v, value);
    // The lenient parse accepts what the strict one does, and grouped numbers too.
    if (ok)
        QCOMPARE(parseDecimalLenient(in), v);
}

void TestFormatters::longTextPieces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("2000 on one line")
        << QString(2000, QLatin1Char('a')) << QList<int>{800, 800, 400};
    QTest::newRow("exactly 800") << QString(800, QLatin1Char('b')) << QList<int>{800};
    QTest::newRow("line breaks end pieces")
        << QString(QString(5, 'c') + "\n\n" + QString(801, 'd')) << QList<int>{5, 800, 1};
    QTest::newRow("empty") << QString() << QList<int>{};
}

void TestFormatters::longTextPieces() {
    QFETCH(QString, text);
    QFETCH(QList<int>, sizes);
    QList<DevLogEntry> entries;
    DevLog log([&entries](const DevLogEntry& e) { entries << e; });
    logLongText(log, text);
    QCOMPARE(entries.size(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        QCOMPARE(entries[i].text.size(), sizes[i]);
        QCOMPARE(entries[i].channel, DevLogChannel::console);
        QVERIFY(!entries[i].text.contains('\n'));
    }
}

void TestFormatters::logMessageEntries() {
    QList<DevLogEntry> entries;
    DevLog log([&entries](const DevLogEntry& e) { entries << e; });
    logMessage(log, QStringLiteral("hello"));
    logMessage(log, QVariant(42));
    logMessage(log, QVariant(true));
    logMessage(log, QVariantMap{{"user", "U1"}, {"Password", "pw1"}, {"orderPin", "1234"}});
    logMessage(
        log, QJsonObject{{"socketToken", "tok"}, {"list", QJsonArray{QJsonObject{{"pin", "9"}}}}});
    logMessage(log, QVariant(QJsonObject{{"passCode", "x"}, {"n", 1}}));
    QCOMPARE(entries.size(), 6);
    QCOMPARE(entries[5].text, QStringLiteral(R"({"n":1,"passCode":"***"})"));
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries[i].channel, DevLogChannel::developer);
        QCOMPARE(entries[i].level, 0);
        QCOMPARE(entries[i].sequence, qint64(i));
    }
    QCOMPARE(entries[0].text, QStringLiteral("hello"));
    QCOMPARE(entries[1].text, QStringLiteral("42"));
    QCOMPARE(entries[2].text, QStringLiteral("true"));
    QCOMPARE(entries[3].text, QStringLiteral(R"({"Password":"***","orderPin":"***","user":"U1"})"));
    QCOMPARE(entries[4].text, QStringLiteral(R"({"list":[{"pin":"***"}],"socketToken":"***"})"));
}

void TestFormatters::debugLayouts() {
    const DebugFields f{{"dateTime", "2026-01-05"},
                        {"open", debugValue(12.0)},
                        {"img", ""},
                        {"ok", debugValue(true)}};
    QCOMPARE(
        debugTextOneLine("CandleChartEntity", f),
        QStringLiteral("CandleChartEntity(dateTime: 2026-01-05, open: 12.0, img: , ok: true)"));
    QCOMPARE(debugTextLines("P", f.mid(0, 2)),
             QStringLiteral("P(\n  dateTime: 2026-01-05,\n  open: 12.0\n)\n"));
    QCOMPARE(
        debugTextBraceBlock("SendOrderEntity", f.mid(0, 2)),
        QStringLiteral("    SendOrderEntity {\n    dateTime: 2026-01-05,\n    open: 12.0\n    }"));
    QCOMPARE(debugTextLabelList({{"Account", "A1"}, {"Filled", debugValue(qint64(5))}}),
             QStringLiteral("Account: A1, Filled: 5"));
    QCOMPARE(maskedSecret("token"), QStringLiteral("***"));
    QCOMPARE(maskedSecret(""), QString());
    QCOMPARE(debugValue(0.1), QStringLiteral("0.1"));
}

QTEST_GUILESS_MAIN(TestFormatters)
#include "test_formatters.moc"
