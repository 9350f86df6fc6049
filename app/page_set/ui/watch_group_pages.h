#pragma once

#include "app/page_set/page_set_watch_controller.h"
#include "app/ui_kit/ui/common/accessible_alert.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace app::ui_kit::ui {
class BottomSheet;
}

namespace app::core {
class LogoImageCache;
}

namespace app::page_set::ui {

// The body of the "Group Name" sheet: the name field with its typing rules, the validator's
// message under it and "Save".
class GroupNameSheetBody final : public QWidget {
    Q_OBJECT
public:
    explicit GroupNameSheetBody(const QString& initial, QWidget* parent = nullptr);

    QLineEdit* field() const { return m_field; }
    QLabel* errorLine() const { return m_error; }
    QPushButton* saveButton() const { return m_save; }
    void showError(const QString& text);

Q_SIGNALS:
    void saveRequested(const QString& name);

private:
    QLineEdit* m_field;
    app::ui_kit::ui::ErrorLine* m_error;
    QPushButton* m_save;
    QString m_accepted;
};

// Opens the "Group Name" sheet over `window`: a new group when `renamePosition` is empty, else
// the rename of that group, prefilled with its name.
ui_kit::ui::BottomSheet* openGroupNameSheet(QWidget* window, PageSetWatchController& watch,
                                            std::optional<int> renamePosition);

// "Manage Groups": one row per favourite group with its rename and delete actions, and
// "+ New Group" under the list.
class ManageGroupsPage final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> back;
        std::function<void(int)> rename;
        std::function<void()> newGroup;
    };
    ManageGroupsPage(PageSetWatchController& watch, Actions actions, QWidget* parent = nullptr);

    int rowCount() const { return int(m_rows.size()); }
    QLabel* nameLabel(int row) const { return m_rows.at(row).name; }
    QToolButton* renameButton(int row) const { return m_rows.at(row).rename; }
    QToolButton* deleteButton(int row) const { return m_rows.at(row).remove; }
    QPushButton* newGroupButton() const { return m_newGroup; }

private:
    struct GroupRow {
        QWidget* box;
        QLabel* name;
        QToolButton* rename;
        QToolButton* remove;
    };
    void rebuild();

    PageSetWatchController& m_watch;
    Actions m_actions;
    QVBoxLayout* m_list;
    QVector<GroupRow> m_rows;
    QPushButton* m_newGroup;
};

// "Drag And Save": the shown group's rows on a working copy that can be dragged into a new
// order and thinned with the cross; the check stores the order as the group's keys. Leaving
// without the check changes nothing.
class DragAndSavePage final : public QWidget {
    Q_OBJECT
public:
    using Row = PageSetWatchController::Row;
    // The rows' logos come from `logos`, the window's cache (null: their letters).
    DragAndSavePage(PageSetWatchController& watch, std::function<void()> close,
                    core::LogoImageCache* logos = nullptr, QWidget* parent = nullptr);

    QListWidget* list() const { return m_list; }
    QToolButton* saveButton() const { return m_save; }
    QToolButton* removeButton(int row) const;
    QStringList workingKeys() const;
    // The row at `from` goes before the row that stood at `to` (the end when `to` is the count).
    void moveRow(int from, int to);
    void removeRow(int row);
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();

    PageSetWatchController& m_watch;
    std::function<void()> m_close;
    int m_pressedRow = -1;
    QPoint m_pressedAt;
    QVector<Row> m_rows;
    QListWidget* m_list;
    QToolButton* m_save;
    core::LogoImageCache* m_logos = nullptr;
};

} // namespace app::page_set::ui
