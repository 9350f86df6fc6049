/*
 * Checks what switching between the compact and detailed order panels, and applying a Home preset,
 * does to panels and stored preferences. These tests build a Commands fixture, call
 * switchOrderPanelMode or applyHomePreset with its controller and order context, and read back the
 * controller, the preferences and the recorded UI effects. The choice of role layout and the
 * preview cells depend only on their arguments, so they are checked without a fixture.
 */
#include "commands_fixture.h"

#include "app/workspace/home_preset_apply.h"
#include "app/workspace/home_presets.h"

#include <QTest>

using namespace app::workspace;
using workspace_test::Commands;

namespace {
// The order context comes from the same fixture as the controller, so the preferences and tickets
// that a switch touches are the ones the test reads.
app::workspace::OrderContext ordersOf(Commands& c) {
    return c.commands->orders();
}
} // namespace

class TestPresetApply : public QObject {
    Q_OBJECT
private slots:
    // A Logs panel in a desk's docked Home keeps to three tabs; the classic Home and the Logs
    // page show all five.
    void roleLayouts_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<DHomeLayout>("preset");
        QTest::addColumn<bool>("role");
        QTest::newRow("classic home") << 0 << DHomeLayout::classic << false;
        QTest::newRow("portfolio desk") << 0 << DHomeLayout::portfolio << true;
        QTest::newRow("trader desk") << 0 << DHomeLayout::trader << true;
        // A desk preset is not enough by itself: the page must be Home (0) as well, so page 2
        // gives false.
        QTest::newRow("logs page under a desk") << 2 << DHomeLayout::portfolio << false;
    }
    void roleLayouts() {
        QFETCH(int, page);
        QFETCH(DHomeLayout, preset);
        QFETCH(bool, role);
        QCOMPARE(showsRoleLayout(page, preset), role);
    }

    void detailedPanelHandsOverToTheCompactTicket() {
        Commands c;
        // The reset follows the layout choice so that the page takes the trader arrangement, with
        // panel 19 showing; the check below confirms that start.
        c.ctl->setHomeLayout(DHomeLayout::trader);
        c.ctl->resetPageLayout();
        QVERIFY(c.ctl->isPanelVisible("19"));
        // The side is set before the switch because the title of the opened panel is derived from
        // it.
        c.tickets.defaultTicket().applyOrderTicketSide("SELL");
        switchOrderPanelMode(*c.ctl, ordersOf(c), false);
        QCOMPARE(c.prefs.getBool("buy_screen_detailed"), std::optional<bool>(false));
        // The docked detailed panel stays; the compact ticket comes up titled by the side.
        QVERIFY(c.ctl->isPanelVisible("19"));
        QVERIFY(c.ctl->isPanelVisible("13"));
        QCOMPARE(c.ctl->focusedPanelId(), QStringLiteral("13"));
        QCOMPARE(c.ctl->panel("13")->title, QStringLiteral("Sell"));
    }

    void floatingTicketIsReplaced() {
        Commands c;
        // Here the source panel was opened on its own and is not docked, so the switch hides it
        // instead of leaving both showing.
        c.ctl->showAndFocusPanel("13");
        c.tickets.defaultTicket().applyOrderTicketSide("LSELL");
        switchOrderPanelMode(*c.ctl, ordersOf(c), true);
        QVERIFY(!c.ctl->isPanelVisible("13"));
        QVERIFY(c.ctl->isPanelVisible("19"));
        QCOMPARE(c.ctl->panel("19")->title, QStringLiteral("Detailed Leverage Sell"));
        QCOMPARE(c.ctl->focusedPanelId(), QStringLiteral("19"));
    }

    void hiddenSourceOnlyStoresTheChoice() {
        Commands c;
        // Kept as a copy, so the state from before the switch can still be compared afterwards.
        const PanelList before = c.ctl->panels();
        switchOrderPanelMode(*c.ctl, ordersOf(c), true);
        QCOMPARE(c.prefs.getBool("buy_screen_detailed"), std::optional<bool>(true));
        // The sizes are compared first because a mismatch ends the test before the loop can index
        // past the end.
        QCOMPARE(c.ctl->panels().size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(c.ctl->panels()[i].isVisible, before[i].isVisible);
        QCOMPARE(orderTitleOfSide("SSELL"), QStringLiteral("Short Sell"));
        // A side with no title of its own falls back to "Buy".
        QCOMPARE(orderTitleOfSide("XYZ"), QStringLiteral("Buy"));
    }

    void applyingAPreset_data() {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("detailed");
        QTest::newRow("classic") << int(DHomeLayout::classic) << "classic" << false;
        // Trader is the one preset here that turns the detailed panel on.
        QTest::newRow("trader") << int(DHomeLayout::trader) << "modern" << true;
        QTest::newRow("analyst") << int(DHomeLayout::analyst) << "classic" << false;
        QTest::newRow("portfolio") << int(DHomeLayout::portfolio) << "modern" << false;
    }
    void applyingAPreset() {
        QFETCH(int, preset);
        QFETCH(QString, style);
        QFETCH(bool, detailed);
        Commands c;
        // Starts away from Home, so ending on page 0 shows that applying the preset changed the
        // page.
        c.ctl->selectPage(2);
        const auto p = DHomeLayout(preset);
        applyHomePreset(*c.ctl, ordersOf(c), c.ui, p);
        QCOMPARE(c.ctl->currentPage(), 0);
        QCOMPARE(c.ctl->currentHomePreset(), p);
        // An unset preference would be an empty optional, so false has to be really stored. The
        // style check below is looser: a missing value counts as "classic".
        QCOMPARE(c.prefs.getBool("buy_screen_detailed"), std::optional<bool>(detailed));
        QCOMPARE(c.prefs.getString("market_watch_style").value_or("classic"), style);
        QCOMPARE(c.ui.effects.last(), "toast:" + homeLayoutLabel(p) + " applied");
        for (const QString& id : presetDockedPanels(p))
            QVERIFY2(c.ctl->isPanelVisible(id), qPrintable(id));
    }

    void previewsFollowTheSplits() {
        const QList<PreviewCell> classic = previewCells(DHomeLayout::classic, {});
        QCOMPARE(classic.size(), 5);
        QCOMPARE(classic[4].panelId, QStringLiteral("5"));
        // Cells are fractions of the page given by two corners, not a corner and a size: this one
        // covers the last quarter of the width and the last fifth of the height.
        QCOMPARE(classic[4].rect, QRectF(QPointF(0.75, 0.8), QPointF(1, 1)));
        // Returns the left edge of panel 19 in the trader preview, or -1 if there is no such cell,
        // which fails every check below.
        const auto detailedLeft = [](const QHash<QString, double>& overrides) {
            for (const PreviewCell& cell : previewCells(DHomeLayout::trader, overrides))
                if (cell.panelId == "19")
                    return cell.rect.left();
            return -1.0;
        };
        QVERIFY(qAbs(detailedLeft({}) - 0.384) < 0.001);
        // Overrides are keyed by preset and split: this one moves the edge from 0.384 to 0.504,
        // within the tolerance.
        QVERIFY(qAbs(detailedLeft({{"trader.col", 0.5}}) - 0.504) < 0.001);
        // Another preset's drag does not move this one.
        QVERIFY(qAbs(detailedLeft({{"analyst.watch", 0.2}}) - 0.384) < 0.001);
    }
};

QTEST_GUILESS_MAIN(TestPresetApply)
#include "test_preset_apply.moc"
