#pragma once

// Finds the controls of a widget tree that a screen reader could not name: every button and
// every widget that takes the keyboard focus must have a name on its accessibility interface
// (its accessible name, or for a button with a caption the caption Qt reads out). The parts Qt
// builds inside its own composite widgets (a line edit's clear button, a combo box's list, a tab
// bar's scroll arrows, a scroll area's viewport) are named by their owner and are left out.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace testing {

inline bool isInsideQtComposite(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (qobject_cast<const QLineEdit*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QComboBox*>(p) || qobject_cast<const QTabBar*>(p) ||
            qobject_cast<const QScrollBar*>(p))
            return true;
    }
    return false;
}

inline QString describeWidget(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    QStringList chain;
    for (const QWidget* p = w; p && chain.size() < 4; p = p->parentWidget())
        chain << QStringLiteral("%1(%2)").arg(QString::fromLatin1(p->metaObject()->className()),
                                              p->objectName());
    return QStringLiteral("%1 \"%2\"").arg(chain.join(QStringLiteral(" < ")), text);
}

inline QString spokenName(QWidget* w) {
    // Qt's tab bar speaks a tab's name; with no tab yet (a list still loading) its interface
    // says nothing, and the bar's own accessible name is what a reader gets.
    if (auto* bar = qobject_cast<QTabBar*>(w); bar && bar->count() == 0)
        return bar->accessibleName();
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
        return iface->text(QAccessible::Name);
    return w->accessibleName();
}

inline QStringList unnamedControls(QWidget* root) {
    QStringList out;
    const auto check = [&out](QWidget* w) {
        const bool control = qobject_cast<const QAbstractButton*>(w) ||
                             (w->focusPolicy() != Qt::NoFocus && !w->focusProxy());
        if (!control || isInsideQtComposite(w) || w->objectName().startsWith(QLatin1String("qt_")))
            return;
        // The list of a combo box or completer is a window of its own, named by its owner.
        if (qobject_cast<const QAbstractItemView*>(w) && w->isWindow())
            return;
        // The corner button of a table view belongs to the view.
        if (w->inherits("QTableCornerButton"))
            return;
        if (spokenName(w).trimmed().isEmpty())
            out << describeWidget(w);
    };
    check(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        check(w);
    return out;
}

} // namespace testing
