#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

namespace app::core {

class AppInstance;
class SharedHttpClient;

// The symbol logos of one window: each logo address is fetched once over the window's HTTP
// client (its TLS settings and fixed header, as every other call) and its bytes kept for every
// screen that shows the symbol. A failed fetch is remembered as well, so that the rows that
// show a symbol without a logo do not ask again at each quote. Sign-out empties it.
class LogoImageCache final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogoImageCache)
public:
    enum class State { unknown, fetching, ready, failed };

    explicit LogoImageCache(SharedHttpClient& client, QObject* parent = nullptr);

    // Starts the fetch of `url` unless it is kept, under way or has failed. An address outside
    // the client's API origin is never fetched: it fails at once.
    void request(const QString& url);
    State state(const QString& url) const;
    // The image file as the server sent it; empty unless ready.
    QByteArray bytes(const QString& url) const;
    int fetchCount() const { return m_fetches; }
    // Logos are fetched a few at a time: a screen full of new symbols must not take every
    // connection of the client from the calls the screens wait for.
    static constexpr int kMaxParallel = 2;
    int runningFetches() const { return m_running; }
    // The folder of the symbol logos below the API origin, ending in "/".
    static QString folderOf(const QString& apiOrigin) {
        return apiOrigin + QStringLiteral("/assets/logos/");
    }

    // Forgets every logo and failure; a fetch still under way is dropped when it ends.
    void clear();

Q_SIGNALS:
    // A fetch of `url` ended, ready or failed.
    void finished(const QString& url);
    void cleared();

private:
    void startQueued();
    QCoro::Task<> fetch(QString url, QString path);

    SharedHttpClient& m_client;
    QHash<QString, State> m_states;
    QHash<QString, QByteArray> m_bytes;
    int m_generation = 0;
    int m_fetches = 0;
    int m_running = 0;
    QList<QString> m_queue; // addresses waiting for a free fetch, oldest first
};

// The cache of the window's instance, made on first use and kept for the window's life.
LogoImageCache& logoImageCacheOf(AppInstance& app);
// Empties the window's cache when one was made; makes none.
void clearLogoImageCache(AppInstance& app);

} // namespace app::core
