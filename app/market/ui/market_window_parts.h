#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QTableWidget;

namespace app::ui_kit::ui {
struct ThemeColors;
}

namespace app::market {

// The pieces the market overview windows share: section titles, read-only tables whose columns
// share the width by weight, and the muted and error lines.

// An accent bar and the title in bold.
QWidget* marketSectionHeader(const QString& title, QWidget* parent = nullptr);

// A read-only table with the titles as its header; `weights` share the width, `rightAligned`
// marks the numeric columns.
QTableWidget* marketTable(const QStringList& titles, const QList<int>& weights,
                          const QList<bool>& rightAligned, const QString& name,
                          QWidget* parent = nullptr);
// Sets one cell's text, with an optional colour and weight; the alignment follows the column.
void setMarketCell(QTableWidget* table, int row, int column, const QString& text,
                   const QColor& colour = {}, bool bold = false);

// A small indeterminate progress bar, named for screen readers.
QWidget* marketBusyIndicator(const QString& name, QWidget* parent = nullptr);

// The three states of a list window's body: its content (index 0), a busy indicator (1) and
// "No data" (2).
QStackedWidget* marketListBody(QWidget* content, const QString& busyName,
                               QWidget* parent = nullptr);
// The footer row: the record count at the left, the busy indicator at the right.
QHBoxLayout* marketListFooter(QLabel* total, QWidget* busy);

// Segments side by side in a bar with fully rounded ends, each a flex and a theme colour.
class SegmentBar : public QWidget {
public:
    using Shade = std::function<QColor(const ui_kit::ui::ThemeColors&)>;
    using Segments = QList<std::pair<double, Shade>>;
    SegmentBar(int height, const QString& name, QWidget* parent = nullptr);
    void setSegments(Segments s);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Segments m_segments;
};

// The error colour of every theme.
QColor marketErrorColour();

} // namespace app::market
