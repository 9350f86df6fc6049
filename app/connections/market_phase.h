#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace app::connections {

// The exchange's phase code of a "ht" line as its name: "T" -> "OPENED", "B 1" -> "OPENING";
// codes are exact, case-sensitive texts and an unknown one gives "".
QString marketPhaseName(const QString& code);

// The parts of a desktop market-status line (the "m" of an "ht" payload: "market|phase code|
// notice|..."), or none when the line does not count: a replay ("r" true) or fewer than six
// parts. The message window, the status bar and the order forms all go by this one rule.
std::optional<QStringList> liveMarketStatusParts(const QJsonObject& payload);

enum class PhaseTone { Amber, Green, Red };

// The colour family of an exchange phase in the status bar: amber while the market is getting
// ready or halted, green while it trades, red otherwise (unknown texts included).
inline PhaseTone marketPhaseTone(const QString& phase) {
    if (phase == u"PRE-OPEN" || phase == u"OPENING" || phase == u"PRE-CLOSE" || phase == u"HALT")
        return PhaseTone::Amber;
    if (phase == u"OPENED" || phase == u"OHO")
        return PhaseTone::Green;
    return PhaseTone::Red;
}

} // namespace app::connections
