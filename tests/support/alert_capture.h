#pragma once

#include <QAccessible>
#include <QAccessibleEvent>
#include <QList>
#include <QPointer>
#include <QString>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

// Hears what assistive technology hears: while alive, every accessibility event goes to it, and
// the alerts are kept with the accessible name of their source as it was at the alert.
class AlertCapture {
public:
    AlertCapture() {
        s_current = this;
        // As when a screen reader connects: Qt sends events only while the platform's
        // accessibility is active (the offscreen platform has a plain one).
        setPlatformActive(true);
        QAccessible::installUpdateHandler(&AlertCapture::handle);
    }
    ~AlertCapture() {
        QAccessible::installUpdateHandler(nullptr);
        setPlatformActive(false);
        s_current = nullptr;
    }
    AlertCapture(const AlertCapture&) = delete;
    AlertCapture& operator=(const AlertCapture&) = delete;

    // The accessible names read through QAccessible at each alert, in order.
    QStringList texts;
    QList<QPointer<QObject>> sources;

private:
    static void setPlatformActive(bool on) {
        if (QPlatformIntegration* p = QGuiApplicationPrivate::platformIntegration())
            if (QPlatformAccessibility* a = p->accessibility())
                a->setActive(on);
    }
    static void handle(QAccessibleEvent* event) {
        if (!s_current || event->type() != QAccessible::Alert)
            return;
        QAccessibleInterface* iface = event->accessibleInterface();
        s_current->texts << (iface ? iface->text(QAccessible::Name) : QString());
        s_current->sources << event->object();
    }
    static inline AlertCapture* s_current = nullptr;
};
