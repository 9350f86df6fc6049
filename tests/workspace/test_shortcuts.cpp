/*
 * Sends key events to the global shortcut handler over a fake screen and checks what the workspace
 * did with them. A text such as Ctrl+F5 is turned into an event, and the outcome is written as one
 * string: the newly focused panel, a changed page, then the effects the screen recorded. Whether
 * the key was consumed is checked apart from the effect, since a consumed key may do nothing.
 * Effects pile up within one Commands object, so tests take a new one or clear the list where an
 * earlier press would show again.
 */
#include "commands_fixture.h"

#include <QTest>

using namespace app::workspace;
using workspace_test::Commands;

namespace {

// Builds a press event by stripping modifiers from the front of the text and mapping what is left.
// It expects a non-empty key after the prefixes.
GlobalKeyEvent keyOf(const QString& combo, bool repeat = false) {
    GlobalKeyEvent e;
    e.autoRepeat = repeat;
    QString k = combo;
    // The longest prefix has to be tried first. Otherwise Ctrl+Alt+P would match Ctrl+ and leave
    // "Alt+P", which would be read as the letter A.
    if (k.startsWith("Ctrl+Alt+"))
        e.ctrl = e.alt = true, k = k.mid(9);
    else if (k.startsWith("Ctrl+"))
        e.ctrl = true, k = k.mid(5);
    else if (k.startsWith("Alt+"))
        e.alt = true, k = k.mid(4);
    // Keeps the digit but marks it as a keypad key. That flag is all that separates Alt+Pad1,
    // which is passed on, from Alt+1, which opens page 1.
    if (k.startsWith("Pad"))
        e.keypad = true, k = k.mid(3);
    // The length check keeps the letter F apart from function keys: Ctrl+F leaves "F" and maps to
    // the letter, while F12 maps to Key_F1 + 12 - 1. A letter is counted from A, so R is Key_A +
    // 17.
    if (k == "Esc")
        e.key = Qt::Key_Escape;
    else if (k.size() > 1 && k[0] == 'F')
        e.key = Qt::Key_F1 + k.mid(1).toInt() - 1;
    else if (k[0].isDigit())
        e.key = Qt::Key_0 + k.toInt();
    else
        e.key = Qt::Key_A + (k[0].toUpper().unicode() - 'A');
    return e;
}

// What a key did: the newly focused panel with its title, then what the screen was asked.
QString pressAndDescribe(Commands& c, const QString& combo, bool* consumed) {
    // Focus and page are noted before the press, because only a change is reported. A key that
    // focuses the panel already in focus adds nothing to the text.
    const QString focusedBefore = c.ctl->focusedPanelId();
    const int page = c.ctl->currentPage();
    *consumed = c.host->handleGlobalKey(keyOf(combo));
    QStringList parts;
    if (c.ctl->focusedPanelId() != focusedBefore && !c.ctl->focusedPanelId().isEmpty())
        parts << "panel:" + c.ctl->focusedPanelId() + ":" + c.panel(c.ctl->focusedPanelId()).title;
    if (c.ctl->currentPage() != page)
        parts << QStringLiteral("page:%1").arg(c.ctl->currentPage());
    // The whole list is added and not cleared, so effects of earlier presses on the same object
    // appear again.
    parts << c.ui.effects;
    return parts.join('|');
}

} // namespace

class TestShortcuts : public QObject {
    Q_OBJECT
private slots:
    void everyShortcut_data();
    void everyShortcut();
    void altDigitPerUserLevel_data();
    void altDigitPerUserLevel();
    void escapeRules();
    void dialogsAndLogout();
    void failingCommandIsLoggedAndConsumed();
    void labelsToolbarPagesAndHelpGroups();
    void logTabsResetToastsAndLinks();
};

