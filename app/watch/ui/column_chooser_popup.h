#pragma once

#include <QFrame>

class QAction;
class QListWidget;
class QListWidgetItem;

namespace app::watch {

// The market watch's column menu as a small popup: a check list of the columns that scrolls
// within 290 pixels, a divider, then "Show All" and "Default". A menu cannot scroll inside a
// height of its own, hence the list. Every entry is also one of the popup's actions (actions(),
// in order, the divider a separator), so tests and shortcuts trigger them as menu entries; a
// click or Enter on an entry closes the popup first, then triggers it.
class ColumnChooserPopup final : public QFrame {
    Q_OBJECT
public:
    static constexpr int kListHeight = 290;

    explicit ColumnChooserPopup(QWidget* parent = nullptr);

    // A column's checkable entry; its check mark follows the action.
    QAction* addColumnEntry(const QString& title, bool checked);
    void addDivider();
    QAction* addCommand(const QString& title);

    // Sizes the lists to their entries, the column list at most kListHeight high.
    void fitToEntries();

    QListWidget* columnList() const { return m_columns; }
    QListWidget* commandList() const { return m_commands; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QListWidgetItem* addEntry(QListWidget* list, QAction* action);
    void activate(QListWidgetItem* item);

    QListWidget* m_columns;
    QFrame* m_divider;
    QListWidget* m_commands;
};

} // namespace app::watch
