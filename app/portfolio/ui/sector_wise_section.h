#pragma once

#include "app/portfolio/sector_wise.h"

#include <QPointer>
#include <QWidget>

class QBoxLayout;
class QGridLayout;
class QLabel;
class QToolButton;

namespace app::portfolio {
class DAccountPosition;
}

namespace app::portfolio::ui {

// The sector donut: one slice per sector from the top, clockwise, the summed investment and the
// P/L total in its centre.
class SectorAllocationDonut : public QWidget {
    Q_OBJECT
public:
    explicit SectorAllocationDonut(QWidget* parent = nullptr);
    void setFigures(const SectorFigures& figures);
    QString investmentText() const;
    QString plText() const;
    QSize sizeHint() const override { return {260, 260}; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    SectorFigures m_figures;
};

// The "Sector Wise" section of the Account Position panel: its header with Hide/Show, then the
// donut beside (wider than 560) or above the sector table. Takes no space without positions.
class SectorWiseSection : public QWidget {
    Q_OBJECT
public:
    explicit SectorWiseSection(DAccountPosition* controller, QWidget* parent = nullptr);

    void sync();
    QToolButton* visibilityButton() const { return m_visibility; }
    SectorAllocationDonut* donut() const { return m_donut; }
    // The table's cells as shown, one list per sector row: sector, alloc %, investment, P/L,
    // P/L %.
    QList<QStringList> tableTexts() const { return m_texts; }
    // Wider than 560: the donut beside the table; else above it.
    bool isDonutBeside() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QPointer<DAccountPosition> m_controller;
    QToolButton* m_visibility;
    QWidget* m_body;
    QBoxLayout* m_bodyBox;
    SectorAllocationDonut* m_donut;
    QWidget* m_table;
    QGridLayout* m_grid;
    QList<QStringList> m_texts;
};

// The sector palette; sector i takes colour i mod 12.
QColor sectorColour(int index);

} // namespace app::portfolio::ui
