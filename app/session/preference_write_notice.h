#pragma once

#include <QObject>
#include <QString>

namespace engine {
class PreferenceStore;
}

namespace app::session {

class Notifier;

// Tells the user once that preferences, layouts, columns or watch lists could not be saved (a
// full or read-only disk). Every change retries the write and fails again while the disk stays
// full, so a notice per failure would bury the window in toasts; the file itself keeps its last
// good state. After a write that succeeds the next failure is told again.
class PreferenceWriteNotice : public QObject {
    Q_OBJECT
public:
    PreferenceWriteNotice(engine::PreferenceStore& store, Notifier& notifier,
                          QObject* parent = nullptr);

    static QString messageFor(const QString& reason);

private:
    void onFailed(const QString& reason);

    Notifier& m_notifier;
    bool m_told = false;
};

} // namespace app::session