void TestShortcuts::everyShortcut_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<QString>("effect");
    // Rows made here are all expected to be consumed. The effect is decoded as UTF-8 because some
    // toasts contain a dash outside ASCII.
    const auto row = [](const char* combo, const char* effect) {
        QTest::newRow(combo) << QString(combo) << true << QString::fromUtf8(effect);
    };
    row("Ctrl+P", "dialog:0");
    row("Alt+P", "dialog:1");
    row("Alt+C", "dialog:2");
    row("Ctrl+F", "toast:Forgot Pin — coming soon");
    row("Ctrl+R", "toast:Classic Desk restored");
    // Four keys open the same panel 13 and differ only in the title they give it, which is why the
    // description includes the title.
    row("F4", "panel:13:Buy");
    row("F5", "panel:13:Sell");
    row("F7", "panel:13:Leverage Buy");
    row("F8", "panel:14:Short Sell");
    row("F9", "panel:13:Leverage Sell");
    row("F10", "toast:Change Order — coming soon");
    // Two steps in order: the panel is focused, then the screen is asked to prefill it.
    row("F11", "panel:16:Cancel Order|cancelPrefill");
    row("F12", "panel:2:Market Watch");
    row("Ctrl+F12", "panel:5:Message Window");
    row("Ctrl+F2", "panel:4:Market Depth By Price");
    row("Ctrl+F3", "panel:3:Market Depth By Order");
    row("Ctrl+E", "panel:7:Indices Summary");
    row("Ctrl+G", "panel:27:Gainer/Looser");
    row("F3", "panel:8:Symbol Browse");
    row("Ctrl+T", "panel:6:Top Thirty Movers");
    row("Ctrl+S", "panel:26:Sector Performance");
    row("F2", "panel:17:Account Position");
    row("Ctrl+L", "panel:31:Account List");
    row("Ctrl+W", "panel:35:Symbol Wise Position");
    row("Ctrl+F5", "panel:11:Daily Outstanding Log");
    row("Ctrl+F6", "panel:9:Daily Trade Log");
    row("Ctrl+F7", "panel:10:Daily Activity Log");
    row("Ctrl+F8", "panel:12:Consolidated Trade Logs");
    row("Ctrl+F9", "panel:18:Consolidated Outstanding Logs");
    row("Alt+A", "panel:32:Account Statement");
    row("Alt+T", "panel:34:Transaction Statement");
    row("Ctrl+D", "panel:23:Fund Deposit");
    row("Alt+W", "panel:24:Cash Withdrawal");
    row("F1", "panel:28:Shortcut Keys");
    row("Ctrl+F1", "dialog:3");
    row("Alt+F1", "dialog:4");
    row("Alt+F4", "logout");
    row("Alt+1", "page:1");
    // Passed on untouched.
    for (const char* combo :
         {"P", "S", "7", "F6", "Ctrl+F10", "Ctrl+C", "Ctrl+V", "Ctrl+A", "Ctrl+Z", "Ctrl+Alt+P",
          "Alt+B", "Alt+S", "Alt+M", "Ctrl+Q", "Alt+7", "Alt+Pad1"})
        QTest::newRow(combo) << QString(combo) << false << QString();
}

void TestShortcuts::everyShortcut() {
    QFETCH(QString, combo);
    QFETCH(bool, consumed);
    QFETCH(QString, effect);
    Commands c;
    bool taken = false;
    QCOMPARE(pressAndDescribe(c, combo, &taken), effect);
    QCOMPARE(taken, consumed);
    // Auto-repeat and key releases never act.
    Commands r;
    QVERIFY(!r.host->handleGlobalKey(keyOf(combo, true)));
    GlobalKeyEvent up = keyOf(combo);
    up.press = false;
    QVERIFY(!r.host->handleGlobalKey(up));
    // Ctrl+Alt+P does nothing itself. As effects pile up, the empty text also proves that the
    // repeat and the release before it left none.
    QCOMPARE(pressAndDescribe(r, "Ctrl+Alt+P", &taken), QString());
}

void TestShortcuts::altDigitPerUserLevel_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("page"); // -1: not consumed
    // The digit picks a toolbar position, not a page number. For L3 the heat map, page 6, takes
    // position 3, and funds, page 5, moves from Alt+5 to Alt+6.
    QTest::newRow("L3 Alt+3 heat map") << "L3" << 3 << 6;
    QTest::newRow("L2 Alt+3 indices") << "L2" << 3 << 3;
    // The level is compared with its case: "l3" gets page 3 like L2, not the heat map.
    QTest::newRow("l3 lower case") << "l3" << 3 << 3;
    QTest::newRow("L3 Alt+6 funds") << "L3" << 6 << 5;
    QTest::newRow("L1 Alt+6 nothing") << "L1" << 6 << -1;
    QTest::newRow("L1 Alt+5 funds") << "L1" << 5 << 5;
    QTest::newRow("L3 Alt+7") << "L3" << 7 << -1;
    QTest::newRow("L3 Alt+9") << "L3" << 9 << -1;
    QTest::newRow("Alt+2 logs") << "" << 2 << 2;
}

