/*
 * Shows the desktop terminal page over a workspace controller and a fake window manager, and lets
 * a test drag inside it with synthetic mouse events. Terminal sizes the screen, builds the page
 * with the real panel bodies, applies the theme and runs the event loop until the page is laid
 * out. InRootWindow then borrows that page for an AppRootWidget and hands it back on destruction,
 * so it must be destroyed before its Terminal.
 */
#pragma once

#include "commands_fixture.h"

#include "app/core/registry/service_registry.h"
#include "app/core/root/app_root.h"
#include "app/core/root/ui/app_root_widget.h"
#include "app/core/theme/theme_controller.h"
#include "app/core/theme/ui/app_theme_style.h"
#include "app/desktop/ui/workspace_pages.h"
#include "app/ui_kit/ui/common/window_scale.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/panel_frame.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "support/build_paths.h"
#include "support/fake_plugins.h"

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>

namespace workspace_test {

using namespace app::workspace;
using namespace app::workspace::ui;

// The terminal page over a 1600 x 900 screen, shown at that size, with the workspace's own
// panel bodies.
struct Terminal : workspace_test::Workspace {
    testing::FakeWindowManager wm;
    app::core::ThemeController theme{prefs};
    // Declared last, so the page goes before the window manager and the theme, and before the
    // base's controller and clock it was given pointers to.
    std::unique_ptr<DesktopTerminalPage> page;

    Terminal()
        : Workspace(QStringLiteral("ab12"), QSizeF()) {
        ctl->setScreenSize(QSizeF(1600, 900));
        TerminalPageDeps deps;
        deps.workspace = ctl.get();
        deps.clock = &clock;
        deps.windowManager = &wm;
        deps.bodies = app::desktop::ui::workspacePanelBodies(*ctl);
        deps.logoPath = testing::sourceDir() + "/assets/images/orvex_logo.png";
        page = std::make_unique<DesktopTerminalPage>(std::move(deps));
        app::core::ui::applyTheme(page.get(), theme.currentTheme());
        page->resize(1600, 900);
        page->show();
        settle();
    }
    void settle() {
        // Several passes, because handling one event can post another, such as a layout request
        // after a resize.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    PanelFrame* frame(const QString& id) const { return page->canvas()->frameOf(id); }
    void drag(QWidget* w, QPoint from, QPoint to) {
        // Both global points are taken before the press. If the widget moves with the drag,
        // mapping "to" afterwards would give another point on the screen.
        const QPointF gf = w->mapToGlobal(QPointF(from));
        const QPointF gt = w->mapToGlobal(QPointF(to));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), gf, Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        // For a move, Qt expects no button as the cause and the left one in the held state; the
        // release below has it the other way round.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), gt, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), gt, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }
};

// The page in a window's root, as the program shows it: the root scales the page's design
// sizes to the window.
struct InRootWindow {
    Terminal& t;
    app::core::ServiceRegistry registry;
    app::core::AppRoot root{registry, t.prefs, {}};
    app::core::ui::AppRootWidget window{root, app::core::ui::PageFactories{}};

    InRootWindow(Terminal& terminal, QSize size)
        : t(terminal) {
        // As the program's root view does: the window's sizes follow the root's factors.
        QObject::connect(&window, &app::core::ui::AppRootWidget::screenFactorsChanged, &window,
                         [this](const app::core::ScreenFactors& f) {
                             app::ui_kit::ScreenScale s;
                             s.width = f.width;
                             s.height = f.height;
                             s.text = f.text;
                             s.radius = f.radius;
                             app::ui_kit::ui::setWindowScale(&window, s);
                         });
        t.page->setParent(&window);
        window.layout()->addWidget(t.page.get());
        window.resize(size);
        window.show();
        t.settle();
    }
    // A QWidget deletes its children, so a page left in the window would be deleted here and again
    // by Terminal's unique_ptr. This body runs before the members are destroyed, while window
    // still exists.
    ~InRootWindow() { t.page->setParent(nullptr); } // the fixture owns the page
};

} // namespace workspace_test
