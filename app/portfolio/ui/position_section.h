#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QLabel;
class QPushButton;
class QToolButton;

namespace app::portfolio {
class DAccountPosition;
}

namespace app::portfolio::ui {

class PositionGridView;

// One position section of the Account Position panel ("Open Positions" or "Holdings /
// Collaterals"): the title with its Hide/Show button and the Table/Chart toggle, the six filter
// chips with their counts, then the grid with its market's allocation card beside it (Table) or
// the card alone (Chart). The section takes no space while it has no positions; its switches
// live in the controller.
class PositionSection : public QWidget {
    Q_OBJECT
public:
    // `card` is the market's allocation card, or the Future and Leverage pair.
    PositionSection(DAccountPosition* controller, bool holdings, PositionGridView* grid,
                    QWidget* card, QWidget* parent = nullptr);

    QString title() const;
    QToolButton* visibilityButton() const { return m_visibility; }
    QPushButton* tableButton() const { return m_table; }
    QPushButton* chartButton() const { return m_chart; }
    QAbstractButton* chip(int index) const;

    void sync();
    QWidget* heightHandle() const { return m_heightHandle; }
    QWidget* splitHandle() const { return m_splitHandle; }
    // Wider than 720: the chart beside the grid; else under it.
    bool isSideBySide() const;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyLayout();

    QPointer<DAccountPosition> m_controller;
    bool m_holdings;
    QLabel* m_title;
    QToolButton* m_visibility;
    QPushButton* m_table;
    QPushButton* m_chart;
    QButtonGroup* m_chips;
    QWidget* m_chipRow;
    QWidget* m_body;
    QBoxLayout* m_bodyBox;
    QWidget* m_gridColumn;
    QWidget* m_heightHandle;
    QWidget* m_splitHandle;
    PositionGridView* m_grid;
    QWidget* m_card;
};

} // namespace app::portfolio::ui
