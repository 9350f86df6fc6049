#include "app/core/net/logo_image_cache.h"

#include "app/core/app_instance.h"
#include "app/core/net/shared_http_client.h"
#include "app/core/registry/service_registry.h"

#include <QPointer>

namespace app::core {

LogoImageCache::LogoImageCache(SharedHttpClient& client, QObject* parent)
    : QObject(parent)
    , m_client(client) {}

void LogoImageCache::request(const QString& url) {
    if (url.isEmpty() || m_states.contains(url))
        return;
    // Logos live below the API origin; the window's client and its cookies go nowhere else.
    const QString origin = m_client.config().apiOrigin;
    if (origin.isEmpty() || !url.startsWith(origin + u'/')) {
        m_states.insert(url, State::failed);
        Q_EMIT finished(url);
        return;
    }
    m_states.insert(url, State::fetching);
    m_queue.append(url);
    startQueued();
}

void LogoImageCache::startQueued() {
    const QString origin = m_client.config().apiOrigin;
    while (m_running < kMaxParallel && !m_queue.isEmpty()) {
        const QString url = m_queue.takeFirst();
        ++m_running;
        ++m_fetches;
        fetch(url, url.mid(origin.size()));
    }
}

QCoro::Task<> LogoImageCache::fetch(QString url, QString path) {
    QPointer<LogoImageCache> self(this);
    const int generation = m_generation;
    HttpRequestData call;
    call.method = "GET";
    call.path = path;
    call.headers = m_client.fixedRequestHeaders();
    const HttpOutcome outcome = co_await m_client.send(std::move(call));
    // The cache may be gone, or emptied by a sign-out while the fetch ran.
    if (!self)
        co_return;
    --m_running;
    if (generation != m_generation) {
        startQueued();
        co_return;
    }
    const bool ok = !outcome.failure && outcome.status == 200 && !outcome.body.isEmpty();
    m_states.insert(url, ok ? State::ready : State::failed);
    if (ok)
        m_bytes.insert(url, outcome.body);
    Q_EMIT finished(url);
    startQueued();
}

LogoImageCache::State LogoImageCache::state(const QString& url) const {
    return m_states.value(url, State::unknown);
}

QByteArray LogoImageCache::bytes(const QString& url) const {
    return m_bytes.value(url);
}

void LogoImageCache::clear() {
    ++m_generation;
    m_queue.clear();
    m_states.clear();
    m_bytes.clear();
    Q_EMIT cleared();
}

LogoImageCache& logoImageCacheOf(AppInstance& app) {
    ServiceRegistry& registry = app.registry();
    if (auto existing = registry.tryFind<LogoImageCache>())
        return *existing;
    return *registry.put<LogoImageCache>(std::make_shared<LogoImageCache>(app.http()), {}, true);
}

void clearLogoImageCache(AppInstance& app) {
    if (auto existing = app.registry().tryFind<LogoImageCache>())
        existing->clear();
}

} // namespace app::core
