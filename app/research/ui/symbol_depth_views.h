#pragma once

#include "app/connections/symbol_quote.h"

#include <QList>
#include <QWidget>

namespace app::ui_kit::ui {
class SplitBarView;
}

namespace app::research::ui {

// One price level of the symbol page's depth lists. The sell variant shows the price at the
// left and the volume at the right in red, its bar growing from the left; the buy variant is
// mirrored in green, so that the two columns meet at their prices and their bars grow outwards.
class DepthLevelRow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 30;
    static constexpr double kBarOpacity = 0.07;
    DepthLevelRow(bool buySide, QWidget* parent = nullptr);
    void setLevel(const connections::MarketDepthLevel& level, double sideTotal);

    bool buySide() const { return m_buy; }
    QString priceText() const { return m_price; }
    QString volumeText() const { return m_volume; }
    double share() const { return m_share; }
    QColor inkColour() const;
    // The bar at the row's present width.
    QRectF barRect() const;
    QSize sizeHint() const override { return {180, kHeight}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_buy;
    QString m_price, m_volume;
    double m_share = 0.5;
};

// A card with a short green bar, "Bid", the title in bold in the middle, "Ask" and a short red
// bar.
class BidAskHeading final : public QWidget {
    Q_OBJECT
public:
    explicit BidAskHeading(const QString& title, QWidget* parent = nullptr);
    QString title() const { return m_title; }
    QSize sizeHint() const override { return {360, 36}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_title;
};

// Bid volume and price on green, ask price and volume on red, both at 20 % behind bold text.
class BidAskTotalsRow final : public QWidget {
    Q_OBJECT
public:
    explicit BidAskTotalsRow(QWidget* parent = nullptr, int sidePadding = 40);
    void setTotals(double bidVolume, const QString& bidPrice, double askVolume,
                   const QString& askPrice);
    // bid volume, bid price, ask price, ask volume, as shown.
    QStringList texts() const { return m_texts; }
    QSize sizeHint() const override { return {360, 30}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_pad;
    QStringList m_texts{QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("0.00"),
                        QStringLiteral("0")};
};

// One book of the "Market Depth" tab: its heading, the buy levels against the sell levels
// (every level of each side; ten empty ones for a side without any), the volume-share bar and
// the totals.
class MarketDepthSection final : public QWidget {
    Q_OBJECT
public:
    MarketDepthSection(const QString& title, QWidget* parent = nullptr);
    void showBook(const connections::MarketDepthBook& book, const QString& marketPhase);

    QList<DepthLevelRow*> rows(bool buySide) const { return buySide ? m_buyRows : m_sellRows; }
    ui_kit::ui::SplitBarView* pressure() const { return m_pressure; }
    BidAskTotalsRow* totals() const { return m_totals; }
    BidAskHeading* heading() const { return m_heading; }

private:
    void fill(QList<DepthLevelRow*>& rows, QWidget* column, bool buySide,
              const QVector<connections::MarketDepthLevel>& levels, double total);

    BidAskHeading* m_heading;
    QWidget* m_buyColumn;
    QWidget* m_sellColumn;
    QList<DepthLevelRow*> m_buyRows, m_sellRows;
    ui_kit::ui::SplitBarView* m_pressure;
    BidAskTotalsRow* m_totals;
};

} // namespace app::research::ui
