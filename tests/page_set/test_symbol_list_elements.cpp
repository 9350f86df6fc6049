// The symbol filter chip (its two looks, the label's place with and without an icon, the tap)
// and the symbol card list (placeholders, row count, the extra space of the first and tenth rows).
#include "app/page_set/home_page_controller.h"
#include "app/page_set/ui/symbol_card_list.h"
#include "app/page_set/ui/symbol_filter_chip.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/paint/symbol_row_skeleton.h"

#include <QListWidget>
#include <QPixmap>
#include <QSignalSpy>
#include <QtTest>

using app::page_set::HomeMover;
using app::page_set::ui::fillSymbolCardList;
using app::page_set::ui::SymbolCardList;
using app::page_set::ui::SymbolFilterChip;

namespace {
QList<HomeMover> movers(int n) {
    QList<HomeMover> out;
    for (int i = 0; i < n; ++i)
        out << HomeMover{QStringLiteral("S%1").arg(i), "REG", "100", "1.5", "10"};
    return out;
}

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
        QCOMPARE(chip.fillColor().alpha(), 0);
        QCOMPARE(chip.labelColor(), c.muted);
        chip.resize(chip.sizeHint());
        QSignalSpy taps(&chip, &QAbstractButton::clicked);
        QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(chip.sizeHint().width() - 4, 4));
        QCOMPARE(taps.size(), 1);
        QVERIFY(chip.isChecked());
        QCOMPARE(chip.borderColor(), c.accent);
        QVERIFY(chip.fillColor().alpha() > 0);
        QCOMPARE(chip.labelColor(), c.text);
        QCOMPARE(chip.iconColor(), c.rising());
    }

    void chipLabelStartsAfterItsIcon() {
        SymbolFilterChip plain(QStringLiteral("All"));
        QPixmap glyph(8, 8);
        glyph.fill(Qt::black);
        SymbolFilterChip withIcon(QStringLiteral("All"), QIcon(glyph));
        QCOMPARE(plain.labelLeft(), SymbolFilterChip::kPadding);
        QCOMPARE(withIcon.labelLeft(), SymbolFilterChip::kPadding + SymbolFilterChip::kIconSize +
                                           SymbolFilterChip::kIconGap);
        QVERIFY(withIcon.sizeHint().width() > plain.sizeHint().width());
    }

    void cardListRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown");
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
        if (rows > 0)
            QVERIFY(view.item(rows - 1)->text().startsWith(QStringLiteral("S%1").arg(rows - 1)));
        // The first row and the tenth carry 10 more; the rows between and the last do not.
        const int plain = rowHeight(view, 1);
        QCOMPARE(rowHeight(view, 0), plain + SymbolCardList::kEdgeSpace);
        if (shown > 10) {
            QCOMPARE(rowHeight(view, 9), plain + SymbolCardList::kEdgeSpace);
            QCOMPARE(rowHeight(view, 8), plain);
            QCOMPARE(rowHeight(view, shown - 1), plain);
        }
    }

    // Refilling keeps one spacing layer: the extra space is not added twice.
    void cardListRefillKeepsItsSpacing() {
        QListWidget view;
        fillSymbolCardList(&view, {});
        fillSymbolCardList(&view, movers(12));
        fillSymbolCardList(&view, movers(12));
        QCOMPARE(view.count(), 12);
        QCOMPARE(rowHeight(view, 0) - rowHeight(view, 1), SymbolCardList::kEdgeSpace);
    }

    // While the list is empty its rows are the kit's placeholder cards, drawn with their grey
    // blocks under a moving band; the first movers replace them and the band stops.
    void emptyListShowsSkeletonRows() {
        using app::ui_kit::ui::SkeletonSweep;
        using app::ui_kit::ui::SymbolRowSkeleton;
        QListWidget view;
        view.resize(420, 300);
        fillSymbolCardList(&view, {});
        QCOMPARE(view.count(), SymbolCardList::kPlaceholderRows);
        for (int i = 0; i < view.count(); ++i)
            QVERIFY(view.item(i)->data(SymbolRowSkeleton::kRole).toBool());
        QCOMPARE(rowHeight(view, 1), SymbolRowSkeleton::kHeight);
        QVERIFY(SkeletonSweep::of(&view)->isRunning());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QImage shot = view.viewport()->grab().toImage();
        if (qEnvironmentVariableIsSet("VELMORA_SKELETON_GRAB")) // look at it by hand
            shot.save(qEnvironmentVariable("VELMORA_SKELETON_GRAB"));
        const QRect card = view.visualItemRect(view.item(1)).adjusted(2, 1, -2, -1);
        const QRectF logo = SymbolRowSkeleton::blocks(QRectF(card)).at(1);
        const QColor inLogo = shot.pixelColor(logo.center().toPoint());
        const QColor outside = shot.pixelColor(card.left() + 4, card.center().y());
        QVERIFY2(inLogo != outside, qPrintable(inLogo.name() + " vs " + outside.name()));

        fillSymbolCardList(&view, movers(3));
        QCOMPARE(view.count(), 3);
        QVERIFY(!view.item(0)->data(SymbolRowSkeleton::kRole).toBool());
        QVERIFY(!SkeletonSweep::of(&view)->isRunning());
    }

    // The blocks stand in the symbol row's three columns (1 : 3 : 3), inside the card.
    void skeletonBlocksFollowTheRowColumns() {
        using app::ui_kit::ui::SymbolRowSkeleton;
        const QRectF card(0, 0, 700, SymbolRowSkeleton::kHeight);
        const QList<QRectF> parts = SymbolRowSkeleton::blocks(card);
        QCOMPARE(parts.size(), 9); // bar and logo, four bars and a long one, price and bar
        for (const QRectF& r : parts)
            QVERIFY(card.contains(r));
        QVERIFY(parts.at(0).bottom() <= parts.at(1).top()); // the short bar over the logo
        QVERIFY(parts.at(1).right() < card.width() / 7 + 12);
        QVERIFY(parts.at(7).height() > parts.at(8).height() * 2); // the price block
        QVERIFY(parts.at(7).left() > card.width() * 4 / 7);
        QVERIFY(parts.at(6).right() < parts.at(7).left()); // the middle column's long bar
    }
};

QTEST_MAIN(TestSymbolListElements)
#include "test_symbol_list_elements.moc"
