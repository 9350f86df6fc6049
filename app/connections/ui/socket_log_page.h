#pragma once

#include <QJsonObject>
#include <QWidget>

class QLineEdit;
class QListView;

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

    QLineEdit* searchField() const { return m_search; }
    QListView* listView() const { return m_list; }
    SocketLogModel* model() const { return m_model; }

private:
    QLineEdit* m_search;
    QListView* m_list;
    SocketLogModel* m_model;
};

} // namespace app::connections
