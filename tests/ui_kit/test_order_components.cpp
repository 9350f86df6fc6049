/*
 * Checks the order widgets by building each one from plain data and reading back what it reports:
 * colours, icon paths, formatted lines, sizes and the callbacks it ran. Where a reported value
 * could differ from the screen, a test also grabs the painted widget or shows it and measures the
 * layout. Colours are compared with the ThemeColors taken from the widget's own palette, so the
 * palette has to be set before they are read. Most widgets also go through unnamedControls, which
 * must come back empty, and its list is printed on failure.
 */
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/option_field.h"
#include "app/ui_kit/ui/controls/order_event_card.h"
#include "app/ui_kit/ui/controls/text_form_field.h"
#include "palette_fixture.h"
#include "support/accessible_names.h"
#include "support/enclosing_widget.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace app::ui_kit::ui;

class TestOrderComponents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the two buying sides are green; unknown or empty sides fall back to the buy icon.
    void sideStripAndIcon_data() {
        // The expected colour and icon are separate columns because they do not go together: an
        // empty side has the falling colour but the buy icon.
        QTest::addColumn<QString>("side");
        QTest::addColumn<bool>("buying");
        QTest::addColumn<QString>("icon");
        QTest::newRow("buy") << "BUY" << true << "notify_buy_icon.svg";
        QTest::newRow("lbuy") << "LBUY" << true << "notify_lbuy_icon.svg";
        QTest::newRow("sell") << "SELL" << false << "notify_sell_icon.svg";
        QTest::newRow("short sell") << "SHORT SELL" << false << "notify_ssell_icon.svg";
        QTest::newRow("lsell") << "LSELL" << false << "notify_lsell_icon.svg";
        QTest::newRow("empty") << "" << false << "notify_buy_icon.svg";
        // The match is case-sensitive, so "buy" counts as unknown and not as a buying side.
        QTest::newRow("lower case") << "buy" << false << "notify_buy_icon.svg";
    }
    void sideStripAndIcon() {
        QFETCH(QString, side);
        QFETCH(bool, buying);
        QFETCH(QString, icon);
        OrderEventItem item;
        item.sideText = side;
        item.symbol = QStringLiteral("OGDC");
        for (const auto theme : ui_kit_test::allThemes()) {
            OrderEventCard card(item);
            card.setPalette(ui_kit_test::themePalette(theme));
            // Read after setPalette, since these colours depend on the card's palette; taken
            // earlier they would belong to another theme.
            const ThemeColors c = ThemeColors::of(&card);
            QCOMPARE(card.stripColour(), buying ? c.rising() : c.falling());
            QCOMPARE(card.iconPath(), QStringLiteral("assets/vectors/") + icon);
            QVERIFY2(testing::unnamedControls(&card).isEmpty(),
                     qPrintable(testing::unnamedControls(&card).join(u", ")));
        }
        // The drawn strip, not only the reported colour.
        OrderEventCard card(item);
        card.setPalette(ui_kit_test::themePalette(ui_kit_test::Theme::light));
        card.resize(360, 90);
        // grab paints the card without showing it. The sample lies 2 px from the left edge at half
        // of the 90 px height, inside the strip.
        const QImage img = card.grab().toImage();
        // The two colours are written out here and not taken from ThemeColors, so a changed light
        // theme fails this line even though the loop above still passes.
        QCOMPARE(img.pixelColor(2, 45), buying ? QColor(0xFF067A52) : QColor(0xFFBE2233));
    }

    void lines() {
        OrderEventItem item;
        item.market = QStringLiteral("REG");
        item.symbol = QStringLiteral("HBL");
        item.filledQty = QStringLiteral("1500");
        item.price = QStringLiteral("12.5");
        item.remainingQty = QStringLiteral("500");
        item.orderedQty = QStringLiteral("2000");
        item.timeText = QStringLiteral("02:03:09 PM");
        item.houseOrderId = QStringLiteral("H77");
        item.clientCode = QStringLiteral("CUST01");
        // Quantities get thousands separators and the price two decimals: "1500" becomes "1,500"
        // and "12.5" becomes "12.50". The tabs separate the label from its value and are part of
        // the expected text.
        QCOMPARE(orderEventLeftLines(item),
                 (QStringList{"REG\tHBL", "Filled:\t1,500 @ 12.50", "Remaining:\t500 of 2,000"}));
        QCOMPARE(orderEventRightLines(item), (QStringList{"02:03:09 PM", "H77\t\tCUST01"}));
        // Empty texts stay empty.
        QCOMPARE(orderEventLeftLines(OrderEventItem{}).at(1), QStringLiteral("Filled:\t @ "));
    }

    // Taps run the actions only while the stepper is enabled.
    void stepperTaps_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }
    void stepperTaps() {
        QFETCH(bool, enabled);
        int down = 0, up = 0;
        // Created without a parent because the stepper takes the field into its own widget tree,
        // as the enclosing checks below confirm, and so deletes it.
        auto* field = new QLineEdit(QStringLiteral("100"));
        QuantityStepper stepper(
            field, {QStringLiteral("Quantity"), enabled, [&down] { ++down; }, [&up] { ++up; }});
        QVERIFY2(testing::unnamedControls(&stepper).isEmpty(),
                 qPrintable(testing::unnamedControls(&stepper).join(u", ")));
        // One tap down and two up, so that swapped actions would show in the counts. click() does
        // nothing on a disabled button, which is why both counts stay 0 in the second row.
        stepper.minusButton()->click();
        stepper.plusButton()->click();
        stepper.plusButton()->click();
        QCOMPARE(down, enabled ? 1 : 0);
        QCOMPARE(up, enabled ? 2 : 0);
        QCOMPARE(field->isEnabled(), enabled);
        QCOMPARE(testing::enclosing<QuantityStepper>(field), &stepper);
        // The input sits in the kit's standard text field.
        QVERIFY(testing::enclosing<AppTextFormField>(field));
        // The sizes are fixed by the stepper itself, so they hold before it is ever shown.
        QCOMPARE(stepper.minusButton()->size(), QSize(90, 44));
        QCOMPARE(stepper.height(), 80);
    }

    // Label and radio both pick their option; the row spreads from four options on.
    void sideSelector_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("spread");
        QTest::newRow("three") << QStringList{"Buy", "Sell", "Short Sell"} << false;
        QTest::newRow("four") << QStringList{"Buy", "Sell", "LBuy", "LSell"} << true;
    }
    void sideSelector() {
        QFETCH(QStringList, options);
        QFETCH(bool, spread);
        QList<int> picked;
        OrderSideSelector selector(options, 0, [&picked](int i) { picked << i; });
        QVERIFY2(testing::unnamedControls(&selector).isEmpty(),
                 qPrintable(testing::unnamedControls(&selector).join(u", ")));
        QCOMPARE(selector.spreadEvenly(), spread);
        QCOMPARE(selector.radios().size(), options.size());
        // Option 0 is checked from the start without a callback, as the list of picks below begins
        // with the 2.
        QVERIFY(selector.radios().at(0)->isChecked());
        selector.radios().at(2)->click();
        // The text beside a radio is a tool button of its own, found by its accessible name.
        // Clicking option 1 through it must report the same index as its radio would.
        for (auto* b : selector.findChildren<QToolButton*>())
            if (b->accessibleName() == options.at(1))
                b->click();
        QCOMPARE(picked, (QList<int>{2, 1}));
        selector.resize(800, 40);
        // Positions are settled only once the row has been laid out, so it is shown before the gap
        // is measured.
        selector.show();
        QVERIFY(QTest::qWaitForWindowExposed(&selector));
        // Spread rows put the last radio at the far end; start-aligned rows leave room after it.
        const int rightGap = 800 - selector.radios().last()->geometry().right();
        QVERIFY2(spread ? rightGap < 40 : rightGap > 300, qPrintable(QString::number(rightGap)));
    }

    void fundTileTap() {
        FundActionTile tile(QStringLiteral("assets/images/add_funds.png"),
                            QStringLiteral("Add Funds"));
        QSignalSpy taps(&tile, &FundActionTile::tapped);
        QCOMPARE(tile.accessibleName(), QStringLiteral("Add Funds"));
        // mouseClick hits the centre of the widget, so the tile gets its real size first. This
        // also lays out the picture checked at the end.
        tile.resize(tile.sizeHint());
        QTest::mouseClick(&tile, Qt::LeftButton);
        QCOMPARE(taps.size(), 1);
        QVERIFY(tile.findChild<QLabel*>()->size() == QSize(200, 160));
    }

    // The change's sign colours the change text and the price box; the mark only for "Y".
    void symbolHeader_data() {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("sharia");
        QTest::addColumn<QString>("tone");
        QTest::newRow("falling") << "-1.25"
                                 << "N"
                                 << "falling";
        QTest::newRow("flat") << "0.00"
                              << "Y"
                              << "neutral";
        QTest::newRow("rising") << "2.5"
                                << "Y"
                                << "rising";
    }
    void symbolHeader() {
        QFETCH(QString, percent);
        QFETCH(QString, sharia);
        QFETCH(QString, tone);
        SymbolHeaderQuote q;
        q.marketCode = QStringLiteral("REG");
        q.symbolCode = QStringLiteral("OGDC");
        // The change stays at -2 in every row while the percentage varies, so the "rising" row
        // shows that the colour follows the percentage and not the change.
        q.netChange = QStringLiteral("-2");
        q.netChangePercentage = percent;
        q.volume = QStringLiteral("1500");
        q.lowPrice = QStringLiteral("10");
        q.upperPrice = QStringLiteral("13.2");
        q.shariaStatus = sharia;
        QWidget host;
        host.setPalette(ui_kit_test::themePalette(ui_kit_test::Theme::light));
        auto* header = new OrderDetailsSymbolHeader(q, &host);
        // The header has no palette of its own and inherits the light one from its host.
        const ThemeColors c = ThemeColors::of(header);
        const QColor expected = tone == u"falling"  ? c.falling()
                                : tone == u"rising" ? c.rising()
                                                    : c.neutral();
        QCOMPARE(header->signColour(), expected);
        QVERIFY2(header->changeText().startsWith(u"-2.00 ("), qPrintable(header->changeText()));
        QCOMPARE(header->showsShariaMark(), sharia == u"Y");
        QCOMPARE(header->volumeText(), QStringLiteral("Vol. 1,500"));
        const auto cells = header->priceCells();
        // The low price is always in the falling colour and the upper price in the rising one,
        // whatever the tone of the row.
        QCOMPARE(cells.at(0), std::make_pair(QStringLiteral("Lo: 10.00"), c.falling()));
        QCOMPARE(cells.at(3), std::make_pair(QStringLiteral("U: 13.20"), c.rising()));
        QVERIFY2(testing::unnamedControls(header).isEmpty(),
                 qPrintable(testing::unnamedControls(header).join(u", ")));
    }

    // Whole-text selection: forwards from 0 to the end only, and only for a non-empty text.
    void wholeTextSelection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start"); // selection from start to end, cursor ending at `end`
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("whole");
        QTest::newRow("all, forwards") << "OGDC" << 0 << 4 << true;
        QTest::newRow("all, backwards") << "OGDC" << 4 << 0 << false;
        QTest::newRow("part") << "OGDC" << 0 << 3 << false;
        QTest::newRow("cursor only") << "OGDC" << 4 << 4 << false;
        QTest::newRow("empty") << "" << 0 << 0 << false;
    }
    void wholeTextSelection() {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, whole);
        QLineEdit input(text);
        // A negative length selects backwards: start 4 and end 0 give -4 and leave the cursor at
        // 0. The selected text is the same as in the forward case, so only the cursor tells the
        // two apart.
        input.setSelection(start, end - start);
        QCOMPARE(isWholeTextSelected(input), whole);
        input.setAccessibleName(QStringLiteral("Symbol"));
        // The same selection is made in a second line edit inside an OptionField, so the free
        // function and the field cannot drift apart.
        OptionField field(new QLineEdit(text), {"OGDC", "HBL"});
        field.input()->setSelection(start, end - start);
        QCOMPARE(field.wholeTextSelected(), whole);
    }

    // The field redraws once when its whole text becomes selected and once when that ends; a
    // second select-all or a cursor move inside a partial selection redraws nothing.
    void optionFieldRedrawsOnlyOnChange() {
        auto* input = new QLineEdit(QStringLiteral("OGDC"));
        input->setAccessibleName(QStringLiteral("Symbol"));
        OptionField field(input, {"OGDC", "HBL"});
        QVERIFY(!field.wholeTextSelected());
        input->selectAll();
        QVERIFY(field.wholeTextSelected());
        // The count goes up on a change of state only: 1 when the whole text becomes selected, 2
        // when the selection shrinks to two letters, and it stays at 2 while one partial selection
        // replaces another.
        QCOMPARE(field.selectionRedraws(), 1);
        input->selectAll();
        QCOMPARE(field.selectionRedraws(), 1);
        input->setSelection(0, 2);
        QCOMPARE(field.selectionRedraws(), 2);
        input->setSelection(0, 3);
        input->setSelection(1, 2);
        QCOMPARE(field.selectionRedraws(), 2);
        QCOMPARE(field.options(), (QStringList{"OGDC", "HBL"}));
        QVERIFY(testing::unnamedControls(&field).isEmpty());
    }
};

// The widgets here need a QApplication, which this macro creates.
QTEST_MAIN(TestOrderComponents)
#include "test_order_components.moc"
