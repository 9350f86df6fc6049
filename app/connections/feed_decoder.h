#pragma once

#include "app/connections/feed_dispatcher.h"
#include "app/connections/server_kind.h"

#include <QAtomicInteger>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QThread>
#include <QVector>
#include <QWaitCondition>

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
    bool isWorkerRunning() const { return m_running.loadRelaxed(); }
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
    // Set while the worker takes frames; read once per frame, so not QThread::isRunning(),
    // which takes a lock. Only the owner's thread starts and stops the worker.
    QAtomicInteger<bool> m_running = false;
    QMutex m_inLock;
    QVector<Input> m_in;
    // The queues' other halves: each side swaps a drained queue for its spare, so the room a
    // busy feed grew is reused from batch to batch instead of grown again. m_inSpare belongs to
    // the worker, m_outSpare to the owner; both are empty between drains.
    QVector<Input> m_inSpare;
    QMutex m_outLock;
    QVector<DecodedFrame> m_out;
    // Signalled when the owner has taken the results: a worker that runs ahead of the owner waits
    // for it rather than piling up results, whose memory would grow without bound and leave
    // both threads working out of cold memory.
    QWaitCondition m_outTaken;
    QVector<DecodedFrame> m_outSpare;
};

} // namespace app::connections
