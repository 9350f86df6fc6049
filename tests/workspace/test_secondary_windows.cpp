/*
 * Tests the main window's record of docked-out panels against an in-memory channel, with a fake
 * clock driving the retries. Opening a panel creates a window, hides the panel in the main window,
 * adds a record and then sends window_id and update_velocity to each recorded window. A panel
 * comes back either through a dock_in message or, for the account list, when reconciling finds its
 * window gone. The channel keeps one SecondaryWindowState per id, so both ends of an exchange run
 * in one process.
 */
#include "workspace_fixture.h"

#include "app/workspace/secondary_windows.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace app::workspace;

namespace {

// Windows in memory: a window answers once its handler is "ready".
class FakeChannel : public WindowChannel {
public:
    // The window the channel speaks for: "0" is the main window, and a test sets another id to act
    // as a secondary one.
    std::optional<QString> self = QStringLiteral("0");
    // Tests remove an id from this list to play a window the user has closed.
    QStringList alive{"0"};
    QHash<QString, int> notReadyFor; // calls that fail before the window answers
    QHash<QString, SecondaryWindowState> states;
    QStringList created, hidden, calls;
    QString otherError;
    int next = 1;

    std::optional<QString> currentWindowId() const override { return self; }
    std::optional<QString> createHidden(const QString& args) override {
        const QString id = QString::number(next++);
        created << args;
        alive << id;
        return id;
    }
    bool show(const QString&) override { return true; }
    // Hiding records the id but leaves it alive, so a record that vanishes after a dock-in was
    // removed by the message and not by reconciling.
    bool hide(const QString& id) override {
        hidden << id;
        return true;
    }
    QStringList windowIds() const override { return alive; }
    Answer invoke(const QString& id, const QString& method, const QVariant& arg) override {
        // Logged before the error checks, so failed attempts count too. The retry test depends on
        // this.
        calls << id + ":" + method;
        if (!otherError.isEmpty())
            return {{}, otherError};
        // Each failed call uses up one: with 3, three calls fail and the fourth is answered. This
        // error code is the one the sender retries.
        if (notReadyFor.value(id) > 0) {
            --notReadyFor[id];
            return {{}, "CHANNEL_UNREGISTERED"};
        }
        // Messages to the main window go to the installed handler. Other ids reach their own
        // state, which is created on first use.
        if (handler && id == "0")
            return {handler(method, arg), {}};
        return {states[id].handleMainWindowMessage(method, arg), {}};
    }
    void setHandler(Handler h) override { handler = std::move(h); }
    Handler handler;
};

struct Windows : workspace_test::Workspace {
    FakeChannel channel;
    QStringList log, notices;
    // Declared last, so the channel and the two lists its callbacks write to exist before it and
    // outlive it.
    SecondaryWindows windows{*ctl, channel, clock, [this](const QString& l) { log << l; },
                             [this](const QString& n) { notices << n; }};
    PanelWindow accountList() const { return *ctl->panel("31"); }
};

} // namespace

class TestSecondaryWindows : public QObject {
    Q_OBJECT
private slots:
    void openingSynchronisesEveryWindow() {
        Windows w;
        w.windows.openPanelInSecondaryWindow(w.accountList(), {{"w", 800}, {"id", "31"}});
        const QJsonObject args = QJsonDocument::fromJson(w.channel.created[0].toUtf8()).object();
        QCOMPARE(args.value("name").toString(), QStringLiteral("Account List"));
        QCOMPARE(args.value("id").toString(), QStringLiteral("31"));
        // The width comes from the extra arguments, while the name was filled in from the panel.
        QCOMPARE(args.value("w").toInt(), 800);
        QCOMPARE(w.channel.states["1"].mainWindowId(), QStringLiteral("0"));
        // A second window: the first one is synchronised again.
        w.channel.calls.clear();
        w.windows.openPanelInSecondaryWindow(w.accountList());
        QCOMPARE(w.channel.calls, QStringList({"1:window_id", "1:update_velocity", "2:window_id",
                                               "2:update_velocity"}));
        QCOMPARE(w.windows.records().size(), 2);
    }

    void notReadyChannelsAreRetriedTenTimes() {
        Windows w;
        w.channel.notReadyFor["1"] = 3;
        w.windows.openPanelInSecondaryWindow(w.accountList());
        QCOMPARE(w.channel.states["1"].mainWindowId(), QString());
        // With 3 failures the first attempt falls in the open call and two more in the first two
        // intervals. The third interval's attempt succeeds, after the third failure has logged 7
        // remaining of ten.
        w.clock.advance(SecondaryWindows::kRetryMs * 3);
        QCOMPARE(w.channel.states["1"].mainWindowId(), QStringLiteral("0"));
        QVERIFY(w.log.contains("Window 1 channel abhi ready nahi hai. Retrying... Remaining: 7"));

        Windows never;
        never.channel.notReadyFor["1"] = 100;
        never.windows.openPanelInSecondaryWindow(never.accountList());
        // Twice as many intervals as there are attempts, which shows that the retries stop instead
        // of going on for as long as the window is silent.
        never.clock.advance(SecondaryWindows::kRetryMs * 20);
        QCOMPARE(never.channel.calls.count("1:window_id"), SecondaryWindows::kSyncAttempts);
        QVERIFY(never.log.last().endsWith("Remaining: 0"));

        Windows other;
        other.channel.otherError = "boom";
        other.windows.openPanelInSecondaryWindow(other.accountList());
        other.clock.advance(SecondaryWindows::kRetryMs * 3);
        // A single call in all: after another kind of error there is no retry, and update_velocity
        // isn't sent either.
        QCOMPARE(other.channel.calls.size(), 1);
        QCOMPARE(other.log.last(),
                 QStringLiteral("Failed to sync with window 1 due to non-channel error: boom"));
    }

