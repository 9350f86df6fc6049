#pragma once

#include <QString>
#include <stdexcept>

namespace app::session {

// A failure of a session step whose text is meant for the user ("Login " followed by the reason).
class SessionError : public std::runtime_error {
public:
    explicit SessionError(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Text of any exception caught by a flow, for its log line and its toast.
inline QString errorText(const std::exception& e) {
    if (auto* s = dynamic_cast<const SessionError*>(&e))
        return s->text();
    return QString::fromUtf8(e.what());
}

} // namespace app::session
