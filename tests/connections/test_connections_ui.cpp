// The status bar and the socket log page (offscreen), and the log they read.
#include "app/connections/secret_masker.h"
#include "app/connections/server_links.h"
#include "app/connections/socket_log.h"
#include "app/connections/socket_log_model.h"
#include "app/connections/socket_log_page_controller.h"
#include "app/connections/ui/connection_status_bar.h"
#include "app/connections/ui/socket_log_page.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "engine/api/clock.h"
#include "support/enclosing_widget.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QtTest>

using namespace app::connections;

// Drives the status bar, the socket log and the log page by calling their setters or typing keys,
// then reads back what they expose as text, colours, rows and pixels. The bar reads its state from
// a ServerLinks object; the model and the page read theirs from a SocketLog, which masks secrets
// and drops its oldest entry when full. A test builds its own objects, so none depends on what
// another left behind. Log tests use a clock that moves only by hand, which keeps time labels
// fixed. Functions ending in _data fill the rows that their namesake runs through.
class TestConnectionsUi : public QObject {
    Q_OBJECT
private slots:
    void statusBarStates();
    void phaseColours_data();
    void phaseColours();
    void masksSecrets_data();
    void masksSecrets();
    void logIsABoundedRing();
    void searchFiltersByKind();
    void logPage();
    void logPageShowsTheHomeLogAndJumpsToItsEndOnce();
};

// The bar is given the links once and is never told to refresh. The checks follow the setters
// without a turn of the event loop, so a change must show in the bar at once.
void TestConnectionsUi::statusBarStates() {
    ServerLinks links;
    ConnectionStatusBar bar(links);
    bar.resize(600, 24);
    bar.show();
    // The expected colours are asked for by theme. Taking the theme from the bar's own palette,
    // dark below 128 on the 0 to 255 lightness scale, lets the test hold under a light or a dark
    // system theme.
    const bool dark = bar.palette().color(QPalette::Window).lightness() < 128;
    QVERIFY(!bar.isUserShown());
    QCOMPARE(bar.omsText(), QStringLiteral("OMS: Disconnected"));
    QCOMPARE(bar.feedText(), QStringLiteral("Feed Server: Disconnected"));

    links.setMessageLink(true); // feed down, message up
    QCOMPARE(bar.omsText(), QStringLiteral("OMS: Connected"));
    QCOMPARE(bar.omsColor(), ConnectionStatusBar::connectedColor(dark));
    QCOMPARE(bar.feedText(), QStringLiteral("Feed Server: Disconnected"));
    QCOMPARE(bar.feedColor(), ConnectionStatusBar::disconnectedColor(dark));
    // Guards the colour checks around it: if both states had the same colour, they would hold even
    // for a bar that ignored its links.
    QVERIFY(ConnectionStatusBar::connectedColor(dark) !=
            ConnectionStatusBar::disconnectedColor(dark));

    links.setFeedLink(true);
    QCOMPARE(bar.feedText(), QStringLiteral("Feed Server: Connected"));
    QCOMPARE(bar.feedColor(), ConnectionStatusBar::connectedColor(dark));

    links.setMarketPhase("HALT");
    QCOMPARE(bar.phaseText(), QStringLiteral("PSX Status: HALT"));
    QCOMPARE(bar.phaseColor(), ConnectionStatusBar::toneColor(PhaseTone::Amber, dark));

    bar.setUserId("U1001");
    QVERIFY(bar.isUserShown());
    QCOMPARE(bar.userText(), QStringLiteral("U1001"));
    const QImage shot = bar.grab().toImage();
    QVERIFY(!shot.isNull());
    // The green of the connected links is painted somewhere in the bar.
    bool greenSeen = false;
    // The scan compares exact values, so a pixel blended with its background by antialiasing does
    // not count. At least one pixel must be painted in the full colour.
    const QRgb green = ConnectionStatusBar::connectedColor(dark).rgb();
    // Both loops stop on the first hit. The flag is assigned anew for a pixel, so going on after a
    // match would overwrite it with false.
    for (int y = 0; y < shot.height() && !greenSeen; ++y)
        for (int x = 0; x < shot.width() && !greenSeen; ++x)
            greenSeen = shot.pixel(x, y) == green;
    QVERIFY(greenSeen);
}

