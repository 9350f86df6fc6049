// The Symbol Wise Position panel over its controller: labels of the operation, the input
// filters, the summary strip, the band line and the busy card.
#include "app/orders/symbol_wise_bulk_order_controller.h"
#include "app/orders/ui/symbol_wise_client_grid.h"
#include "app/orders/ui/symbol_wise_position_panel.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/option_field.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"
#include "app/ui_kit/ui/paint/animated_marks.h"
#include "app/watch/symbol_master.h"
#include "app/watch/watch_api.h"
#include "engine/api/clock.h"
#include "support/reply_gate.h"

#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using app::orders::SymbolWiseBulkOrderController;
using app::orders::ui::SymbolWisePositionPanel;

namespace {

// Answers every get with the same canned reply, whatever the path. With the gate closed, a get
// suspends until the gate's opened signal, which lets a test look at the panel in the middle of a
// load.
class FakeApi : public app::watch::WatchApi {
public:
    QCoro::Task<QJsonObject> get(QString) override {
        // The gate must be opened before a test waits on the load; otherwise the wait would not
        // end. The reply is read after the gate, so its value at release is the one returned.
        if (gate.closed) {
            auto released = qCoro(&gate, &ReplyGate::opened);
            co_await std::move(released);
        }
        co_return reply;
    }
    QCoro::Task<QJsonObject> put(QString, QJsonObject) override { co_return QJsonObject(); }
    QJsonObject reply;
    ReplyGate gate;
};

// Builds a controller over the fake API and a shown panel over that controller. Members are
// declared in order of dependence, so the panel goes first on destruction, then the controller,
// then the API. Only the API, symbols and band ports are filled, which is enough for loading but
// gives no sender for orders.
struct PanelFixture {
    FakeApi api;
    std::unique_ptr<SymbolWiseBulkOrderController> c;
    std::unique_ptr<SymbolWisePositionPanel> panel;
    PanelFixture() {
        app::orders::SymbolWiseBulkPorts p;
        p.api = &api;
        // The master holds a single symbol, OGDC, so typing "og" has one entry to suggest.
        p.symbols = [] {
            app::watch::SymbolEntity e;
            e.market = QStringLiteral("REG");
            e.symbolCode = QStringLiteral("OGDC");
            e.symbolName = QStringLiteral("Oil and Gas");
            return QList<app::watch::SymbolEntity>{e};
        };
        // Any symbol other than OGDC gets a pair of empty strings, the form that the band text
        // shows as dashes.
        p.band = [](const QString&, const QString& s) {
            return s == u"OGDC" ? std::make_pair(QStringLiteral("90"), QStringLiteral("110"))
                                : std::pair<QString, QString>();
        };
        c = std::make_unique<SymbolWiseBulkOrderController>(std::move(p));
        panel = std::make_unique<SymbolWisePositionPanel>(*c);
        panel->resize(1100, 600);
        // The panel has to be shown, because isVisible on a child is false while its window is
        // hidden.
        panel->show();
    }
};

} // namespace

class TestSymbolWisePanel : public QObject {
    Q_OBJECT
private slots:
    // The first checks cover the state before anything is chosen: the panel opens in Take Up with
    // no rows. Switching the controller to SELL must change the title and button without a reload.
    void operationLabelsAndSummary() {
        PanelFixture f;
        QCOMPARE(f.panel->executionTitle(), QStringLiteral("TakeUp Execution"));
        QCOMPARE(f.panel->actionButton()->text(), QStringLiteral("Take Up"));
        QVERIFY(f.panel->summaryLine().contains(QStringLiteral("Total TakeUp Value")));
        QCOMPARE(f.panel->grid()->messageText(),
                 QStringLiteral("Enter a symbol and press Refresh to see every client's position"));
        f.c->selectOperationMode(QStringLiteral("SELL"));
        QCOMPARE(f.panel->executionTitle(), QStringLiteral("Liquidation Execution"));
        QCOMPARE(f.panel->actionButton()->text(), QStringLiteral("Liquidate"));
        // Each row is a plain array whose values are matched to the header by position, so the two
        // must keep the same order. Numbers arrive as text and may carry thousands commas, as
        // "1,000.4" does.
        f.api.reply = {
            {"success", true},
            {"header", QJsonArray{"client_code", "avai_for_sell", "market_rate", "net_qty"}},
            {"data", QJsonArray{QJsonArray{"C1", "100", "10", "100"},
                                QJsonArray{"C2", "50", "10", "1,000.4"}}}};
        // Real key presses go through the field's own handling: "ogdc" typed in lower case reaches
        // the controller as OGDC.
        QTest::keyClicks(f.panel->symbolField()->lineEdit(), "ogdc");
        QCOMPARE(f.c->symbolText(), QStringLiteral("OGDC"));
        QVERIFY(f.panel->bandLine().contains(QStringLiteral("90.00")));
        QCoro::waitFor(f.c->loadSymbolWisePosition());
        QCOMPARE(f.panel->grid()->table()->model()->rowCount(), 2);
        QVERIFY(f.panel->summaryLine().contains(QStringLiteral("Clients: <b>2</b>")));
        // 100 plus 1,000.4 is 1,100.4, shown without decimals as 1,100.
        QVERIFY(f.panel->summaryLine().contains(QStringLiteral("Total Net Qty: <b>1,100</b>")));
        // The value is the quantity available for sale times the market rate, summed over the
        // rows: 100 × 10 + 50 × 10 = 1,500.
        QVERIFY(f.panel->summaryLine().contains(
            QStringLiteral("Total Liquidation Value: <b>1,500</b>")));
        // Ticking C2 alone gives the selected value 50 × 10 = 500.
        f.c->toggleClientTick(QStringLiteral("C2"));
        QVERIFY(f.panel->summaryLine().contains(
            QStringLiteral("Selected Liquidation Value: <b>500</b>")));
    }

