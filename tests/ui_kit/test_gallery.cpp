// Renders every control of the kit in each of the four themes, checks that each drew something
// (more than one colour on its background) and writes the pictures to the build folder's
// "gallery" for review.
#include "app/ui_kit/ui/charts/price_chart.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/app_image.h"
#include "app/ui_kit/ui/controls/date_wheel.h"
#include "app/ui_kit/ui/controls/focus_ring_frame.h"
#include "app/ui_kit/ui/controls/grouped_number_field.h"
#include "app/ui_kit/ui/controls/index_cards.h"
#include "app/ui_kit/ui/controls/list_helpers.h"
#include "app/ui_kit/ui/controls/month_year_picker.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/controls/strip_controls.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "app/ui_kit/ui/desktop/date_input_field.h"
#include "app/ui_kit/ui/desktop/desktop_boxes.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/ui_kit/ui/desktop/desktop_selectors.h"
#include "app/ui_kit/ui/desktop/form_kit.h"
#include "app/ui_kit/ui/desktop/message_panels.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"
#include "app/ui_kit/ui/feedback/confirm_dialogs.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"
#include "app/ui_kit/ui/feedback/modal_route.h"
#include "app/ui_kit/ui/feedback/toast_host.h"
#include "app/ui_kit/ui/paint/animated_marks.h"
#include "app/ui_kit/ui/paint/lottie_view.h"
#include "app/ui_kit/ui/paint/painters.h"
#include "app/workspace/ui/preferences_dialog.h"
#include "engine/api/clock.h"
#include "engine/api/preference_store.h"
#include "palette_fixture.h"
#include "support/build_paths.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

using namespace app::ui_kit;
using namespace app::ui_kit::ui;
using app::workspace::ui::DesktopPreferencesDialog;
using ui_kit_test::Theme;
namespace cm = app::ui_kit::chart_math;

namespace {

// Builds n candles from a fixed formula with no randomness, so the charts get the same data on
// each run. Each candle opens at the previous close. For i = 0 the open is 1200 and the step is
// sin(0) * 9 + cos(0) * 4 = 4, which gives a close of 1204, a high of 1207 and a low of 1197. An n
// of zero or less returns an empty list.
std::vector<cm::Candle> demoRows(int n) {
    std::vector<cm::Candle> rows;
    double price = 1200;
    for (int i = 0; i < n; ++i) {
        const double open = price;
        price += std::sin(i * 0.45) * 9 + std::cos(i * 0.13) * 4;
        // The label counts minutes from 10:00, with the minute part padded to two digits: i = 5
        // gives "10:05" and i = 75 gives "11:15". The 3 added above and taken off below keeps a
        // wick on both ends of the body, even when open and close are nearly equal.
        rows.push_back(
            {QStringLiteral("%1:%2").arg(10 + i / 60).arg(i % 60, 2, 10, QLatin1Char('0')), open,
             std::max(open, price) + 3, std::min(open, price) - 3, price});
    }
    return rows;
}

// One entry of the gallery: a name and a builder of the control inside `host`.
struct Entry {
    // Serves as the test row's tag and as the picture's file name, so it has to be unique in the
    // list and valid in a path. A duplicate would overwrite the earlier picture of the same theme.
    QString name;
    // Size of the host window the control is drawn in. An empty size such as {0, 0} has a second
    // meaning: the entry is a window of its own, and no host is passed to its builder.
    QSize size;
    // With a real size, the builder may return a control for the test to put in the host's layout,
    // or null if it has already attached its widgets to the host. With an empty size, host is null
    // and the builder must return a widget, because the test uses it without a null check and then
    // owns it.
    std::function<QWidget*(QWidget* host, engine::FakeClock& clock)> build;
};

// Stacks the widgets from top to bottom in a new parentless widget. The layout makes that widget
// their parent, so whoever takes the returned pointer owns the whole tree.
QWidget* column(std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    for (QWidget* c : ws) {
        l->addWidget(c);
    }
    return w;
}

// Like column, but from left to right.
QWidget* row(std::initializer_list<QWidget*> ws) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    for (QWidget* c : ws) {
        l->addWidget(c);
    }
    // The stretch takes up the spare width, so the controls stay packed at the left near their
    // preferred sizes and are not spread over the host.
    l->addStretch();
    return w;
}

} // namespace