void TestShortcuts::altDigitPerUserLevel() {
    QFETCH(QString, level);
    QFETCH(int, digit);
    QFETCH(int, page);
    Commands c;
    c.ctl->setSessionUserLevel(level);
    const bool taken = c.host->handleGlobalKey(keyOf(QStringLiteral("Alt+%1").arg(digit)));
    QCOMPARE(taken, page >= 0);
    // When the digit has no page, the key must be passed on and the page must stay at 0, where a
    // new workspace starts.
    QCOMPARE(c.ctl->currentPage(), page >= 0 ? page : 0);
    // Alt+0 returns Home; Home again changes nothing and is still consumed.
    QVERIFY(c.host->handleGlobalKey(keyOf("Alt+0")));
    QVERIFY(c.host->handleGlobalKey(keyOf("Alt+0")));
    QCOMPARE(c.ctl->currentPage(), 0);
}

void TestShortcuts::escapeRules() {
    Commands c;
    c.ctl->showAndFocusPanel("9");
    c.ctl->focusPanel("2"); // the market watch is focused: Escape closes nothing
    // Consumed although nothing closes, so the key doesn't travel on to other widgets.
    QVERIFY(c.host->handleGlobalKey(keyOf("Esc")));
    QVERIFY(c.panel("9").isVisible);
    QVERIFY(c.panel("2").isVisible);
    c.ctl->focusPanel("9"); // focused candidate wins over the topmost
    c.ctl->showAndFocusPanel("13");
    c.ctl->focusPanel("9");
    QVERIFY(c.host->handleGlobalKey(keyOf("Esc")));
    QVERIFY(!c.panel("9").isVisible);
    QVERIFY(c.panel("13").isVisible);
    QVERIFY(c.host->handleGlobalKey(keyOf("Esc"))); // no focus: the topmost visible
    QVERIFY(!c.panel("13").isVisible);

    // The page's own panel is never the target.
    c.ctl->selectPage(3);
    QVERIFY(c.host->handleGlobalKey(keyOf("Esc")));
    QVERIFY(c.panel("7").isVisible);

    // A dialog gets Escape.
    c.ui.dialogOpen = true;
    c.ctl->showAndFocusPanel("9");
    // Here the key is not consumed, unlike the cases above, so it can still reach the dialog.
    QVERIFY(!c.host->handleGlobalKey(keyOf("Esc")));
    QVERIFY(c.panel("9").isVisible);

    // Docked tiles of Home are not closed by Escape.
    Commands d;
    d.ctl->setHomeLayout(DHomeLayout::analyst);
    d.ctl->resetPageLayout();
    d.ctl->focusPanel("3");
    // Again consumed without closing anything: panel 3 is a docked tile in the analyst layout.
    QVERIFY(d.host->handleGlobalKey(keyOf("Esc")));
    QVERIFY(d.panel("3").isVisible);
}

void TestShortcuts::dialogsAndLogout() {
    Commands c;
    c.ui.dialogOpen = true; // the logout confirmation is open
    bool taken = false;
    // The key is taken but no second logout is asked for while a dialog is open. The empty text
    // shows it.
    QCOMPARE(pressAndDescribe(c, "Alt+F4", &taken), QString());
    QVERIFY(taken);
    // Table shortcuts still act on the workspace behind the dialog.
    QCOMPARE(pressAndDescribe(c, "F4", &taken), QString("panel:13:Buy"));
    QVERIFY(taken);
}

void TestShortcuts::failingCommandIsLoggedAndConsumed() {
    Commands c;
    c.ui.throwing = true;
    // The fake screen throws when the dialog is opened. The exception must end inside the handler,
    // which logs its text and still reports the key as consumed.
    QVERIFY(c.host->handleGlobalKey(keyOf("Ctrl+P")));
    QCOMPARE(c.shortcutLog, QStringList{"Shortcut action failed: dialog broke"});
    QVERIFY(c.ui.effects.isEmpty());
}

