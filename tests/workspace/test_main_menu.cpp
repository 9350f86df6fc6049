/*
 * Checks the main, research and profile menus by choosing their rows and looking at what happened.
 * The menus are plain lists built from a Commands fixture, and their rows act on that same
 * fixture. describe() runs an action and turns its outcome into one string, such as "panel:25:Net
 * Assets Value", so a menu row and a key press can be compared directly. Rows with a key are
 * compared with that key, and a table of expected outcomes covers chosen rows without one.
 */
#include "commands_fixture.h"

#include "app/workspace/main_menu.h"

#include <QTest>

using namespace app::workspace;
using workspace_test::Commands;

namespace {

// What a choice did: the newly focused panel with its title, then what the screen was asked.
QString describe(Commands& c, const std::function<void()>& act) {
    // Focus is compared before and after, so an action on a panel that already has it reports no
    // panel part.
    const QString before = c.ctl->focusedPanelId();
    // Cleared so that several calls on one fixture do not report each other's effects.
    c.ui.effects.clear();
    act();
    QStringList parts;
    if (c.ctl->focusedPanelId() != before && !c.ctl->focusedPanelId().isEmpty())
        parts << "panel:" + c.ctl->focusedPanelId() + ":" + c.panel(c.ctl->focusedPanelId()).title;
    // With neither a new focus nor an effect the result is an empty string, which the tests read
    // as "nothing happened".
    parts << c.ui.effects;
    return parts.join('|');
}

// Returns the first match, or null when there is none. The pointer leads into the given list, so
// the list has to stay alive and unchanged while the row is used.
const MenuRow* rowOf(const QList<MenuEntry>& entries, const QString& title, const QString& label) {
    for (const MenuEntry& e : entries)
        if (e.title == title)
            for (const MenuRow& r : e.rows)
                if (r.label == label)
                    return &r;
    return nullptr;
}

// Turns a shortcut label back into the key event it names. It reads at most one prefix, Ctrl or
// Alt, followed by either an F key or a single capital letter.
GlobalKeyEvent keyOf(const QString& label) {
    GlobalKeyEvent e;
    QString k = label;
    if (k.startsWith("Ctrl+"))
        e.ctrl = true, k = k.mid(5);
    else if (k.startsWith("Alt+"))
        e.alt = true, k = k.mid(4);
    // Relies on Qt numbering its F keys and letters in sequence. "F6" gives Key_F1 + 6 - 1, which
    // is Key_F6, and "D" gives Key_A + 3, which is Key_D.
    e.key = k.size() > 1 ? Qt::Key_F1 + k.mid(1).toInt() - 1 : Qt::Key_A + (k[0].unicode() - 'A');
    return e;
}

} // namespace

class TestMainMenu : public QObject {
    Q_OBJECT
private slots:
    // Every row that names a key does what that key does, so the label never lies.
    void rowsWithAKeyDoWhatTheKeyDoes() {
        // Used only to list the rows; the actions run on other fixtures.
        Commands probe;
        int checked = 0;
        for (const MenuEntry& e : mainMenuEntries(*probe.commands, "L3"))
            for (const MenuRow& r : e.rows) {
                // A disabled row refuses to be chosen, so it has no outcome to compare with its
                // key.
                if (r.shortcutLabel.isEmpty() || !r.enabled)
                    continue;
                // Two new fixtures for each row, so both ways start from the same state and no
                // earlier toggle or focus change leaks in.
                Commands byMenu, byKey;
                const QList<MenuEntry> entries = mainMenuEntries(*byMenu.commands, "L3");
                const MenuRow* row = rowOf(entries, e.title, r.label);
                QVERIFY(row);
                const QString viaMenu = describe(byMenu, [row] { QVERIFY(row->choose()); });
                const QString viaKey = describe(
                    byKey, [&] { QVERIFY(byKey.host->handleGlobalKey(keyOf(r.shortcutLabel))); });
                // Without this, a row and a key that both do nothing would compare as equal.
                QVERIFY2(!viaMenu.isEmpty(), qPrintable(r.label));
                QCOMPARE(viaMenu, viaKey);
                ++checked;
            }
        // Pins the number of rows compared, because a row that lost its label or became disabled
        // would otherwise just be skipped above.
        QCOMPARE(checked, 30);
    }

