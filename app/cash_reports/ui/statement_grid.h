#pragma once

#include <QHash>
#include <QWidget>
#include <functional>

class QHeaderView;
class QScrollBar;
class QStackedWidget;
class QTableView;

namespace app::cash_reports {
class StatementTableModel;
}

namespace app::cash_reports::ui {

// Keeps a header that scrolls in its own view at the rows' sideways offset. The rows lead, the
// header never does; while the header is not laid out nothing happens.
void linkStatementHeaderScroll(QScrollBar* body, QHeaderView* header);

// A statement grid: a header row in its own view above the rows, the header following the rows
// sideways, columns resized by dragging the header's handles.
class StatementGrid : public QWidget {
    Q_OBJECT
public:
    using ResizeColumn = std::function<void(const QString& title, double width)>;

    StatementGrid(StatementTableModel* model, int headerHeight, bool upperCaseTitles,
                  ResizeColumn onResize, QWidget* parent = nullptr);

    // Saved widths by title are used as stored; other columns take their default width scaled.
    // Without a scale the grid keeps its own: the width factor of the window it is shown in.
    void applyWidths(const QHash<QString, double>& saved);
    void applyWidths(const QHash<QString, double>& saved, double widthScale);
    // Takes the width factor of the window the grid is in, once it sits in one.
    void followWindowScale();
    int columnWidth(int column) const;

    QHeaderView* header() const { return m_header; }
    QTableView* table() const { return m_table; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    StatementTableModel* m_model;
    QHeaderView* m_header;
    QTableView* m_table;
    QHash<QString, double> m_saved;
    double m_scale = 1.0;
    bool m_applying = false;
};

// The grid, or while there are no rows a progress circle (loading) or the empty text.
class StatementBody : public QWidget {
    Q_OBJECT
public:
    StatementBody(StatementGrid* grid, const QString& emptyText, QWidget* parent = nullptr);
    void render(bool hasRows, bool busy);

protected:
    void showEvent(QShowEvent* event) override;

private:
    StatementGrid* m_grid;
    QStackedWidget* m_stack;
    QWidget* m_empty;
    QWidget* m_spinner;
};

} // namespace app::cash_reports::ui
