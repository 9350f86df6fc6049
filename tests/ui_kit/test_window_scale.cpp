// Sizes follow the screen factors of their own window, as texts do: fixed, minimum and maximum
// sizes, layout margins and spacing, icon sizes and grid rows are design units brought to the
// window's width and height factors, from their design values each time the factors change.
#include "app/core/root/screen_adaptation.h"
#include "app/terminal/ui/app_main.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/window_scale.h"
#include "engine/api/clock.h"
#include "support/fake_app_host.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using app::ui_kit::ScreenScale;
using app::ui_kit::ui::setWindowScale;
using app::ui_kit::ui::windowScale;

namespace {

// The factors the root works out for a main window of `size`.
ScreenScale factorsOf(QSize size) {
    app::core::ScreenAdaptation adaptation;
    const app::core::ScreenFactors f = adaptation.configureMainWindow(QSizeF(size));
    ScreenScale s;
    s.width = f.width;
    s.height = f.height;
    s.text = f.text;
    s.radius = f.radius;
    return s;
}

ScreenScale uniform(double f) {
    ScreenScale s;
    s.width = s.height = s.text = s.radius = f;
    return s;
}

// A small screen in design units: a 44-high bar in a column with margins 16/12 and spacing 8, a
// 120 x 32 button with a 24 icon, a grid with 60-high rows, a box 200 to 400 wide and a 1-high
// separator.
struct Screen {
    QWidget root;
    QVBoxLayout* column = new QVBoxLayout(&root);
    QWidget* bar = new QWidget(&root);
    QToolButton* button = new QToolButton(&root);
    QTableWidget* grid = new QTableWidget(3, 2, &root);
    QWidget* box = new QWidget(&root);
    QWidget* line = new QWidget(&root);
    Screen() {
        column->setContentsMargins(16, 12, 16, 12);
        column->setSpacing(8);
        bar->setFixedHeight(44);
        button->setFixedSize(120, 32);
        button->setIconSize(QSize(24, 24));
        grid->verticalHeader()->setMinimumSectionSize(1);
        grid->verticalHeader()->setDefaultSectionSize(60);
        box->setMinimumWidth(200);
        box->setMaximumWidth(400);
        line->setFixedHeight(1);
        for (QWidget* w :
             {bar, static_cast<QWidget*>(button), static_cast<QWidget*>(grid), box, line})
            column->addWidget(w);
    }
};

} // namespace

