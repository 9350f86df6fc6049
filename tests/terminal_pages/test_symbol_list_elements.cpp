// The symbol filter chip (its two looks, the label's place with and without an icon, the tap)
// and the symbol card list (placeholders, row count, the extra space of the first and tenth rows).
#include "app/terminal/pages/home_page_controller.h"
#include "app/terminal/pages/ui/symbol_card_list.h"
#include "app/terminal/pages/ui/symbol_filter_chip.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QListWidget>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

using app::terminal::HomeMover;
using app::terminal::ui::fillSymbolCardList;
using app::terminal::ui::SymbolCardList;
using app::terminal::ui::SymbolFilterChip;

namespace {
// Numbers the symbols by position, so a row's text tells which mover it shows: the last of 25 is
// S24.
QList<HomeMover> movers(int n) {
    QList<HomeMover> out;
    for (int i = 0; i < n; ++i)
        out << HomeMover{QStringLiteral("S%1").arg(i), "REG", "100", "1.5", "10"};
    return out;
}

// Asks the view, which asks its delegate, so the result includes the extra space some rows carry.
// The view need not be shown for this.
int rowHeight(QListWidget& view, int row) {
    return view.sizeHintForIndex(view.model()->index(row, 0)).height();
}
} // namespace

class TestSymbolListElements : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chipLooksFollowSelection() {
        SymbolFilterChip chip(QStringLiteral("Shariah Compliant"));
        const auto c = app::ui_kit::ui::ThemeColors::of(&chip);
        QCOMPARE(chip.accessibleName(), QStringLiteral("Shariah Compliant"));
        QVERIFY(!chip.isChecked());
        QCOMPARE(chip.borderColor(), c.border);
        // Alpha 0 means that an unselected chip has no fill and lets its background show through.
        QCOMPARE(chip.fillColor().alpha(), 0);
        QCOMPARE(chip.labelColor(), c.muted);
        // No layout sizes this chip, so it gets its own size hint; the click point below is worked
        // out from the same hint.
        chip.resize(chip.sizeHint());
        QSignalSpy taps(&chip, &QAbstractButton::clicked);
        // Clicks 4 pixels in from the right and top edges, away from the label, so the chip's
        // whole area has to take the tap.
        QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(chip.sizeHint().width() - 4, 4));
        QCOMPARE(taps.size(), 1);
        QVERIFY(chip.isChecked());
        QCOMPARE(chip.borderColor(), c.accent);
        QVERIFY(chip.fillColor().alpha() > 0);
        // One tap changes the border, fill and label together, so each is compared again with its
        // selected colour.
        QCOMPARE(chip.labelColor(), c.text);
        QCOMPARE(chip.iconColor(), c.rising());
    }

    void chipLabelStartsAfterItsIcon() {
        SymbolFilterChip plain(QStringLiteral("All"));
        QPixmap glyph(8, 8);
        glyph.fill(Qt::black);
        SymbolFilterChip withIcon(QStringLiteral("All"), QIcon(glyph));
        // The expected places use the chip's own constants, so new spacing values do not break the
        // test, but a part left out of the sum does.
        QCOMPARE(plain.labelLeft(), SymbolFilterChip::kPadding);
        QCOMPARE(withIcon.labelLeft(), SymbolFilterChip::kPadding + SymbolFilterChip::kIconSize +
                                           SymbolFilterChip::kIconGap);
        QVERIFY(withIcon.sizeHint().width() > plain.sizeHint().width());
    }

    void cardListRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown");
        // No movers gives 30 placeholder rows, not an empty list.
        QTest::newRow("empty") << 0 << 30;
        QTest::newRow("three") << 3 << 3;
        QTest::newRow("twenty-five") << 25 << 25;
    }
    void cardListRows() {
        QFETCH(int, rows);
        QFETCH(int, shown);
        QListWidget view;
        fillSymbolCardList(&view, movers(rows));
        QCOMPARE(view.count(), shown);
        QCOMPARE(view.spacing(), SymbolCardList::kGap);
        // Placeholder rows carry no S number, so the text is checked when there are movers.
        // Checking the last one shows that the order was kept to the end.
        if (rows > 0)
            QVERIFY(view.item(rows - 1)->text().startsWith(QStringLiteral("S%1").arg(rows - 1)));
        // The first row and the tenth carry 10 more; the rows between and the last do not.
        const int plain = rowHeight(view, 1);
        // The second row serves as the plain height, so the test needs no fixed pixel value.
        QCOMPARE(rowHeight(view, 0), plain + SymbolCardList::kEdgeSpace);
        // With ten rows the tenth would also be the last, and the two rules could not be told
        // apart. The 30 placeholders and the 25 movers get here; the list of three does not.
        if (shown > 10) {
            QCOMPARE(rowHeight(view, 9), plain + SymbolCardList::kEdgeSpace);
            QCOMPARE(rowHeight(view, 8), plain);
            QCOMPARE(rowHeight(view, shown - 1), plain);
        }
    }

    // Refilling keeps one spacing layer: the extra space is not added twice.
    void cardListRefillKeepsItsSpacing() {
        // Goes from placeholders to movers and then fills the same movers again. Each fill has to
        // replace the rows: appending would leave 30 + 12 + 12 = 54 instead of 12.
        QListWidget view;
        fillSymbolCardList(&view, {});
        fillSymbolCardList(&view, movers(12));
        fillSymbolCardList(&view, movers(12));
        QCOMPARE(view.count(), 12);
        // One kEdgeSpace after three fills; a layer added by each fill would make it three.
        QCOMPARE(rowHeight(view, 0) - rowHeight(view, 1), SymbolCardList::kEdgeSpace);
    }
};

QTEST_MAIN(TestSymbolListElements)
#include "test_symbol_list_elements.moc"
