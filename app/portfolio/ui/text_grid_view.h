#pragma once

#include "app/portfolio/text_grid.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

class QLabel;
class QStackedWidget;

namespace app::portfolio::ui {

// The rows of a dealer's list grid as the server ordered them; titles shown in upper case.
class TextGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TextGridModel(QList<TextGridColumn> columns, QObject* parent = nullptr);

    void setRows(QList<TextGridRow> rows);
    const QList<TextGridRow>& rows() const { return m_rows; }
    // The shade of each tone; the view sets it from its palette.
    void setToneColours(QHash<int, QColor> colours);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<TextGridColumn> m_columns;
    QList<TextGridRow> m_rows;
    QHash<int, QColor> m_tones;
};

// A fixed header of upper-case titles over 36-high rows that scroll both ways with their bars
// always shown. Dragging a title's edge sets that column's width within 60..500, and the widths
// are saved through `widths`.
class TextGridView : public QTableView {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 68;
    static constexpr int kRowHeight = 36;

    TextGridView(TextGridWidths* widths, QWidget* parent = nullptr);

    TextGridModel* gridModel() const { return m_model; }

protected:
    void changeEvent(QEvent* e) override;

private:
    void applyWidths();
    void applyTones();

    QPointer<TextGridWidths> m_widths;
    TextGridModel* m_model;
    bool m_applying = false;
};

// The parts a dealer's list panel stacks under its filters: the red error line, the grid (or in
// its place a spinner or a centred text when there are no rows) and a footer line with a small
// spinner at its end while a load runs.
class TextGridFrame : public QWidget {
    Q_OBJECT
public:
    TextGridFrame(TextGridWidths* widths, const QString& name, QWidget* parent = nullptr);

    QLabel* errorLine() const { return m_error; }
    TextGridView* grid() const { return m_grid; }
    QLabel* emptyText() const { return m_empty; }
    QLabel* footerLine() const { return m_footer; }

    void setRows(QList<TextGridRow> rows);
    void setError(const QString& text);
    // Without rows: the spinner while busy, else `emptyText`.
    void showState(bool busy, const QString& emptyText);

private:
    app::ui_kit::ui::ErrorLine* m_error;
    QStackedWidget* m_body;
    TextGridView* m_grid;
    QLabel* m_empty;
    QWidget* m_spinner;
    QLabel* m_footer;
    QWidget* m_footSpinner;
};

} // namespace app::portfolio::ui
