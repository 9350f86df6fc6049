/*
 * Checks that the widgets on screen follow the navigation stack. A Navigator holds the routes,
 * PageFactories turns a route name into a widget, and NavigatorView keeps the built pages on top
 * of a permanent page for the empty stack, which is why its widget count is one above the stack
 * depth. The later tests put this under an AppRootWidget and check scaling, the centred column and
 * the bottom sheet. The tests show real windows, and those that depend on layout or animation wait
 * for exposure or poll.
 */
#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/navigator.h"
#include "app/core/root/route_table.h"
#include "app/core/root/ui/app_root_widget.h"
#include "app/core/root/ui/navigator_view.h"
#include "app/core/root/ui/page_factories.h"
#include "app/core/root/ui/placeholder_page.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"
#include "engine/api/clock.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "engine/api/preference_store.h"

using namespace app::core;
using namespace app::core::ui;

class TestNavigatorView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unbuiltRouteShowsAPlaceholderNamingIt() {
        const PageFactories pages;
        // The built page has no parent here, so the test takes ownership to have it deleted.
        std::unique_ptr<QWidget> page(pages.build(QStringLiteral("/DBase")));
        auto* placeholder = qobject_cast<PlaceholderPage*>(page.get());
        QVERIFY(placeholder);
        QCOMPARE(placeholder->routeName(), QStringLiteral("/DBase"));
        QCOMPARE(placeholder->label()->text(), QStringLiteral("/DBase"));
    }

    void emptyStackShowsTheNullText() {
        const RouteTable table;
        ServiceRegistry registry;
        Navigator nav(table, registry);
        const PageFactories pages;
        NavigatorView view(nav, pages);
        auto* label = qobject_cast<QLabel*>(view.currentWidget());
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("App Widget is null"));
        // The view reacts within this call; no event loop runs before the next check.
        nav.offAllNamed(QStringLiteral("/DLogin"));
        QVERIFY(qobject_cast<PlaceholderPage*>(view.currentWidget()));
    }

    void viewFollowsTheNavigator() {
        const RouteTable table;
        ServiceRegistry registry;
        Navigator nav(table, registry);
        PageFactories pages;
        // A factory hands back a new widget. Routes without one, such as "/DLogin" here, get the
        // placeholder, which lets the test tell the two kinds of page apart by type.
        pages.add(QStringLiteral("/Settings"),
                  [] { return new QLabel(QStringLiteral("settings page")); });
        nav.offAllNamed(QStringLiteral("/DLogin"));

        NavigatorView view(nav, pages); // built over a stack that already has a page
        view.resize(640, 400);
        view.show();
        QCOMPARE(view.count(), 2); // the empty-stack page and the sign-in page
        auto* login = qobject_cast<PlaceholderPage*>(view.currentWidget());
        QVERIFY(login);
        QCOMPARE(login->label()->text(), QStringLiteral("/DLogin"));

        nav.toNamed(QStringLiteral("/Settings"));
        QCOMPARE(view.count(), 3);
        auto* settings = qobject_cast<QLabel*>(view.currentWidget());
        QVERIFY(settings);
        QCOMPARE(settings->text(), QStringLiteral("settings page"));
        // Becomes null when the widget is destroyed, so the deletion can be checked without
        // touching a dangling pointer.
        QPointer<QWidget> gone = settings;

        nav.pop();
        QCOMPARE(view.count(), 2);
        // Compares the pointer, not the text: a page rebuilt for the same route would look alike
        // but fail here.
        QCOMPARE(view.currentWidget(), login); // the page below kept its state
        // The popped page leaves the view at once but is deleted later. No event loop is running
        // in the test, so the pending deletion has to be delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(gone.isNull());

        nav.offAllNamed(QStringLiteral("/DBase"));
        // The sign-in page is replaced, not covered: the empty-stack page and "/DBase" make two.
        QCOMPARE(view.count(), 2);
        auto* base = qobject_cast<PlaceholderPage*>(view.currentWidget());
        QVERIFY(base);
        QCOMPARE(base->routeName(), QStringLiteral("/DBase"));
        QVERIFY(base->isVisible());
    }

    // "/ForgetPassword" slides in from the right when pushed; other routes, and going back, show
    // their page in place at once.
    void forgottenPasswordSlidesInFromTheSide() {
        const RouteTable table;
        ServiceRegistry registry;
        Navigator nav(table, registry);
        PageFactories pages;
        pages.add(QStringLiteral("/Login"), [] { return new QLabel(QStringLiteral("sign in")); });
        pages.add(QStringLiteral("/ForgetPassword"),
                  [] { return new QLabel(QStringLiteral("forgotten")); });
        pages.add(QStringLiteral("/Settings"),
                  [] { return new QLabel(QStringLiteral("settings")); });
        nav.offAllNamed(QStringLiteral("/Login"));
        NavigatorView view(nav, pages);
        view.resize(480, 800);
        view.show();
        // Waits for the window to be on screen before the slide, whose positions are checked
        // against the width of 480.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* signIn = view.currentWidget();

        nav.toNamed(QStringLiteral("/ForgetPassword"));
        QWidget* forgotten = view.currentWidget();
        QVERIFY(forgotten != signIn);
        QVERIFY(view.isSliding());
        // Read right after the push, before the event loop has moved the page: it should still be
        // near x = 480.
        QVERIFY2(forgotten->x() > 400, "the page starts at the right edge");
        // Half of the slide time leaves the page somewhere between the edges; the check takes any
        // x from 1 to 479, so it does not depend on the exact curve or timing.
        QTest::qWait(kSlideInMs / 2);
        QVERIFY(forgotten->x() > 0 && forgotten->x() < 480);
        // Polls for the end and gives up after two seconds, so a slow machine does not fail the
        // test.
        QTRY_VERIFY_WITH_TIMEOUT(!view.isSliding(), 2000);
        QCOMPARE(forgotten->pos(), QPoint(0, 0));

        nav.pop();
        QVERIFY(!view.isSliding());
        QCOMPARE(view.currentWidget(), signIn);
        QCOMPARE(signIn->pos(), QPoint(0, 0));

        nav.toNamed(QStringLiteral("/Settings"));
        QVERIFY(!view.isSliding());
        QCOMPARE(view.currentWidget()->pos(), QPoint(0, 0));
    }

    // A page whose building moves on to another route at once leaves only that route's page.
    void pageThatNavigatesWhileBuilt() {
        const RouteTable table;
        ServiceRegistry registry;
        Navigator nav(table, registry);
        PageFactories pages;
        int splashBuilt = 0;
        // This factory navigates before it has returned its widget, so the view is asked for
        // "/DLogin" while still busy building "/Splash".
        pages.add(QStringLiteral("/Splash"), [&] {
            ++splashBuilt;
            nav.offAllNamed(QStringLiteral("/DLogin"));
            return new QLabel(QStringLiteral("splash"));
        });
        NavigatorView view(nav, pages);
        nav.offAllNamed(QStringLiteral("/Splash"));
        // Built once only: the nested navigation must not make the view build the splash page
        // again.
        QCOMPARE(splashBuilt, 1);
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(nav.currentRouteName(), QStringLiteral("/DLogin"));
        // The empty-stack page and "/DLogin"; the splash label returned after the nested change
        // must not be added on top.
        QCOMPARE(view.count(), 2);
        auto* page = qobject_cast<PlaceholderPage*>(view.currentWidget());
        QVERIFY(page);
        QCOMPARE(page->routeName(), QStringLiteral("/DLogin"));
    }

    // The root widget shows the initial route and reconfigures the adaptation on each resize.
    void rootWidgetLaysOutWithTheAdaptation() {
        ServiceRegistry registry;
        engine::PreferenceStore prefs;
        AppRoot root(registry, prefs, {});
        root.start();
        AppRootWidget widget(root, PageFactories{});
        // Connected before the resize, so that the first change of factors is counted as well.
        QSignalSpy changed(&widget, &AppRootWidget::screenFactorsChanged);
        widget.resize(1600, 900);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // Width is measured against 1920 and text against the height of 1080; 1600 by 900 gives
        // about 0.833 for both.
        QCOMPARE(root.adaptation().factors().width, 1600.0 / 1920);
        QCOMPARE(root.adaptation().factors().text, 900.0 / 1080);
        // One resize, one signal: showing the window must not announce the factors a second time.
        QCOMPARE(changed.count(), 1);
        auto* page = qobject_cast<PlaceholderPage*>(widget.navigatorView()->currentWidget());
        QVERIFY(page);
        QCOMPARE(page->routeName(), QStringLiteral("/DLogin"));
    }

    // A page-set window made wider keeps its pages in a column of the design's width at the
    // text scale, centred; sheets rise within that column.
    void pageSetColumnKeepsItsWidthInAWiderWindow_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("column");
        QTest::newRow("the design's own size") << QSize(480, 900) << 480;
        // The 480 column sits in the middle of 1500, so its left edge is expected at (1500 - 480)
        // / 2 = 510.
        QTest::newRow("made wider") << QSize(1500, 900) << 480;
        QTest::newRow("wider and lower: never under the design's width") << QSize(1500, 630) << 480;
        // The column cannot be wider than its window: it shrinks to 400 and starts at 0.
        QTest::newRow("narrower than the design") << QSize(400, 900) << 400;
    }
    void pageSetColumnKeepsItsWidthInAWiderWindow() {
        QFETCH(QSize, window);
        QFETCH(int, column);
        ServiceRegistry registry;
        engine::PreferenceStore prefs;
        AppRoot::Options options;
        // Starting at "/Login" gives the widget its content column; desktopHasNoColumn uses
        // default options and has none.
        options.initialRoute = QStringLiteral("/Login");
        AppRoot root(registry, prefs, options);
        root.start();
        AppRootWidget widget(root, PageFactories{});
        widget.resize(window);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QWidget* c = widget.contentColumn();
        QVERIFY(c);
        // Polled, because the layout may settle only after the window is exposed.
        QTRY_COMPARE(c->width(), column);
        QCOMPARE(c->height(), window.height());
        // One pixel of tolerance covers rounding when the spare width is odd.
        QVERIFY(qAbs(c->x() - (window.width() - column) / 2) <= 1);
        QVERIFY(c->isAncestorOf(widget.navigatorView()));

        auto* content = new QLabel(QStringLiteral("sheet"));
        content->setMinimumHeight(120);
        engine::FakeClock clock;
        // The sheet's parent is the whole widget, and it is given the full window area; only its
        // inner panel is expected to keep to the column.
        auto* sheet = new app::ui_kit::ui::BottomSheet(&widget, content, {}, clock);
        sheet->setGeometry(widget.rect());
        sheet->show();
        QTRY_COMPARE(sheet->sheet()->width(), column);
        QVERIFY(qAbs(sheet->sheet()->x() - c->x()) <= 1);
        // Deleted by hand because the clock it was given is declared after the widget and so goes
        // first; left to its parent, the sheet would outlive the clock.
        delete sheet;
    }

    void desktopHasNoColumn() {
        ServiceRegistry registry;
        engine::PreferenceStore prefs;
        AppRoot root(registry, prefs, {});
        root.start();
        AppRootWidget widget(root, PageFactories{});
        widget.resize(1600, 900);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // With no column the navigator view takes the full window width, checked next.
        QVERIFY(!widget.contentColumn());
        QCOMPARE(widget.navigatorView()->width(), 1600);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestNavigatorView)
#include "test_navigator_view.moc"
