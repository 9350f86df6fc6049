// The movers table as painted: a flashed cell shows the flash shade of its theme with the new
// figure in the theme's readable ink, its neighbours in other rows stay plain, and each cell shows
// its own row's figure (the painter reads the model's cells directly). A dragged column lands
// before the column it is dropped on, rows and header stand at their heights, and rows that
// change places slide there.
#include "app/market/top_movers_columns.h"
#include "app/market/top_movers_live.h"
#include "app/market/ui/top_movers_panel.h"
#include "app/ui_kit/ui/common/figure_glyphs.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/common/window_scale.h"
#include "support/header_drag.h"

#include <QApplication>
#include <QHeaderView>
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

    // Dropped on a cell, a column lands just before it, wherever in the cell the pointer is; the
    // new order is saved.
    void columnDroppedLandsBeforeItsTarget() {
        engine::FakeClock clock;
        TopMoversLiveRows rows(clock);
        app::market::TopMoversColumns columns;
        app::market::buildTopMoversColumns(columns, {}, {});
        QStringList saved;
        app::market::TopMoversPanelPorts ports;
        ports.saveOrder = [&](const QStringList& order) { saved = order; };
        app::market::TopMoversPanel panel(rows, columns, ports);
        panel.resize(1200, 400);
        panel.show();
        rows.applyTopMoversRows({quote("AAA", "500", "10.00")});
        clock.advance(TopMoversLiveRows::kNotifyMs);
        QHeaderView* h = panel.table()->horizontalHeader();
        const auto keyAt = [&](int visual) {
            return panel.model().column(h->logicalIndex(visual)).key;
        };
        const QString first = keyAt(0), second = keyAt(1), third = keyAt(2);
        h->moveSection(0, 2); // the first dropped on the third: second
        QCOMPARE((QStringList{keyAt(0), keyAt(1), keyAt(2)}), (QStringList{second, first, third}));
        QCOMPARE(saved.mid(0, 3), (QStringList{second, first, third}));
        h->moveSection(1, 2); // onto its right neighbour: no move
        QCOMPARE((QStringList{keyAt(0), keyAt(1), keyAt(2)}), (QStringList{second, first, third}));
        h->moveSection(2, 0); // the third dropped on the first: first
        QCOMPARE((QStringList{keyAt(0), keyAt(1), keyAt(2)}), (QStringList{third, second, first}));

        // With the pointer, let go over the left half of the third cell.
        testing::dragHeaderCell(*h, 0, 2, 5);
        QCOMPARE((QStringList{keyAt(0), keyAt(1), keyAt(2)}), (QStringList{second, third, first}));
        QCOMPARE(saved.mid(0, 3), (QStringList{second, third, first}));
    }

    // Rows 60 and the header 80 high, in the window's height scale.
    void rowsAndHeaderAtTheirHeights() {
        engine::FakeClock clock;
        TopMoversLiveRows rows(clock);
        app::market::TopMoversColumns columns;
        app::market::buildTopMoversColumns(columns, {}, {});
        QWidget window;
        auto* panel = new app::market::TopMoversPanel(rows, columns, {}, &window);
        QCOMPARE(panel->table()->verticalHeader()->defaultSectionSize(), 60);
        QCOMPARE(panel->table()->horizontalHeader()->height(), 80);
        app::ui_kit::ScreenScale scale;
        scale.width = scale.text = scale.radius = 1;
        scale.height = 0.75;
        app::ui_kit::ui::setWindowScale(&window, scale);
        QCOMPARE(panel->table()->verticalHeader()->defaultSectionSize(), 45);
        QCOMPARE(panel->table()->horizontalHeader()->height(), 60);
    }

    // A row that changes place slides there over 300 ms, easing in and out; a new order mid-way
    // starts from where the row is drawn.
    void rowsSlideToTheirNewPlaces() {
        engine::FakeClock clock;
        TopMoversLiveRows rows(clock);
        app::market::TopMoversColumns columns;
        app::market::buildTopMoversColumns(columns, {}, {});
        app::market::TopMoversPanelPorts ports;
        ports.clock = &clock;
        app::market::TopMoversPanel panel(rows, columns, ports);
        panel.resize(900, 500);
        panel.show();
        rows.applyTopMoversRows({quote("AAA", "500", "10.00"), quote("BBB", "100", "20.00"),
                                 quote("CCC", "50", "5.00")});
        clock.advance(TopMoversLiveRows::kNotifyMs);
        const QString aaa = panel.model().rowKey(0), bbb = panel.model().rowKey(1);
        const auto& slide = panel.rowSlide();
        QVERIFY(!slide.isSliding());
        rows.applyTopMoversRows({quote("AAA", "100", "10.00"), quote("BBB", "500", "20.00"),
                                 quote("CCC", "50", "5.00")});
        clock.advance(TopMoversLiveRows::kNotifyMs);
        QCOMPARE(panel.model().rowKey(0), bbb);
        // Each frame repaints the two rows that swap, not the row that stays.
        QTableView* table = panel.table();
        const QRect two = table->visualRect(panel.model().index(0, 0))
                              .united(table->visualRect(panel.model().index(1, 0)));
        QVERIFY(panel.slidingRowsBand().contains(two.center()));
        QVERIFY(!panel.slidingRowsBand().contains(
            table->visualRect(panel.model().index(2, 0)).center()));
        QVERIFY(slide.isSliding());
        // Still drawn about where it stood, a row lower; the other a row higher.
        QVERIFY(slide.offsetRows(bbb) > 0.9 && slide.offsetRows(bbb) <= 1.0);
        QVERIFY(slide.offsetRows(aaa) < -0.9 && slide.offsetRows(aaa) >= -1.0);
        clock.advance(app::market::TopMoversRowSlide::kSlideMs / 2);
        const double midway = slide.offsetRows(bbb);
        QVERIFY2(midway > 0.1 && midway < 0.9, qPrintable(QString::number(midway)));
        // Back again half-way: it starts from where it is drawn, less than a row above its new
        // place (a fresh start from its old place would be a whole row).
        rows.applyTopMoversRows({quote("AAA", "500", "10.00"), quote("BBB", "100", "20.00"),
                                 quote("CCC", "50", "5.00")});
        clock.advance(TopMoversLiveRows::kNotifyMs);
        QCOMPARE(panel.model().rowKey(1), bbb);
        const double from = slide.offsetRows(bbb);
        QVERIFY2(from < -0.5 && from > -0.95, qPrintable(QString::number(from)));
        clock.advance(app::market::TopMoversRowSlide::kSlideMs);
        QVERIFY(!slide.isSliding());
        QCOMPARE(slide.offsetRows(bbb), 0.0);
        QCOMPARE(slide.offsetRows(aaa), 0.0);
    }
};

QTEST_MAIN(TestTopMoversPanel)
#include "test_top_movers_panel.moc"
