// Paints the candle chart with 2,000 bars and the crosshair at 1600 x 900 into an image, the
// way a repaint would, and prints the mean and worst time per frame (goal: under 8 ms).
#include "app/ui_kit/ui/charts/price_chart.h"
#include "engine/api/clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    engine::FakeClock clock;
    app::ui_kit::ui::CandlePriceChart chart(clock);
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(0xFF030406));
    pal.setColor(QPalette::Base, QColor(0xFF0A0C0F));
    pal.setColor(QPalette::Mid, QColor(0xFF191C21));
    pal.setColor(QPalette::PlaceholderText, QColor(0xFF838B97));
    pal.setColor(QPalette::Highlight, QColor(0xFFF37922));
    pal.setColor(QPalette::Text, QColor(0xFFE0E0E0));
    pal.setColor(QPalette::WindowText, Qt::white);
    chart.setPalette(pal);
    chart.resize(1600, 900);

    std::vector<app::ui_kit::chart_math::Candle> rows;
    double price = 1000;
    for (int i = 0; i < 2000; ++i) {
        const double open = price;
        price += std::sin(i * 0.37) * 6 + std::cos(i * 0.11) * 3;
        const double close = price;
        rows.push_back(
            {QStringLiteral("%1:%2").arg(9 + i / 60).arg(i % 60, 2, 10, QLatin1Char('0')), open,
             std::max(open, close) + 2, std::min(open, close) - 2, close});
    }
    chart.setRows(rows);
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    // Two kinds of frame: the crosshair moving over a steady chart (the series picture is
    // reused), and a full repaint after a zoom, pan or new bar (the picture is rebuilt).
    auto run = [&](bool rebuild) {
        const int warm = 20, frames = 200;
        std::vector<double> ms;
        for (int i = 0; i < warm + frames; ++i) {
            chart.setCrosshairAt(QPointF(100 + (i * 7) % 1400, 100 + (i * 5) % 700));
            if (rebuild) {
                chart.invalidateSeries();
            }
            frame.fill(pal.color(QPalette::Window));
            QElapsedTimer t;
            t.start();
            chart.render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
            if (i >= warm) {
                ms.push_back(t.nsecsElapsed() / 1e6);
            }
            if (i == 0) {
                chart.repositionChartMarker(); // the tag appears after the first frame
            }
        }
        double sum = 0;
        for (double v : ms) {
            sum += v;
        }
        std::sort(ms.begin(), ms.end());
        std::printf("%-22s candles=2000 size=1600x900 crosshair=on frames=%d mean=%.3f ms "
                    "p95=%.3f ms max=%.3f ms goal<8ms %s\n",
                    rebuild ? "full repaint" : "crosshair move", frames, sum / frames,
                    ms[size_t(frames * 0.95)], ms.back(), sum / frames < 8 ? "MET" : "MISSED");
    };
    run(false);
    run(true);
    if (argc > 1) {
        frame.save(QString::fromLocal8Bit(argv[1]));
    }
    return 0;
}
