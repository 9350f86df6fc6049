#include "app/ui_kit/ui/common/accessible_alert.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMetaClassInfo>
#include <QWidget>

namespace app::ui_kit::ui {

namespace {

// A notice class says so with Q_CLASSINFO("accessibleRole", "alert"); its accessible interface
// then has the alert role, which is what an AT-SPI screen reader presents when it shows, beside
// the alert event that announceAlert sends.
QAccessibleInterface* alertInterface(const QString& key, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || key != QLatin1String(object->metaObject()->className()))
        return nullptr;
    const QMetaObject* meta = object->metaObject();
    const int info = meta->indexOfClassInfo("accessibleRole");
    if (info < 0 || qstrcmp(meta->classInfo(info).value(), "alert") != 0)
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::AlertMessage);
}

void installAlertInterface() {
    QAccessible::installFactory(alertInterface);
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(installAlertInterface)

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
