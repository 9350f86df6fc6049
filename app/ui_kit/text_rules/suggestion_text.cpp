/*
 * Filters suggestion lists and cleans typed text; an edit is first reduced to the span that
 * changed, so that new characters alone meet the A-Z and 0-9 filter.
 */
#include "app/ui_kit/text_rules/suggestion_text.h"

namespace app::ui_kit::text_rules {

QStringList suggestionsFor(const QStringList& source, const QString& text) {
    QStringList out;
    for (const QString& entry : source)
        if (entry.contains(text, Qt::CaseInsensitive))
            out.append(entry);
    return out;
}

QString acceptedSuggestionInput(const QString& typed) {
    QString out;
    for (const QChar c : typed)
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            out.append(c);
    return out;
}

SuggestionEdit acceptedSuggestionEdit(const QString& before, const QString& after) {
    qsizetype head = 0;
    while (head < before.size() && head < after.size() && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    // Stopping at the size less `head` keeps the common start and end from overlapping: "AA" to
    // "AAA" gives head 2 and tail 0, so one "A" was brought in.
    while (tail < before.size() - head && tail < after.size() - head &&
           before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    const QString brought = acceptedSuggestionInput(after.mid(head, after.size() - head - tail));
    return {after.left(head) + brought + after.right(tail), int(head + brought.size())};
}

} // namespace app::ui_kit::text_rules
