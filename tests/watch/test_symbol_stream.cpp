// The short feed row as a stream entity: defaults for missing figures, the change percentage on
// the price before the change, the master list's name and flags, the logo address, refusals.
#include "app/session/reply_fields.h"
#include "app/watch/short_symbol_stream_controller.h"
#include "app/watch/symbol_stream.h"

#include <QSignalSpy>

#include <QtTest>

using app::watch::SymbolStreamEntity;

class TestSymbolStream : public QObject {
    Q_OBJECT
private slots:
    void shortRows_data() {
        QTest::addColumn<QJsonArray>("row");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("percent");
        // A row holds symbol, market, volume, change and price, in that order. The base is 11.5 -
        // 1.5 = 10, so a change of 1.5 gives 15.00.
        QTest::newRow("empty volume") << QJsonArray{"ABC-MAR", "REG", "", "1.5", "11.5"} << "0"
                                      << "1.5"
                                      << "15.00";
        // Price and change are equal, so the base is 0; the percentage is then given as 0.00
        // instead of dividing by it.
        QTest::newRow("base of zero") << QJsonArray{"ABC-MAR", "REG", "10", "1.5", "1.5"} << "10"
                                      << "1.5"
                                      << "0.00";
        // A null volume reads "0" and a null change "0.00"; with a base of 5 the percentage is
        // 0.00.
        QTest::newRow("nulls") << QJsonArray{"ABC-MAR", "REG", QJsonValue(), QJsonValue(), "5"}
                               << "0"
                               << "0.00"
                               << "0.00";
        // The comma keeps "1,000" from reading as a number, so the price is 0, the base is 0 -
        // (-2) = 2 and the result -2 / 2 = -100.00.
        QTest::newRow("grouped price counts as 0")
            << QJsonArray{"ABC-MAR", "REG", "1", "-2", "1,000"} << "1"
            << "-2"
            << "-100.00";
    }
    void shortRows() {
        QFETCH(QJsonArray, row);
        QFETCH(QString, volume);
        QFETCH(QString, change);
        QFETCH(QString, percent);
        app::watch::SymbolMaster master;
        app::watch::SymbolListEntity list;
        list.success = true;
        // The feed row carries no name, status or compliance flag; those come from the entry with
        // the same market and symbol.
        list.symbols = {{"REG", "ABC-MAR", "Abc Limited", "", "0801", "X", "NO", "ACTIVE", "Y"}};
        master.setSymbolList(list);
        const SymbolStreamEntity s =
            app::watch::symbolStreamEntityFromFeedRow(row, master, "https://h.test");
        QCOMPARE(s.volume, volume);
        QCOMPARE(s.netChange, change);
        QCOMPARE(s.netChangePercentage, percent);
        QCOMPARE(s.symbolName, QStringLiteral("Abc Limited"));
        QCOMPARE(s.securityStatus, QStringLiteral("ACTIVE"));
        QCOMPARE(s.isSharia, QStringLiteral("Y"));
        // The logo is named by the part of the symbol before the hyphen, so ABC-MAR uses ABC.png.
        QCOMPARE(s.symbolImg, QStringLiteral("https://h.test/assets/logos/ABC.png"));
        QCOMPARE(s.marketCode, QStringLiteral("REG"));
    }

    // A number in the symbol's place is refused with an exception, not turned into the text "12".
    void symbolMustBeAText() {
        app::watch::SymbolMaster master;
        QVERIFY_THROWS_EXCEPTION(app::session::ReplyFormatError,
                                 app::watch::symbolStreamEntityFromFeedRow(
                                     QJsonArray{12, "REG", "1", "1", "1"}, master, {}));
    }

    // The short-stream holder keeps the newest "mf2" row and raises that symbol's refresh id;
    // a row that does not read leaves the kept one and raises nothing.
    void shortStreamHolderKeepsTheNewestRow() {
        using app::watch::ShortSymbolStreamController;
        app::watch::SymbolMaster master;
        app::watch::SymbolListEntity list;
        list.success = true;
        list.symbols = {{"REG", "OGDC", "Oil and Gas", "", "0820", "X", "NO", "", "Y"}};
        master.setSymbolList(list);
        // The holder asks for the master list through a pointer, so the list is declared first and
        // outlives it.
        ShortSymbolStreamController holder([&master] { return &master; }, "https://h.test");
        // Before the first tick the holder gives a filled-in empty entity, whose price is already
        // "0.00", so readers need no null check.
        QCOMPARE(holder.latest(), ShortSymbolStreamController::emptySymbolStreamEntity());
        QCOMPARE(holder.latest().lastTradePrice, QStringLiteral("0.00"));
        QVERIFY(holder.latest().symbolCode.isEmpty());
        QSignalSpy ids(&holder, &ShortSymbolStreamController::updated);
        holder.handleShortQuoteTick(QJsonArray{"OGDC", "REG", "100", "1.5", "11.5"});
        QCOMPARE(holder.latest().symbolName, QStringLiteral("Oil and Gas"));
        // One row is kept in all, not one per symbol: HBL replaces OGDC. Its base is 99 - (-1) =
        // 100, hence -1.00.
        holder.handleShortQuoteTick(QJsonArray{"HBL", "FUT", "5", "-1", "99"});
        QCOMPARE(holder.latest().symbolCode, QStringLiteral("HBL"));
        QCOMPARE(holder.latest().netChangePercentage, QStringLiteral("-1.00"));
        QVERIFY(holder.latest().symbolName.isEmpty()); // not listed in that market
        // This symbol cell makes the direct conversion throw, but here nothing escapes to the
        // caller. The next value is not even an array and is dropped the same way.
        holder.handleShortQuoteTick(QJsonArray{12, "REG", "1", "1", "1"});
        holder.handleShortQuoteTick(QJsonValue("not a row"));
        QCOMPARE(holder.latest().symbolCode, QStringLiteral("HBL"));
        // Four ticks were given and two could be read, so two ids were raised.
        QCOMPARE(ids.size(), 2);
        // The id puts the market before the symbol, the reverse of their order in the feed row.
        QCOMPARE(ids.at(0).at(0).toString(), QStringLiteral("AllPageShortSymbolStream_REG_OGDC"));
        QCOMPARE(ids.at(1).at(0).toString(), QStringLiteral("AllPageShortSymbolStream_FUT_HBL"));
    }
};

QTEST_GUILESS_MAIN(TestSymbolStream)
#include "test_symbol_stream.moc"
