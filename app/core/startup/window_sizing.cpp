/*
 * Works out the size, limits and look of each kind of window before it is created. The display
 * size is probed first, with a fallback, and the window options are derived from it; a secondary
 * window's options also take values from the JSON configuration parsed from the program's
 * arguments. Bad input is logged, recorded as a problem or replaced by a default, so start-up can
 * go on.
 */
#include "app/core/startup/window_sizing.h"

#include "app/core/root/screen_adaptation.h"
#include "engine/api/plugins/screen_retriever.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <exception>

namespace app::core {

// Every failure ends in the fallback size with a logged reason. `log` must hold a callable, since
// each of those paths calls it.
QSizeF probeDisplaySize(const engine::ScreenRetrieverPlugin* screens,
                        const std::function<void(QString)>& log) {
    try {
        // Thrown only to reach the handler below, so a missing plugin is logged and answered like
        // a failing one.
        if (!screens)
            throw std::runtime_error("no screen information");
        const auto displays = screens->getAllDisplays();
        if (displays.isEmpty()) {
            log(QStringLiteral("getAllDisplays() returned no displays"));
            return kFallbackDisplaySize;
        }
        const QSizeF size = displays.constFirst().size;
        // One side below its limit is enough to reject the display: 1920 x 200 gives the fallback,
        // while exactly 320 x 240 is accepted.
        if (size.width() < 320 || size.height() < 240) {
            log(QStringLiteral("primary display reports ") + QString::number(size.width()) +
                QLatin1Char('x') + QString::number(size.height()));
            return kFallbackDisplaySize;
        }
        return size;
    } catch (const std::exception& e) {
        log(QStringLiteral("getAllDisplays() failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        log(QStringLiteral("getAllDisplays() failed: unknown error"));
    }
    return kFallbackDisplaySize;
}

engine::WindowOptions mainWindowOptions(const QSizeF& display, quint32 backgroundArgb) {
    engine::WindowOptions o;
    o.titleBarStyle = QStringLiteral("hidden");
    o.windowButtonsVisible = false;
    o.size = QSizeF(display.width() * 0.8, display.height() * 0.8);
    o.centre = true;
    // Capped at the display on each side, so the minimum never asks for more than the display has.
    o.minimumSize = QSizeF(qMin(display.width(), 1280.0), qMin(display.height(), 720.0));
    o.backgroundArgb = backgroundArgb;
    o.title = kMainWindowTitle;
    return o;
}

engine::WindowOptions pageSetWindowOptions(const QSizeF& display, quint32 backgroundArgb) {
    // The share of the display's height the window may take; the rest is left to the desktop's
    // own panels.
    constexpr double kHeightShare = 0.9;
    // The smallest window the page set's one-column layouts stay usable in.
    const QSizeF smallest(320, 560);
    const double designW = ScreenAdaptation::pageSetDesignWidth;
    const double designH = ScreenAdaptation::pageSetDesignHeight;
    // The tightest limit wins, and 1.0 keeps the window from growing past the design. On 1920 x
    // 1080 the height allows 1.08 and the width 4, so the scale is 1; on 1366 x 768 the height
    // gives 691.2 / 900 = 0.768.
    const double scale =
        std::min({1.0, display.height() * kHeightShare / designH, display.width() / designW});
    engine::WindowOptions o;
    o.titleBarStyle = QStringLiteral("normal");
    o.windowButtonsVisible = true;
    // Scaling by height alone could make the column too narrow: at 0.768 the width would be
    // 368.64, so it is raised to 480 while the height stays 691.2. A display narrower than 480
    // limits the width to its own.
    const double width = std::max(
        designW * scale, std::min(display.width(), ScreenAdaptation::pageSetMinimumColumnWidth));
    o.size = QSizeF(width, designH * scale);
    o.centre = true;
    // Taken from the computed size, so the minimum never exceeds it: on a 400 x 500 display the
    // window is 450 high, and so is its minimum instead of 560.
    o.minimumSize = QSizeF(std::min(o.size->width(), smallest.width()),
                           std::min(o.size->height(), smallest.height()));
    o.backgroundArgb = backgroundArgb;
    o.title = kMainWindowTitle;
    return o;
}

// Expects the marker, then the window id, then the configuration as JSON text. The marker alone
// makes the launch secondary; whatever is missing or malformed after it is reported in `problem`,
// not by failing.
SecondaryLaunch parseSecondaryLaunch(const QStringList& args) {
    SecondaryLaunch l;
    const qsizetype i = args.indexOf(QStringLiteral("multi_window"));
    if (i < 0)
        return l;
    l.isSecondary = true;
    if (i + 1 < args.size())
        l.windowId = args.at(i + 1);
    else
        l.problem = QStringLiteral("missing window id");
    if (i + 2 < args.size()) {
        // The raw text is kept even when it does not parse, while `config` is filled only from a
        // JSON object; an array is valid JSON but still counts as a problem.
        l.configText = args.at(i + 2);
        QJsonParseError err{};
        const QJsonDocument doc = QJsonDocument::fromJson(l.configText.toUtf8(), &err);
        if (err.error == QJsonParseError::NoError && doc.isObject())
            l.config = doc.object();
        else if (l.problem.isEmpty())
            l.problem = QStringLiteral("configuration is not a JSON object");
    } else if (l.problem.isEmpty()) {
        l.problem = QStringLiteral("missing configuration");
    }
    return l;
}

void logSecondaryLaunch(const SecondaryLaunch& launch) {
    // A missing "accounts" key or a value that is not an array counts as 0 rows.
    const qsizetype rows = launch.config.value(QStringLiteral("accounts")).toArray().size();
    qInfo().noquote() << QStringLiteral("Secondary Window Config: %1 rows :: ID %2")
                             .arg(rows)
                             .arg(launch.windowId);
}

engine::WindowOptions secondaryWindowOptions(const QSizeF& display, const QJsonObject& config) {
    engine::WindowOptions o;
    const QJsonValue w = config.value(QStringLiteral("w"));
    const QJsonValue h = config.value(QStringLiteral("h"));
    // Width and height fall back separately, and only JSON numbers count: with "w" 800 and "h"
    // given as the string "600", a 1920 x 1080 display yields 800 x 864.
    o.size = QSizeF(w.isDouble() ? w.toDouble() : display.width() * 0.8,
                    h.isDouble() ? h.toDouble() : display.height() * 0.8);
    // Depends on the display alone, whatever size the configuration asks for: 960 x 540 on a 1920
    // x 1080 display.
    o.minimumSize = QSizeF(display.width() * 0.5, display.height() * 0.5);
    const QJsonValue name = config.value(QStringLiteral("name"));
    if (name.isString())
        o.title = name.toString();
    o.titleBarStyle = QStringLiteral("normal");
    o.windowButtonsVisible = true;
    o.centre = true;
    return o;
}

} // namespace app::core