class TestWindowScale : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizesFollowTheWindow_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("barHeight");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QSize>("button");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("boxMin");
        QTest::addColumn<int>("boxMax");
        QTest::newRow("1920 x 1080: the design")
            << QSize(1920, 1080) << 44 << QMargins(16, 12, 16, 12) << 8 << QSize(120, 32) << 24
            << 60 << 200 << 400;
        QTest::newRow("2560 x 1440: never larger")
            << QSize(2560, 1440) << 44 << QMargins(16, 12, 16, 12) << 8 << QSize(120, 32) << 24
            << 60 << 200 << 400;
        QTest::newRow("1600 x 900: five sixths")
            << QSize(1600, 900) << 37 << QMargins(13, 10, 13, 10) << 7 << QSize(100, 27) << 20 << 50
            << 167 << 333;
        QTest::newRow("1280 x 720: two thirds") << QSize(1280, 720) << 29 << QMargins(11, 8, 11, 8)
                                                << 5 << QSize(80, 21) << 16 << 40 << 133 << 267;
        // Widths two thirds; heights stop at 700 / 1080 (rows 38.9 rather than 33.3).
        QTest::newRow("1280 x 600: heights no lower than at 700")
            << QSize(1280, 600) << 29 << QMargins(11, 8, 11, 8) << 5 << QSize(80, 21) << 16 << 39
            << 133 << 267;
    }
    void sizesFollowTheWindow() {
        QFETCH(QSize, window);
        QFETCH(int, barHeight);
        QFETCH(QMargins, margins);
        QFETCH(int, spacing);
        QFETCH(QSize, button);
        QFETCH(int, icon);
        QFETCH(int, row);
        QFETCH(int, boxMin);
        QFETCH(int, boxMax);
        Screen s;
        setWindowScale(&s.root, factorsOf(window));
        QCOMPARE(s.bar->minimumHeight(), barHeight);
        QCOMPARE(s.bar->maximumHeight(), barHeight);
        QCOMPARE(s.column->contentsMargins(), margins);
        QCOMPARE(s.column->spacing(), spacing);
        QCOMPARE(s.button->minimumSize(), button);
        QCOMPARE(s.button->maximumSize(), button);
        QCOMPARE(s.button->iconSize(), QSize(icon, icon));
        QCOMPARE(s.grid->verticalHeader()->defaultSectionSize(), row);
        QCOMPARE(s.grid->rowHeight(0), row);
        QCOMPARE(s.box->minimumWidth(), boxMin);
        QCOMPARE(s.box->maximumWidth(), boxMax);
        QCOMPARE(s.box->maximumHeight(), QWIDGETSIZE_MAX);
        QCOMPARE(s.line->maximumHeight(), 1); // never thinner than 1
        s.root.resize(window.boundedTo(QSize(1920, 1080)));
        s.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.root));
        QCOMPARE(s.bar->height(), barHeight);
    }

    // Each change of the factors starts from the design sizes, so going back gives them exactly;
    // a size the screen sets again is a design size too.
    void newFactorsStartFromTheDesign() {
        Screen s;
        setWindowScale(&s.root, uniform(0.7));
        setWindowScale(&s.root, uniform(0.55));
        QCOMPARE(s.bar->maximumHeight(), 24);
        setWindowScale(&s.root, uniform(1.0));
        QCOMPARE(s.bar->maximumHeight(), 44);
        QCOMPARE(s.column->contentsMargins(), QMargins(16, 12, 16, 12));
        QCOMPARE(s.grid->verticalHeader()->defaultSectionSize(), 60);
        setWindowScale(&s.root, uniform(0.5));
        s.bar->setFixedHeight(50);
        setWindowScale(&s.root, uniform(0.8));
        QCOMPARE(s.bar->maximumHeight(), 40);
        // A screen that sets design sizes again while shown asks for them to follow at once.
        s.bar->setFixedHeight(60);
        s.column->setSpacing(10);
        app::ui_kit::ui::applyWindowScale(&s.root);
        QCOMPARE(s.bar->maximumHeight(), 48);
        QCOMPARE(s.column->spacing(), 8);
        QCOMPARE(s.column->contentsMargins(), QMargins(13, 10, 13, 10));
    }

    // A picture made for a fixed box is fitted into the box at the window's factors, and shown
    // at its own size again at the design's.
    void picturesFollowTheirBox() {
        QWidget root;
        auto* logo = new QLabel(&root);
        logo->setFixedSize(84, 28);
        QPixmap picture(84, 28);
        picture.fill(Qt::red);
        logo->setPixmap(picture);
        setWindowScale(&root, uniform(0.5));
        QCOMPARE(logo->size(), QSize(42, 14));
        QCOMPARE(logo->pixmap().size(), QSize(42, 14));
        setWindowScale(&root, uniform(1.0));
        QCOMPARE(logo->pixmap().size(), QSize(84, 28));
    }

    // A widget made after the factors were set follows when it is first shown in the window;
    // a dialog over the window takes the window's factors; one that sizes itself in window
    // pixels is left alone.
    void laterWidgetsAndDialogsFollow() {
        Screen s;
        s.root.resize(640, 480);
        setWindowScale(&s.root, uniform(0.5));
        s.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s.root));
        auto* late = new QWidget;
        late->setFixedSize(100, 60);
        s.column->addWidget(late);
        auto* own = new QWidget;
        own->setFixedWidth(90);
        app::ui_kit::ui::keepWindowPixels(own);
        s.column->addWidget(own);
        // A page built whole, parts of it already polished, before it joins the window.
        auto* page = new QWidget;
        auto* inner = new QWidget(page);
        inner->setFixedHeight(80);
        inner->ensurePolished();
        s.column->addWidget(page);
        QTRY_COMPARE(late->maximumSize(), QSize(50, 30));
        QCOMPARE(inner->maximumHeight(), 40);
        QCOMPARE(own->maximumWidth(), 90);

        QDialog dialog(&s.root);
        auto* field = new QWidget(&dialog);
        field->setFixedWidth(300);
        (new QVBoxLayout(&dialog))->addWidget(field);
        dialog.show();
        QCOMPARE(windowScale(&dialog).width, 0.5);
        QTRY_COMPARE(field->maximumWidth(), 150);
        QCOMPARE(app::ui_kit::ui::scaledSize(&dialog, QSize(900, 600)), QSize(450, 300));
    }

    // The desktop's main window brings its sizes to its factors; the page set's scales only its
    // texts over its own design; a secondary window stays at the design.
    void windowsOfTheProgram_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("sizeFactor");
        QTest::addColumn<double>("textFactor");
        QTest::newRow("desktop 1280 x 720")
            << QStringList{} << QSize(1280, 720) << 2.0 / 3 << 2.0 / 3;
        QTest::newRow("desktop 1920 x 1080") << QStringList{} << QSize(1920, 1080) << 1.0 << 1.0;
        QTest::newRow("page set 480 x 720: texts only")
            << QStringList{"--page-set"} << QSize(480, 720) << 1.0 << 720.0 / 900;
        QTest::newRow("secondary window: unscaled")
            << QStringList{"multi_window", "2", R"({"w":900,"h":500})"} << QSize(900, 500) << 1.0
            << 1.0;
    }
    void windowsOfTheProgram() {
        QFETCH(QStringList, args);
        QFETCH(QSize, size);
        QFETCH(double, sizeFactor);
        QFETCH(double, textFactor);
        QTemporaryDir dir;
        engine::FakeClock clock;
        testing::FakeAppHost host(args);
        app::terminal::ui::startApplication(&host, clock, dir.path());
        auto* bar = new QWidget(host.view());
        bar->setFixedHeight(90);
        host.view()->resize(size);
        host.view()->show();
        QTRY_COMPARE(app::ui_kit::ui::windowTextFactor(host.view()), textFactor);
        QCOMPARE(windowScale(host.view()).height, sizeFactor);
        QCOMPARE(bar->maximumHeight(), qRound(90 * sizeFactor));
    }
};

QTEST_MAIN(TestWindowScale)
#include "test_window_scale.moc"
