/*
 * Drives the toolbar row inside a whole terminal page and checks that it and the workspace
 * controller stay in step. Symbol picks, the Orders button and tab clicks change panels through
 * the controller, and the controller's panel changes come back as tabs. The symbol search runs
 * against a small fake that the tests install, so offers and refusals are known beforehand.
 * Controller state can be read right after an action, but settle() has to run before the tabs and
 * frames are compared with it.
 */
#include "terminal_fixture.h"

#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/workspace/panel_catalogue.h"
#include "app/workspace/ui/main_window_toolbar.h"
#include "app/workspace/ui/terminal_ui.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QStyle>
#include <QTabBar>
#include <QTest>

using namespace app::workspace;
using namespace app::workspace::ui;
using workspace_test::InRootWindow;
using workspace_test::Terminal;

namespace {

// A symbol master of three rows and a market watch that shows OGDC only.
struct Search {
    // Every reveal request in order, as market and symbol, including those that were refused.
    QList<QPair<QString, QString>> revealed;
    // The reveal step writes into this object, so the object has to stay in place for as long as
    // picks are made.
    ToolbarSymbolSearch port() {
        ToolbarSymbolSearch s;
        // Matching is case-sensitive and relies on the box turning input into capitals: "OG" finds
        // both OGDC rows in the order listed, and empty text finds nothing.
        s.offers = [](const QString& typed) {
            QList<app::watch::SymbolEntity> out;
            for (const auto& [market, code] :
                 QList<QPair<QString, QString>>{{"REG", "OGDC"}, {"FUT", "OGDC"}, {"REG", "PPL"}})
                if (!typed.isEmpty() && code.contains(typed))
                    out.append({market, code, code + " Ltd", "", "", "", "", "", ""});
            return out;
        };
        s.reveal = [this](const QString& market, const QString& symbol) {
            // Recorded before the answer, so a refused PPL still counts as one request.
            revealed.append({market, symbol});
            // An empty answer means success; any other text is what the user gets to see as the
            // notice.
            return symbol == "OGDC" ? QString() : symbol + " is not in the market watch";
        };
        return s;
    }
};

// Gives the lines of the toast on show joined by blanks, or an empty string when there is none.
QString lastToast(Terminal& t) {
    auto* toast = t.page->workspaceUi().toasts().currentWidget();
    return toast ? toast->shownLines().join(' ') : QString();
}

// The style decides on which side of a tab the close button sits, so the side is asked for and not
// assumed. Null means that the tab has no close button, which the tests use to recognise panels
// that cannot be closed.
QAbstractButton* closeButtonOf(QTabBar* tabs, int i) {
    const auto side = QTabBar::ButtonPosition(
        tabs->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, tabs));
    return qobject_cast<QAbstractButton*>(tabs->tabButton(i, side));
}

} // namespace

class TestMainWindowToolbar : public QObject {
    Q_OBJECT
private slots:
    void rowUnderTheTopBarFollowsTheToolBarFlag();
    void rowAndDefaultLayoutFitTheWindow_data();
    void rowAndDefaultLayoutFitTheWindow();
    void pickRevealsInTheMarketWatch_data();
    void pickRevealsInTheMarketWatch();
    void unknownTextSaysSo_data();
    void unknownTextSaysSo();
    void ordersOpensTheOrderLog();
    void tabsFollowTheShownPanels();
    void tabsFollowAPageSwitch();
    void tabReachesEveryControl();
};

void TestMainWindowToolbar::rowUnderTheTopBarFollowsTheToolBarFlag() {
    Terminal t;
    QWidget* top = t.page->findChild<QWidget*>("topBar");
    QWidget* row = t.page->findChild<QWidget*>("mainToolbarRow");
    QWidget* indices = t.page->findChild<QWidget*>("indicesStrip");
    QVERIFY(row && row->isVisible());
    QVERIFY(row->isAncestorOf(t.page->mainToolbar()));
    // QRect::bottom() is top + height - 1, so the + 1 here means that the two touch without a gap
    // or overlap.
    QCOMPARE(row->geometry().top(), top->geometry().bottom() + 1);
    QCOMPARE(indices->geometry().top(), row->geometry().bottom() + 1);
    QCOMPARE(row->height(), MainWindowToolbar::kHeight);
    QCOMPARE(t.page->mainToolbar()->searchBox()->edit()->placeholderText(), "Search Symbol");
    // Kept so that the height can be compared once the row is hidden and again once it is back.
    const double withRow = t.ctl->workspaceArea().height();

    // The View menu's "Tool Bar" hides it with the rail; the workspace takes its room.
    t.page->commands().toggleToolBar()();
    t.settle();
    QVERIFY(!row->isVisible());
    QVERIFY(!t.page->findChild<QWidget*>("pageToolBar")->isVisible());
    // The gain is exactly the row's height; the rail that disappears with it adds nothing to the
    // height.
    QCOMPARE(t.ctl->workspaceArea().height(), withRow + MainWindowToolbar::kHeight);
    // The command is returned as a callable, and the second pair of parentheses runs it. The reset
    // also brings the hidden row back.
    t.page->commands().resetLayout()();
    t.settle();
    QVERIFY(row->isVisible());
    QCOMPARE(t.ctl->workspaceArea().height(), withRow);
}

