/*
 * Wraps the application's style and draws some disabled controls at reduced opacity, passing other
 * drawing on unchanged. Both overrides first check the painter, the option's state and the kind of
 * control, then either forward the call or surround it with a saved painter state. install() puts
 * the wrapper around a new copy of the current style.
 */
#include "app/core/theme/ui/disabled_look_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace app::core::ui {

namespace {

// Only whole controls belong here. The common Qt style draws a push button's bevel and label as
// separate elements through the proxy, so listing those too would dim them twice, to 0.4 x 0.4 =
// 0.16.
bool dimmedWhenDisabled(QStyle::ControlElement element) {
    switch (element) {
    case QStyle::CE_PushButton:
    case QStyle::CE_CheckBox:
    case QStyle::CE_RadioButton:
        return true;
    default:
        return false;
    }
}

// A null option counts as not disabled, so such a call is forwarded as it came.
bool disabled(const QStyleOption* option) {
    return option && !(option->state & QStyle::State_Enabled);
}

} // namespace

DisabledLookStyle::DisabledLookStyle(QStyle* base)
    : QProxyStyle(base) {}

void DisabledLookStyle::install() {
    if (qobject_cast<DisabledLookStyle*>(QApplication::style()))
        return;
    // A fresh copy of the running style as the base: the application deletes its old style
    // when it takes this one.
    QStyle* base = QStyleFactory::create(QApplication::style()->name());
    // The factory returns null for a style name it does not know; the application then keeps its
    // present style.
    if (!base)
        return;
    // The application takes ownership of the proxy, and the proxy owns `base`, so neither is
    // deleted here.
    QApplication::setStyle(new DisabledLookStyle(base));
}

void DisabledLookStyle::drawControl(ControlElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    if (!painter || !disabled(option) || !dimmedWhenDisabled(element)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    // Multiplied so that fading already in force is kept: a painter at 0.5 draws at 0.2.
    painter->setOpacity(painter->opacity() * kDisabledOpacity);
    QProxyStyle::drawControl(element, option, painter, widget);
    painter->restore();
}

void DisabledLookStyle::drawComplexControl(ComplexControl control,
                                           const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const {
    // Qt draws tool buttons as complex controls, so they never reach the list used by
    // drawControl().
    if (!painter || !disabled(option) || control != CC_ToolButton) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    painter->setOpacity(painter->opacity() * kDisabledOpacity);
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    painter->restore();
}

} // namespace app::core::ui