    void rowsWithoutAKey_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("effect");
        QTest::newRow("index chart") << "Watches"
                                     << "Index Chart"
                                     << "panel:1:Index Chart";
        QTest::newRow("nav") << "Watches"
                             << "Net Assets Value"
                             << "panel:25:Net Assets Value";
        QTest::newRow("insights") << "Account"
                                  << "Account Insights"
                                  << "panel:21:Account Insights";
        QTest::newRow("risk") << "Account"
                              << "Risk Summary"
                              << "panel:33:Risk Summary";
        QTest::newRow("expire") << "Account"
                                << "Future Expire"
                                << "panel:36:Future Expire";
        // The row says "Report" while the panel's title says "Reports"; the expected text follows
        // the panel.
        QTest::newRow("misc") << "Reports"
                              << "Miscellaneous Report"
                              << "panel:20:Miscellaneous Reports";
        QTest::newRow("analytics") << "Research & Analytics"
                                   << "Analytics"
                                   << "link:Analytics:";
        QTest::newRow("screener") << "Research & Analytics"
                                  << "Screener"
                                  << "link:Screener:?page=screener&theme=dark";
        QTest::newRow("portal") << "Research & Analytics"
                                << "Research Portal"
                                << "link:Research Portal:?page=client-research&theme=dark";
    }
    void rowsWithoutAKey() {
        QFETCH(QString, title);
        QFETCH(QString, label);
        QFETCH(QString, effect);
        Commands c;
        const QList<MenuEntry> entries = mainMenuEntries(*c.commands, "L3");
        const MenuRow* row = rowOf(entries, title, label);
        QVERIFY(row);
        // An empty label is what makes the key comparison pass over this row, so its effect is
        // checked here instead.
        QCOMPARE(row->shortcutLabel, QString());
        QCOMPARE(describe(c, [row] { QVERIFY(row->choose()); }), effect);
    }

    void labelsAndDisabledRows() {
        Commands c;
        const QList<MenuEntry> entries = mainMenuEntries(*c.commands, "L3");
        // The log row's label differs from its key record's, the label still comes from it.
        QCOMPARE(rowOf(entries, "Logs", "Daily Trading Logs")->shortcutLabel, "Ctrl+F6");
        QCOMPARE(rowOf(entries, "Funds", "Deposit")->shortcutLabel, "Ctrl+D");
        QCOMPARE(rowOf(entries, "Trade", "Buy")->shortcutLabel, "F4");
        // A disabled row still shows its key. Choosing it returns false and leaves no trace.
        const MenuRow* change = rowOf(entries, "Trade", "Change Order");
        QCOMPARE(change->shortcutLabel, "F10");
        QVERIFY(!change->enabled);
        QCOMPARE(describe(c, [change] { QVERIFY(!change->choose()); }), QString());
        // Themes is an entry without a drop-down.
        QCOMPARE(entries[9].title, "Themes");
        // Position 9 holds for a level that has the research entry; without that entry Themes
        // would be at 8.
        QVERIFY(entries[9].rows.isEmpty());
        QCOMPARE(describe(c, entries[9].action), "dialog:5");
    }

    void viewRowsToggleAndStayOpen() {
        Commands c;
        const QList<MenuEntry> entries = mainMenuEntries(*c.commands, "L3");
        // One row pointer serves for the whole toggle, since checked() reads the present state and
        // needs no rebuilt menu.
        const MenuRow* status = rowOf(entries, "View", "Status Bar");
        QCOMPARE(status->kind, MenuRow::Kind::check);
        QVERIFY(!status->closesMenu());
        QVERIFY(status->checked());
        status->choose();
        QVERIFY(!c.ctl->showStatusBar() && !status->checked());
        status->choose();
        QVERIFY(c.ctl->showStatusBar() && status->checked());
        // Both start out shown, so choosing each once hides it.
        rowOf(entries, "View", "Indices")->choose();
        rowOf(entries, "View", "Tool Bar")->choose();
        QVERIFY(!c.ctl->showIndices() && !c.ctl->showToolBar());
        QVERIFY(rowOf(entries, "Trade", "Buy")->closesMenu());
    }

    void researchMenuByLevel_data() {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("rows");
        QTest::newRow("L3") << "L3"
                            << "Analytics,Screener,Research Portal";
        QTest::newRow("LA") << "LA"
                            << "Analytics";
        QTest::newRow("LP5") << "LP5"
                             << "";
        QTest::newRow("L1") << "L1"
                            << "";
        QTest::newRow("LX") << "LX"
                            << "";
        // An unknown level opens nothing (the session's rule for levels it does not know).
        QTest::newRow("unknown") << "ZZ"
                                 << "";
    }
    void researchMenuByLevel() {
        QFETCH(QString, level);
        QFETCH(QString, rows);
        Commands c;
        QStringList labels;
        for (const MenuRow& r : researchMenuRows(*c.commands, level))
            labels << r.label;
        // A level without rows joins to an empty string, which is how the table writes it.
        QCOMPARE(labels.join(','), rows);
        QStringList titles;
        for (const MenuEntry& e : mainMenuEntries(*c.commands, level))
            titles << e.title;
        QStringList expected{"View", "Trade", "Watches", "Query", "Account", "Logs", "Funds"};
        // An empty research menu is left out of the bar altogether, giving 10 titles instead of
        // 11.
        if (!rows.isEmpty())
            expected << "Research & Analytics";
        expected << "Reports"
                 << "Themes"
                 << "Help";
        QCOMPARE(titles, expected);
    }

    void profileRows() {
        Commands c;
        const QList<MenuRow> rows = profileMenuRows(*c.commands);
        QStringList labels, keys;
        for (const MenuRow& r : rows)
            labels << r.label, keys << r.shortcutLabel;
        // The row with the empty label takes up index 5, so Logout is at 6.
        QCOMPARE(labels, QStringList({"Profile", "Preferences", "Change Password", "Change Pin",
                                      "Forgot Pin", "", "Logout"}));
        QCOMPARE(keys, QStringList({"", "Ctrl+P", "Alt+P", "Alt+C", "Ctrl+F", "", "Alt+F4"}));
        QVERIFY(!rows[4].enabled);
        QCOMPARE(describe(c, [&] { QVERIFY(!rows[4].choose()); }), QString());
        QCOMPARE(describe(c, [&] { rows[0].choose(); }), "panel:22:Profile");
        // Panel 22 still has the focus from the choice before, so only the dialog is reported.
        QCOMPARE(describe(c, [&] { rows[1].choose(); }), "dialog:0");
        QCOMPARE(describe(c, [&] { rows[6].choose(); }), "logout");
    }
};

// The menus are tested as data, so this runs without a GUI application and no widget may be
// created here.
QTEST_GUILESS_MAIN(TestMainMenu)
#include "test_main_menu.moc"
