// The movers table as painted: a flashed cell shows the flash shade of its theme with the new
// figure in the theme's readable ink, its neighbours in other rows stay plain, and each cell shows
// its own row's figure (the painter reads the model's cells directly).
#include "app/market/top_movers_columns.h"
#include "app/market/top_movers_live.h"
#include "app/market/ui/top_movers_panel.h"
#include "app/ui_kit/ui/common/figure_glyphs.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QtTest>

using app::connections::SymbolQuote;
using app::market::TopMoversLiveRows;

namespace {

SymbolQuote quote(const QString& symbol, const QString& volume, const QString& last) {
    SymbolQuote q;
    q.marketCode = QStringLiteral("REG");
    q.symbolCode = symbol;
    q.volume = volume;
    q.lastTradePrice = last;
    q.netChange = QStringLiteral("0");
    return q;
}

// Pixels of `rect` that are far from `fill`: the ink of the text drawn over it.
int inkPixels(const QImage& image, const QRect& rect, const QColor& fill) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green()) +
                    std::abs(c.blue() - fill.blue()) >
                120)
                ++n;
        }
    return n;
}

bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

} // namespace

class TestTopMoversPanel : public QObject {
    Q_OBJECT
private slots:
    // Figures placed from the glyph table are as wide as the shaper makes them; a character
    // that is not one glyph of the font is left to the shaper.
    void figureGlyphsMeasureAsTheShaper() {
        app::ui_kit::ui::FigureGlyphs glyphs;
        QFont font = QApplication::font();
        font.setWeight(QFont::Bold);
        glyphs.setFont(font);
        const QFontMetricsF metrics(font);
        for (const QString& text : {QStringLiteral("1,234,567"), QStringLiteral("-0.05%"),
                                    QStringLiteral("+12.50"), QStringLiteral("OGDC")}) {
            const auto width = glyphs.layout(text);
            QVERIFY2(width, qPrintable(text));
            QVERIFY2(std::abs(*width - metrics.horizontalAdvance(text)) < 1.0, qPrintable(text));
        }
        QVERIFY(!glyphs.layout(QString::fromUtf8("12 \xF0\x9F\x98\x80")));
        QCOMPARE(glyphs.layout(QString()).value_or(-1), 0.0);
    }

    void flashedCellIsPaintedInItsShadeWithItsOwnFigure() {
        engine::FakeClock clock;
        TopMoversLiveRows rows(clock);
        app::market::TopMoversColumns columns;
        app::market::buildTopMoversColumns(columns, {}, {});
        app::market::TopMoversPanel panel(rows, columns, {});
        panel.resize(900, 400);
        panel.show();
        rows.applyTopMoversRows({quote("AAA", "500", "10.00"), quote("BBB", "100", "20.00")});
        rows.applyTickToTopMoversRow(quote("BBB", "100", "20.50"));
        clock.advance(TopMoversLiveRows::kNotifyMs);
        QTableView* table = panel.table();
        int priceColumn = -1;
        for (int c = 0; c < panel.model().columnCount(); ++c)
            if (panel.model().column(c).key == QLatin1String("lastTradePrice"))
                priceColumn = c;
        QVERIFY(priceColumn >= 0);

        QImage image(table->viewport()->size(), QImage::Format_RGB32);
        table->viewport()->render(&image);
        const QColor base = table->viewport()->palette().color(QPalette::Base);
        // The shade a translucent rise flash gives over the table's background.
        QImage reference(1, 1, QImage::Format_RGB32);
        reference.fill(base);
        {
            QPainter p(&reference);
            const auto theme = app::ui_kit::ui::ThemeColors::fromPalette(table->palette());
            p.fillRect(0, 0, 1, 1, app::ui_kit::ui::withAlpha(theme.rising(), 0.5));
        }
        const QColor shade = reference.pixelColor(0, 0);

        const QRect flashed = table->visualRect(panel.model().index(1, priceColumn));
        const QRect plain = table->visualRect(panel.model().index(0, priceColumn));
        QVERIFY(near(image.pixelColor(flashed.topLeft() + QPoint(2, 2)), shade));
        QVERIFY(near(image.pixelColor(plain.topLeft() + QPoint(2, 2)), base));
        // Figures in the theme's ink on the flash and on the plain row.
        QVERIFY(inkPixels(image, flashed, shade) > 0);
        QVERIFY(inkPixels(image, plain, base) > 0);

        // Each row shows its own figure: the same cell drawn by the general text path.
        for (int row : {0, 1}) {
            const QModelIndex i = panel.model().index(row, priceColumn);
            const QRect r = table->visualRect(i);
            const QColor fill = row == 1 ? shade : base;
            QImage expected(r.size(), QImage::Format_RGB32);
            expected.fill(fill);
            QPainter p(&expected);
            QFont f = table->font();
            f.setWeight(QFont::Medium);
            p.setFont(f);
            p.setPen(row == 1
                         ? app::ui_kit::ui::ThemeColors::fromPalette(table->palette()).inkOn(shade)
                         : QColor(Qt::black));
            p.drawText(QRect(QPoint(0, 0), r.size()).adjusted(6, 2, -6, -2),
                       Qt::AlignRight | Qt::AlignVCenter, i.data().toString());
            p.end();
            const int drawn = inkPixels(image, r, fill);
            const int wanted = inkPixels(expected, expected.rect(), fill);
            QVERIFY2(std::abs(drawn - wanted) <= wanted / 4 + 2,
                     qPrintable(QStringLiteral("row %1: %2 ink pixels, the figure %3 has %4")
                                    .arg(row)
                                    .arg(drawn)
                                    .arg(i.data().toString())
                                    .arg(wanted)));
        }
    }

