#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTabBar;
class QToolButton;

namespace app::ui_kit::ui {
class AccountNumberRow;
}

namespace app::portfolio {
class PortfolioPageController;
struct PortfolioOpenPositionEntity;
} // namespace app::portfolio

namespace app::portfolio::ui {

class PortfolioAllocationView;

// "/Portfolio" of the page set: the account row, the client's name, the positions tabs, the
// filter chips with their counts and one card per shown position.
class PortfolioPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PortfolioPage)
public:
    PortfolioPage(PortfolioPageController& controller, std::function<void()> back,
                  QWidget* parent = nullptr);

    ui_kit::ui::AccountNumberRow* accountRow() const { return m_row; }
    QTabBar* positionsTabs() const { return m_tabs; }
    QList<QToolButton*> chips() const { return m_chips; }
    QListWidget* cards() const { return m_cards; }
    // The list icon (0) and the pie-chart icon (1).
    QList<QToolButton*> viewToggle() const { return m_viewToggle; }
    PortfolioAllocationView* graphicView() const { return m_graphic; }
    // The chips and the cards, shown in the list view.
    QWidget* listView() const { return m_listView; }

    // What the buttons of a position's card do; a card shows only the buttons that are set.
    struct CardActions {
        std::function<void(const PortfolioOpenPositionEntity&)> liquidate;
        std::function<void(const PortfolioOpenPositionEntity&)> details;
        std::function<void(const PortfolioOpenPositionEntity&)> order;
        // A tap on the card outside its buttons.
        std::function<void(const PortfolioOpenPositionEntity&)> open;
    };
    void setCardActions(CardActions actions);

protected:
    void changeEvent(QEvent* e) override;

private:
    void sync(const QStringList& ids);
    void syncChips();
    void syncCards();
    void syncViewToggle();
    void addCardButtons(QListWidgetItem* item, const PortfolioOpenPositionEntity& e);

    PortfolioPageController& m_c;
    CardActions m_actions;
    ui_kit::ui::AccountNumberRow* m_row;
    QLabel* m_clientName;
    QTabBar* m_tabs;
    QList<QToolButton*> m_chips;
    QListWidget* m_cards;
    QList<QToolButton*> m_viewToggle;
    QWidget* m_listView;
    PortfolioAllocationView* m_graphic;
};

// The lines of one position's card at price `price`.
QString positionCardText(const PortfolioOpenPositionEntity& e, double price);

} // namespace app::portfolio::ui
