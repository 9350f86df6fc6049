#include "app/core/net/repository_error.h"

namespace app::core {

RepositoryError::RepositoryError(const QString& text)
    : std::runtime_error(text.toStdString())
    , m_text(text) {}

QString repositoryLogLine(const RepositoryTag& tag, const HttpClientFailure& failure) {
    QString line = QStringLiteral("error ");
    if (!tag.verb.isEmpty())
        line += tag.verb + QLatin1Char(' ');
    return line + tag.name + QLatin1Char(' ') + failure.logText();
}

void throwRepositoryError(const DevLog& log, const RepositoryTag& tag,
                          const HttpClientFailure& failure) {
    logLongText(log, repositoryLogLine(tag, failure));
    throw RepositoryError(tag.feature + QLatin1Char(' ') + httpClientErrorMessage(failure).message);
}

QCoro::Task<QJsonObject> guardRepositoryCall(DevLog log, RepositoryTag tag,
                                             QCoro::Task<QJsonObject> call) {
    std::optional<HttpClientFailure> failure;
    try {
        co_return co_await std::move(call);
    } catch (const HttpClientException& e) {
        failure = e.failure();
    }
    throwRepositoryError(log, tag, *failure);
}

} // namespace app::core
