#pragma once

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QString>

namespace app::core {

// The socket-log access code of a day: six digits, the HMAC-SHA256 of the date ("yyyy-MM-dd")
// under the deployment's key. Without a key there is no code: nothing typed ever matches, so a
// build without the setting has no hidden entry at all (the code is never built into the program).
QString socketLogAccessCode(const QByteArray& key, const QDate& day);

// "/Settings": five taps on the page's picture ask for the socket-log access code; the right code
// opens the socket log page. The counter and the typed text live as long as the page.
class SettingsController : public QObject {
    Q_OBJECT
public:
    static constexpr int kTapsToAsk = 5;

    explicit SettingsController(QByteArray accessKey, QObject* parent = nullptr);

    int taps() const { return m_taps; }
    const QString& typedCode() const { return m_typed; }
    void setTypedCode(const QString& text) { m_typed = text; }

    // One tap on the picture; the fifth sets the counter back to 0 and asks for the code.
    void tapSettingsPicture();
    // "ok": true (the typed text cleared) when the text is the code of `today`; otherwise the
    // text stays and nothing happens.
    bool confirmCode(const QDate& today);

Q_SIGNALS:
    void codeRequested();

private:
    QByteArray m_key;
    int m_taps = 0;
    QString m_typed;
};

} // namespace app::core
