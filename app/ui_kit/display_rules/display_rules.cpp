/*
 * Turns plain values into the colours, short texts and positions a widget shows. Each result
 * depends on the arguments alone; the one thing kept between calls is a constant colour table.
 * Direction is judged in two separate ways: from the characters of a formatted text for its
 * colour, and from the number itself for the arrow of a change pill.
 */
#include "app/ui_kit/display_rules/display_rules.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace app::ui_kit::display_rules {

quint32 risingArgb(bool light) {
    return light ? 0xFF067A52 : 0xFF26A474;
}
quint32 fallingArgb(bool light) {
    return light ? 0xFFBE2233 : 0xFFDD5F60;
}
quint32 neutralArgb(bool light) {
    return light ? 0xFF1A6B87 : 0xFF288AAF;
}

// The minus test comes first, so "-0.00" takes the falling colour. Neutral needs an exact "0.00"
// or "0.0"; other text without a minus, such as "0" or an empty string, takes the rising colour.
quint32 signColorForValue(const QString& text, bool light) {
    if (text.contains(QLatin1Char('-'))) {
        return fallingArgb(light);
    }
    if (text == QLatin1String("0.00") || text == QLatin1String("0.0")) {
        return neutralArgb(light);
    }
    return risingArgb(light);
}

ChangeSign changeSign(double change) {
    // NaN compares false with both tests below, so without this branch it would end up as flat.
    if (std::isnan(change)) {
        return ChangeSign::falling;
    }
    if (change > 0) {
        return ChangeSign::rising;
    }
    if (change < 0) {
        return ChangeSign::falling;
    }
    return ChangeSign::flat;
}

QString changePillText(const QString& text, double change) {
    switch (changeSign(change)) {
    case ChangeSign::rising:
        return QString(QChar(0x25B2)) + QLatin1Char(' ') + text;
    case ChangeSign::falling:
        return QString(QChar(0x25BC)) + QLatin1Char(' ') + text;
    case ChangeSign::flat:
        return text;
    }
    return text;
}

QString countBadgeText(int count) {
    if (count <= 0) {
        return {};
    }
    return count <= 99 ? QString::number(count) : QStringLiteral("99+");
}

QString alertTimeText(const QString& time) {
    // The formats are tried in turn and the first valid parse wins; a clock part of 14:03:09 then
    // shows as 02:03:09 PM.
    QDateTime dt = QDateTime::fromString(time, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        dt = QDateTime::fromString(time, Qt::ISODate);
    }
    if (!dt.isValid()) {
        dt = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    if (!dt.isValid()) {
        // The desktop message window stamps its lines so: cut at a fixed place, the time would
        // lose its day half.
        dt = QLocale::c().toDateTime(time, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    }
    if (dt.isValid()) {
        return dt.toString(QStringLiteral("hh:mm:ss AP"));
    }
    // Characters 12 to 19 counted from 1: the clock part of "yyyy-MM-ddTHH:mm:ss".
    if (time.size() >= 19) {
        return time.mid(11, 8);
    }
    return time;
}

// Spreads the indexes evenly over -1 to 1: with 5 tabs, index 1 gives 1 / 4 * 2 - 1 = -0.5. A
// single tab gets the centre, which also avoids dividing by zero.
double tabHighlightAlignment(int index, int count) {
    if (count <= 1) {
        return 0;
    }
    return double(index) / (count - 1) * 2 - 1;
}

QString railHint(const QString& pageName, int position) {
    return pageName + QStringLiteral("  (Alt+") + QString::number(position) + QLatin1Char(')');
}

const std::vector<NamedColour>& namedWatchColours() {
    // Built on the first call and never changed, so returned references stay valid and an index
    // keeps its meaning while the program runs.
    static const std::vector<NamedColour> colours{
        {"White", 0xFFFFFFFF},
        {"Snow", 0xFFF7F8FA},
        {"Light Grey", 0xFFE5E7EB},
        {"Terminal Header", 0xFFD4D4D4},
        {"Pale Grey", 0xFFC9C9C9},
        {"Silver", 0xFFBFC5CD},
        {"Grey", 0xFF8A929C},
        {"Dim Grey", 0xFF646464},
        {"Slate", 0xFF4B5563},
        {"Charcoal", 0xFF2A2F36},
        {"Graphite", 0xFF1C1F24},
        {"Black", 0xFF000000},
        {"Navy", 0xFF0B1F3A},
        {"Royal Blue", 0xFF1E40AF},
        {"Terminal Blue", 0xFF130898},
        {"Blue", 0xFF2563EB},
        {"Sky", 0xFF38BDF8},
        {"Periwinkle", 0xFFA5B4FC},
        {"Terminal Highlight", 0xFF96ADC2},
        {"Indigo", 0xFF4338CA},
        {"Purple", 0xFF7E22CE},
        {"Magenta", 0xFFC026D3},
        {"Terminal Magenta", 0xFFB0189E},
        {"Pink", 0xFFEC4899},
        {"Crimson", 0xFFB91C3C},
        {"Red", 0xFFDC2626},
        {"Terminal Red", 0xFFC41010},
        {"Orange", 0xFFF97316},
        {"Amber", 0xFFF59E0B},
        {"Yellow", 0xFFFACC15},
        {"Brown", 0xFF8B5A2B},
        {"Lime", 0xFF84CC16},
        {"Green", 0xFF16A34A},
        {"Terminal Green", 0xFF0E9F2E},
        {"Emerald", 0xFF10B981},
        {"Teal", 0xFF0D9488},
    };
    return colours;
}

int namedWatchColourIndex(quint32 argb) {
    const auto& list = namedWatchColours();
    for (size_t i = 0; i < list.size(); ++i) {
        // The alpha byte counts too: a listed colour with another opacity is not found.
        if (list[i].argb == argb) {
            return int(i);
        }
    }
    return -1;
}

int segmentAfterArrow(int count, int selected, bool right) {
    if (count <= 1) {
        return -1;
    }
    // Stops at the ends without wrapping: with 3 segments and 2 selected, right gives 3, clamped
    // back to 2, so the result is -1 for no move.
    const int next = std::clamp(selected + (right ? 1 : -1), 0, count - 1);
    return next == selected ? -1 : next;
}

} // namespace app::ui_kit::display_rules