void TestConnectionsUi::phaseColours_data() {
    QTest::addColumn<QString>("phase");
    QTest::addColumn<int>("tone");
    for (const char* p : {"PRE-OPEN", "OPENING", "PRE-CLOSE", "HALT"})
        QTest::newRow(p) << p << int(PhaseTone::Amber);
    for (const char* p : {"OPENED", "OHO"})
        QTest::newRow(p) << p << int(PhaseTone::Green);
    // SOMETHING and the empty text stand for phases the function does not know: they fall to red,
    // as the closed ones do.
    for (const char* p : {"LOADED", "SUSPENDED", "POST-CLOSE", "CLOSED", "SOMETHING", ""})
        QTest::newRow(p) << p << int(PhaseTone::Red);
}

void TestConnectionsUi::phaseColours() {
    QFETCH(QString, phase);
    QFETCH(int, tone);
    // The tones travel through the table as numbers, which a test column and a failure message can
    // hold without registering the enum.
    QCOMPARE(int(marketPhaseTone(phase)), tone);
}

void TestConnectionsUi::masksSecrets_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("masked");
    // Only the value is replaced. The blank after the colon stays, and the token is found by its
    // member name, as this value was never registered as a secret.
    QTest::newRow("auth token") << R"({"a":"authStatus","m":"u","d":{"token": "abc.def"}})"
                                << R"({"a":"authStatus","m":"u","d":{"token": "****"}})";
    QTest::newRow("order pin and hash")
        << R"({"a":"placeOrder","d":{"sym":"OGDC","pin":"1234","orderHash":"9f8e"}})"
        << R"({"a":"placeOrder","d":{"sym":"OGDC","pin":"****","orderHash":"****"}})";
    // The value holds an escaped quote. Ending it at that quote would leave 34 readable in the
    // log; the member after it must survive. The upper-case name also counts.
    QTest::newRow("escaped quote in value") << R"({"PIN":"12\"34","x":"y"})"
                                            << R"({"PIN":"****","x":"y"})";
    // In this form a value ends at the next bar, so the quantity after the hash is kept.
    QTest::newRow("tag value") << "CLIENT_CODE=C1|PIN=4321|ORDER_HASH=zz|QTY=10"
                               << "CLIENT_CODE=C1|PIN=****|ORDER_HASH=****|QTY=10";
    // In a cookie header the values of both cookies go, not only the session's, while their names
    // stay readable.
    QTest::newRow("cookie header") << "Chart cookies: Cookie: JSESSIONID=abc; lb=n7"
                                   << "Chart cookies: Cookie: JSESSIONID=****; lb=****";
    QTest::newRow("plain text untouched") << "Feed Server connected: ws://127.0.0.1:1"
                                          << "Feed Server connected: ws://127.0.0.1:1";
    // This text has no field name to go by; the token is masked because the test registers it
    // beforehand.
    QTest::newRow("known secret anywhere") << "retry with s3cr3t-token now"
                                           << "retry with **** now";
}

void TestConnectionsUi::masksSecrets() {
    QFETCH(QString, text);
    QFETCH(QString, masked);
    SecretMasker m;
    m.addSecret("s3cr3t-token");
    // If this one-character secret were honoured, the address in the plain row, the client code C1
    // and the quantity 10 would all be broken by asterisks.
    m.addSecret("1"); // too short to be worth masking everywhere
    QCOMPARE(m.mask(text), masked);
}

