#pragma once

#include <QString>
#include <QStringList>

// Text rules of the page set's account and symbol fields with suggestions.
namespace app::ui_kit::text_rules {

// The entries containing `text` in any letter case, in source order; all of them for "".
QStringList suggestionsFor(const QStringList& source, const QString& text);
// Only A-Z and 0-9 reach a suggestion field.
QString acceptedSuggestionInput(const QString& typed);

// What an edit from `before` to `after` leaves: the characters it brought in pass through
// acceptedSuggestionInput, the ones already there stay, so that a picked "ABC-MAR" keeps its
// "-" while the user goes on typing.
struct SuggestionEdit {
    QString text;
    int cursor = 0; // just after what the edit brought in
};
SuggestionEdit acceptedSuggestionEdit(const QString& before, const QString& after);

} // namespace app::ui_kit::text_rules
