// How long the Message Window body takes to show a full list (1000 lines) after one batch: the
// kit's panel builds one row per line, so a burst of fills costs this once per 150 ms batch.
// Goal: well under one 150 ms batch (under 50 ms for 1000 lines).
#include "app/order_status/message_window.h"
#include "app/order_status/ui/message_window_body.h"
#include "engine/api/clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app::order_status::MessageWindowList list;
    app::order_status::ui::MessageWindowBody body(list, nullptr);
    body.resize(700, 500);
    body.show();
    std::vector<qint64> times;
    for (int round = 0; round < 8; ++round) {
        QList<app::order_status::MessageWindowEntry> batch;
        for (int i = 0; i < 200; ++i)
            batch.append({QStringLiteral("12:00:00"),
                          QStringLiteral("Ticket T%1 Bought Order E%1 100 FFC Regular Market "
                                         "filled at 24.85 - remaining 0 For Account # C10001")
                              .arg(round * 200 + i),
                          0xFF000096});
        QElapsedTimer t;
        t.start();
        list.appendBatch(batch);
        app.processEvents();
        times.push_back(t.elapsed());
    }
    std::printf("lines shown: %d\n", int(body.shownTexts().size()));
    for (size_t i = 0; i < times.size(); ++i)
        std::printf("batch %zu (%d lines): %lld ms\n", i + 1,
                    int(std::min<size_t>(1000, 200 * (i + 1))), times[i]);
    return 0;
}