void TestConnectionsUi::logIsABoundedRing() {
    engine::FakeClock clock(QDateTime(QDate(2026, 1, 5), QTime(13, 5, 9)));
    SocketLog log(clock);
    QCOMPARE(log.capacity(), 2000);
    log.masker().addSecret("tok-9999");
    // 2100 entries go into 2000 places, so numbers 0 to 99 fall out. Index 0 is then number 100
    // and the last index is number 2099.
    for (int i = 0; i < SocketLog::kCapacity + 100; ++i)
        log.append("Send", "Feed Server",
                   QStringLiteral("{\"t\":\"mf\",\"n\":%1,\"k\":\"tok-9999\"}").arg(i));
    QCOMPARE(log.size(), SocketLog::kCapacity);
    QVERIFY(log.at(0).text.startsWith(QStringLiteral("{\"t\":\"mf\",\"n\":100,")));
    QVERIFY(log.at(SocketLog::kCapacity - 1).text.contains(u"\"n\":2099"));
    // The member name k is not a masked one in itself, so this rests on the secret registered
    // before the appends.
    QVERIFY(!log.at(5).text.contains(u"tok-9999"));
    QCOMPARE(log.at(0).label, QStringLiteral("FS 01:05:09")); // 12-hour clock

    // The model follows the ring row by row (a small ring, so the tester checks every step).
    SocketLog small(clock, nullptr, 5);
    SocketLogModel model(small);
    // The tester checks the model's row signals against its real row count at each change.
    // Declared after the model, it is destroyed before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    for (int i = 0; i < 12; ++i)
        small.append("Received", "Chart Server", QString::number(i));
    QCOMPARE(model.rowCount(), 5);
    // Twelve entries went through five places: 0 to 6 are gone, 7 to 11 remain, oldest first.
    QCOMPARE(model.index(0).data(SocketLogModel::TextRole).toString(), QStringLiteral("7"));
    QCOMPARE(model.index(4).data(SocketLogModel::TextRole).toString(), QStringLiteral("11"));
    QCOMPARE(model.index(4).data(SocketLogModel::LabelRole).toString(),
             QStringLiteral("CS 01:05:09"));
}

void TestConnectionsUi::searchFiltersByKind() {
    engine::FakeClock clock;
    SocketLog log(clock, nullptr, 6);
    SocketLogModel model(log);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    log.append("Received", "Feed Server", R"({"t":"mf","d":1})");
    log.append("Received", "Feed Server", R"({"t":"hb","d":1})");
    log.append("Send", "Feed Server", R"({"a":"subMf"})");
    // Blanks and capitals around the kind must not matter, neither here nor in the search text
    // below.
    log.append("Received", "Feed Server", R"({"t":" MF ","d":2})");
    model.setSearch(" mf");
    QVERIFY(model.isFiltered());
    // The two mf entries match. The sent subMf does not, so the kind is compared whole and not as
    // a part of the text.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0).data(SocketLogModel::TextRole).toString(),
             QStringLiteral(R"({"t":" MF ","d":2})")); // newest first
    // New entries join the filtered list as they come; entries leaving the ring leave it.
    log.append("Received", "Feed Server", R"({"t":"mf","d":3})");
    QCOMPARE(model.rowCount(), 3);
    log.append("Received", "Feed Server", R"({"t":"es","d":3})");
    // The ring holds six: this seventh entry pushes out the first mf, and the filtered list
    // shrinks from three rows to two.
    log.append("Received", "Feed Server", R"({"t":"es","d":4})"); // evicts the first mf
    QCOMPARE(model.rowCount(), 2);
    // No entry has this kind. The filter then switches off and the full log shows, rather than an
    // empty list.
    model.setSearch("xyz");
    QVERIFY(!model.isFiltered());
    QCOMPARE(model.rowCount(), log.size());
    model.setSearch("");
    QCOMPARE(model.rowCount(), log.size());
    log.append("Send", "Message Server", "x"); // unfiltered: appended at the end, oldest dropped
    QCOMPARE(model.rowCount(), 6);
    // Without a filter the order is oldest first, so the newest entry is the last row; the
    // filtered list above had it at row 0.
    QCOMPARE(model.index(5).data(SocketLogModel::IsSendRole).toBool(), true);
}

