#include "app/connections/feed_decoder.h"

#include "app/connections/feed_dispatcher.h"
#include "app/connections/tick_text_sharer.h"

#include <QMutexLocker>
#include <algorithm>

namespace app::connections {

class FeedDecoder::Worker : public QObject {
public:
    explicit Worker(FeedDecoder* owner)
        : m_owner(owner) {}

    void drain() {
        QVector<Input>& batch = m_owner->m_inSpare;
        {
            QMutexLocker lock(&m_owner->m_inLock);
            batch.swap(m_owner->m_in);
        }
        m_results.reserve(std::min(batch.size(), kHandOverFrames));
        for (const Input& in : std::as_const(batch)) {
            if (auto decoded = FeedDispatcher::decodeFrame(in.frame, in.server)) {
                m_sharer.share(*decoded);
                m_results.append(std::move(*decoded));
                if (m_results.size() == kHandOverFrames)
                    handOver();
            }
        }
        if (!m_results.isEmpty())
            handOver();
        batch.clear(); // keeps its room for the next swap
    }

private:
    // A backlog (a burst, or frames queued while the worker was busy) is handed over in slices
    // as it is decoded: the owner starts on the first frames at once, and what it frees is
    // reused for the next slice instead of the whole backlog's results being held at once.
    static constexpr qsizetype kHandOverFrames = 256;
    // Results the owner may have waiting before the worker waits for it to take them.
    static constexpr qsizetype kMaxWaitingFrames = 4 * kHandOverFrames;

    // Leaves m_results empty, with room for the next slice.
    void handOver() {
        bool post = false;
        {
            QMutexLocker lock(&m_owner->m_outLock);
            while (m_owner->m_out.size() >= kMaxWaitingFrames && m_owner->m_running.loadRelaxed())
                m_owner->m_outTaken.wait(&m_owner->m_outLock);
            post = m_owner->m_out.isEmpty();
            if (post)
                m_owner->m_out.swap(m_results); // the owner's drained queue comes back empty
            else
                m_owner->m_out.append(std::move(m_results));
        }
        m_results.clear();
        m_results.reserve(kHandOverFrames);
        if (post)
            QMetaObject::invokeMethod(
                m_owner, [o = m_owner] { o->drainResults(); }, Qt::QueuedConnection);
    }

private:
    FeedDecoder* m_owner;
    TickTextSharer m_sharer;         // lives and runs on the worker thread only
    QVector<DecodedFrame> m_results; // the slice being decoded
};

FeedDecoder::FeedDecoder(QObject* parent)
    : QObject(parent) {
    qRegisterMetaType<QVector<DecodedFrame>>();
    m_thread.setObjectName(QStringLiteral("feed-decoder"));
    m_worker = new Worker(this);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.start();
    m_running.storeRelaxed(true);
}

FeedDecoder::~FeedDecoder() {
    stop();
}

void FeedDecoder::stop() {
    m_running.storeRelaxed(false);
    {
        QMutexLocker lock(&m_outLock);
        m_outTaken.wakeAll(); // a worker waiting for room goes on, and ends
    }
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    }
}

void FeedDecoder::submit(const QString& frame, ServerKind server) {
    if (!m_running.loadRelaxed()) {
        if (auto d = FeedDispatcher::decodeFrame(frame, server))
            Q_EMIT decoded({std::move(*d)});
        return;
    }
    bool post = false;
    {
        QMutexLocker lock(&m_inLock);
        post = m_in.isEmpty();
        m_in.append(Input{frame, server});
    }
    if (post)
        QMetaObject::invokeMethod(
            m_worker, [w = m_worker] { w->drain(); }, Qt::QueuedConnection);
}

void FeedDecoder::drainResults() {
    // The spare is taken, not used in place: a receiver that runs an event loop may come back
    // here before this batch is done.
    QVector<DecodedFrame> batch;
    batch.swap(m_outSpare);
    {
        QMutexLocker lock(&m_outLock);
        batch.swap(m_out);
        m_outTaken.wakeOne();
    }
    if (!batch.isEmpty())
        Q_EMIT decoded(batch);
    batch.clear(); // frees the frames, keeps the room
    if (m_outSpare.capacity() < batch.capacity())
        m_outSpare.swap(batch);
}

} // namespace app::connections
