#pragma once

#include <QObject>
#include <QStringList>

namespace app::core {

// A controller whose views re-render when it announces one of their update ids, as in
// update({"basePageBody"}). An empty list means "every view of this controller".
class Updatable : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void update(const QStringList& ids = {}) { Q_EMIT updated(ids); }
    static bool concerns(const QStringList& ids, const QString& id) {
        return ids.isEmpty() || ids.contains(id);
    }

Q_SIGNALS:
    void updated(const QStringList& ids);
};

} // namespace app::core
