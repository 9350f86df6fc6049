#pragma once

#include <QJsonObject>
#include <QWidget>

class QLineEdit;
class QListView;

namespace app::ui_kit::ui {
class SearchBox;
}

namespace app::connections {

class SocketLog;
class SocketLogModel;

// The socket log page: a search field ("Search...") that filters by message kind, and the list of
// masked log entries, sends in red and everything else in green. It is offered only when the
// configuration's "developerTools" is true.
class SocketLogPage : public QWidget {
    Q_OBJECT
public:
    explicit SocketLogPage(SocketLog& log, QWidget* parent = nullptr);

    static bool isAvailable(const QJsonObject& configuration);

    // Jumps to the newest entry once the page has drawn its first frame; a page never shown
    // does not jump.
    void scrollToEndAfterFirstFrame() { m_scrollAfterFirstFrame = true; }
    // Jumps at once to the end of the list while it is on screen; otherwise does nothing.
    void scrollSocketLogToEnd();

    QLineEdit* searchField() const { return m_search; }
    ui_kit::ui::SearchBox* searchBox() const { return m_box; }
    QListView* listView() const { return m_list; }
    SocketLogModel* model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui_kit::ui::SearchBox* m_box;
    QLineEdit* m_search;
    QListView* m_list;
    SocketLogModel* m_model;
    bool m_scrollAfterFirstFrame = false;
};

} // namespace app::connections
