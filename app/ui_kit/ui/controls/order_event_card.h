#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace app::core {
class LogoImageCache;
}

namespace app::ui_kit::ui {

class SymbolLogo;

// One order event as its callers copy it out of an activity row; every field is the row's text.
struct OrderEventItem {
    QString terminalNumber;
    QString clientCode;
    QString market;
    QString symbol;
    QString houseOrderId;
    QString ticketNumber;
    QString sideText;
    QString status;
    QString timeText;
    QString orderedQty;
    QString filledQty;
    QString remainingQty;
    QString price;
};

// "BUY" and "LBUY" are the buying sides; any other text, an empty one too, is drawn as selling.
bool isBuyingOrderSide(const QString& sideText);
// The side's 28 x 28 icon; a text outside the known sides gets the buy icon.
QString orderEventIconPath(const QString& sideText);
// The left block: market and symbol, then the filled and the remaining lines.
QStringList orderEventLeftLines(const OrderEventItem& item);
// The right block: the time, then the house order id and the client code.
QStringList orderEventRightLines(const OrderEventItem& item);

// A rounded card with a side-coloured strip on its left edge; it only shows what it is given.
// The order lists build their own cards on this frame: a status line or a "Cancel" under the
// right block, or other lines altogether.
class OrderEventCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripWidth = 8;
    explicit OrderEventCard(const OrderEventItem& item, QWidget* parent = nullptr);
    QColor stripColour() const;
    QString iconPath() const { return m_icon; }
    // The lines as shown (tabs as given), the left block first.
    QStringList lines() const { return m_lines; }

    // The frame with lines of the caller's own; the first left line carries the side icon.
    struct Content {
        QStringList left;
        QStringList right;
        QString icon;
        QString iconName; // what a screen reader says for the icon
        bool buying = false;
    };

protected:
    OrderEventCard(const Content& content, QWidget* parent);
    // A colour of the caller's (an order status's) in place of the side's.
    void setStripColour(const QColor& colour) { m_strip = colour; }
    QLabel* leftLine(int index) const { return m_left.value(index); }
    // One more line, or a control, at the foot of the right block.
    QLabel* addRightLine(const QString& text);
    void addRightWidget(QWidget* widget);
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_buying;
    QString m_icon;
    QColor m_strip;
    QStringList m_lines;
    QList<QLabel*> m_left;
    QVBoxLayout* m_right = nullptr;
};

// Minus button, numeric field, plus button. A disabled stepper leaves its actions alone.
class QuantityStepper final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString name;
        bool enabled = true;
        std::function<void()> decrement;
        std::function<void()> increment;
    };
    QuantityStepper(QLineEdit* field, Options options, QWidget* parent = nullptr);
    QLineEdit* field() const { return m_field; }
    QToolButton* minusButton() const { return m_minus; }
    QToolButton* plusButton() const { return m_plus; }

    // The field's side margins: 20 where the field has room, less where a narrow column leaves
    // it little, so a price keeps showing whole between the buttons.
    static int textMarginFor(int fieldWidth, int textWidth);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_field;
    QToolButton* m_minus;
    QToolButton* m_plus;
};

// One label and radio per side option; a tap on either hands the option's index to `select`.
// Under four options the row keeps to the start, from four on they are spread evenly.
class OrderSideSelector final : public QWidget {
    Q_OBJECT
public:
    OrderSideSelector(const QStringList& options, int selected, std::function<void(int)> select,
                      QWidget* parent = nullptr);
    QList<QRadioButton*> radios() const { return m_radios; }
    bool spreadEvenly() const { return m_spread; }

private:
    QList<QRadioButton*> m_radios;
    bool m_spread;
};

// A framed image with its caption under it; a tap is the page's to act on.
class FundActionTile final : public QWidget {
    Q_OBJECT
public:
    FundActionTile(const QString& imagePath, const QString& caption, QWidget* parent = nullptr);
    QString imagePath() const { return m_imagePath; }
    QString caption() const { return accessibleName(); }

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_imagePath;
};

// What the symbol header of an order screen shows, as the quote's texts.
struct SymbolHeaderQuote {
    QString marketCode;
    QString symbolCode;
    QString symbolName;
    QString lastTradePrice;
    QString netChange;
    QString netChangePercentage;
    QString volume;
    QString highPrice;
    QString lowPrice;
    QString upperPrice;
    QString lowerPrice;
    QString shariaStatus; // "Y": compliant
};

// The header card: market, symbol with its compliance mark, the change and the price box in the
// change's sign colour, the name and volume, then the day's and the limit prices.
class OrderDetailsSymbolHeader final : public QWidget {
    Q_OBJECT
public:
    explicit OrderDetailsSymbolHeader(const SymbolHeaderQuote& quote, QWidget* parent = nullptr);
    // With the window's logo cache the logo under the market code is the symbol's image; a
    // header made anew for each quote takes the kept image, it never fetches it again.
    OrderDetailsSymbolHeader(const SymbolHeaderQuote& quote, const QString& logoUrl,
                             core::LogoImageCache* logos, QWidget* parent = nullptr);
    SymbolLogo* logo() const { return m_logo; }
    QString changeText() const { return m_change; }
    QColor signColour() const { return m_sign; }
    bool showsShariaMark() const { return m_sharia; }
    // "Lo: ", "Hi: ", "L: ", "U: " cells with their colours.
    QList<std::pair<QString, QColor>> priceCells() const { return m_cells; }
    QString volumeText() const { return m_volume; }

private:
    QString m_change;
    QString m_volume;
    QColor m_sign;
    bool m_sharia;
    QList<std::pair<QString, QColor>> m_cells;
    SymbolLogo* m_logo = nullptr;
};

} // namespace app::ui_kit::ui
