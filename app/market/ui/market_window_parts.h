#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QTableWidget;
class QWidget;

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

// The error colour of every theme.
QColor marketErrorColour();

} // namespace app::market
