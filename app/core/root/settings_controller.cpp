/*
 * Counts taps until the code is asked for, then compares the typed text with a code computed
 * afresh from the key and the given day; neither the code nor the day is stored.
 */
#include "app/core/root/settings_controller.h"

#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace app::core {

QString socketLogAccessCode(const QByteArray& key, const QDate& day) {
    if (key.isEmpty() || !day.isValid())
        return {};
    const QByteArray mac = QMessageAuthenticationCode::hash(day.toString(Qt::ISODate).toLatin1(),
                                                            key, QCryptographicHash::Sha256);
    // Reading big-endian gives the same code on every machine. A word of 1234567890 yields 567890,
    // and a remainder of 42 is padded to 000042.
    const quint32 word = qFromBigEndian<quint32>(mac.constData());
    return QStringLiteral("%1").arg(word % 1000000u, 6, 10, QLatin1Char('0'));
}

SettingsController::SettingsController(QByteArray accessKey, QObject* parent)
    : QObject(parent)
    , m_key(std::move(accessKey)) {}

void SettingsController::tapSettingsPicture() {
    if (++m_taps < kTapsToAsk)
        return;
    m_taps = 0;
    Q_EMIT codeRequested();
}

bool SettingsController::confirmCode(const QDate& today) {
    const QString code = socketLogAccessCode(m_key, today);
    // Without the empty check, an empty typed text would equal the empty code that a missing key
    // or invalid date gives.
    if (code.isEmpty() || m_typed != code)
        return false;
    m_typed.clear();
    return true;
}

} // namespace app::core
