#include "app/ui_kit/ui/common/accessible_alert.h"

#include <QAccessible>
#include <QWidget>

namespace app::ui_kit::ui {

void announceAlert(QWidget* source, const QString& text) {
    if (!source || text.isEmpty())
        return;
    source->setAccessibleName(text);
    QAccessibleEvent alert(source, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

QString shownLabelText(const QWidget* widget) {
    QStringList lines;
    if (!widget)
        return {};
    for (const QLabel* l : widget->findChildren<QLabel*>()) {
        if (!l->isHidden() && !l->text().trimmed().isEmpty())
            lines << l->text().trimmed();
    }
    return lines.join(u'\n');
}

void ErrorLine::setText(const QString& text) {
    const bool changed = text != QLabel::text();
    QLabel::setText(text);
    if (changed)
        announceAlert(this, text);
}

} // namespace app::ui_kit::ui
