// Opens all 36 panel kinds on Home, then switches round the seven pages and prints the median
// time of one switch (controller work plus the canvas re-laying its frames and painting).
#include "app/desktop/ui/workspace_pages.h"
#include "app/workspace/desktop_workspace_controller.h"
#include "app/workspace/panel_catalogue.h"
#include "app/workspace/ui/desktop_terminal_page.h"
#include "app/workspace/ui/workspace_canvas.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace app::workspace;

int main(int argc, char** argv) {
    // Only an unset or empty variable is replaced, so a caller can still choose a real display.
    // This has to come before QApplication, whose constructor loads the platform plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Timers on this clock fire only inside advance(), which main never calls. The clock and prefs
    // are declared before the controller and page that receive their addresses, so they outlive
    // both.
    engine::FakeClock clock;
    engine::PreferenceStore prefs;
    prefs.setString(QStringLiteral("user_id"), QStringLiteral("BENCH"));
    DesktopWorkspaceController ws({&prefs, &clock, nullptr, {}});
    ws.setScreenSize(QSizeF(1920, 1080));
    ui::TerminalPageDeps deps;
    deps.workspace = &ws;
    deps.clock = &clock;
    deps.bodies = app::desktop::ui::workspacePanelBodies(ws);
    ui::DesktopTerminalPage page(std::move(deps));
    page.resize(1920, 1080);
    page.show();
    // Several passes let events posted by earlier events run too, keeping start-up work out of the
    // first measurement.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();

    QElapsedTimer open;
    open.start();
    for (const QString& id : panelIds())
        ws.showAndFocusPanel(id);
    // Opening counts as finished only after the queued events have run and repaint() has painted
    // synchronously.
    QCoreApplication::processEvents();
    page.repaint();
    const double openMs = open.nsecsElapsed() / 1e6;

    std::vector<double> samples;
    const int rounds = 30;
    for (int r = 0; r < rounds; ++r)
        for (int p = 1; p <= kPageCount; ++p) {
            // The modulo puts page 0 last: with seven pages the order is 1 to 6, then 0.
            // Consecutive calls therefore name different pages, also across rounds.
            const int page_ = p % kPageCount;
            QElapsedTimer t;
            t.start();
            ws.selectPage(page_);
            const double logic = t.nsecsElapsed() / 1e6;
            QCoreApplication::processEvents();
            const double events = t.nsecsElapsed() / 1e6;
            page.repaint(); // the switch is done when the new page is painted
            samples.push_back(t.nsecsElapsed() / 1e6);
            // Only the second round is printed in detail. The three figures are cumulative
            // readings of one timer, so painted includes events, and events includes switch.
            if (r == 1)
                std::printf("page %d: switch %.2f, events %.2f, painted %.2f ms\n", page_, logic,
                            events, samples.back());
        }
    std::sort(samples.begin(), samples.end());
    // Thirty rounds of seven pages give 210 sorted samples: index 105 is the median, the upper of
    // the two middle values, and index 189 is the p90.
    const double median = samples[samples.size() / 2];
    const double p90 = samples[samples.size() * 9 / 10];
    std::printf("opened 36 panels on Home: %.2f ms\n", openMs);
    std::printf("page switches: %zu, median %.3f ms, p90 %.3f ms, max %.3f ms (goal < 50 ms)\n",
                samples.size(), median, p90, samples.back());
    std::printf("frames built: %d\n", page.canvas()->frameCount());
    return 0;
}