void TestConnectionsUi::logPage() {
    engine::FakeClock clock;
    SocketLog log(clock);
    log.append("Send", "Feed Server", R"({"a":"subMf","m":"c", "d":[]})");
    log.append("Received", "Feed Server", R"({"t":"mf","d":[]})");
    SocketLogPage page(log);
    page.resize(500, 300);
    page.show();
    QCOMPARE(page.searchField()->placeholderText(), QStringLiteral("Search..."));
    // The shared search box, on the kit's standard text field.
    QVERIFY(page.searchBox()->isAncestorOf(page.searchField()));
    QVERIFY(testing::enclosing<app::ui_kit::ui::AppTextFormField>(page.searchField()));
    QCOMPARE(page.searchField()->accessibleName(), QStringLiteral("Search by message kind"));
    QCOMPARE(page.listView()->objectName(), QStringLiteral("webSocketLogsListView"));
    QCOMPARE(page.listView()->model()->rowCount(), 2);
    // Real key events take the path a user's typing takes. The row count is read straight
    // afterwards, so the filter may not wait for a delay.
    QTest::keyClicks(page.searchField(), "mf");
    QCOMPARE(page.listView()->model()->rowCount(), 1);
    QVERIFY(!page.grab().isNull());
    QVERIFY(SocketLogPage::isAvailable(QJsonObject{{"developerTools", true}}));
    QVERIFY(!SocketLogPage::isAvailable(QJsonObject{}));
    // The setting must be a JSON boolean; the text "true" does not open the page.
    QVERIFY(!SocketLogPage::isAvailable(QJsonObject{{"developerTools", "true"}}));
}

// The page shows the very log the connections write to, and jumps to its newest entry once,
// after its first frame; entries that come later show without moving the list.
void TestConnectionsUi::logPageShowsTheHomeLogAndJumpsToItsEndOnce() {
    engine::FakeClock clock;
    SocketLog log(clock);
    // Sixty rows are far more than a page 200 pixels high can show, so there is something to
    // scroll.
    for (int i = 0; i < 60; ++i)
        log.append("Received", "Feed Server", QStringLiteral(R"({"t":"mf","d":[%1]})").arg(i));
    SocketLogPageController controller;
    QVERIFY(!controller.shownLog());
    controller.startSocketLogPageController(&log);
    QCOMPARE(controller.shownLog(), &log);
    QVERIFY(controller.takeScrollToEnd());
    // Asking takes the request away: the second call gets false, which is what keeps the jump from
    // happening twice.
    QVERIFY(!controller.takeScrollToEnd());

    SocketLogPage page(*controller.shownLog());
    page.scrollToEndAfterFirstFrame();
    page.resize(500, 200);
    QScrollBar* bar = page.listView()->verticalScrollBar();
    QCOMPARE(bar->value(), 0); // not before the first frame
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The maximum must be above zero, or a list not yet laid out would pass with both values at 0.
    QTRY_VERIFY(bar->maximum() > 0 && bar->value() == bar->maximum());
    const int end = bar->value();
    for (int i = 0; i < 20; ++i)
        log.append("Send", "Feed Server", QStringLiteral(R"({"a":"subMf"})"));
    QCOMPARE(page.listView()->model()->rowCount(), 80); // no copy step: the new entries show
    QCoreApplication::processEvents();
    // The event loop has laid out the new rows, so the range has grown. Without this, an unmoved
    // position would prove nothing.
    QVERIFY(bar->maximum() > end);
    QCOMPARE(bar->value(), end);

    // Hidden again and shown again: the jump does not repeat.
    page.hide();
    page.show();
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), end);
}

// Widgets need a full QApplication, which this macro creates. The moc file is included below
// because the class with Q_OBJECT is declared in a source file.
QTEST_MAIN(TestConnectionsUi)
#include "test_connections_ui.moc"
