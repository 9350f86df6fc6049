// Symbol Browse's rows: the search by mode over the master list in its order, the watch-row
// filter while its flag is on, and the seven columns' texts.
#include "app/watch/symbol_browse.h"
#include "app/watch/ui/symbol_browse_panel.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using app::watch::SymbolBrowseMode;
using app::watch::SymbolEntity;

namespace {

// The tests lean on this order and on a few rows: OGDC is both a whole code and the start of
// OGDC-JAN, the two rows ending in "Y" pass the compliance rule, and the FUT row has no sector
// code.
QList<SymbolEntity> master() {
    return {
        {"REG", "MEBL", "Meezan Bank Limited", "", "0807", "COMMERCIAL BANKS", "NO", "", "Y"},
        {"FUT", "OGDC-JAN", "Oil & Gas Development", "", "", "OIL", "NO", "", "N"},
        {"REG", "BAHL", "Bank AL Habib", "", "0807", "COMMERCIAL BANKS", "MTS", "", "N"},
        {"ODL", "OGDC", "Oil & Gas Development", "", "0820", "OIL", "NO", "", "Y"},
    };
}

QStringList codes(const QList<SymbolEntity>& rows) {
    QStringList out;
    for (const SymbolEntity& s : rows)
        out << s.symbolCode;
    return out;
}

} // namespace

class TestSymbolBrowse : public QObject {
    Q_OBJECT
private slots:
    void searchByMode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("shown");
        // Two blanks count as an empty search, so the mode plays no part and all four rows come
        // back.
        QTest::newRow("empty shows all in list order")
            << "  " << int(SymbolBrowseMode::scrip)
            << QStringList{"MEBL", "OGDC-JAN", "BAHL", "OGDC"};
        // The text is trimmed and matched in any case inside the name: "Meezan Bank Limited" and
        // "Bank AL Habib" both hold "bank".
        QTest::newRow("company, blanks and case")
            << " bank " << int(SymbolBrowseMode::company) << QStringList{"MEBL", "BAHL"};
        QTest::newRow("market fut")
            << "fut" << int(SymbolBrowseMode::market) << QStringList{"OGDC-JAN"};
        QTest::newRow("scrip contains")
            << "ogdc" << int(SymbolBrowseMode::scrip) << QStringList{"OGDC-JAN", "OGDC"};
        // The same word finds two rows by company but none here, since no code contains it.
        QTest::newRow("scrip ignores names")
            << "bank" << int(SymbolBrowseMode::scrip) << QStringList{};
    }
    void searchByMode() {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QStringList, shown);
        // The mode travels through the table as an int and becomes the enum again only for this
        // call.
        QCOMPARE(codes(app::watch::filteredBrowseSymbols(master(), text, SymbolBrowseMode(mode))),
                 shown);
    }

    void filterAppliesOnlyWhileTheFlagIsOn() {
        app::watch::WatchRowFilterFlag flag;
        QSignalSpy changes(&flag, &app::watch::WatchRowFilterFlag::changed);
        // Setting the rule alone filters nothing; the first check below still sees all four rows.
        flag.setRule([](const SymbolEntity& s) { return s.shariaStatus == QLatin1String("Y"); });
        const auto shown = [&](const QString& text) {
            return codes(
                app::watch::filteredBrowseSymbols(master(), text, SymbolBrowseMode::scrip, &flag));
        };
        QCOMPARE(shown({}).size(), 4);
        flag.setOn(true);
        // The repeated call changes nothing, so the signal count stays at one.
        flag.setOn(true);
        QCOMPARE(changes.size(), 1);
        QCOMPARE(shown({}), (QStringList{"MEBL", "OGDC"}));
        // Text and rule must both hold: "og" finds OGDC-JAN and OGDC, and the rule then drops
        // OGDC-JAN for its "N".
        QCOMPARE(shown(QStringLiteral("og")), QStringList{"OGDC"});
        flag.setOn(false);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(shown(QStringLiteral("og")), (QStringList{"OGDC-JAN", "OGDC"}));
    }

    // The panel holds one subscription to the flag while open: each change rebuilds once and
    // keeps the search text; closing cancels it, and a closed panel hears nothing.
    void panelFollowsTheFlagWhileOpen() {
        app::watch::WatchRowFilterFlag flag;
        flag.setRule([](const SymbolEntity& s) { return s.shariaStatus == QLatin1String("Y"); });
        QList<SymbolEntity> symbols;
        // The panel is given a callable, not a list, and the lambda captures by reference, so
        // filling the list later reaches a panel already open.
        app::watch::SymbolBrowsePanel panel([&symbols] { return symbols; }, &flag);
        QVERIFY(panel.showsNoSymbols());
        QCOMPARE(panel.totalText(), QStringLiteral("Total Record(s): 0"));
        panel.open();
        QVERIFY(panel.isSubscribed());
        symbols = master();
        // The list was filled after opening; changing the text makes the panel read it again,
        // which is why two rows appear.
        panel.searchField()->setText(QStringLiteral("og"));
        QCOMPARE(panel.model().rowCount(), 2);
        // Counts are taken relative to this point, so the test does not depend on how many
        // rebuilds opening and typing cause.
        const int before = panel.rebuildCount();
        flag.setOn(true);
        QCOMPARE(panel.rebuildCount(), before + 1);
        QCOMPARE(panel.model().rowCount(), 1); // still "og", now only the compliant one
        QCOMPARE(panel.searchField()->text(), QStringLiteral("og"));
        flag.setOn(false);
        QCOMPARE(panel.rebuildCount(), before + 2);
        QCOMPARE(panel.model().rowCount(), 2);

        panel.close();
        QVERIFY(!panel.isSubscribed());
        flag.setOn(true);
        QCOMPARE(panel.rebuildCount(), before + 2);
        // Opening again starts afresh: empty search, scrip mode, a new subscription.
        panel.setMode(SymbolBrowseMode::company);
        panel.open();
        QVERIFY(panel.searchField()->text().isEmpty());
        QCOMPARE(panel.mode(), SymbolBrowseMode::scrip);
        // The flag went on while the panel was closed, and opening reads its present state: only
        // MEBL and OGDC pass.
        QCOMPARE(panel.totalText(), QStringLiteral("Total Record(s): 2"));
        const int reopened = panel.rebuildCount();
        flag.setOn(false);
        // Exactly one more rebuild shows that one subscription is live; one left over from the
        // first opening would add a second.
        QCOMPARE(panel.rebuildCount(), reopened + 1);
    }

    void columns() {
        app::watch::SymbolBrowseModel model;
        // The tester watches the model from before the first rows arrive, so setRows is checked
        // against Qt's model rules too.
        QAbstractItemModelTester tester(&model);
        model.setRows(master());
        QCOMPARE(model.columnCount(), 7);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("COMPANY NAME"));
        QCOMPARE(model.headerData(6, Qt::Horizontal).toString(), QStringLiteral("SHARIAH"));
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("FUT"));
        QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("-")); // no sector code
        // Column numbers are not field positions: column 5 shows the seventh value of the row in
        // master().
        QCOMPARE(model.index(2, 5).data().toString(), QStringLiteral("MTS"));
        // The company column weighs twice as much as the market column.
        QCOMPARE(app::watch::SymbolBrowseModel::weight(2), 4);
        QCOMPARE(app::watch::SymbolBrowseModel::weight(0), 2);
    }
};

QTEST_MAIN(TestSymbolBrowse)
#include "test_symbol_browse.moc"