void TestMainWindowToolbar::rowAndDefaultLayoutFitTheWindow_data() {
    QTest::addColumn<QSize>("window");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1280 x 720") << QSize(1280, 720);
}

// The workspace is what is left under the bars: the default Home panels fill exactly its height
// and every control of the row is inside the window.
void TestMainWindowToolbar::rowAndDefaultLayoutFitTheWindow() {
    QFETCH(QSize, window);
    Terminal t;
    InRootWindow root(t, window);
    // Reset only after the window has its size, so that the default panels are laid out for that
    // size.
    t.page->commands().resetLayout()();
    t.settle();
    QWidget* row = t.page->findChild<QWidget*>("mainToolbarRow");
    // The row scales with the window height against 1080: full height in the first case, two
    // thirds of it, rounded, in the second.
    QCOMPARE(row->height(), qRound(MainWindowToolbar::kHeight * window.height() / 1080.0));
    const QRect inRow(QPoint(0, 0), row->size());
    MainWindowToolbar* bar = t.page->mainToolbar();
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* w :
         {static_cast<QWidget*>(bar->searchBox()), static_cast<QWidget*>(bar->ordersButton()),
          static_cast<QWidget*>(bar->tabs())}) {
        // Mapped into the row's coordinates, since a control's own geometry is relative to its
        // direct parent.
        const QRect r(w->mapTo(row, QPoint(0, 0)), w->size());
        QVERIFY2(inRow.contains(r), qPrintable(w->objectName()));
    }
    const QSizeF area = t.ctl->workspaceArea();
    QCOMPARE(area, QSizeF(t.page->canvas()->size()));
    for (const char* id : {"2", "5"}) {
        // Panel positions are fractional, so the bottom edge may miss the workspace's by less than
        // half a pixel.
        const PanelWindow p = t.panel(id);
        QVERIFY2(qAbs(p.top + p.height - area.height()) < 0.5, id);
    }
    // The width in the name keeps the two cases from overwriting each other's picture.
    const QString out = QDir(QCoreApplication::applicationDirPath())
                            .filePath(QStringLiteral("toolbar_%1.png").arg(window.width()));
    QVERIFY(root.window.grab().save(out));
    qInfo().noquote() << "grab:" << out;
}

// The offers are REG_OGDC and then FUT_OGDC. Picking the second by click or arrow keys proves that
// the choice counts, while Enter without a highlight falls back to the first.
void TestMainWindowToolbar::pickRevealsInTheMarketWatch_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("watchShown");
    QTest::addColumn<QString>("revealed");
    QTest::newRow("click") << "click" << true << "FUT_OGDC";
    QTest::newRow("Enter on the highlighted offer") << "down enter" << true << "FUT_OGDC";
    QTest::newRow("Enter takes the best offer") << "enter" << true << "REG_OGDC";
    QTest::newRow("Enter in the list, none highlighted") << "list enter" << true << "REG_OGDC";
    QTest::newRow("hidden watch shown first") << "click" << false << "FUT_OGDC";
}

