#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;

namespace app::page_set {
class CapWatchPageController;
}

namespace app::core {
class LogoImageCache;
}

namespace app::page_set::ui {

// "/CapWatch": the "Upper Capped" and "Lower Locked" symbols, each section with its count.
class CapWatchPage final : public QWidget {
    Q_OBJECT
public:
    CapWatchPage(CapWatchPageController& controller, std::function<void()> back,
                 QWidget* parent = nullptr);

    QLabel* upperCount() const { return m_upperCount; }
    QLabel* lowerCount() const { return m_lowerCount; }
    QListWidget* upperList() const { return m_upper; }
    QListWidget* lowerList() const { return m_lower; }
    // The cards' symbol logos come from the window's cache; without one, their letters.
    void setLogoCache(core::LogoImageCache* cache);

private:
    void rebuild();

    CapWatchPageController& m_controller;
    QLabel* m_upperCount;
    QLabel* m_lowerCount;
    QListWidget* m_upper;
    QListWidget* m_lower;
};

} // namespace app::page_set::ui
