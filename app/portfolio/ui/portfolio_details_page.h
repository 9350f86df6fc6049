#pragma once

#include <QWidget>
#include <functional>

class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace app::portfolio {
class InventoryAndOpenController;
}

namespace app::portfolio::ui {

// "/PortfolioDetails": the tab strip and, for the shown tab, the holding's inventory lots, its
// open position (trade rows for a futures item), or its executed or pending orders by side, each
// grid with its totals. It only reads the controller.
class PortfolioDetailsPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PortfolioDetailsPage)
public:
    PortfolioDetailsPage(InventoryAndOpenController& controller, bool lightTheme,
                         std::function<void()> back, QWidget* parent = nullptr);

    QTabBar* tabs() const { return m_tabs; }
    QStackedWidget* views() const { return m_views; }

private:
    void sync(const QStringList& ids);
    void rebuildTradeViews();
    void rebuildOrderViews();

    InventoryAndOpenController& m_c;
    bool m_light;
    QTabBar* m_tabs;
    QStackedWidget* m_views;
    QList<QVBoxLayout*> m_columns;
};

} // namespace app::portfolio::ui
