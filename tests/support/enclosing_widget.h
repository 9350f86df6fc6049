#pragma once

#include <QWidget>

namespace testing {

// The nearest widget of class T that holds `w` (w itself included), or none: screens wrap
// their inputs in kit controls, so a test asks which control holds an input rather than
// relying on its direct parent.
template <class T> T* enclosing(QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (auto* found = qobject_cast<T*>(w))
            return found;
    }
    return nullptr;
}

} // namespace testing
