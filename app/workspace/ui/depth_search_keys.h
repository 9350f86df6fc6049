#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace app::workspace::ui {

class PanelBodyFactories;

// The Tab key in a market-depth panel's "Search Symbol" box. Tab (Shift+Tab too) never moves
// the focus on by the normal order; when the panel's kind has recent symbols, their chip strip
// takes the focus. Releases and every other key reach the box as usual.
class DepthSearchTabKeys : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // How many recent symbols the panel's kind holds (none when not given).
        std::function<int()> recentSymbolCount;
        std::function<void()> focusChips;
    };
    DepthSearchTabKeys(QLineEdit* box, Hooks hooks);

    // True when the key event is consumed.
    static bool handleDepthSearchKey(const QKeyEvent& event, const Hooks& hooks);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Hooks m_hooks;
};

// Wraps the builders of panels "3" and "4" so that their search boxes get the Tab handling;
// hooksOf gives the hooks of a built body (none: Tab only stays in the box).
using DepthSearchHooksOf = std::function<DepthSearchTabKeys::Hooks(QWidget* body)>;
void addDepthSearchKeys(PanelBodyFactories& bodies, DepthSearchHooksOf hooksOf = {});

} // namespace app::workspace::ui