    // While the rows load the grid shows the kit's skeleton; a reply without rows says so in
    // the grid's own words.
    void loadingGridShowsTheSkeleton() {
        PanelFixture f;
        QTest::keyClicks(f.panel->symbolField()->lineEdit(), "ogdc");
        QVERIFY(!f.panel->grid()->showsSkeleton());
        f.api.reply = {{"success", true},
                       {"header", QJsonArray{"client_code", "avai_for_sell", "market_rate"}},
                       {"data", QJsonArray{}}};
        // The gate must be closed before the load starts; otherwise the reply would come straight
        // back and there would be no loading state to look at.
        f.api.gate.closed = true;
        auto load = f.c->loadSymbolWisePosition();
        QTRY_VERIFY(f.c->isLoading());
        QVERIFY(f.panel->grid()->showsSkeleton());
        QVERIFY(f.panel->grid()->findChild<app::ui_kit::ui::SkeletonTable*>()->isVisible());
        // The skeleton replaces the message, so the text is empty until the load ends.
        QCOMPARE(f.panel->grid()->messageText(), QString());
        // The picture is for looking at; its save result is not checked.
        f.panel->grab().save(QDir::temp().filePath("grid-loading-skeleton.png"));
        f.api.gate.open();
        QCoro::waitFor(std::move(load));
        QVERIFY(!f.panel->grid()->showsSkeleton());
        // The wording follows the operation and the symbol. No mode was chosen here, so it names
        // the default, Take Up.
        QCOMPARE(f.panel->grid()->messageText(), QStringLiteral("No Take Up positions in OGDC"));
    }

    // While a load runs the content fades to dim over 150 ms and takes no input, under a card
    // saying what loads; when it ends the content fades back and the card goes.
    // Every label of the grid's header fits its column as it opens: the right-aligned bold
    // capitals lost their first letters ("VAILABLE CASH").
    void headerLabelsFitTheirColumns() {
        PanelFixture f;
        QTableView* table = f.panel->grid()->table();
        QHeaderView* header = table->horizontalHeader();
        // Widths are measured in bold, because the labels are drawn in bold and a regular font
        // would give too small a figure.
        QFont bold = header->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        for (int c = 0; c < table->model()->columnCount(); ++c) {
            const QString label = table->model()->headerData(c, Qt::Horizontal).toString();
            if (label.isEmpty())
                continue;
            // The style's header margin applies on both sides of the label, hence the doubling.
            const int margin =
                2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            QVERIFY2(
                header->sectionSize(c) >= metrics.horizontalAdvance(label) + margin,
                qPrintable(QStringLiteral("%1: %2 wide").arg(label).arg(header->sectionSize(c))));
        }
        // If a column is later made narrower, the label is cut at its right end and keeps its
        // first letters.
        QCOMPARE(header->textElideMode(), Qt::ElideRight);
    }

    void busyDimsTheContent() {
        PanelFixture f;
        // The fade runs on this fake clock, so it moves when the test advances the clock and does
        // not depend on the machine's speed.
        engine::FakeClock clock;
        f.panel->setClock(clock);
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        QCOMPARE(f.panel->contentOpacity(), 1.0);
        f.api.gate.closed = true;
        QTest::keyClicks(f.panel->symbolField()->lineEdit(), "ogdc");
        auto load = f.c->loadSymbolWisePosition();
        // The load runs up to the closed gate within the call itself, so the busy state can be
        // checked without waiting.
        QVERIFY(f.c->isLoading());
        QVERIFY(f.panel->busyCard()->isVisible());
        QCOMPARE(f.panel->busyText(), QStringLiteral("Loading OGDC\u2026"));
        QVERIFY(!f.panel->grid()->isEnabled());
        // Input is blocked and the card appears at once, but the opacity has to travel: no clock
        // time has passed, so it is still above the dimmed value. Advancing by the full fade time
        // brings it exactly there.
        QVERIFY(f.panel->contentOpacity() > SymbolWisePositionPanel::kDimmedOpacity);
        clock.advance(SymbolWisePositionPanel::kDimMs);
        QCOMPARE(f.panel->contentOpacity(), SymbolWisePositionPanel::kDimmedOpacity);
#ifdef VELMORA_TEST_GRAB_DIR
        // Built only when the macro is defined. It must be a string literal, since it is joined to
        // the file name at compile time.
        QDir().mkpath(VELMORA_TEST_GRAB_DIR);
        f.panel->grab().save(QStringLiteral(VELMORA_TEST_GRAB_DIR "/symbol_wise_busy.png"));
#endif
        f.api.gate.open();
        QCoro::waitFor(std::move(load));
        QVERIFY(!f.c->isLoading());
        QVERIFY(!f.panel->busyCard()->isVisible());
        QVERIFY(f.panel->grid()->isEnabled());
        // The card goes and the grid is enabled as soon as the load ends, while the opacity needs
        // another full fade to return to 1.0.
        clock.advance(SymbolWisePositionPanel::kDimMs);
        QCOMPARE(f.panel->contentOpacity(), 1.0);
    }

