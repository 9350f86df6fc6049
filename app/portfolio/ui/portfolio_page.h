#pragma once

#include <QColor>
#include <QHash>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QTabBar;
class QToolButton;

namespace engine {
class Clock;
}
namespace app::ui_kit::ui {
class AccountNumberRow;
}

namespace app::portfolio {
class PortfolioPageController;
struct PortfolioOpenPositionEntity;
} // namespace app::portfolio

namespace app::portfolio::ui {

class PortfolioAllocationView;
class PositionCard;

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
    // The clock of the price boxes' one-second flash; without one a box keeps its flash colour
    // until the next quote.
    void setClock(engine::Clock* clock) { m_clock = clock; }
    // The shown cards, in list order.
    QList<PositionCard*> positionCards() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void sync(const QStringList& ids);
    void syncChips();
    void syncCards();
    void syncViewToggle();
    void addCard(QListWidgetItem* item, const PortfolioOpenPositionEntity& e, double price);
    QColor priceBoxColour(const PortfolioOpenPositionEntity& e);

    // A card's price box: the last price it showed and its colour, amber for a second after the
    // price moved.
    struct PriceBox {
        QString last;
        QColor colour;
        quint64 timer = 0;
    };
    QHash<QString, PriceBox> m_boxes;
    engine::Clock* m_clock = nullptr;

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