    // A flashed "Change %" keeps its sign arrow, and its figure reads on a light theme's pastel
    // flash (white figures did not).
    void flashedChangeKeepsItsArrowAndReads() {
        engine::FakeClock clock;
        TopMoversLiveRows rows(clock);
        app::market::TopMoversColumns columns;
        app::market::buildTopMoversColumns(columns, {}, {});
        app::market::TopMoversPanel panel(rows, columns, {});
        QPalette light = panel.palette();
        light.setColor(QPalette::Window, QColor(0xFFEDEFF2));
        light.setColor(QPalette::Base, QColor(0xFFFFFFFF));
        light.setColor(QPalette::Text, QColor(0xFF757D8A));
        light.setColor(QPalette::WindowText, QColor(0xFF06161C));
        panel.setPalette(light);
        panel.resize(900, 400);
        panel.show();
        SymbolQuote down = quote("AAA", "500", "10.00");
        down.netChangePercentage = QStringLiteral("-1.50");
        rows.applyTopMoversRows({down});
        down.netChangePercentage = QStringLiteral("-2.50");
        rows.applyTickToTopMoversRow(down);
        clock.advance(TopMoversLiveRows::kNotifyMs);
        QTableView* table = panel.table();
        int column = -1;
        for (int c = 0; c < panel.model().columnCount(); ++c)
            if (panel.model().column(c).key == QLatin1String("netChangePercentage"))
                column = c;
        QVERIFY(column >= 0);
        table->setColumnWidth(column, 140);
        const QModelIndex cell = panel.model().index(0, column);
        QVERIFY(cell.data().toString().startsWith(u'-'));
        const QRect r = table->visualRect(cell);
        QImage image(table->viewport()->size(), QImage::Format_RGB32);
        table->viewport()->render(&image);
        const QColor shade = image.pixelColor(r.topLeft() + QPoint(2, 2));
        QVERIFY2(shade != QColor(Qt::white), "the cell is not flashed");

        // The ink drawn against the same text drawn with and without its arrow.
        const auto inkOf = [&](const QString& text) {
            QImage expected(r.size(), QImage::Format_RGB32);
            expected.fill(shade);
            QPainter p(&expected);
            QFont f = table->font();
            f.setWeight(QFont::Medium);
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(QRect(QPoint(0, 0), r.size()).adjusted(6, 2, -12, -2),
                       Qt::AlignRight | Qt::AlignVCenter, text);
            p.end();
            return inkPixels(expected, expected.rect(), shade);
        };
        const int drawn = inkPixels(image, r, shade);
        const int withArrow = inkOf(QStringLiteral("▼ ") + cell.data().toString());
        const int without = inkOf(cell.data().toString());
        QVERIFY2(std::abs(drawn - withArrow) < std::abs(drawn - without),
                 qPrintable(QStringLiteral("%1 drawn, %2 with the arrow, %3 without")
                                .arg(drawn)
                                .arg(withArrow)
                                .arg(without)));
        // The darkest pixel of the figure stands out from the pastel fill.
        double best = 1;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                best =
                    std::max(best, app::ui_kit::ui::contrastRatio(image.pixelColor(x, y), shade));
        QVERIFY2(best >= app::ui_kit::ui::kReadableContrast, qPrintable(QString::number(best)));
    }
};

QTEST_MAIN(TestTopMoversPanel)
#include "test_top_movers_panel.moc"