    // The symbol input is the kit's option field: selecting its whole text redraws it once and
    // closes the suggestions; a second select-all, or the same range selected backwards, does
    // not count as a new whole selection.
    void symbolInputIsTheOptionField() {
        PanelFixture f;
        f.panel->activateWindow();
        // Keyboard focus is given only within an active window, so activation must be complete
        // before the field asks for focus.
        QVERIFY(QTest::qWaitForWindowActive(f.panel.get()));
        app::ui_kit::ui::SymbolSuggestionField* field = f.panel->symbolField();
        app::ui_kit::ui::OptionField* option = field->optionField();
        QVERIFY(option);
        QCOMPARE(field->lineEdit()->parentWidget(), option);
        QVERIFY(option->isVisible());
        QCOMPARE(option->accessibleName(), QStringLiteral("Symbol"));
        field->lineEdit()->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(field->lineEdit(), "og");
        QVERIFY(field->isListShown());
        QVERIFY(!option->wholeTextSelected());
        // Focus and typing may already have caused redraws, so the later checks count from this
        // baseline and not from zero.
        const int redraws = option->selectionRedraws();
        field->lineEdit()->selectAll();
        QVERIFY(option->wholeTextSelected());
        QCOMPARE(option->selectionRedraws(), redraws + 1);
        QVERIFY(!field->isListShown());
        // The text is already wholly selected, so the count stays at one above the baseline.
        field->lineEdit()->selectAll();
        QCOMPARE(option->selectionRedraws(), redraws + 1);
        // Starting at 2 with length -2 covers the same two letters of "og", but with the cursor at
        // the start. This ends the whole-selection state, and leaving it costs one redraw, which
        // makes two above the baseline.
        field->lineEdit()->setSelection(2, -2);
        QVERIFY(!option->wholeTextSelected());
        QCOMPARE(option->selectionRedraws(), redraws + 2);
    }

    // Each row gives the keys typed and the text that must remain. A refused key is dropped and
    // typing goes on: in "1.2.3" the second point is lost but the 3 still lands, giving 1.23, and
    // in "12a345" the letter and then the fifth digit are lost, giving 1234.
    void inputFilters_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("upto four decimals") << "upto"
                                            << "12.34567"
                                            << "12.3456";
        QTest::newRow("upto one point") << "upto"
                                        << "1.2.3"
                                        << "1.23";
        QTest::newRow("percent three digits") << "percent"
                                              << "1250"
                                              << "125";
        QTest::newRow("pin four digits") << "pin"
                                         << "12a345"
                                         << "1234";
    }
    void inputFilters() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        PanelFixture f;
        // Any field name other than "upto" and "percent" falls through to the PIN field, so a new
        // data row for another field needs its own branch here.
        QLineEdit* edit = field == u"upto"      ? f.panel->uptoPriceField()
                          : field == u"percent" ? f.panel->volPercentField()
                                                : f.panel->pinField();
        edit->clear();
        // Keys are sent one by one because setText would bypass a validator on the field.
        QTest::keyClicks(edit, typed);
        // QTEST reads the "kept" column itself, which is why that column is not fetched above.
        QTEST(edit->text(), "kept");
    }

    // The text is built by a static function, so no panel is needed. An empty bound becomes a
    // dash, and a known one is padded to two decimals: "9" gives 9.00 and "11.5" gives 11.50.
    void bandOfAnUnknownSymbolIsDashes() {
        QCOMPARE(SymbolWisePositionPanel::bandText({}),
                 QStringLiteral("Lower \u2014 \u00b7 Upper \u2014"));
        QCOMPARE(SymbolWisePositionPanel::bandText({"9", "11.5"}),
                 QStringLiteral("Lower 9.00 \u00b7 Upper 11.50"));
    }
};

// Widgets need a full application object, which this macro creates.
QTEST_MAIN(TestSymbolWisePanel)
#include "test_symbol_wise_panel.moc"