void TestMainWindowToolbar::pickRevealsInTheMarketWatch() {
    QFETCH(QString, how);
    QFETCH(bool, watchShown);
    QFETCH(QString, revealed);
    Terminal t;
    Search search;
    MainWindowToolbar* bar = t.page->mainToolbar();
    bar->setSymbolSearch(search.port());
    // The watch is shown by default, so one toggle hides it and the pick has to bring it back.
    if (!watchShown)
        t.ctl->togglePanel("2");
    QApplication::setActiveWindow(t.page.get());
    QLineEdit* edit = bar->searchBox()->edit();
    edit->setFocus();
    QTest::keyClicks(edit, "og");
    QCOMPARE(edit->text(), QString("OG"));
    QCOMPARE(bar->offeredKeys(), (QStringList{"REG_OGDC", "FUT_OGDC"}));
    QAbstractItemView* list = bar->suggestions();
    // The list must be on screen before its rows have places to click and it can take keys.
    QVERIFY(QTest::qWaitForWindowExposed(list));
    if (how == "click") {
        const QRect r = list->visualRect(list->model()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    } else if (how == "down enter") {
        // Nothing is highlighted at first: the first Down reaches row 0 and the second row 1,
        // which is FUT_OGDC.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    } else if (how == "list enter") {
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        // With the list closed, Enter reaches the edit itself, which then has to pick the best
        // offer without the list's help.
        list->hide();
        QTest::keyClick(edit, Qt::Key_Return);
    }
    t.settle();
    // Exactly one request, so a pick that fires twice would show up here.
    QCOMPARE(search.revealed.size(), 1);
    QCOMPARE(search.revealed.first().first + '_' + search.revealed.first().second, revealed);
    QCOMPARE(edit->text(), QString());
    QVERIFY(!list->isVisible());
    QVERIFY(bar->offeredKeys().isEmpty());
    // The market watch comes forward through the workspace.
    QVERIFY(t.panel("2").isVisible);
    QCOMPARE(t.ctl->focusedPanelId(), QString("2"));
    QVERIFY(t.frame("2") && t.frame("2")->isVisible());
}

// "zz" matches no offer, so reveal is not called and the toolbar words the notice itself. "ppl" is
// offered and requested once, and the refusal text becomes the notice.
void TestMainWindowToolbar::unknownTextSaysSo_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("reveals");
    QTest::addColumn<QString>("notice");
    QTest::newRow("no symbol") << "zz" << 0 << "No match for ZZ";
    QTest::newRow("not in the market watch") << "ppl" << 1 << "PPL is not in the market watch";
}

void TestMainWindowToolbar::unknownTextSaysSo() {
    QFETCH(QString, typed);
    QFETCH(int, reveals);
    QFETCH(QString, notice);
    Terminal t;
    Search search;
    MainWindowToolbar* bar = t.page->mainToolbar();
    bar->setSymbolSearch(search.port());
    QLineEdit* edit = bar->searchBox()->edit();
    QTest::keyClicks(edit, typed);
    // While the list is open the keyboard is its own, as the window system delivers it.
    QAbstractItemView* list = bar->suggestions();
    QTest::keyClick(list->isVisible() ? static_cast<QWidget*>(list) : edit, Qt::Key_Return);
    t.settle();
    QCOMPARE(search.revealed.size(), reveals);
    QCOMPARE(lastToast(t), notice);
    // Text that found nothing stays, so it can be mended.
    QCOMPARE(edit->text(), reveals ? QString() : typed.toUpper());
}

void TestMainWindowToolbar::ordersOpensTheOrderLog() {
    Terminal t;
    app::ui_kit::ui::PillButton* orders = t.page->mainToolbar()->ordersButton();
    QCOMPARE(orders->text(), QString("Orders"));
    QVERIFY(!t.panel("11").isVisible);
    QTest::mouseClick(orders, Qt::LeftButton);
    QVERIFY(t.panel("11").isVisible);
    QCOMPARE(t.ctl->focusedPanelId(), QString("11"));
    // The last id in the order is the topmost panel.
    QCOMPARE(t.order().last(), QString("11"));
    // On the Logs page it is the Logs panel's outstanding tab, as the menu's entry.
    t.ctl->selectPage(2);
    // Set away from 0 first, so that the jump back to the outstanding tab can be seen.
    t.ctl->setLogsTabIndex(3);
    QTest::mouseClick(orders, Qt::LeftButton);
    QCOMPARE(t.ctl->logsTabIndex(), 0);
    QVERIFY(!t.panel("11").isVisible);
}

