/*
 * Runs the market watch grid on fakes and checks its painting, column layout, scrolling and
 * editing through the real controller, store and model. Ticks enter through the controller, the
 * model gathers the changes, and the view hears of them once the fake clock is advanced, so a test
 * applies ticks, advances the clock and only then reads pixels or signals. Scrolls, flashes and
 * row tints run on the same clock, which makes their half-way states repeatable. Paint events
 * still come from Qt's own event loop, so tests that look at the screen or at paint regions also
 * process events.
 */
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/watch/ui/column_chooser_popup.h"
#include "app/watch/ui/market_watch_grid_view.h"
#include "app/watch/ui/watch_cell_delegate.h"
#include "app/watch/watch_row_reveal.h"
#include "engine/api/preference_store.h"
#include "fake_watch_api.h"
#include "watch_fixtures.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStaticText>
#include <QtTest>

using namespace app::watch;
using app::ui_kit::columns::ColumnPrefs;
using F = QuoteField;

namespace {
// The members hold references to those declared above them, so their order is part of the design:
// the store needs the API, notifier and clock, the controller needs the store. Destruction runs in
// reverse, so the view goes first, while the controller, column settings and appearance it was
// given are still alive.
struct GridFixture {
    FakeWatchApi api;
    FakeNotifier notifier;
    engine::FakeClock clock;
    FakeFeed feed;
    engine::PreferenceStore prefs;
    SymbolMaster master;
    watch_test::StoreOverApi store{api, notifier, clock};
    WatchController controller{clock, store, master, feed, [](const QString&) {}};
    ColumnPrefs columnPrefs{signedIn(prefs, "u1"), clock};
    WatchAppearance appearance{prefs};
    WatchColumnSettings columns{columnPrefs, appearance};
    // Watches the model through every test that builds this fixture: an inconsistent row insert,
    // move or index is reported as a failure of the running test.
    QAbstractItemModelTester tester{&controller.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest};
    // Held by pointer because the constructor body must fill the store and the model before the
    // view is built on them.
    std::unique_ptr<MarketWatchGridView> view;