// Qt Test runs initTestCase first, then the _data slot, then the test slot once per data row. The
// entry list is therefore complete before rows are made from it, and a row needs to carry only two
// integers: a theme and an index into m_entries.
class TestGallery : public QObject {
    Q_OBJECT

    QDir m_out;
    // One store shared by both preferences entries in every theme. It is created once and outlives
    // each dialog that refers to it.
    std::unique_ptr<engine::PreferenceStore> m_prefs;
    // Filled once in initTestCase and not changed afterwards, so the indexes held by the data rows
    // and the reference taken in the test body stay valid.
    std::vector<Entry> m_entries;

    // Looks assets up in the source tree, so the pictures do not depend on the directory the test
    // is started from. The builders capture the result by value because they run long after
    // initTestCase has returned.
    ImageContext images() const {
        ImageContext c;
        c.assets = AssetLocator(testing::sourceDir());
        return c;
    }

private Q_SLOTS:
    // Only describes the controls; nothing is built until a test row calls its builder. That gives
    // each theme a newly made control. If the output folder cannot be made, QVERIFY fails here and
    // Qt Test skips the rows.
    void initTestCase() {
        const QString dir =
            testing::pathFromEnvironment("VELMORA_GALLERY_DIR", testing::buildPath("gallery"));
        // mkpath creates missing parent folders too and succeeds if the folder already exists, so
        // repeated runs can share one output folder.
        QVERIFY(QDir().mkpath(dir));
        m_out = QDir(dir);
        const ImageContext img = images();
        // Wraps a bare paint function in a widget of the given size, so that painters go through
        // the same layout and grab path as real controls. It captures nothing, so the entries can
        // copy it freely.
        auto painter = [](PainterView::Paint paint, QSize s) {
            return new PainterView(std::move(paint), s);
        };
        m_entries = {
            {"toast",
             {700, 200},
             [](QWidget* host, engine::FakeClock& clock) -> QWidget* {
                 // The toast host is built directly on the host widget, which is why this builder
                 // returns null and leaves the layout empty.
                 auto* t = new ToastHost(host, clock, host);
                 showToast(*t,
                           "Order placed. The exchange accepted your order and it is now working "
                           "in the book.",
                           3000, "Buy Order");
                 // Fake time moves only when told to, so the toast is drawn at exactly 1000 after
                 // it was shown, however slow the machine is.
                 clock.advance(1000);
                 return nullptr;
             }},
            {"loading_overlay",
             {800, 500},
             [](QWidget* host, engine::FakeClock&) -> QWidget* {
                 auto* h = new LoadingOverlayHolder(host, {}, host);
                 h->showLoadingOverlay();
                 return nullptr;
             }},
            {"confirm_dialog",
             {900, 600},
             [](QWidget* host, engine::FakeClock&) -> QWidget* {
                 // The modal entries receive the fake clock but do not use it. Their slide is
                 // waited for in real time, with the event loop running.
                 auto* stack = new ModalStack(host, {}, nullptr, host);
                 ConfirmDialogOptions o;
                 o.title = "Close";
                 o.onConfirm = [](ModalRoute& r) { r.close(); };
                 // The wait ends as soon as the slide reaches 1.0, or at qWaitFor's default
                 // timeout. Its result is dropped on purpose with the void cast, so a timeout does
                 // not fail the row here; the picture is then taken at whatever point the slide
                 // has reached.
                 ModalRoute* r = showConfirmDialog(*stack, o);
                 (void)QTest::qWaitFor([r] { return r->slide() >= 1.0; });
                 return nullptr;
             }},
            {"yes_no_dialog",
             {900, 600},
             [](QWidget* host, engine::FakeClock&) -> QWidget* {
                 auto* stack = new ModalStack(host, {}, nullptr, host);
                 // The same wait as for the confirm dialog follows, so the picture normally shows
                 // the route fully slid in.
                 ModalRoute* r = showYesNoDialog(
                     *stack,
                     {"Liquidate", "Are you sure you want to send this order?", nullptr, {}, {}});
                 (void)QTest::qWaitFor([r] { return r->slide() >= 1.0; });
                 return nullptr;
             }},
            {"candle_chart",
             {900, 360},
             [](QWidget*, engine::FakeClock& clock) -> QWidget* {
                 auto* c = new CandlePriceChart(clock);
                 c->setRows(demoRows(120));
                 // The crosshair is placed by call because no mouse moves in this test. The point
                 // lies well inside the area left by the margins: a 900 by 360 host with 12 on
                 // each side leaves 876 by 336.
                 c->setCrosshairAt(QPointF(420, 150));
                 return c;
             }},
            {"line_area_chart",
             {900, 360},
             [](QWidget*, engine::FakeClock& clock) -> QWidget* {
                 // QColor built from one hex number ignores the top alpha byte and is always
                 // opaque. Where this list needs transparency it uses the form with four separate
                 // channels.
                 auto* c = new LineAreaPriceChart(clock, QColor(0xFF26A474), QColor(0xFF26A474));
                 c->setRows(demoRows(80));
                 return c;
             }},
            {"chart_loading",
             {500, 200},
             [](QWidget*, engine::FakeClock& clock) -> QWidget* {
                 // setRows is not called, so this shows the chart as it looks before any data
                 // arrives.
                 return new CandlePriceChart(clock);
             }},
            {"painters",
             {900, 220},
             [painter](QWidget*, engine::FakeClock&) -> QWidget* {
                 return row(
                     {painter(
                          [](QPainter& p, QSizeF s) {
                              // The five shares add up to exactly 1. The grey has an alpha of 60
                              // out of 255, so the theme's background shows through it.
                              paintDonut(p, s, {0.35, 0.25, 0.2, 0.12, 0.08}, 1,
                                         QColor(128, 128, 128, 60));
                          },
                          {150, 150}),
                      painter(
                          [](QPainter& p, QSizeF s) {
                              paintProgressRing(p, s, 0.64, QColor(0xFF4E8DF5),
                                                QColor(128, 128, 128, 70));
                          },
                          {80, 80}),
                      painter(
                          [](QPainter& p, QSizeF s) {
                              paintSparkline(p, s, {3, 5, 4, 7, 6, 9, 8, 11}, QColor(0xFF26A474));
                          },
                          {140, 40}),
                      painter([](QPainter& p,
                                 QSizeF s) { paintSplitBar(p, s, 0.62, QColor(0xFF0A0C0F), 4, 4); },
                              {160, 8}),
                      painter(
                          [](QPainter& p, QSizeF s) {
                              paintPerspectiveGrid(p, s, QColor(0xFFF37922), 9, 4);
                          },
                          {200, 90}),
                      painter(
                          [](QPainter& p, QSizeF s) { paintDashedLine(p, s, QColor(0xFFDD5F60)); },
                          {120, 2})});
             }},
            {"panel_previews",
             {900, 160},
             [painter](QWidget*, engine::FakeClock&) -> QWidget* {
                 // Built by hand rather than with row because the items come from a loop, and a
                 // braced list needs its items written out.
                 auto* r = new QWidget;
                 auto* l = new QHBoxLayout(r);
                 for (const char* id : {"1", "2", "3", "5", "17", "19", "30", "8"}) {
                     const QString panel = QString::fromLatin1(id);
                     // The paint function runs long after this iteration has ended, so it must
                     // hold its own copy of the panel id. The comparison with "17" turns that flag
                     // on for a single preview, so both of its values are drawn.
                     l->addWidget(painter(
                         [panel](QPainter& p, QSizeF s) {
                             paintPanelPreview(p, s, panel, QColor(0xFFF37922), QColor(0xFF9199A5),
                                               panel == "17", false);
                         },
                         {96, 72}));
                 }
                 return r;
             }},
            {"animations",
             {700, 340},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 // Each of the three animated controls is put at a chosen point by hand: halo 0.4,
                 // phase 0.8 and frame 12. Waiting for them would make the picture depend on
                 // timing.
                 auto* dot = new LivePointDot(true, QColor(0xFF26A474));
                 dot->setHaloValue(0.4);
                 auto* skeleton = new SkeletonTable;
                 skeleton->setPhase(0.8);
                 auto* lottie = new LottieView(
                     testing::sourceDir() + "/assets/lottie/loading_dots.json", QSize(96, 48));
                 lottie->showFrame(12);
                 return column({row({dot, lottie}), skeleton});
             }},
            {"buttons_and_focus",
             {600, 160},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 auto* shadowed = new AppButton("Update Password");
                 shadowed->setShadow(true);
                 auto* disabled = new AppButton("Disabled");
                 disabled->setDisabled(true);
                 auto* inRing = new QLineEdit("focused");
                 auto* ring = new FocusRingFrame(inRing, 10, 2);
                 // Focus is requested from the event loop, because at this point the field is not
                 // yet inside the shown host. The zero timer fires in the test body's
                 // processEvents, after the row has joined the layout. Passing inRing as context
                 // drops the call if the field is destroyed first.
                 QTimer::singleShot(0, inRing, [inRing] { inRing->setFocus(); });
                 return row({shadowed, disabled, ring});
             }},
            {"fields",
             {700, 300},
             [](QWidget*, engine::FakeClock& clock) -> QWidget* {
                 auto* form = new AppTextFormField;
                 form->setHint("Search Symbol");
                 form->setLabel("Symbol");
                 auto* withError = new AppTextFormField;
                 // This validator rejects any text. It is installed before the key is typed, so
                 // that it is already in place when the edit changes.
                 withError->setValidator(
                     [](const QString&) { return QStringLiteral("Field is required"); });
                 QTest::keyClicks(withError->edit(), "x");
                 return column(
                     {row({new GroupedNumberField(1234567), form}), withError,
                      new DateInputField(clock, text_rules::DDateMode::date, "From Date", false)});
             }},
            {"form_kit",
             {900, 260},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 // The empty braces passed as callbacks leave the controls unconnected, which is
                 // enough here since they are drawn and not clicked. Flags are passed both ways so
                 // that on and off states appear side by side.
                 return column(
                     {row({new FieldLabel("Account"), makeRememberCheck(true, {}),
                           makeRememberCheck(false, {})}),
                      row({makeToggleChip("Refresh", KitIcon::check, true, true, {}),
                           makeToggleChip("Cancel All", KitIcon::close, false, true, {},
                                          QColor(0xFFDD5F60)),
                           makeToggleChip("Off", KitIcon::minus, false, false, {}),
                           makeStatBadge("Bought", "1,200", QColor(0xFF26A474)),
                           makeStatBadge("Sold", "800", QColor(0xFFDD5F60))}),
                      row({new MarketFilterDropdown(QString("REG"), {}),
                           new PinEntryRow(true, {})}),
                      new ChoiceChipRow({"Leaders", "Advancers", "Advancers %", "Decliners"},
                                        "Leaders", {})});
             }},
            {"month_picker",
             {0, 0},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 // This and the year picker use one class and differ in the first flag and the
                 // date. Both dates fall inside the 2015 to 2025 range.
                 return new MonthYearPickerDialog(false, QDate(2024, 3, 1), 2015, 2025);
             }},
            {"year_picker",
             {0, 0},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 return new MonthYearPickerDialog(true, QDate(2019, 1, 1), 2015, 2025);
             }},
            {"info_dialog",
             {0, 0},
             [img](QWidget*, engine::FakeClock&) -> QWidget* {
                 auto* body = column(
                     {new FirmLogoBlock(img.assets, "orvex_logo.png"),
                      new CopyableInfoTile(KitIcon::phone, "Phone", "+92 21 111 000 111", nullptr),
                      new CopyableInfoTile(KitIcon::email, "Email", "desk@firm.example", nullptr)});
                 return new DesktopInfoDialog("Contact Us", body);
             }},
            {"form_dialog",
             {0, 0},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 // The two password fields differ in their flag, so one picture covers both
                 // variants.
                 return new DesktopFormDialog(
                     "Change Password", "Update Password",
                     {new DesktopPasswordField("Current Password", true, {}),
                      new DesktopPasswordField("New Password", false, {})},
                     {});
             }},
            {"state_boxes",
             {900, 260},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 return row({new LoadingBox, new ErrorRetryBox("Server is not responding.", {}),
                             new EmptyStateBox(
                                 KitIcon::bellOff, "No market alerts yet",
                                 "Order updates and market status\nwill appear here live.")});
             }},
            {"selectors",
             {700, 120},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 // The callback returns a fixed colour, so the picker can be drawn without any
                 // stored setting behind it.
                 auto* colours =
                     new WatchColorPicker([] { return std::optional<quint32>(0xFF1E40AF); }, {});
                 return row(
                     {new KeyboardSegmentedSelector(8, 2, {},
                                                    new QLabel("Favourite  Shariah  Index"), {}),
                      new AnimatedCheckBox(18, 4, true, {}), new AnimatedCheckBox(18, 4, false, {}),
                      colours, new GridLinePreview(GridLinePreview::Border::all),
                      new GridLinePreview(GridLinePreview::Border::row)});
             }},
            {"cells",
             {800, 220},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 // The sign comes from the number and not from the text: "0.40%" carries no minus,
                 // while its value is -0.4. The three pills cover a rise, a fall and no change.
                 return column(
                     {row({new ChangePill("1.25%", 1.25, true), new ChangePill("0.40%", -0.4, true),
                           new ChangePill("0.00%", 0),
                           new CountTabItem(0, "Market Alerts", 120, false, {}),
                           new CountTabItem(1, "Notifications", 3, false, {})}),
                      new AlertRow("2026-01-05T14:03:09", "BUY 500 OGDC @ 98.50 filled",
                                   QColor(0xFF00C7C6))});
             }},
            {"glass_and_background",
             {800, 320},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 auto* content = new QWidget;
                 auto* l = new QHBoxLayout(content);
                 l->addWidget(new GlassCard(new QLabel("Glass card"), 12, QColor(0xFF1C1F25)));
                 l->addWidget(new GlassCard(new QLabel("Shadowed"), 16, QColor(0xFF1C1F25), true));
                 l->addWidget(column({new CaptionButton(CaptionButton::Kind::minimize, nullptr),
                                      new CaptionButton(CaptionButton::Kind::close, nullptr)}));
                 return new WorkspaceBackground(content, true);
             }},
            {"update_overlay",
             {600, 300},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 auto* banner = new AppCardContainer(new QLabel("Downloading update 1.0.16"), {});
                 auto* host = new UpdateOverlayHost(new QLabel("workspace"), banner);
                 // Moves the overlay to a named stage directly, so no real download has to take
                 // place.
                 host->setStage(UpdateOverlayHost::Stage::downloading);
                 return host;
             }},
            {"small_controls",
             {800, 360},
             [img](QWidget*, engine::FakeClock&) -> QWidget* {
                 AppCardContainer::Style s;
                 s.shadowOpacity = 0.2;
                 s.shadowBlur = 6;
                 // The grid asks its callback for each cell by index, starting at 0, so the labels
                 // read "Cell 0" to "Cell 3".
                 auto* grid = new TwoColumnGrid(
                     4, [](int i) { return new QLabel(QStringLiteral("Cell %1").arg(i)); }, 6, 12);
                 auto* svg = new AppImage(img, "assets/vectors/fullscreen.svg", QSize(24, 24));
                 svg->setTint(QColor(0xFFF37922));
                 // The remote image names the loopback host, so the entry does not rely on any
                 // outside network. The same control type is also shown with a tinted local
                 // vector.
                 return row({new AppCardContainer(grid, s), new ToggleSwitch(40, 22, true, {}),
                             new GridRowsBox(5, 2), svg,
                             new AppImage(img, "https://127.0.0.1:9/offline.png", QSize(48, 48)),
                             new EmptyDataView(img)});
             }},
            {"strips",
             {700, 200},
             [img](QWidget*, engine::FakeClock&) -> QWidget* {
                 // Both items get the same third argument, 0, while their own numbers are 0 and 1.
                 // One therefore matches it and the other does not.
                 auto* seg = row({new SegmentedTabItem("Buy", 0, 0, std::nullopt, {}),
                                  new SegmentedTabItem("Sell", 1, 0, std::nullopt, {})});
                 return column(
                     {new ChartRangeStrip({"1D", "1W", "1M", "1Y"}, 1, {}, {}, "KSE100", {}), seg,
                      row({makeTextActionButton("Get", {}, std::nullopt, 6, 18)}),
                      new SettingsMenuTile(img, "Appearance", "assets/vectors/search.svg", {})});
             }},
            {"cards_and_chips",
             {800, 260},
             [img](QWidget*, engine::FakeClock&) -> QWidget* {
                 return column(
                     {row({makeShadowCard(new QLabel("Shadow card")),
                           new CircleAssetAvatar(img, "assets/images/empty.png", 48),
                           new RoundIconButton(new QLabel("<"), std::nullopt, QColor(0xFF9199A5)),
                           new ChoiceChipButton("Today", true, {}),
                           new ChoiceChipButton("Week", false, {}, std::nullopt,
                                                QColor(0xFF9199A5))}),
                      makeChildListBox(
                          {new QLabel("Vol."), new QLabel("Val."), new QLabel("Trades")}),
                      makeCardGridView(
                          3, [](int i) { return new QLabel(QStringLiteral("Index %1").arg(i)); })});
             }},
            {"message_window",
             {520, 420},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 auto* panel = new MessageWindowPanel;
                 // The alerts are set before the panel is returned, so they are already there for
                 // the first frame.
                 panel->setAlerts({{"2026-01-05T10:00:01", "Market opened", QColor(0xFF26A474)},
                                   {"2026-01-05T10:05:44", "SELL 100 LUCK @ 700.00 rejected",
                                    QColor(0xFFDD5F60)}});
                 return panel;
             }},
            {"tool_rail",
             {120, 420},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 return new ToolbarPagesRail({"Home", "Accounts", "Logs", "Funds"}, 0, {});
             }},
            {"index_cards",
             {620, 330},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 // The changes are positive, negative and zero on purpose. The two cards take rows
                 // 0 and 2 and the carousel is given 1, so a rise, a fall and an unchanged index
                 // are all covered.
                 const QList<CompactIndexEntry> rows{{"KSE100", 118234.55, 512.3, 0.44},
                                                     {"KMI30", 180022.1, -210.75, -0.12},
                                                     {"ALLSHR", 73011.0, 0, 0}};
                 auto* slider = new IndexSliderCarousel(rows, {}, 1,
                                                        IndexSliderCarousel::Options::compact(900));
                 return column({new CompactIndexCard(rows, 0, 900), slider,
                                new CompactIndexCard(rows, 2, 900),
                                row({new VolumeValueCard({"KSE100", "412345678", "18234567890"}),
                                     new VolumeValueCard({"KMI30", "98765", "1234.5"})}),
                                new WrapRow(9, [](int i) {
                                    return new ChoiceChipButton(QStringLiteral("Sector %1").arg(i),
                                                                i == 2, {});
                                })});
             }},
            {"date_wheel",
             {520, 260},
             [](QWidget*, engine::FakeClock&) -> QWidget* {
                 // Draws the sheet's body alone with a date and a time. The next entry opens a
                 // whole sheet over a page in date mode.
                 return new DateWheelSheetBody(QDateTime(QDate(2026, 3, 14), QTime(9, 30)),
                                               WheelDateMode::dateAndTime, {});
             }},
            {"bottom_sheet",
             {520, 420},
             [](QWidget* host, engine::FakeClock& clock) -> QWidget* {
                 // The label is a direct child of the host, outside its layout, so it is
                 // positioned by hand. It also needs its own show call: the host is already
                 // visible, and Qt keeps children added later hidden until they are shown.
                 auto* page = new QLabel("Cash details", host);
                 page->move(16, 16);
                 page->show();
                 // Given a valid date and a default time, QDateTime uses midnight.
                 openDateWheelSheet(host, clock, QDateTime(QDate(2026, 3, 14), {}),
                                    WheelDateMode::date, {});
                 // Moves the fake clock by the sheet's own opening time, so the picture follows
                 // along if that constant changes.
                 clock.advance(BottomSheet::kOpenMs);
                 return nullptr;
             }},
            {"pill_fades_midway",
             {520, 120},
             [](QWidget* host, engine::FakeClock& clock) -> QWidget* {
                 auto* chip = makeToggleChip("Buy", KitIcon::check, false, true, {});
                 auto* remember = makeRememberCheck(false, {});
                 auto* tab = new CountTabItem(0, "Market Alerts", 4, false, {});
                 auto* w = row({chip, remember, tab});
                 // Parented and shown here, before the selection changes, instead of leaving it to
                 // the test body. Returning w as well is fine: adding it to the layout keeps the
                 // same parent.
                 w->setParent(host);
                 w->show();
                 // The fake clock is handed over before setSelected, so the fade that the change
                 // starts is timed by it. The tab gets the same two steps separately because it is
                 // not a PillButton.
                 for (PillButton* b : {chip, remember}) {
                     b->setClock(clock);
                     b->setSelected(true);
                 }
                 tab->setClock(clock);
                 tab->setSelected(true);
                 // Stops halfway through the pill fade, so the picture catches the controls
                 // between two states. All three share this one step of the clock.
                 clock.advance(PillButton::kFadeMs / 2);
                 return w;
             }},
            {"preferences_market_watch",
             {0, 0},
             [this](QWidget*, engine::FakeClock&) -> QWidget* {
                 // m_prefs is still null when this lambda is created. It captures this and reads
                 // the member only when the row runs, by which time the store exists.
                 auto* d = new DesktopPreferencesDialog(*m_prefs);
                 d->selectSection(preference_rules::Section::marketWatch);
                 return d;
             }},
            {"preferences",
             {0, 0},
             [this](QWidget*, engine::FakeClock&) -> QWidget* {
                 return new DesktopPreferencesDialog(*m_prefs);
             }},
        };
        // Can come after the list because the builders look the store up only when they are
        // called.
        m_prefs = std::make_unique<engine::PreferenceStore>();
    }

    // Makes one row for each pair of theme and entry, tagged "theme/entry", so a failure names
    // both and a single picture can be run by its tag. Theme and index travel as plain int, a type
    // QFETCH handles without registration.
    void everyControlInEveryTheme_data() {
        QTest::addColumn<int>("theme");
        QTest::addColumn<int>("entry");
        for (Theme t : ui_kit_test::allThemes()) {
            for (size_t i = 0; i < m_entries.size(); ++i) {
                QTest::newRow(qPrintable(ui_kit_test::themeName(t) + "/" + m_entries[i].name))
                    << int(t) << int(i);
            }
        }
    }

    // Builds one control in one theme, lets it settle, grabs it, checks the picture and saves it.
    // Each row starts with a new clock and host, so no widget or fake time carries over.
    void everyControlInEveryTheme() {
        QFETCH(int, theme);
        QFETCH(int, entry);
        const Entry& e = m_entries[size_t(entry)];
        const Theme t = Theme(theme);
        // Declared before the widgets so that it is destroyed after them. The controls are handed
        // this clock by reference and may still use it while being torn down.
        engine::FakeClock clock;
        auto host = std::make_unique<QWidget>();
        // The host is themed before the builder runs, so controls created in it start out under
        // the right theme.
        ui_kit_test::applyTheme(host.get(), t);
        QWidget* target = host.get();
        QWidget* control = nullptr;
        std::unique_ptr<QWidget> topLevel;
        // isEmpty is true when either side is zero or less, so {0, 0} takes the window branch. The
        // host then stays hidden and plays no further part.
        if (e.size.isEmpty()) {
            // A dialog: a window of its own.
            topLevel.reset(e.build(nullptr, clock));
            // A window can be themed only once it has been built. adjustSize follows, so any
            // change the theme makes to fonts or metrics counts towards the window's size.
            ui_kit_test::applyTheme(topLevel.get(), t);
            topLevel->adjustSize();
            topLevel->show();
            target = topLevel.get();
        } else {
            auto* layout = new QVBoxLayout(host.get());
            // The margin leaves a strip of plain background around a laid-out control, so even a
            // control that fills its area with one colour can differ from it.
            layout->setContentsMargins(12, 12, 12, 12);
            host->resize(e.size);
            // The host has its size and is visible before the builder runs, because toasts,
            // overlays and sheets attach straight to it and some builders run the event loop while
            // an animation plays.
            host->show();
            control = e.build(host.get(), clock);
            // Null means the builder has already attached its widgets to the host, so there is
            // nothing to lay out.
            if (control) {
                layout->addWidget(control);
            }
            // Applies the layout at once instead of waiting for the queued request, so the control
            // has its final geometry before the first frame.
            host->layout()->activate();
        }
        // Delivers what the builder queued, such as the zero timer that sets focus.
        QCoreApplication::processEvents();
        // A first frame lets after-frame steps run (the charts' price tag).
        (void)target->grab();
        // Runs whatever the first frame queued, so that the second grab, the one that is kept,
        // includes it.
        QCoreApplication::processEvents();
        const QImage picture = target->grab().toImage();
        QVERIFY(!picture.isNull());
        // A blank picture holds a single colour, so two are enough to pass. This shows that
        // something was drawn, not that it looks right, which is why the picture is saved as well.
        const int colours = distinctColours(picture);
        QVERIFY2(colours > 1, qPrintable(e.name + " drew nothing"));
        // Pictures go to a folder per theme, for example toast.png under each theme's name.
        // mkpath(".") creates that folder itself.
        QDir dir(m_out.filePath(ui_kit_test::themeName(t)));
        QVERIFY(dir.mkpath("."));
        // The format follows from the .png ending, and a file left by an earlier run is replaced.
        // Since the checks come first, an entry that drew nothing leaves no new picture.
        QVERIFY(picture.save(dir.filePath(e.name + ".png")));
    }
};

// Supplies main with the application object that widgets need. The moc include below it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestGallery)
#include "test_gallery.moc"