void TestMainWindowToolbar::tabsFollowTheShownPanels() {
    Terminal t;
    MainWindowToolbar* bar = t.page->mainToolbar();
    QTabBar* tabs = bar->tabs();
    // The strip and the stacking order agree only until a panel is raised; after that they are
    // compared separately.
    QCOMPARE(bar->tabPanelIds(), t.visibleIds());
    QCOMPARE(tabs->tabText(0), panelTitle("1"));
    QCOMPARE(tabs->currentIndex(), tabs->count() - 1); // nothing focused: the topmost
    t.ctl->showAndFocusPanel("9");
    t.settle();
    // A newly shown panel gets its tab at the end.
    QCOMPARE(bar->tabPanelIds(), (QStringList{"1", "2", "3", "4", "5", "9"}));
    QCOMPARE(tabs->tabText(tabs->currentIndex()), panelTitle("9"));

    // A click focuses the panel, which the canvas brings to the top; the tab keeps its place
    // and becomes current.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(t.ctl->focusedPanelId(), QString("2"));
    t.settle();
    // The stacking order now ends with "2" while the tabs stay as they were, so raising a panel
    // never moves its tab under the pointer.
    QCOMPARE(t.visibleIds().last(), QString("2"));
    QCOMPARE(bar->tabPanelIds(), (QStringList{"1", "2", "3", "4", "5", "9"}));
    // Each tab carries its panel's id as data, so it can be identified without relying on its
    // title.
    QCOMPARE(tabs->tabData(tabs->currentIndex()).toString(), QString("2"));

    // The close button hides the panel: it leaves the canvas and the strip.
    const int i = bar->tabPanelIds().indexOf("3");
    QAbstractButton* close = closeButtonOf(tabs, i);
    QVERIFY(close);
    QCOMPARE(close->accessibleName(), "Close " + panelTitle("3"));
    QTest::mouseClick(close, Qt::LeftButton);
    // The controller hides the panel at once; the frame and the strip follow after settle().
    QVERIFY(!t.panel("3").isVisible);
    t.settle();
    QVERIFY(!t.frame("3")->isVisible());
    QCOMPARE(bar->tabPanelIds(), (QStringList{"1", "2", "4", "5", "9"}));
    // Shown again, it comes last.
    t.ctl->showAndFocusPanel("3");
    t.settle();
    // Hiding gives up the old place: "3" was third and now comes after "9".
    QCOMPARE(bar->tabPanelIds(), (QStringList{"1", "2", "4", "5", "9", "3"}));
}

void TestMainWindowToolbar::tabsFollowAPageSwitch() {
    Terminal t;
    MainWindowToolbar* bar = t.page->mainToolbar();
    t.ctl->selectPage(3);
    t.settle();
    QCOMPARE(bar->tabPanelIds(), QStringList{"7"});
    // The page's own panel cannot be closed, here as on its frame.
    QVERIFY(!closeButtonOf(bar->tabs(), 0));
    t.ctl->showAndFocusPanel("9");
    t.settle();
    QCOMPARE(bar->tabPanelIds(), (QStringList{"7", "9"}));
    QVERIFY(closeButtonOf(bar->tabs(), 1));
    t.ctl->selectPage(0);
    t.settle();
    // Panel "9" was opened on the other page and does not come along to Home.
    QCOMPARE(bar->tabPanelIds(), (QStringList{"1", "2", "3", "4", "5"}));
    // The tiles of a docked Home have no close either.
    t.ctl->setHomeLayout(DHomeLayout::analyst);
    t.ctl->resetPageLayout();
    t.settle();
    // value(i) gives an empty text instead of failing when the index is out of range, so building
    // the message cannot stop the test.
    for (int i = 0; i < bar->tabs()->count(); ++i)
        QVERIFY2(!closeButtonOf(bar->tabs(), i), qPrintable(bar->tabPanelIds().value(i)));
}

void TestMainWindowToolbar::tabReachesEveryControl() {
    Terminal t;
    MainWindowToolbar* bar = t.page->mainToolbar();
    QApplication::setActiveWindow(t.page.get());
    // focusWidget() reports a widget only while its window is active, so the Tab walk has to wait
    // for that.
    QVERIFY(QTest::qWaitForWindowActive(t.page.get()));
    bar->searchBox()->edit()->setFocus();
    QCOMPARE(QApplication::focusWidget(), bar->searchBox()->edit());
    // Each Tab goes to whatever has the focus at that moment, so the walk follows the real chain:
    // search, Orders, tabs.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar->ordersButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bar->tabs());
    // Screen readers announce these names, and neither a placeholder nor a tab title stands in for
    // them here.
    for (QWidget* w :
         {static_cast<QWidget*>(bar->searchBox()->edit()),
          static_cast<QWidget*>(bar->ordersButton()), static_cast<QWidget*>(bar->tabs())})
        QVERIFY(!w->accessibleName().isEmpty());
}

QTEST_MAIN(TestMainWindowToolbar)
#include "test_main_window_toolbar.moc"