    // Builds a list of the given number of symbols, all in market REG: 3 gives the keys REG_S0,
    // REG_S1 and REG_S2, each priced 100.00 with a change of -1.25. The key is the market, an
    // underscore and the symbol, and the quotes must use the same two parts to land on their rows.
    explicit GridFixture(int rows) {
        loadServerLists(store, api);
        QStringList keys;
        for (int i = 0; i < rows; ++i)
            keys.append(QStringLiteral("REG_S%1").arg(i));
        store.setGroups({{"Watchlist 1", keys}});
        controller.showSelectedList();
        QList<QuoteTick> quotes;
        for (int i = 0; i < rows; ++i)
            quotes.append(pricedQuote("REG", QStringLiteral("S%1").arg(i), "100.00", "-1.25"));
        controller.mergeWatchListQuotes(quotes);
        view = std::make_unique<MarketWatchGridView>(controller, columns, appearance);
        // Tests rely on this size: one compares the grabbed image with it, others need a certain
        // number of rows to be in sight.
        view->resize(900, 400);
        view->show();
        // The tests read painted pixels and paint events, so the window has to be exposed before
        // any of them starts.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    // Gives a point near a cell's top left, three pixels in to keep off the border. visualRect
    // answers in viewport coordinates while grab() on the view includes the headers, hence the
    // mapping from one to the other.
    QPoint cellCorner(int row, F field) const {
        const QRect r = view->visualRect(view->model()->index(row, watchColumnOf(field)));
        return view->viewport()->mapTo(view.get(), r.topLeft() + QPoint(3, 3));
    }
};
} // namespace

// The class has no members of its own: tests that need a grid build a local GridFixture, so
// nothing carries over between them. A slot ending in _data fills the table for the slot of the
// same name, which then runs once per table row.
class TestWatchGridView : public QObject {
    Q_OBJECT
private slots:
    void showsRowsAtFixedHeight();
    void flashBackgroundComesAndGoes();
    void flashFiguresReadOnAPastelFlash();
    void ownPaintLoopDrawsWhatTheTableDraws();
    void rangeNoticeRepaintsOnlyTheChangedCells();
    void numberTextsDrawnFromGlyphsAsLaidOut_data();
    void numberTextsDrawnFromGlyphsAsLaidOut();
    void changeCellDrawsTheKitPill();
    void partialRepaintsShowWhatAWholeRepaintShows_data();
    void partialRepaintsShowWhatAWholeRepaintShows();
    void columnLayoutAppliedAndSaved();
    void rowDragReordersTheList();
    void columnMenuHidesOnlyFreeColumns();
    void columnMenuOpensInsideTheScreen();
    void columnMenuListScrollsWithinItsCap();
    void columnMenuTakesItsWindowsTheme();
    void glassModeShowsThroughWithoutABackground();
    void revealScrollTarget_data();
    void revealScrollTarget();
    void revealScrollFollowsTheEasedCurve();
    void revealScrollsThenSelectsAndFlashes_data();
    void revealScrollsThenSelectsAndFlashes();
    void selectedRowIsBroughtToTheTop_data();
    void selectedRowIsBroughtToTheTop();
    void enterEditsSymbolAndClicksLinkTheSymbol();
    void openEditorKeepsItsTextThroughARangeNotice_data();
    void openEditorKeepsItsTextThroughARangeNotice();
};

void TestWatchGridView::showsRowsAtFixedHeight() {
    GridFixture f(20);
    // The model has one row more than the list has symbols: S0 to S19 take rows 0 to 19, and row
    // 20 must have the same height as the others.
    QCOMPARE(f.view->model()->rowCount(), 21);
    QCOMPARE(f.view->rowHeight(0), MarketWatchGridView::kRowHeight);
    QCOMPARE(f.view->rowHeight(20), MarketWatchGridView::kRowHeight);
    f.controller.applyTick(pricedQuote("REG", "S2", "101.00", "1.50", "2500"));
    // The clock stands still unless advanced, so this step is what lets the tick's notice reach
    // the view before the grab.
    f.clock.advance(40);
    const QImage shot = f.view->grab().toImage();
    QVERIFY(!shot.isNull());
    if (qEnvironmentVariableIsSet("VELMORA_WATCH_GRAB")) // look at it by hand
        shot.save(qEnvironmentVariable("VELMORA_WATCH_GRAB"));
    // Scrolled only after the first image is taken, so that image shows the left columns and the
    // optional second one those further right.
    f.view->horizontalScrollBar()->setValue(700);
    if (qEnvironmentVariableIsSet("VELMORA_WATCH_GRAB"))
        f.view->grab().save(qEnvironmentVariable("VELMORA_WATCH_GRAB") + ".right.png");
    // The grabbed image is measured in device pixels, so the logical size is scaled by the pixel
    // ratio before comparing.
    QCOMPARE(shot.size(), QSize(900, 400) * f.view->devicePixelRatioF());
    // The texts shown are the model's cached ones.
    QCOMPARE(
        f.view->model()->data(f.view->model()->index(0, watchColumnOf(F::netChange))).toString(),
        QString("-1.25"));
    QVERIFY(!f.view->verticalHeader()->isHidden());
    QCOMPARE(f.controller.model().sortColumn(), -1); // the list keeps its own order at first
    QCOMPARE(f.controller.model().rowKey(0), QString("REG_S0"));
    // The row header, which carries the drag that reorders the list, is visible on the tab the
    // fixture starts on and must be hidden after this switch.
    f.controller.setSelectedTab(WatchController::Shariah);
    QVERIFY(f.view->verticalHeader()->isHidden());
}

// Follows one background pixel of a price cell through a rise, a fall and the end of the flash.
// The direction comes from the previous price: 100 to 101 is a rise, 101 to 99 a fall, though the
// net change sent stays at -1.25 throughout.
void TestWatchGridView::flashBackgroundComesAndGoes() {
    GridFixture f(5);
    const QPoint corner = f.cellCorner(1, F::lastTradePrice);
    const QColor before = f.view->grab().toImage().pixelColor(corner);
    f.controller.applyTick(pricedQuote("REG", "S1", "101.00", "-1.25"));
    f.clock.advance(40);
    const QColor up = f.view->grab().toImage().pixelColor(corner);
    // Compares channels with a margin of 30 instead of an exact colour, so the test holds for any
    // clearly green shade.
    QVERIFY2(up.green() > up.red() + 30, qPrintable(up.name()));
    f.controller.applyTick(pricedQuote("REG", "S1", "99.00", "-1.25"));
    f.clock.advance(40);
    const QColor down = f.view->grab().toImage().pixelColor(corner);
    QVERIFY2(down.red() > down.green() + 30, qPrintable(down.name()));
    // Long enough for the flash to end. The pixel must then equal the first one exactly, so no
    // trace of tint may remain.
    f.clock.advance(3200);
    QCOMPARE(f.view->grab().toImage().pixelColor(corner), before);
}

// A light theme's flashes are pastel: their figures take the theme's dark ink, not white.
void TestWatchGridView::flashFiguresReadOnAPastelFlash() {
    GridFixture f(5);
    QPalette light = f.view->palette();
    light.setColor(QPalette::Window, QColor(0xFFEDEFF2));
    light.setColor(QPalette::Base, QColor(0xFFFFFFFF));
    light.setColor(QPalette::Text, QColor(0xFF757D8A));
    light.setColor(QPalette::WindowText, QColor(0xFF06161C));
    f.view->setPalette(light);
    // With glass off the base colour is opaque, so the shade and the figures are measured on solid
    // ground.
    f.prefs.setBool("desktop_glass_mode", false);
    f.controller.applyTick(pricedQuote("REG", "S1", "101.00", "-1.25"));
    f.clock.advance(40);
    const QModelIndex price = f.view->model()->index(1, watchColumnOf(F::lastTradePrice));
    // The price column may lie outside the visible part, and visualRect depends on the scroll
    // position, so the scroll comes before both the grab and the rectangle.
    f.view->scrollTo(price);
    QApplication::processEvents();
    const QImage shot = f.view->grab().toImage();
    const QRect cell =
        f.view->visualRect(price).translated(f.view->viewport()->mapTo(f.view.get(), QPoint()));
    // A cell cut by the viewport's edge would let the loops below read header pixels or fall
    // outside the image.
    QVERIFY(f.view->viewport()->geometry().contains(cell));
    const QColor shade = shot.pixelColor(cell.topLeft() + QPoint(3, 3));
    // Pastel here means clearly green and still light: green leads red by more than 20 while the
    // lightness is in the upper half of 0 to 255.
    QVERIFY2(shade.green() > shade.red() + 20 && shade.lightness() > 128, qPrintable(shade.name()));
    // Looks for the pixel that stands out most from the flash shade. Antialiased edges blend into
    // the ground, so only the core of a stroke shows the ink's real contrast; 1 is the ratio of
    // two equal colours, the lowest there is.
    double best = 1;
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            best = std::max(best, app::ui_kit::ui::contrastRatio(shot.pixelColor(x, y), shade));
    QVERIFY2(best >= app::ui_kit::ui::kReadableContrast, qPrintable(QString::number(best)));
}

// Paints one state twice, first with the view's own loop and then with the table's, and wants
// equal images. The state is made of cases where the two could part: a moved and a hidden column,
// flashing cells, a tinted row, a selected row and a row cut at the top.
void TestWatchGridView::ownPaintLoopDrawsWhatTheTableDraws() {
    GridFixture f(30);
    QHeaderView* h = f.view->horizontalHeader();
    h->moveSection(h->visualIndex(watchColumnOf(F::volume)), 2);
    f.view->setColumnHidden(watchColumnOf(F::avgPrice), true);
    f.controller.applyTick(pricedQuote("REG", "S1", "101.00", "-0.25")); // flashing cells
    f.controller.applyTick(pricedQuote("REG", "S3", "99.00", "-2.25"));  // flashing, selected
    f.clock.advance(WatchGridModel::kNotifyMs);
    QVERIFY(f.view->revealRow("REG_S2")); // a tinted row over the selection
    // The tint comes only when the reveal's scroll has ended, so the clock runs for the whole
    // scroll and one more frame.
    f.clock.advance(kRevealScrollMs + kRevealFrameMs);
    QVERIFY(f.view->rowTint("REG_S2"));
    // Select without Clear adds row 3 and leaves the revealed row 2 selected, so the tint is drawn
    // over a selection as well.
    f.view->selectionModel()->select(f.view->model()->index(3, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    f.view->verticalScrollBar()->setValue(7); // a row cut by the top edge
    QApplication::processEvents();
    QWidget* port = f.view->viewport();
    // A whole repaint, and two overlapping rectangles as a batch of ticks asks for.
    const QRegion parts = QRegion(0, 20, 500, 50) + QRegion(120, 40, 400, 90);
    // Renders a region onto magenta. Pixels that nobody paints keep that colour, so a gap left by
    // only one of the loops shows up as a difference.
    auto render = [port](const QRegion& region) {
        QImage image(port->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        port->render(&image, QPoint(), region);
        return image;
    };
    // Both images of the view's own loop must be taken before the drag mode changes below, since
    // from then on that loop no longer does the painting.
    const QImage ownWhole = render(QRegion(port->rect()));
    const QImage ownParts = render(parts);
    f.view->setDragDropMode(QAbstractItemView::DragOnly); // hands painting to the table's loop
    QCOMPARE(ownWhole, render(QRegion(port->rect())));
    QCOMPARE(ownParts, render(parts));
    // Proves that the region did limit the painting; if both renders covered everything, the
    // comparison of the parts would show nothing new.
    QVERIFY(ownWhole != ownParts);
}

// One notice covers the whole grid, yet only cells whose content changed may be repainted. The
// test gathers the painted region over one batch of ticks and checks changed cells against their
// unchanged neighbours.
void TestWatchGridView::rangeNoticeRepaintsOnlyTheChangedCells() {
    GridFixture f(20);
    QHeaderView* h = f.view->horizontalHeader();
    // The price and the volume in sight, a column apart.
    h->moveSection(h->visualIndex(watchColumnOf(F::lastTradePrice)), 1);
    h->moveSection(h->visualIndex(watchColumnOf(F::volume)), 3);
    // The column shown between the price at visual place 1 and the volume at place 3. It does not
    // change, so it shows whether the view repaints the whole span between two changed cells.
    const int between = h->logicalIndex(2);
    // Adds up the regions of the paint events it sees. Returning false passes each event on, so
    // the viewport still paints as usual.
    struct Recorder : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(e)->region();
            return false;
        }
    } recorder;
    // The fixture's own quotes are still waiting to be announced. Their repaint has to happen
    // before the recorder is installed, or it would be counted with the batch under test.
    f.clock.advance(WatchGridModel::kNotifyMs); // the notice of the list's own quotes
    QApplication::processEvents();
    f.view->viewport()->installEventFilter(&recorder);
    // Twelve of the 21 rows change (one range for the whole grid): the price of each, and the
    // volume of the first.
    QSignalSpy changed(&f.controller.model(), &QAbstractItemModel::dataChanged);
    // Rows 0 to 11 get a new price. Only row 0 gets a new volume; the others are sent 1000, which
    // must leave their volume cells unpainted.
    for (int i = 0; i < 12; ++i)
        f.controller.applyTick(pricedQuote("REG", QStringLiteral("S%1").arg(i), "101.00", "-1.25",
                                           i == 0 ? "2000" : "1000"));
    f.clock.advance(WatchGridModel::kNotifyMs);
    QApplication::processEvents();
    // Thirteen possible cell changes in twelve rows end in a single signal, and its second
    // argument, the bottom right index, lies in the grid's last row, 20.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 20);
    const auto cell = [&](int row, F field) {
        return f.view->visualRect(f.view->model()->index(row, watchColumnOf(field)));
    };
    const int lastInView = f.view->rowAt(f.view->viewport()->height() - 1);
    // Row 12, the first unchanged one, must be in sight or the check that it was not painted would
    // pass for no reason. The last visible row stays below 20, so the notice also covers rows out
    // of sight.
    QVERIFY(lastInView > 12 && lastInView < 20);
    QVERIFY(!recorder.painted.isEmpty());
    for (int row = 0; row < 12; ++row)
        QVERIFY2(recorder.painted.contains(cell(row, F::lastTradePrice)),
                 qPrintable(QDebug::toString(recorder.painted)));
    QVERIFY(recorder.painted.contains(cell(0, F::volume)));
    // The rectangle is shrunk by a pixel on each side, so painting that only touches the shared
    // border does not count as a repaint of this cell.
    QVERIFY(!recorder.painted.intersects(
        f.view->visualRect(f.view->model()->index(0, between)).adjusted(1, 1, -1, -1)));
    QVERIFY(!recorder.painted.intersects(cell(1, F::volume)));
    QVERIFY(!recorder.painted.intersects(cell(0, F::symbolCode)));
    QVERIFY(!recorder.painted.intersects(cell(12, F::lastTradePrice)));
}

void TestWatchGridView::numberTextsDrawnFromGlyphsAsLaidOut_data() {
    QTest::addColumn<bool>("bold");
    QTest::newRow("regular") << false;
    QTest::newRow("bold") << true;
}

void TestWatchGridView::numberTextsDrawnFromGlyphsAsLaidOut() {
    // The cells draw numbers from glyphs laid out once per character; each must come out as the
    // laid-out text does, at the fractional places a right-aligned cell gives.
    QFETCH(bool, bold);
    GridFixture f(1);
    WatchCellDelegate delegate(f.appearance);
    QFont font = f.view->font();
    // The delegate takes its font from this call, so it has to come before the glyphs are asked
    // for. It is given the regular font in both cases; the bold flag alone selects the bold
    // glyphs.
    delegate.refresh(f.view->palette(), font);
    const WatchCellDelegate::NumberGlyphs& glyphs = delegate.numberGlyphs(bold);
    QVERIFY(glyphs.usable); // the fonts here neither kern nor combine these characters
    // Made bold only after refresh, for the expected text: the delegate has to arrive at the same
    // bold glyphs from the regular font.
    font.setBold(bold);
    // Between them the texts use signs, separators, a percent sign, colons, a slash and a space,
    // as each of these characters has to be laid out right as well as the digits.
    const QStringList texts{"0.00",     "1,234.50", "-12.75", "98,765,432", "4.17%",
                            "10:35:07", "+0.05",    "1/2",    "7 500",      "99.99"};
    // The caller owns these buffers. layOut fills one glyph and one position per character, so
    // kMaxLength bounds the text it can accept.
    std::array<quint32, WatchCellDelegate::NumberGlyphs::kMaxLength> ids{};
    std::array<QPointF, WatchCellDelegate::NumberGlyphs::kMaxLength> positions{};
    for (const QString& text : texts) {
        double width = 0;
        QVERIFY2(glyphs.layOut(text, ids.data(), positions.data(), width), qPrintable(text));
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        // Preparing with the font makes size() measure in that font; otherwise the width and
        // height below would be those of another one.
        laidOut.prepare(QTransform(), font);
        QCOMPARE(width, laidOut.size().width());
        QCOMPARE(glyphs.height, laidOut.size().height());
        QGlyphRun run;
        run.setRawFont(glyphs.font);
        // setRawData keeps pointers to the arrays and does not copy them, so they must stay
        // unchanged until the run has been drawn.
        run.setRawData(ids.data(), positions.data(), int(text.size()));
        // Quarter-pixel steps, because glyphs are rasterised differently at fractional places and
        // the images must match pixel for pixel.
        for (double x : {2.0, 2.25, 2.5, 2.75}) {
            QImage drawn(120, 30, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::white);
            QImage expected = drawn;
            QPainter(&drawn).drawGlyphRun(QPointF(x, 3.5), run);
            QPainter p(&expected);
            p.setFont(font);
            p.drawStaticText(QPointF(x, 3.5), laidOut);
            // The painter must be finished before its image is compared. The one above is a
            // temporary and ends with its own statement.
            p.end();
            QVERIFY2(drawn == expected, qPrintable(text + u' ' + QString::number(x)));
        }
    }
    double width = 0;
    QVERIFY(!glyphs.layOut("SYM", ids.data(), positions.data(), width)); // letters are laid out
    // Sixty digits are more than kMaxLength, so layOut must refuse them instead of writing past
    // the end of the arrays.
    QVERIFY(!glyphs.layOut(QString(60, u'1'), ids.data(), positions.data(), width));
}

void TestWatchGridView::changeCellDrawsTheKitPill() {
    // The change cell draws the kit's pill: right-aligned, never narrower than "▲ +10.00" plus
    // 12, tinted with the falling colour at 14 %.
    GridFixture f(1);
    QuoteTick q = pricedQuote("REG", "S0", "100.00", "-0.50");
    q.set(F::netChangePercentage, "-0.5");
    f.controller.mergeWatchListQuotes({q});
    f.clock.advance(5000); // any flash of the change is over
    QVERIFY(f.appearance.changePill());
    WatchCellDelegate delegate(f.appearance);
    const QFont font = f.view->font();
    delegate.refresh(f.view->palette(), font);
    const QRect cell(0, 0, 160, 28);
    QImage drawn(cell.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter p(&drawn);
        delegate.paintCell(&p, cell, f.controller.model(), 0, watchColumnOf(F::netChangePercentage),
                           false, f.view->palette());
    }
    // The pill's room runs from x 4 to 153 in the 160 wide cell. QRect's right() is the last pixel
    // inside, so right() + 1 gives the outer edge, 154, and the pill starts at 154 minus its
    // width.
    const QRect room = cell.adjusted(4, 0, -6, 0);
    const int w = app::ui_kit::ui::changePillWidth(font, QString::fromUtf8("▼ -0.5"));
    QVERIFY(w == app::ui_kit::ui::measureChangePillWidth(font)); // the short text takes the minimum
    const int left = room.right() + 1 - w;
    // Samples the bare ground three pixels left of the pill and the tint two pixels inside it,
    // both at half height, where the rounded ends do not reach and the text has not begun.
    const QColor ground = drawn.pixelColor(left - 3, cell.height() / 2);
    const QColor tone = WatchCellColours::from(f.view->palette(), f.appearance).negative;
    const QColor tint = drawn.pixelColor(left + 2, cell.height() / 2);
    // Moves a channel 14 % of the way from ground to tone: a ground of 255 and a tone of 55 give
    // 255 - 28 = 227. The check allows 3 levels either way for rounding.
    const auto mix = [](int g, int t) { return g + (t - g) * 0.14; };
    QVERIFY2(std::abs(tint.red() - mix(ground.red(), tone.red())) <= 3 &&
                 std::abs(tint.green() - mix(ground.green(), tone.green())) <= 3 &&
                 std::abs(tint.blue() - mix(ground.blue(), tone.blue())) <= 3,
             qPrintable(tint.name() + u' ' + ground.name()));
}

void TestWatchGridView::partialRepaintsShowWhatAWholeRepaintShows_data() {
    QTest::addColumn<bool>("glass");
    QTest::newRow("glass") << true;
    QTest::newRow("opaque") << false;
}

void TestWatchGridView::partialRepaintsShowWhatAWholeRepaintShows() {
    // The grid paints the background under its cells itself: what the screen holds after a
    // run of partial repaints (flashes coming and going, a selected row, a range notice) is
    // what painting the whole grid afresh gives.
    QFETCH(bool, glass);
    GridFixture f(20);
    f.prefs.setBool("desktop_glass_mode", glass);
    QCOMPARE(f.view->palette().color(QPalette::Base).alpha(), glass ? 0 : 255);
    // Delivers the notice of the fixture's own quotes first, so the steps below start from a
    // settled grid.
    f.clock.advance(WatchGridModel::kNotifyMs);
    f.view->selectionModel()->select(f.view->model()->index(3, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QApplication::processEvents();
    // Reads the window's real pixels, the sum of the partial repaints so far. Pending paint events
    // have to run first, or the picture would be a step behind the model.
    const auto onScreen = [&f] {
        QApplication::processEvents();
        return f.view->screen()
            ->grabWindow(f.view->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // Has the view paint itself completely into a new image. Both images are turned into the same
    // format without alpha, so only visible colours are compared.
    const auto whole = [&f] {
        return f.view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    for (int i = 1; i < 5; ++i) // flashing cells, one of them selected
        f.controller.applyTick(pricedQuote("REG", QStringLiteral("S%1").arg(i), "101.00"));
    f.clock.advance(WatchGridModel::kNotifyMs);
    QCOMPARE(onScreen(), whole());
    f.controller.applyTick(pricedQuote("REG", "S2", "99.00", "-1.25", "1500"));
    f.clock.advance(WatchGridModel::kFlashMs - 500); // the first flashes end, one goes on
    // Gives the sweep time to find the flashes that have ended, and the notice time to have their
    // cells repainted.
    f.clock.advance(WatchGridModel::kSweepMs + WatchGridModel::kNotifyMs);
    QCOMPARE(onScreen(), whole());
    for (int i = 0; i < 12; ++i) // a range notice
        f.controller.applyTick(pricedQuote("REG", QStringLiteral("S%1").arg(i), "102.00"));
    f.clock.advance(WatchGridModel::kNotifyMs);
    QCOMPARE(onScreen(), whole());
    // After a full flash time and a sweep the range's tints must be gone from the screen too,
    // cleared by partial repaints alone.
    f.clock.advance(WatchGridModel::kFlashMs + WatchGridModel::kSweepMs);
    QCOMPARE(onScreen(), whole());
}

void TestWatchGridView::columnLayoutAppliedAndSaved() {
    GridFixture f(3);
    QHeaderView* h = f.view->horizontalHeader();
    QVERIFY(f.columns.setColumnHidden(F::openPrice, true));
    // The header follows the settings object at once, with no clock step between the change and
    // this check.
    QVERIFY(h->isSectionHidden(watchColumnOf(F::openPrice)));
    QCOMPARE(h->sectionSize(watchColumnOf(F::marketCode)), 85);
    h->moveSection(h->visualIndex(watchColumnOf(F::avgPrice)), 0);
    h->resizeSection(watchColumnOf(F::volume), 180);
    // Lets time pass before the reread, so a save that waits for the header to settle has run by
    // then.
    f.clock.advance(1200);
    // A new object over the same preferences, so the order and width read here come from what was
    // stored and not from what the first one remembers.
    ColumnPrefs reread(f.prefs, f.clock);
    QCOMPARE(reread.readTableColumnOrder("marketWatch").first(), QString("avgPrice"));
    QCOMPARE(reread.readTableColumnWidths("marketWatch").value("volume"), 180.0);
    // A second grid starts with the saved layout.
    WatchColumnSettings columns2(reread, f.appearance);
    // Shares the controller and its model with the first grid but has its own header, so the
    // place, width and hidden state found below can only come from the saved layout.
    MarketWatchGridView second(f.controller, columns2, f.appearance);
    QCOMPARE(second.horizontalHeader()->logicalIndex(0), watchColumnOf(F::avgPrice));
    QCOMPARE(second.horizontalHeader()->sectionSize(watchColumnOf(F::volume)), 180);
    QVERIFY(second.horizontalHeader()->isSectionHidden(watchColumnOf(F::openPrice)));
}

void TestWatchGridView::rowDragReordersTheList() {
    GridFixture f(3);
    // Drops the requests made while the fixture was set up, so the count at the end belongs to the
    // drag alone.
    f.api.puts.clear();
    f.view->verticalHeader()->moveSection(0, 2); // drag the first row below the third
    QCOMPARE(f.store.selectedKeys(), QStringList({"REG_S1", "REG_S2", "REG_S0"}));
    QCOMPARE(f.controller.model().rowKeys(), QStringList({"REG_S1", "REG_S2", "REG_S0"}));
    // The new order lives in the store and the model. If the header kept its moved section as
    // well, the move would be shown twice.
    QCOMPARE(f.view->verticalHeader()->visualIndex(0), 0); // the header itself is not moved
    QCOMPARE(f.api.puts.size(), 1);
}

void TestWatchGridView::columnMenuHidesOnlyFreeColumns() {
    GridFixture f(3);
    // The menu is built but never shown, and the test owns it; its actions are triggered directly.
    std::unique_ptr<ColumnChooserPopup> menu(f.view->buildColumnMenu());
    QStringList titles;
    QAction* openPrice = nullptr;
    for (QAction* a : menu->actions()) {
        titles.append(a->text());
        if (a->text() == "Open Price")
            openPrice = a;
    }
    // Of 24 columns 8 are fixed, which leaves 16 entries; the divider and the two commands make 19
    // actions.
    QCOMPARE(titles.size(), 24 - 8 + 3); // free columns, divider, "Show All", "Default"
    QVERIFY(!titles.contains("Bid") && !titles.contains("Symbol"));
    QCOMPARE(titles.mid(titles.size() - 2), QStringList({"Show All", "Default"}));
    QVERIFY(openPrice && openPrice->isChecked());
    openPrice->trigger();
    QVERIFY(f.view->horizontalHeader()->isSectionHidden(watchColumnOf(F::openPrice)));
    QCOMPARE(*f.prefs.getStringList("market_watch_hidden_columns"), QStringList{"openPrice"});
    // Changes a width too, so that Default is seen to restore widths as well as hidden columns:
    // volume goes from 300 back to 115.
    f.view->horizontalHeader()->resizeSection(watchColumnOf(F::volume), 300);
    menu->actions().last()->trigger(); // "Default"
    QVERIFY(!f.view->horizontalHeader()->isSectionHidden(watchColumnOf(F::openPrice)));
    QCOMPARE(f.view->horizontalHeader()->sectionSize(watchColumnOf(F::volume)), 115);
    // The preference must still be there, holding an empty list, because the result is
    // dereferenced.
    QCOMPARE(*f.prefs.getStringList("market_watch_hidden_columns"), QStringList());
}

// A right click near the screen's bottom-right corner: the menu is 200 wide and stays inside.
void TestWatchGridView::columnMenuOpensInsideTheScreen() {
    GridFixture f(3);
    const QRect area = f.view->screen()->geometry();
    // QPointer turns null if the popup is deleted elsewhere, and deleting null does nothing, so
    // the guard below works in either case.
    QPointer<ColumnChooserPopup> menu =
        f.view->showColumnChooserPopup(area.bottomRight() - QPoint(4, 4));
    QVERIFY(menu);
    auto closeMenu = qScopeGuard([&] { delete menu; });
    QCOMPARE(menu->width(), 200);
    QCOMPARE(menu->accessibleName(), QStringLiteral("Columns"));
    // The menu's 200 and a gap of 8 make 208: on a screen 1920 wide that starts at 0 it opens at x
    // 1712 and ends at 1912.
    QCOMPARE(menu->pos().x(), area.left() + area.width() - 208);
    QVERIFY(menu->geometry().bottom() <= area.bottom());
}

// Sixteen free columns do not fit in 290: the list scrolls inside that height, the commands stay
// whole below it, and Enter on an entry closes the menu, then runs it.
void TestWatchGridView::columnMenuListScrollsWithinItsCap() {
    GridFixture f(3);
    QPointer<ColumnChooserPopup> menu = f.view->buildColumnMenu();
    auto closeMenu = qScopeGuard([&] { delete menu; });
    QListWidget* list = menu->columnList();
    QFont large = list->font();
    large.setPixelSize(24); // rows of the height the terminal's own font gives them
    list->setFont(large);
    menu->show();
    QCOMPARE(list->count(), 16);
    // Sixteen rows in a 24 pixel font need at least about 384, well over the cap of 290, so the
    // list must be shorter than its content and its scroll bar must have a range.
    QVERIFY(list->height() <= ColumnChooserPopup::kListHeight);
    QVERIFY(list->sizeHintForRow(0) * list->count() > list->height());
    QVERIFY(list->verticalScrollBar()->maximum() > 0);
    QCOMPARE(menu->commandList()->count(), 2);
    // Two full row heights, so both commands are readable without scrolling.
    QVERIFY(menu->commandList()->height() >= 2 * menu->commandList()->sizeHintForRow(0));

    const QList<QListWidgetItem*> open = list->findItems("Open Price", Qt::MatchExactly);
    QCOMPARE(open.size(), 1);
    list->setCurrentItem(open.first());
    QTest::keyClick(list, Qt::Key_Return);
    // Closing only hides the popup here: it can still be asked about its visibility, and the guard
    // deletes it at the end.
    QVERIFY(!menu->isVisible());
    QVERIFY(f.view->horizontalHeader()->isSectionHidden(watchColumnOf(F::openPrice)));
}

// The chooser's lists are drawn in the palette its window is given (the theme's, on a dark
// theme): a style sheet on them kept the default light one.
void TestWatchGridView::columnMenuTakesItsWindowsTheme() {
    GridFixture f(3);
    QPointer<ColumnChooserPopup> menu = f.view->buildColumnMenu();
    auto closeMenu = qScopeGuard([&] { delete menu; });
    QPalette dark = menu->palette();
    // All the background roles turn dark together, so whichever of them the lists fill with, a
    // light pixel can only come from another palette.
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
        dark.setColor(role, QColor(0xFF0A0C0F));
    dark.setColor(QPalette::Text, QColor(0xFFE0E0E0));
    menu->setPalette(dark);
    menu->show();
    for (QListWidget* list : {menu->columnList(), menu->commandList()}) {
        const QImage drawn = list->viewport()->grab().toImage();
        // A pixel near the bottom right corner, away from the entries' text. The dark base has a
        // lightness of about 12 of 255, so the limit of 40 leaves some room while a light
        // background fails by far.
        const QColor under = drawn.pixelColor(drawn.width() - 4, drawn.height() - 2);
        QVERIFY2(under.lightness() < 40, qPrintable(under.name()));
    }
}

// Without a background colour of the user's the rows let the glass surface through while the
// desktop glass look is on, and take the theme's colour when it is off.
void TestWatchGridView::glassModeShowsThroughWithoutABackground() {
    GridFixture f(3);
    QCOMPARE(f.view->palette().color(QPalette::Base).alpha(), 0); // glass is the default
    f.prefs.setBool("desktop_glass_mode", false);
    QCOMPARE(f.view->palette().color(QPalette::Base).alpha(), 255);
    f.prefs.setBool("desktop_glass_mode", true);
    QCOMPARE(f.view->palette().color(QPalette::Base).alpha(), 0);
    // Glass is still on at this point, so this shows that a colour chosen by the user wins over it
    // and makes the base opaque.
    f.appearance.setSlotColor(app::watch::DWatchColorSlot::background, 0xFF102030);
    QCOMPARE(f.view->palette().color(QPalette::Base), QColor(0xFF102030));
}

void TestWatchGridView::revealScrollTarget_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("first row") << 0 << 0;
    // Ten rows of 25 above the wanted one give 250, which puts that row at the top.
    QTest::newRow("middle row") << 10 << 250;
    // 90 times 25 is 2250, more than the grid can scroll, so the target stops at 1200.
    QTest::newRow("near the end") << 90 << 1200;
    QTest::newRow("past the end") << 500 << 1200;
}

// Rows 25 apart, 1200 the furthest the grid scrolls.
void TestWatchGridView::revealScrollTarget() {
    QFETCH(int, index);
    QFETCH(int, expected);
    QCOMPARE(app::watch::revealScrollTarget(index, 25, 1200), expected);
}

// The Bezier (0.42, 0, 0.58, 1): slow at both ends, half way at half time; neither linear
// (0.25 at a quarter) nor Qt's InOutCubic (0.0625 at a quarter).
void TestWatchGridView::revealScrollFollowsTheEasedCurve() {
    QCOMPARE(revealScrollProgress(0), 0.0);
    // Times before the start and after the end are held at 0 and 1, so a late frame cannot carry
    // the scroll past its target.
    QCOMPARE(revealScrollProgress(-5), 0.0);
    // 75 of 300 ms is a quarter of the way. The curve is symmetric, so the value at three quarters
    // is 1 - 0.129 = 0.871.
    QVERIFY(qAbs(revealScrollProgress(75) - 0.129) < 0.01);
    QVERIFY(qAbs(revealScrollProgress(150) - 0.5) < 0.001);
    QVERIFY(qAbs(revealScrollProgress(225) - 0.871) < 0.01);
    QCOMPARE(revealScrollProgress(kRevealScrollMs), 1.0);
    QCOMPARE(revealScrollProgress(2 * kRevealScrollMs), 1.0);
}

void TestWatchGridView::revealScrollsThenSelectsAndFlashes_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("toTheEnd");
    QTest::newRow("middle row") << 30 << false;
    QTest::newRow("last row") << 59 << true;
}

// The rows scroll for 300 ms; only then is the row current and tinted, for 1.2 s.
void TestWatchGridView::revealScrollsThenSelectsAndFlashes() {
    QFETCH(int, row);
    QFETCH(bool, toTheEnd);
    GridFixture f(60);
    QScrollBar* bar = f.view->verticalScrollBar();
    const int pitch = f.view->verticalHeader()->defaultSectionSize();
    // A row with enough rows below it ends at the top, at its index times the row height. For the
    // last row the bar stops at its maximum first.
    const int target = toTheEnd ? bar->maximum() : row * pitch;
    QVERIFY(target > 0 && target <= bar->maximum());
    const QString key = QStringLiteral("REG_S%1").arg(row);
    // An unknown key is refused and starts no scroll. For a known one the call returns at once
    // with the bar still at 0, and the clock then drives the movement.
    QVERIFY(!f.view->revealRow("REG_NOPE"));
    QVERIFY(f.view->revealRow(key));
    QCOMPARE(bar->value(), 0);
    f.clock.advance(kRevealScrollMs / 2);
    QVERIFY(f.view->isRevealScrolling());
    QVERIFY2(bar->value() > 0 && bar->value() < target, qPrintable(QString::number(bar->value())));
    QVERIFY(f.view->currentIndex().row() != row);
    QVERIFY(!f.view->rowTint(key));

    // Created only now, after the first half of the scroll, to show that landing changes the
    // current row exactly once.
    QSignalSpy current(f.view->selectionModel(), &QItemSelectionModel::currentChanged);
    // The extra frame makes sure that a frame falls at or after the end of the scroll, where the
    // row is selected and tinted.
    f.clock.advance(kRevealScrollMs / 2 + kRevealFrameMs);
    QVERIFY(!f.view->isRevealScrolling());
    QCOMPARE(bar->value(), target);
    QCOMPARE(current.size(), 1);
    QCOMPARE(f.view->currentIndex().row(), row);
    QCOMPARE(f.view->currentIndex().column(), watchColumnOf(F::symbolCode));
    QColor accent = app::ui_kit::ui::ThemeColors::of(f.view.get()).accent;
    accent.setAlphaF(0.4);
    QCOMPARE(f.view->rowTint(key), std::optional<QColor>(accent));
    // The right end of the Symbol cell: past its short text, inside the row.
    const QRect symbolRect = f.view->visualRect(f.view->currentIndex());
    const QPoint cell =
        f.view->viewport()->mapTo(f.view.get(), symbolRect.bottomRight() - QPoint(4, 4));
    // The expected colour is made the way the cell is painted: the accent at 40 % over the base,
    // in a one pixel image. rgb() leaves out alpha, which matters because the base is transparent
    // with glass on.
    QCOMPARE(f.view->grab().toImage().pixelColor(cell).rgb(), [&] {
        QImage probe(1, 1, QImage::Format_ARGB32);
        probe.fill(f.view->palette().color(QPalette::Base));
        QPainter(&probe).fillRect(0, 0, 1, 1, accent);
        return probe.pixelColor(0, 0).rgb();
    }());

    // The tint began at some point within the frame just passed. So far at most one frame less
    // than the flash time has gone by, and the tint must still show; two frames later the full
    // time is certainly over.
    f.clock.advance(kRevealFlashMs - 2 * kRevealFrameMs);
    QVERIFY(f.view->rowTint(key));
    f.clock.advance(2 * kRevealFrameMs);
    QVERIFY(!f.view->rowTint(key));
    QCOMPARE(f.view->currentIndex().row(), row); // the row stays selected
}

void TestWatchGridView::selectedRowIsBroughtToTheTop_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("clamped");
    QTest::newRow("row 3") << 3 << false;
    QTest::newRow("past the end of the scroll") << 58 << true;
}

// A row that becomes the selected one glides to the top over 100 ms, decelerating (ease-out is
// past half way at half time), and stops at the end of the scroll range.
void TestWatchGridView::selectedRowIsBroughtToTheTop() {
    QFETCH(int, row);
    QFETCH(bool, clamped);
    GridFixture f(60);
    QScrollBar* bar = f.view->verticalScrollBar();
    const int pitch = f.view->verticalHeader()->defaultSectionSize();
    const int target = clamped ? bar->maximum() : row * pitch;
    // Checks the table's flag against the real scroll range, so a change of row height or window
    // size that makes a case pointless fails here.
    QVERIFY(clamped == (row * pitch > bar->maximum()));
    f.view->selectionModel()->setCurrentIndex(f.view->model()->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect);
    // Making a row current lets the view scroll it into sight first, so the glide may not begin at
    // 0 and its progress is measured from here.
    const int start = bar->value(); // where the view's own jump left it
    // Runs what is already due, so the glide has started before half its time is counted.
    f.clock.advance(0);
    f.clock.advance(kFollowScrollMs / 2);
    QVERIFY(f.view->isFollowScrolling());
    // The share of the way covered: from 0 towards 100, a bar at 70 gives 0.7. A linear glide
    // would give 0.5, which the check rejects.
    const double half = double(bar->value() - start) / (target - start);
    QVERIFY2(half > 0.5 && half < 1, qPrintable(QString::number(half)));
    f.clock.advance(kFollowScrollMs / 2 + kRevealFrameMs);
    QVERIFY(!f.view->isFollowScrolling());
    QCOMPARE(bar->value(), target);
}

void TestWatchGridView::enterEditsSymbolAndClicksLinkTheSymbol() {
    GridFixture f(3);
    QSignalSpy linked(f.view.get(), &MarketWatchGridView::symbolActivated);
    const QModelIndex bid = f.view->model()->index(1, watchColumnOf(F::bidPrice));
    // A click on any cell of the row reports the row's market and symbol, REG and S1 here, and
    // must not open an editor.
    QTest::mouseClick(f.view->viewport(), Qt::LeftButton, {}, f.view->visualRect(bid).center());
    QCOMPARE(linked.size(), 1);
    QCOMPARE(linked.at(0).at(0).toString(), QString("REG"));
    QCOMPARE(linked.at(0).at(1).toString(), QString("S1"));
    QVERIFY(!f.view->findChild<QLineEdit*>());
    // The click left the Bid cell current. Enter moves to the Symbol cell of that row and opens
    // its editor there.
    QTest::keyClick(f.view.get(), Qt::Key_Return);
    QCOMPARE(f.view->currentIndex().column(), watchColumnOf(F::symbolCode));
    QVERIFY(f.view->findChild<QLineEdit*>() != nullptr); // the Symbol editor is open
    // Off the Favourite tab the Symbol cell is read-only.
    f.controller.setSelectedTab(WatchController::Shariah);
    QVERIFY(!(f.view->model()->flags(f.view->model()->index(0, watchColumnOf(F::symbolCode))) &
              Qt::ItemIsEditable));
}

void TestWatchGridView::openEditorKeepsItsTextThroughARangeNotice_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("changed");
    // Two ways to a single range notice: changes in most of the rows, and one changed row more
    // than kMaxRowNotices allows as separate notices. The second case needs enough symbols in the
    // list for that many ticks.
    QTest::newRow("most rows") << 20 << 15;
    QTest::newRow("many row notices") << 80 << WatchGridModel::kMaxRowNotices + 1;
}

void TestWatchGridView::openEditorKeepsItsTextThroughARangeNotice() {
    // A busy feed's changes come as one range over the grid; what is being typed into the
    // Symbol cell stays.
    QFETCH(int, rows);
    QFETCH(int, changed);
    GridFixture f(rows);
    // Sends the notice of the fixture's quotes before the editor opens, so the one counted below
    // comes from the ticks.
    f.clock.advance(WatchGridModel::kNotifyMs);
    const QModelIndex symbol = f.view->model()->index(0, watchColumnOf(F::symbolCode));
    f.view->setCurrentIndex(symbol);
    f.view->edit(symbol);
    auto* editor = f.view->findChild<QLineEdit*>();
    QVERIFY(editor);
    // Text typed but not committed: the model still holds S0, so reloading the editor from the
    // model would lose it.
    editor->setText("OGD");
    QSignalSpy notices(&f.controller.model(), &QAbstractItemModel::dataChanged);
    // Row 0, where the editor is open, is among the changed rows, so the notice covers the very
    // cell being edited.
    for (int i = 0; i < changed; ++i)
        f.controller.applyTick(pricedQuote("REG", QStringLiteral("S%1").arg(i), "101.00"));
    f.clock.advance(WatchGridModel::kNotifyMs);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(editor->text(), QString("OGD"));
    // The same object, not merely the same text: closing the editor and opening a new one would
    // lose the cursor and the focus.
    QVERIFY(f.view->findChild<QLineEdit*>() == editor);
}

// Creates the QApplication that the widgets need. The moc include after it is required because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestWatchGridView)
#include "test_watch_grid_view.moc"
