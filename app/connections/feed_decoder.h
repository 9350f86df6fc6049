#pragma once

#include "app/connections/feed_dispatcher.h"
#include "app/connections/server_kind.h"

#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QVector>

namespace app::connections {

// Decodes feed frames on a worker thread ("feed-decoder") and hands the objects back on the
// owner's thread, in arrival order. Frames are passed in batches: the worker drains everything
// that queued up while it was busy, and the owner side drains every result in one event, so a
// busy feed costs a couple of events per batch rather than two per frame. Frames that are not
// JSON objects are dropped on the worker. When the worker is not running the frame is decoded
// in place.
class FeedDecoder : public QObject {
    Q_OBJECT
public:
    explicit FeedDecoder(QObject* parent = nullptr);
    ~FeedDecoder() override;

    void submit(const QString& frame, ServerKind server);
    bool isWorkerRunning() const { return m_thread.isRunning(); }
    // Stops the worker; later frames are decoded in place.
    void stop();

Q_SIGNALS:
    void decoded(const QVector<app::connections::DecodedFrame>& frames);

private:
    struct Input {
        QString frame;
        ServerKind server;
    };
    class Worker;
    void drainResults();

    QThread m_thread;
    Worker* m_worker = nullptr;
    QMutex m_inLock;
    QVector<Input> m_in;
    QMutex m_outLock;
    QVector<DecodedFrame> m_out;
};

} // namespace app::connections
