#pragma once

#include "app/core/log/dev_log.h"
#include "app/core/net/api_request.h"
#include "app/portfolio/reply_fields.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace app::market {

// The observable side every market list shares: busy flag, error text and the version that
// rises once per good reply, so views rebuild only on new data.
class MarketListState : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool isBusy() const { return m_busy; }
    QString errorText() const { return m_errorText; }
    int version() const { return m_version; }

Q_SIGNALS:
    void changed(); // busy, error text, version or the controller's own inputs

protected:
    bool m_busy = false;
    QString m_errorText;
    int m_version = 0;
};

// What one list controller is made of. `title` prefixes the error text ("Gainer/Looser "),
// `logName` the log line ("GainerLooser "). Null `online` counts as online.
template <class Result> struct MarketListDeps {
    std::function<QCoro::Task<Result>(core::ApiRequestParams)> fetch;
    QString path;
    QString title;
    QString logName;
    core::DevLog log;
    std::function<bool()> online;
    std::function<void(const QString& path)> copyCookiesTo;
};

// One list load at a time: a second call while one awaits its reply returns at once. A failed
// load keeps the last good result and only sets the error text; offline it changes nothing.
template <class Result> class MarketListController : public MarketListState {
public:
    explicit MarketListController(MarketListDeps<Result> deps, QObject* parent = nullptr)
        : MarketListState(parent)
        , m_d(std::move(deps)) {}

    const Result& result() const { return m_result; }

    QCoro::Task<> load() { return loadWith(std::nullopt); }

protected:
    QCoro::Task<> loadWith(std::optional<QJsonObject> body) {
        if (m_busy)
            co_return;
        m_busy = true;
        m_errorText.clear();
        Q_EMIT changed();
        QPointer<MarketListState> self(this);
        // Copies: the controller may be gone when the reply comes back.
        const MarketListDeps<Result> d = m_d;
        auto fetch = d.fetch;
        QString failure;
        std::optional<Result> reply;
        try {
            if (d.copyCookiesTo)
                d.copyCookiesTo(d.path);
            if (!d.online || d.online()) {
                core::ApiRequestParams params{d.path, std::move(body)};
                Result r = co_await fetch(std::move(params));
                reply = std::move(r);
            }
        } catch (const std::exception& e) {
            failure = portfolio::failureText(e);
        }
        if (!self)
            co_return; // the controller ended with its route while the reply was on its way
        if (!failure.isNull()) {
            core::logMessage(d.log, d.logName + failure);
            m_errorText = d.title + failure;
        } else if (reply && reply->success) {
            m_result = std::move(*reply);
            ++m_version;
        } else if (reply) {
            m_errorText = d.title + reply->msg;
        }
        m_busy = false;
        Q_EMIT changed();
    }

private:
    MarketListDeps<Result> m_d;
    Result m_result;
};

} // namespace app::market
