#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGridLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace engine {
class Clock;
}
namespace app::orders {
class OrderDetailsController;
}
namespace app::connections {
struct MarketDepthBook;
}

namespace app::terminal::ui {

// The slide-to-send track: a thumb dragged to the end sends the order.
class SlideToSend final : public QWidget {
    Q_OBJECT
public:
    explicit SlideToSend(orders::OrderDetailsController& c, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {300, 40}; }
    // The drawn width of the fill for the current position (28 at rest).
    int fillWidth() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    orders::OrderDetailsController& m_c;
    double m_lastX = 0;
    bool m_dragging = false;
};

// The small dialog of an order answer: "Order" and the message; closed after 3 s when it is
// still the top dialog.
class OrderResultDialog final : public QDialog {
    Q_OBJECT
public:
    OrderResultDialog(const QString& message, QWidget* parent);
    static OrderResultDialog* show(QWidget* over, const QString& message, engine::Clock& clock);
    static inline const QString kDefaultMessage =
        QStringLiteral("Your order has been placed successfully");
    static constexpr int kAutoCloseMs = 3000;
};

// One side of the symbol's by-price book beside the form: a "Price" | side | "Volume" header
// and a row per level (10 blank levels while the side is empty), each over a bar of the
// level's share of the side's volume.
class OrderDepthList final : public QWidget {
    Q_OBJECT
public:
    OrderDepthList(bool sellSide, QWidget* parent = nullptr);
    void setBook(const connections::MarketDepthBook& book);
    // The rows as shown: "price|volume".
    QStringList shownRows() const;
    static constexpr int kRowHeight = 32;
    static constexpr int kHeaderHeight = 28;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Row {
        QString price, volume;
        double share = 0;
    };
    bool m_sell;
    QList<Row> m_rows;
};

// "/OrderDetails": the order form of one symbol and side.
class OrderDetailsPage final : public QWidget {
    Q_OBJECT
public:
    OrderDetailsPage(orders::OrderDetailsController& c, std::function<void()> back,
                     QWidget* parent = nullptr);
    // The buying-power card as shown: its title, then "label|value" per row.
    QStringList buyingPowerCard() const;
    OrderDepthList* depthList(bool sell) const { return m_depth[sell ? 1 : 0]; }

private:
    void sync();
    void syncQuote();
    void syncPower();
    void syncDepth();
    QLineEdit* numberField(const QString& name, QVBoxLayout* column, std::function<void(int)> step,
                           QLabel** label = nullptr);

    orders::OrderDetailsController& m_c;
    QLabel* m_quote = nullptr;
    QPushButton* m_sides[2] = {};
    QWidget* m_kinds = nullptr;
    QComboBox* m_type = nullptr;
    QLineEdit* m_volume = nullptr;
    QLineEdit* m_price = nullptr;
    QLabel* m_priceLabel = nullptr;
    QLineEdit* m_limit = nullptr;
    QWidget* m_limitRow = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_pin = nullptr;
    QCheckBox* m_remember = nullptr;
    SlideToSend* m_slide = nullptr;
    QPushButton* m_send = nullptr;
    QList<QRadioButton*> m_kindButtons;
    QLabel* m_powerTitle = nullptr;
    QGridLayout* m_powerRows = nullptr;
    OrderDepthList* m_depth[2] = {};
    bool m_syncing = false;
};

} // namespace app::terminal::ui
