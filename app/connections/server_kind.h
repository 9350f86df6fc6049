#pragma once

#include <QString>

namespace app::connections {

enum class ServerKind { Feed = 0, Message = 1, Chart = 2 };
inline constexpr int kServerCount = 3;

// "Feed Server", "Message Server", "Chart Server": the names used in log lines and labels.
inline QString serverName(ServerKind s) {
    switch (s) {
    case ServerKind::Feed:
        return QStringLiteral("Feed Server");
    case ServerKind::Message:
        return QStringLiteral("Message Server");
    case ServerKind::Chart:
        return QStringLiteral("Chart Server");
    }
    return {};
}

} // namespace app::connections
