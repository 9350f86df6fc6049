#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>

namespace app::order_status {
class LogWindowController;
}

namespace app::order_status::ui {

// One model for every log window: the controller's filtered rows, at most `shownRowCount` of them
// (more are fetched in steps of 200 as the view nears the end), and a first check-box column when
// the controller's rows can be ticked. A change of the store becomes one update per change:
// rows added or dropped at the end and one repaint of the rows kept.
class LogGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kFirstRows = 200;
    static constexpr int kRowStep = 200;
    static constexpr int kCheckColumnWidth = 46;

    explicit LogGridModel(LogWindowController& controller, QObject* parent = nullptr);

    LogWindowController* controller() const;
    int shownRowCount() const { return m_shown; }
    // The first data column (1 when there is a check-box column).
    int firstDataColumn() const { return m_checkColumn ? 1 : 0; }
    // The theme's colours for the side tones and the summary lines.
    void setTheme(bool light, const QColor& accent, const QColor& text);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // Brings the rows in line with the controller now. The window calls it once per change while
    // it shows, so that a hidden log does no work.
    void syncRows();

private:
    int targetCount() const;

    QPointer<LogWindowController> m_controller;
    bool m_checkColumn;
    int m_shown = kFirstRows;
    int m_count = 0;
    bool m_syncing = false;
    bool m_light = true;
    QColor m_accent{0xFF1A6B87};
    QColor m_text{Qt::black};
};

} // namespace app::order_status::ui
