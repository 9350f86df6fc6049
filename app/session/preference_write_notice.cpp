#include "app/session/preference_write_notice.h"

#include "app/session/session_ports.h"
#include "engine/api/preference_store.h"

namespace app::session {

namespace {
constexpr int kNoticeMs = 6000;
}

PreferenceWriteNotice::PreferenceWriteNotice(engine::PreferenceStore& store, Notifier& notifier,
                                             QObject* parent)
    : QObject(parent)
    , m_notifier(notifier) {
    connect(&store, &engine::PreferenceStore::writeFailed, this, &PreferenceWriteNotice::onFailed);
    connect(&store, &engine::PreferenceStore::written, this, [this] { m_told = false; });
}

QString PreferenceWriteNotice::messageFor(const QString& reason) {
    const QString head = QStringLiteral("Your settings could not be saved");
    const QString tail = QStringLiteral(". The last saved settings are kept; changes are saved "
                                        "again once the disk has room.");
    if (reason.isEmpty())
        return head + tail;
    return head + QStringLiteral(" (") + reason + QStringLiteral(")") + tail;
}

void PreferenceWriteNotice::onFailed(const QString& reason) {
    if (m_told)
        return;
    m_told = true;
    m_notifier.showToast(messageFor(reason), kNoticeMs, ToastTone::Negative);
}

} // namespace app::session
