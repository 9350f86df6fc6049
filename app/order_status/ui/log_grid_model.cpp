/*
 * Presents a log controller's rows to a Qt view, holding no cell data itself: data and headerData
 * ask the controller at each call. What the model does hold is m_count, the number of rows the
 * view has been told about, and m_shown, the limit that fetchMore raises. syncRows is the one
 * place that moves m_count after construction, wrapped in the insert and remove notices a view
 * needs. The controller is watched through a QPointer, so once it is destroyed the methods answer
 * with empty results.
 */
#include "app/order_status/ui/log_grid_model.h"

#include "app/order_status/logs/log_window_controller.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QFont>
#include <QScopedValueRollback>
#include <algorithm>

namespace app::order_status::ui {

// The first count is set without an insert notice, as no view can be attached yet. Whether there
// is a check-box column is read once here and stays fixed for the model's life.
LogGridModel::LogGridModel(LogWindowController& controller, QObject* parent)
    : QAbstractTableModel(parent)
    , m_controller(&controller)
    , m_checkColumn(controller.checkable()) {
    m_count = targetCount();
}

void LogGridModel::setTheme(bool light, const QColor& accent, const QColor& text) {
    m_light = light;
    m_accent = accent;
    m_text = text;
    // Just the two colour roles are named, so views need not fetch texts again. With no rows there
    // is no valid index to report.
    if (m_count > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_count - 1, columnCount() - 1),
                           {Qt::ForegroundRole, Qt::BackgroundRole});
}

// The smaller of the limit and the controller's rows: with a limit of 200, 450 rows give 200 and
// 120 rows give 120.
int LogGridModel::targetCount() const {
    return m_controller ? std::min(m_shown, m_controller->rowCount()) : 0;
}

void LogGridModel::syncRows() {
    // A view may ask for more rows while it hears of an insertion; that waits for this one.
    if (m_syncing)
        return;
    // Resets the flag on every way out of the method.
    const QScopedValueRollback<bool> syncing(m_syncing, true);
    const int target = targetCount();
    // m_count changes between the begin and end calls, because views read rowCount when the end
    // notice arrives. Going from 200 to 230 rows inserts 200 to 229; going back to 180 removes 180
    // to 229.
    if (target > m_count) {
        beginInsertRows({}, m_count, target - 1);
        m_count = target;
        endInsertRows();
    } else if (target < m_count) {
        beginRemoveRows({}, target, m_count - 1);
        m_count = target;
        endRemoveRows();
    }
    // The kept rows may all show other orders now (newest first): one repaint of the range.
    if (m_count > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_count - 1, columnCount() - 1));
}

// The table is flat: a valid parent is a cell, and cells have no children.
int LogGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_count;
}

int LogGridModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid() || !m_controller)
        return 0;
    return int(m_controller->columns().size()) + (m_checkColumn ? 1 : 0);
}

QVariant LogGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_controller || index.row() >= m_count)
        return {};
    if (m_checkColumn && index.column() == 0) {
        if (role == Qt::CheckStateRole)
            return m_controller->isRowChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::AccessibleTextRole)
            return QStringLiteral("Select order");
        return {};
    }
    // The controller knows nothing of the check-box column: with one present, view column 3 is the
    // controller's column 2.
    const int column = index.column() - firstDataColumn();
    const LogCell cell = m_controller->cell(index.row(), column);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // An empty cell reads as a dash unless the controller asks for it to stay blank.
        return cell.text.isEmpty() && !cell.keepBlank ? QStringLiteral("-") : cell.text;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::AlignVCenter |
            (m_controller->columns().at(column).alignEnd ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::FontRole: {
        if (!cell.bold)
            return {};
        // Only the weight is set, so a delegate that resolves this font against the view's, as
        // Qt's styled delegate does, keeps the view's family and size.
        QFont f;
        f.setWeight(QFont::Bold);
        return f;
    }
    case Qt::ForegroundRole: {
        // A colour given by the cell itself wins over the buy or sell tone. With neither, the
        // empty value leaves the view's own text colour.
        if (cell.argb)
            return QColor::fromRgba(*cell.argb);
        ui_kit::ui::ThemeColors tones;
        tones.light = m_light;
        switch (cell.tone) {
        case SideTone::Buy:
            return tones.rising();
        case SideTone::Sell:
            return tones.falling();
        case SideTone::None:
            return {};
        }
        return {};
    }
    case Qt::BackgroundRole:
        return cell.totalLine ? QVariant(ui_kit::ui::withAlpha(m_accent, 0.12)) : QVariant();
    default:
        return {};
    }
}

QVariant LogGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || !m_controller)
        return {};
    if (m_checkColumn && section == 0)
        return role == Qt::AccessibleTextRole ? QVariant(QStringLiteral("Select all")) : QVariant();
    const int column = section - firstDataColumn();
    // A view may ask for a section outside the controller's columns, and at() must not be called
    // with one.
    if (column < 0 || column >= m_controller->columns().size())
        return {};
    const LogColumn& c = m_controller->columns().at(column);
    switch (role) {
    case Qt::DisplayRole:
        // Capitals are for display; the accessible text keeps the name as given.
        return c.name.toUpper();
    case Qt::AccessibleTextRole:
        return c.name;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (c.alignEnd ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::FontRole: {
        QFont f;
        f.setWeight(QFont::Bold);
        return f;
    }
    default:
        return {};
    }
}

Qt::ItemFlags LogGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (m_checkColumn && index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// Accepts nothing but a tick in the check-box column. Any value other than Qt::Checked, a partial
// check included, unticks the row. The repaint covers this one cell.
bool LogGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!m_checkColumn || index.column() != 0 || role != Qt::CheckStateRole || !m_controller)
        return false;
    m_controller->setRowChecked(index.row(), value.toInt() == Qt::Checked);
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

// False during syncRows, so that a view reacting to an insertion does not raise the limit halfway
// through it.
bool LogGridModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !m_syncing && m_controller && m_shown < m_controller->rowCount();
}

void LogGridModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    // Raises the limit, not the count, by a full step. With 450 rows the limit goes 200, 400, 600
    // while the rows shown go 200, 400, 450; at 600 canFetchMore turns false.
    m_shown += kRowStep;
    syncRows();
}

// Null once the controller has been destroyed.
LogWindowController* LogGridModel::controller() const {
    return m_controller;
}

} // namespace app::order_status::ui
