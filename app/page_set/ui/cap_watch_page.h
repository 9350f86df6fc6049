#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QVBoxLayout;

namespace app::page_set {
class CapWatchPageController;
}

namespace app::core {
class LogoImageCache;
}

namespace app::page_set::ui {

class CapWatchCardBody;

// "/CapWatch": the "Upper Capped" and "Lower Locked" symbols, each section with its count over
// a grid of cards, four to a row.
class CapWatchPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumns = 4;
    static constexpr int kColumnSpacing = 30;
    static constexpr int kRowSpacing = 20;
    static constexpr int kCardHeight = 166;

    CapWatchPage(CapWatchPageController& controller, std::function<void()> back,
                 QWidget* parent = nullptr);

    QLabel* upperCount() const { return m_upper.count; }
    QLabel* lowerCount() const { return m_lower.count; }
    QList<CapWatchCardBody*> upperCards() const;
    QList<CapWatchCardBody*> lowerCards() const;
    // The cards' symbol logos come from the window's cache; without one, their letters.
    void setLogoCache(core::LogoImageCache* cache);

private:
    struct Section {
        QLabel* count = nullptr;
        QVBoxLayout* slot = nullptr; // holds the grid
        QWidget* grid = nullptr;
    };
    void rebuild();
    void fill(Section& section, bool upper);

    CapWatchPageController& m_controller;
    core::LogoImageCache* m_logos = nullptr;
    Section m_upper;
    Section m_lower;
};

} // namespace app::page_set::ui