void TestShortcuts::labelsToolbarPagesAndHelpGroups() {
    const auto& table = globalShortcutActivators();
    // As many entries as everyShortcut_data has rows from Ctrl+P to Alt+F1, and indexes 5 and 13
    // fall on the same keys there. Adding or moving an entry changes these numbers.
    QCOMPARE(table.size(), 36);
    QCOMPARE(shortcutLabel(table[5]), QString("F4"));
    QCOMPARE(shortcutLabel(table[13]), QString("Ctrl+F12"));
    QCOMPARE(shortcutLabel(logoutActivator()), QString("Alt+F4"));
    QCOMPARE(shortcutLabel(closeFocusedPanelActivator()), QString("Esc"));
    // No two first activators share key and modifier.
    QSet<QPair<int, int>> seen;
    // A copy, so adding the two activators kept outside the table doesn't touch the table itself.
    QList<ShortcutActivator> all = table;
    all << logoutActivator() << closeFocusedPanelActivator();
    for (const auto& a : all) {
        const QPair<int, int> k{a.first.key, int(a.first.modifier)};
        // If two entries shared a key and modifier, one press would match two commands.
        QVERIFY2(!seen.contains(k), qPrintable(a.label));
        seen.insert(k);
    }
    Commands c;
    auto groups = shortcutHelpGroups(c.ctl.get());
    QCOMPARE(groups.size(), 7);
    QCOMPARE(groups[0].rows.at(4), (QPair<QString, QString>{"Logout", "Alt+F4"}));
    QCOMPARE(groups[0].rows.last(), (QPair<QString, QString>{"Close Focused Panel", "Esc"}));
    QCOMPARE(groups[4].rows.at(1).first, QString("Daily Trade Logs"));
    QCOMPARE(groups[6].rows.at(3), (QPair<QString, QString>{"Indices Summary", "Alt+3"}));
    c.ctl->setSessionUserLevel("L3");
    // Built again because the groups depend on the user level at the time of the call: Alt+3
    // changes from Indices Summary to Heat Map.
    groups = shortcutHelpGroups(c.ctl.get());
    QCOMPARE(groups[6].rows.at(3), (QPair<QString, QString>{"Heat Map", "Alt+3"}));
    QCOMPARE(groups[6].rows.last(), (QPair<QString, QString>{"Funds", "Alt+6"}));
    // A null workspace is accepted and gives the six pages without the heat map's extra place.
    QCOMPARE(toolbarPages(nullptr).size(), 6);
}

void TestShortcuts::logTabsResetToastsAndLinks() {
    Commands c;
    c.ctl->selectPage(2); // the Logs page: log shortcuts switch its tab
    bool taken = false;
    // On Home this key opens panel 9. On the Logs page it switches to tab 1 instead, and the panel
    // stays hidden.
    QCOMPARE(pressAndDescribe(c, "Ctrl+F6", &taken), QString("logsFocus:1"));
    QCOMPARE(c.ctl->logsTabIndex(), 1);
    QVERIFY(!c.panel("9").isVisible);
    c.ui.effects.clear();
    QCOMPARE(pressAndDescribe(c, "Ctrl+F9", &taken), QString("logsFocus:4"));
    c.ui.effects.clear();
    c.ctl->toggleStatusBar();
    // The toast depends on the page: on Home the same key names the desk, as in "Classic Desk
    // restored". The reset also brings back the status bar hidden just before.
    QCOMPARE(pressAndDescribe(c, "Ctrl+R", &taken), QString("toast:Default layout restored"));
    QVERIFY(c.ctl->showStatusBar());

    Commands t;
    t.ctl->setHomeLayout(DHomeLayout::trader);
    // The first call returns the command and the second pair of brackets runs it, as with the
    // links below.
    t.commands->resetLayout()();
    QCOMPARE(t.ui.effects, QStringList{"toast:Trader Desk restored"});
    t.ui.effects.clear();
    t.commands->screenerLink()();
    // The theme is read when a link is opened: the screener link ran while the screen was dark,
    // the next one gets light, and the analytics link carries no query.
    t.ui.dark = false;
    t.commands->researchPortalLink()();
    t.commands->analyticsLink()();
    QCOMPARE(t.ui.effects, (QStringList{"link:Screener:?page=screener&theme=dark",
                                        "link:Research Portal:?page=client-research&theme=light",
                                        "link:Analytics:"}));
}

QTEST_GUILESS_MAIN(TestShortcuts)
#include "test_shortcuts.moc"
