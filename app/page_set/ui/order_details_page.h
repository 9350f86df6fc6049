#pragma once

#include <QDialog>
#include <QFrame>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGridLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace engine {
class Clock;
}
namespace app::core {
class LogoImageCache;
}
namespace app::orders {
class OrderDetailsController;
}
namespace app::connections {
struct MarketDepthBook;
}
namespace app::research::ui {
class BestBidOfferCard;
}
namespace app::ui_kit::ui {
class AllPageSuggestionField;
class AppTextFormField;
class OrderDetailsSymbolHeader;
class OrderSideSelector;
class QuantityStepper;
class SegmentedTabItem;
class ShareMotion;
} // namespace app::ui_kit::ui
namespace app::page_set {
class LogsPageController;
}

namespace app::page_set::ui {

class OrderLogsPanel;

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
// still the top dialog, or by a press outside its card.
class OrderResultDialog final : public QDialog {
    Q_OBJECT
public:
    OrderResultDialog(const QString& message, QWidget* parent);
    static OrderResultDialog* show(QWidget* over, const QString& message, engine::Clock& clock);
    static inline const QString kDefaultMessage =
        QStringLiteral("Your order has been placed successfully");
    static constexpr int kAutoCloseMs = 3000;
    QWidget* card() const { return m_card; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QFrame* m_card;
};

// One side of the symbol's by-price book beside the form: a "Price" | side | "Volume" header
// over a list 320 high that scrolls within itself, a row per level (10 blank levels while the
// side is empty), each over a bar of the level's share of the side's volume.
class OrderDepthList final : public QWidget {
    Q_OBJECT
public:
    OrderDepthList(bool sellSide, QWidget* parent = nullptr);
    void setBook(const connections::MarketDepthBook& book);
    // The rows as shown: "price|volume".
    QStringList shownRows() const;
    // The rows' bars move to a new book over 500 ms.
    static constexpr int kBarMs = 500;
    // The bars are a faint tint of the side's colour, under the texts.
    static constexpr double kBarOpacity = 0.07;
    const ui_kit::ui::ShareMotion& bars() const { return *m_bars; }
    static constexpr int kRowHeight = 32;
    static constexpr int kHeaderHeight = 28;
    static constexpr int kListHeight = 320;
    // The scrolling list under the header.
    QScrollArea* list() const { return m_list; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    friend class OrderDepthRows;
    void paintRows(QPainter& p, int width) const;
    QColor sideColour() const;

    struct Row {
        QString price, volume;
    };
    bool m_sell;
    QList<Row> m_rows;
    ui_kit::ui::ShareMotion* m_bars;
    QScrollArea* m_list = nullptr;
    QWidget* m_rowsView = nullptr;
};

// "/OrderDetails": the symbol's header and price card, the order form beside the by-price book,
// and the page set's order logs under the form.
class OrderDetailsPage final : public QWidget {
    Q_OBJECT
public:
    // Without `logs` the page has no logs panel.
    OrderDetailsPage(orders::OrderDetailsController& c, std::function<void()> back,
                     LogsPageController* logs = nullptr, QWidget* parent = nullptr);
    // The buying-power card as shown: its title, then "label|value" per row.
    QStringList buyingPowerCard() const;
    OrderDepthList* depthList(bool sell) const { return m_depth[sell ? 1 : 0]; }
    ui_kit::ui::OrderDetailsSymbolHeader* symbolHeader() const { return m_header; }
    ui_kit::ui::OrderSideSelector* sideSelector() const { return m_kinds; }
    // The volume, price and limit price steppers.
    ui_kit::ui::QuantityStepper* stepper(int field) const { return m_steppers[field]; }
    OrderLogsPanel* logsPanel() const { return m_logs; }
    // The "Account" input with the user's accounts as suggestions.
    ui_kit::ui::AllPageSuggestionField* accountField() const { return m_account; }
    // The "Pin" input: obscured, at most four digits.
    ui_kit::ui::AppTextFormField* pinField() const { return m_pinField; }
    enum Field { VolumeField, PriceField, LimitField };
    // The header's round logo: the window's cache and the logo address of a symbol code (the
    // live quote carries none). Without it the header shows the code's letters.
    using LogoUrlFor = std::function<QString(const QString& symbolCode)>;
    void setLogoCache(core::LogoImageCache* cache, LogoUrlFor urlFor);

private:
    void onUpdated(const QStringList& ids);
    void syncFields();
    void syncSides();
    void syncKinds();
    void syncPrices();
    void syncQuote();
    void syncPower();
    void syncSlide();
    void placeStepper(Field field, bool enabled);

    orders::OrderDetailsController& m_c;
    QVBoxLayout* m_quoteViews = nullptr;
    ui_kit::ui::OrderDetailsSymbolHeader* m_header = nullptr;
    core::LogoImageCache* m_logoCache = nullptr;
    LogoUrlFor m_logoUrlFor;
    research::ui::BestBidOfferCard* m_priceCard = nullptr;
    ui_kit::ui::SegmentedTabItem* m_sides[2] = {};
    QVBoxLayout* m_column = nullptr;
    ui_kit::ui::OrderSideSelector* m_kinds = nullptr;
    QComboBox* m_type = nullptr;
    QLineEdit* m_fields[3] = {};
    QWidget* m_fieldRows[3] = {};
    ui_kit::ui::QuantityStepper* m_steppers[3] = {};
    QLabel* m_priceLabel = nullptr;
    ui_kit::ui::AllPageSuggestionField* m_account = nullptr;
    ui_kit::ui::AppTextFormField* m_pinField = nullptr;
    QLineEdit* m_pin = nullptr;
    QCheckBox* m_remember = nullptr;
    SlideToSend* m_slide = nullptr;
    QPushButton* m_send = nullptr;
    QLabel* m_powerTitle = nullptr;
    QGridLayout* m_powerRows = nullptr;
    OrderDepthList* m_depth[2] = {};
    OrderLogsPanel* m_logs = nullptr;
};

} // namespace app::page_set::ui
