#pragma once

#include "app/portfolio/sector_wise.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;

namespace app::portfolio {
class DAccountPosition;
}

namespace app::portfolio::ui {

class BlurBackdrop;

// The floating card of one hovered sector: its name, investment and its largest symbols. It
// floats over the window (never taking the pointer) on a translucent, blurred, shadowed card.
class SectorHoverCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShadowMargin = 18;

    explicit SectorHoverCard(QWidget* window);
    void setContent(const SectorHoverCardContent& content);
    const SectorHoverCardContent& content() const { return m_content; }
    // The lines shown, top to bottom: title, investment, "symbol amount" rows, the "more" line.
    QStringList lines() const;
    // Shows the card with its top left (the card, not its shadow) at `origin` in the window.
    void showAt(QPoint origin);
    QRect cardGeometry() const; // in the window
    QSize cardSize() const;
    BlurBackdrop* backdrop() const { return m_backdrop; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    SectorHoverCardContent m_content;
    QWidget* m_view;
    BlurBackdrop* m_backdrop;
    QLabel* m_title;
    QLabel* m_investment;
    QWidget* m_rows;
    QLabel* m_more;
};

// The sector donut: one slice per sector from the top, clockwise, the summed investment and the
// P/L total in its centre; hovering a slice thickens it and shows that sector's card.
class SectorAllocationDonut : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 420;
    // Room around the square for the hovered slice's wider stroke.
    static constexpr int kBleed = 6;
    static constexpr double kCentre = kSide / 2.0 + kBleed;

    explicit SectorAllocationDonut(QWidget* parent = nullptr);
    ~SectorAllocationDonut() override;
    void setData(const QList<SectorGroup>& groups, const SectorFigures& figures);
    QString investmentText() const;
    QString plText() const;
    int hoveredIndex() const { return m_hovered; }
    SectorHoverCard* hoverCard() const { return m_card; }
    QSize sizeHint() const override { return {kSide + 2 * kBleed, kSide + 2 * kBleed}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void hover(QPointF local);
    void dropHover();

    QList<SectorGroup> m_groups;
    SectorFigures m_figures;
    double m_investmentSum = 0;
    int m_hovered = -1;
    QPointer<SectorHoverCard> m_card;
};

// The sector rows painted as a table: swatch, SECTOR, P/L BAR, ALLOC %, INVESTMENT, P/L,
// P/L % when wide; swatch, SECTOR, ALLOC %, P/L when narrow.
class SectorTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 26; // 20 and 3 above and below
    static constexpr int kGap = 16;

    explicit SectorTable(QWidget* parent = nullptr);
    void setData(const QList<SectorGroup>& groups, const SectorFigures& figures);
    void setWide(bool wide);
    bool isWide() const { return m_wide; }
    QList<SectorColumn> columns() const;
    // Left edge and width of each shown column at the current width.
    QList<std::pair<double, double>> columnSpans() const;
    // The texts of one row in the shown columns (swatch and bar columns left out).
    QStringList rowTexts(int row) const;
    QColor swatchColour(int row) const;
    // The row's P/L bar in widget coordinates (wide table only).
    PlBarGeometry plBar(int row) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    double headerHeight() const;
    QString cellText(int row, SectorColumn column) const;

    QList<SectorGroup> m_groups;
    SectorFigures m_figures;
    bool m_wide = true;
};

// The "Sector Wise" section of the Account Position panel: its header with Hide/Show, then the
// card with the donut beside (wider than 560) or above the sector table. Takes no space without
// positions.
class SectorWiseSection : public QWidget {
    Q_OBJECT
public:
    explicit SectorWiseSection(DAccountPosition* controller, QWidget* parent = nullptr);

    void sync();
    QToolButton* visibilityButton() const { return m_visibility; }
    SectorAllocationDonut* donut() const { return m_donut; }
    SectorTable* table() const { return m_table; }
    // The table's cells as shown, one list per sector row: sector, alloc %, investment, P/L,
    // P/L % (whatever the table's width).
    QList<QStringList> tableTexts() const { return m_texts; }
    bool isDonutBeside() const;
    // Lays the card out for an available width (the section's own width when resized).
    void applyWidth(int width);

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QPointer<DAccountPosition> m_controller;
    QToolButton* m_visibility;
    QWidget* m_body;
    QBoxLayout* m_bodyBox;
    SectorAllocationDonut* m_donut;
    SectorTable* m_table;
    QScrollArea* m_scroller;
    QList<QStringList> m_texts;
};

// The sector palette; sector i takes colour i mod 12.
QColor sectorColour(int index);

} // namespace app::portfolio::ui
