#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// Display rules of the kit's cells, pills and pickers, in plain values (colours as ARGB).
namespace app::ui_kit::display_rules {

// Price colours by theme type.
quint32 risingArgb(bool lightTheme);
quint32 fallingArgb(bool lightTheme);
quint32 neutralArgb(bool lightTheme);

// The colour of a number shown as text: any "-" is red, exactly "0.00" or "0.0" neutral, the
// rest (also "0", "0.000" and the empty text) green.
quint32 signColorForValue(const QString& text, bool lightTheme);

// A change pill: "▲ text" above zero, "▼ text" below zero or not a number, the text alone at 0.
enum class ChangeSign { rising, falling, flat };
ChangeSign changeSign(double change);
QString changePillText(const QString& text, double change);

// The count badge of a tab: the count up to 99, then "99+"; no badge at 0 or below.
QString countBadgeText(int count);

// The time of a market alert: a readable date-time as "hh:mm:ss a"; otherwise a text of 19 or
// more characters shows its characters 12 to 19, a shorter one is shown unchanged.
QString alertTimeText(const QString& time);

// The tab-header highlight's horizontal alignment for tab `index` of `count` (-1 .. +1).
double tabHighlightAlignment(int index, int count);

// The hint of a tool-rail button: name, two blanks, "(Alt+N)" with the entry's position.
QString railHint(const QString& pageName, int position);

struct NamedColour {
    QString name;
    quint32 argb;
};
// The 36 named market-watch colours, in order.
const std::vector<NamedColour>& namedWatchColours();
// Index of an exact colour in the list, -1 when it is not there.
int namedWatchColourIndex(quint32 argb);

// Keyboard segmented selector: the index after an arrow key, or -1 when nothing changes.
int segmentAfterArrow(int count, int selected, bool right);

} // namespace app::ui_kit::display_rules
