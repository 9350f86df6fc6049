/*
 * Turns a list of markets into a menu and opens it under a cell of a host widget.
 * optionPopupMenu() checks the host and the cell, has the menu built from the ordered markets and
 * pops it up at the point optionMenuAnchor() gives. The pick comes back through the callback, not
 * through a return value.
 */
#include "app/ui_kit/ui/controls/option_menu.h"

#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"

#include <QPixmap>

namespace app::ui_kit::ui {

QStringList orderedMarkets(QStringList markets) {
    markets.removeDuplicates();
    std::sort(markets.begin(), markets.end(), [](const QString& a, const QString& b) {
        // "REG" goes before anything else but not before itself, as std::sort needs a strict
        // order. So "ODD", "REG", "FUT" become "REG", "FUT", "ODD".
        if (a == QLatin1String("REG") || b == QLatin1String("REG")) {
            return a == QLatin1String("REG") && b != QLatin1String("REG");
        }
        return a < b;
    });
    return markets;
}

QMenu* buildMarketOptionMenu(const QStringList& markets, const QString& current,
                             std::function<void(const QString&, const QString&)> onPick,
                             ScreenScale /*the kit font takes the text factor*/, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setAccessibleName(QStringLiteral("Market"));
    menu->setFont(kitFont(14, 400));
    const QColor accent = menu->palette().color(QPalette::Highlight);
    // A transparent icon for the markets that aren't current, so their names line up with the
    // checked one.
    QPixmap blank(20, 20);
    blank.fill(Qt::transparent);
    for (const QString& m : orderedMarkets(markets)) {
        QAction* a =
            menu->addAction(m == current ? kitIcon(KitIcon::check, accent, 15) : QIcon(blank), m);
        a->setCheckable(false);
        a->setProperty("current", m == current);
        // The handler keeps copies, as it runs after this function has returned. Picking the
        // current market calls back too, with both arguments equal.
        QObject::connect(a, &QAction::triggered, menu, [onPick, current, m] {
            if (onPick) {
                onPick(current, m);
            }
        });
    }
    return menu;
}

QPoint optionMenuAnchor(const QWidget& host, const QRect& cell) {
    // QRect::bottom() is the last row inside; the menu starts on the line below the cell.
    return host.mapToGlobal(QPoint(cell.left(), cell.top() + cell.height()));
}

QMenu* optionPopupMenu(QWidget* host, const QRect& cell, const QStringList& markets,
                       const QString& current,
                       std::function<void(const QString&, const QString&)> onPick,
                       ScreenScale scale) {
    if (!host || !host->isVisible() || cell.isEmpty()) {
        return nullptr;
    }
    QMenu* menu = buildMarketOptionMenu(markets, current, std::move(onPick), scale, host);
    // popup() returns at once and the menu deletes itself later, so a caller must not use the
    // returned pointer after the menu closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(optionMenuAnchor(*host, cell));
    return menu;
}

} // namespace app::ui_kit::ui
