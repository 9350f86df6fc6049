#pragma once

#include <QComboBox>
#include <QWidget>
#include <functional>
#include <optional>

class QVariantAnimation;

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

class FocusRingFrame;

// Makes a row of segments operable from the keyboard: Left/Right move the selection (clamped,
// always handled so focus never leaves), Tab runs onTab; with no segments it takes no focus.
class KeyboardSegmentedSelector : public QWidget {
    Q_OBJECT
public:
    KeyboardSegmentedSelector(int count, int selected, std::function<void(int)> onChange,
                              QWidget* child, std::function<void()> onTab,
                              QWidget* parent = nullptr);
    void setSelected(int selected) { m_selected = selected; }
    int selected() const { return m_selected; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int m_count;
    int m_selected;
    std::function<void(int)> m_onChange;
    std::function<void()> m_onTab;
};

// The square check box of forms and settings: fill, outline and tick animate over 200 ms.
class AnimatedCheckBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMs = 200;
    AnimatedCheckBox(double size, double radius, bool checked, std::function<void()> onTap,
                     QWidget* parent = nullptr);
    void setChecked(bool checked);
    bool isChecked() const { return m_checked; }
    // "CheckBox_Icon" while checked, "Empty" otherwise.
    QString contentKey() const;
    double progress() const { return m_t; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    double m_size;
    double m_radius;
    bool m_checked;
    double m_t;
    std::function<void()> m_onTap;
    QVariantAnimation* m_anim;
};

// Picks one market-watch colour: "Custom" (the current colour when it is not named), "Default"
// (no colour: the theme's) or one of the 36 named colours. The current colour's swatch carries a
// check mark, which grows in over 120 ms when the choice changes.
class WatchColorPicker : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kTickMs = 120;
    // The slot's colour (ARGB) or nothing for the theme default.
    using Getter = std::function<std::optional<quint32>()>;
    using Setter = std::function<void(std::optional<quint32>)>;
    WatchColorPicker(Getter get, Setter set, QWidget* parent = nullptr);
    // Rebuilds from the slot's current colour (when its observable changes).
    void refresh();
    int shownValue() const;
    void setClock(engine::Clock& clock);
    // How far the current swatch's check mark has come (1 when shown in full).
    double tickProgress() const;

private:
    void paintCurrentSwatch();

    Getter m_get;
    Setter m_set;
    paint_math::ClockTween* m_tick;
    std::optional<quint32> m_shownColour;
    bool m_shownKnown = false;
};

// What a grid border style draws, in four small cells.
class GridLinePreview : public QWidget {
    Q_OBJECT
public:
    enum class Border { all, column, row, none };
    explicit GridLinePreview(Border border, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(26, 20); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Border m_border;
};

} // namespace app::ui_kit::ui