    void dockInBringsThePanelBack() {
        Windows w;
        w.windows.openPanelInSecondaryWindow(w.accountList());
        QVERIFY(!w.ctl->isPanelVisible("31"));
        // The secondary window's dock-in reaches the main window's handler.
        w.channel.handler = [&](const QString& m, const QVariant& a) {
            return w.windows.handleSecondaryWindowMessage(m, a);
        };
        QStringList secondaryLog;
        // From here the channel speaks for window 1, so the window hides itself and not the main
        // one. Its state learned the main window's id when the panel was opened.
        w.channel.self = "1";
        w.channel.states["1"].dockInToMainWindow(w.channel, "31",
                                                 [&](const QString& l) { secondaryLog << l; });
        QVERIFY(secondaryLog.isEmpty());
        QCOMPARE(w.channel.hidden, QStringList({"1", "1"})); // the main window hides it, and so
                                                             // does the window itself
        QVERIFY(w.windows.records().isEmpty());
        QVERIFY(w.ctl->isPanelVisible("31"));
        QCOMPARE(w.ctl->focusedPanelId(), QStringLiteral("31"));
        // Unknown window: the panel still comes forward.
        QCOMPARE(w.windows.handleSecondaryWindowMessage("dock_in",
                                                        "{\"panel\": \"17\", \"windowId\": \"9\"}"),
                 QVariant("docked-in"));
        QCOMPARE(w.ctl->focusedPanelId(), QStringLiteral("17"));
        // Text that can't be parsed is refused with an invalid answer, unlike an unknown window
        // id, which is still answered.
        QVERIFY(!w.windows.handleSecondaryWindowMessage("dock_in", "not json").isValid());
        QVERIFY(!w.windows.handleSecondaryWindowMessage("other", 1).isValid());
        QCOMPARE(w.windows.handleSecondaryWindowMessage("message_from_secondary", "hi"),
                 QVariant("Acknowledged by Main Window"));
        QCOMPARE(w.notices, QStringList({"Master sent: hi"}));
    }

    void closedAccountListReturnsToTheMainWindow() {
        Windows w;
        w.windows.openPanelInSecondaryWindow(w.accountList());
        PanelWindow other = *w.ctl->panel("17");
        w.windows.openPanelInSecondaryWindow(other);
        w.channel.alive.removeAll("2");
        w.windows.reconcileSecondaryWindows();
        QCOMPARE(w.windows.records().size(), 1);
        // Window 2 held panel 17 and is gone, yet 17 stays hidden. Only the account list returns
        // by itself when its window closes.
        QVERIFY(!w.ctl->isPanelVisible("17") && !w.ctl->isPanelVisible("31"));
        w.channel.alive.removeAll("1");
        w.windows.reconcileSecondaryWindows();
        QVERIFY(w.windows.records().isEmpty());
        QVERIFY(w.ctl->isPanelVisible("31"));
    }

    void secondaryStateAnswers() {
        SecondaryWindowState s;
        // The id must arrive as a string, so a number is refused. In the same way update_velocity
        // refuses text that isn't a number.
        QVERIFY(!s.handleMainWindowMessage("window_id", 5).isValid());
        QCOMPARE(s.handleMainWindowMessage("window_id", "0"),
                 QVariant("Window ID synchronized in child window"));
        QCOMPARE(s.handleMainWindowMessage("update_velocity", 1.5),
                 QVariant("Velocity synchronized in child window"));
        QCOMPARE(s.velocity(), 1.5);
        QVERIFY(!s.handleMainWindowMessage("update_velocity", "fast").isValid());
        QVERIFY(!s.handleMainWindowMessage("other", 1).isValid());
        // Without a main window id the notice fails, and the window still hides.
        FakeChannel c;
        c.self = "4";
        // This state never received window_id, so it has no target for dock_in. The failure is
        // logged once and doesn't stop the hiding.
        SecondaryWindowState fresh;
        QStringList log;
        fresh.dockInToMainWindow(c, "31", [&](const QString& l) { log << l; });
        QCOMPARE(c.hidden, QStringList({"4"}));
        QCOMPARE(log.size(), 1);
        QVERIFY(log[0].startsWith("Dock in notify failed: "));
    }
};

// No widgets are used here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestSecondaryWindows)
#include "test_secondary_windows.moc"
