/*
 * Loads the symbol list through ReferenceDataLoader from a canned reply and checks what the page
 * set's callbacks do with it. The data function gives the reply, the expected result, the messages
 * and the overlay calls, and the test body compares them after the load. Log lines and toasts
 * share one list, so a row must name its log lines before its toasts.
 */
#include "../watch/fake_watch_api.h"
#include "../watch/watch_loads_over_api.h"
#include "app/page_set/page_set_start.h"
#include "app/watch/cap_lock.h"
#include "app/watch/symbol_master.h"

#include <QtTest>

using namespace app;

class TestPageSetStart : public QObject {
    Q_OBJECT
private slots:
    void symbolListTexts_data();
    void symbolListTexts();
};

void TestPageSetStart::symbolListTexts_data() {
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("overlay");
    QTest::newRow("loaded") << QJsonObject{{"success", true},
                                           {"execTime", 1},
                                           {"msg", ""},
                                           {"errCode", 0}}
                            << true << QStringList{} << QStringList{"show"};
    QTest::newRow("refused")
        << QJsonObject{{"success", false}, {"execTime", 1}, {"msg", "Closed today"}, {"errCode", 3}}
        << false << QStringList{"toast SymbolList Closed today"} << QStringList{"show", "hide"};
    // Success is true here, yet without execTime the reply counts as failed. The same reason is
    // both logged and shown, under the numbers 26 and 27.
    QTest::newRow("unreadable") << QJsonObject{{"success", true}, {"msg", ""}} << false
                                << QStringList{"log SymbolList 26\"execTime\" is not a number",
                                               "toast SymbolList 27\"execTime\" is not a number"}
                                << QStringList{"show", "hide"};
}

// The page set's own texts, and its overlay over the reading of the reply: shown when the
// reply comes, hidden again only when the list failed (the start-up hides it at its end).
void TestPageSetStart::symbolListTexts() {
    QFETCH(QJsonObject, reply);
    QFETCH(bool, loaded);
    QFETCH(QStringList, said);
    QFETCH(QStringList, overlay);
    FakeWatchApi api;
    FakeNotifier notifier;
    watch::SymbolMaster master;
    watch::CapLockTable capLock;
    QStringList lines;
    // The log callback drops lines that do not start with SymbolList, so other logging can't upset
    // the comparison. It writes to lines by reference, so that list is declared before the loader
    // and outlives it.
    watch::ReferenceDataLoader loader(watch_test::referenceLoadsOver(api), notifier,
                                      {"/pub", "/priv", "https://api.test"}, master, capLock,
                                      [&lines](const QString& l) {
                                          if (l.startsWith(QStringLiteral("SymbolList")))
                                              lines << QStringLiteral("log ") + l;
                                      });
    api.replies["/pub/exchange/item-list"] = reply;
    QStringList shown;
    const auto texts =
        page_set::pageSetSymbolListTexts([&] { shown << "show"; }, [&] { shown << "hide"; });
    QCOMPARE(QCoro::waitFor(loader.loadSymbolList(texts)), loaded);
    // Toasts are added after the load has ended, which puts them behind the log lines.
    for (const QString& t : notifier.toasts)
        lines << QStringLiteral("toast ") + t;
    QCOMPARE(lines, said);
    QCOMPARE(shown, overlay);
    QCOMPARE(master.isLoaded(), loaded);
}

QTEST_GUILESS_MAIN(TestPageSetStart)
#include "test_page_set_start.moc"
