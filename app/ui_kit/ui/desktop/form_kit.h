#pragma once

#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/ui/common/kit_icons.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QHBoxLayout;

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

class FocusRingFrame;

// The label above a filter-bar field: upper case, bold, letter spacing 0.6.
class FieldLabel : public QLabel {
    Q_OBJECT
public:
    explicit FieldLabel(const QString& text, QWidget* parent = nullptr);
};

// A pill of the filter bars: 30 high, rounded 9, its colours by state.
class PillButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Style { chip, remember, badge, segment, choice };
    PillButton(Style style, const QString& label, QWidget* parent = nullptr);

    // Fill, outline and ink fade between the two states over 120 ms once the pill is shown.
    static constexpr int kFadeMs = 120;
    void setSelected(bool s);
    bool isSelected() const { return m_selected; }
    void setClock(engine::Clock& clock);
    void setAccent(std::optional<QColor> c);
    void setIcon(std::optional<KitIcon> icon) {
        m_icon = icon;
        update();
    }
    void setValueText(const QString& v) {
        m_value = v;
        updateGeometry();
        update();
    }
    void setOnTap(std::function<void()> fn) { m_onTap = std::move(fn); }
    // Colours of the current state, and the ones shown at this moment of a fade.
    QColor fillColour() const;
    QColor outlineColour() const;
    QColor inkColour() const;
    QColor shownFillColour() const;
    QColor shownOutlineColour() const;
    QColor shownInkColour() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor accent() const;
    QColor fillFor(bool selected) const;
    QColor outlineFor(bool selected) const;
    QColor inkFor(bool selected) const;
    Style m_style;
    paint_math::ClockTween* m_fade;
    bool m_selected = false;
    std::optional<QColor> m_accent;
    std::optional<KitIcon> m_icon;
    QString m_value;
    std::function<void()> m_onTap;
};

// Masks a PIN field with "\u2022" whatever the platform style's own mask character, without a
// style sheet (one would drop the field's palette and show a light box on dark themes).
void maskPinWithBullets(QLineEdit* field);

// "Remember": a ticked or empty box and the word, accent-filled while checked.
PillButton* makeRememberCheck(bool checked, std::function<void()> onTap, QWidget* parent = nullptr);
// A chip with an icon; disabled chips ignore taps and show the arrow pointer.
PillButton* makeToggleChip(const QString& label, KitIcon icon, bool selected, bool enabled,
                           std::function<void()> onTap, std::optional<QColor> accent = {},
                           QWidget* parent = nullptr);
// A caption and a value in one colour ("BOUGHT 1,200").
PillButton* makeStatBadge(const QString& caption, const QString& value, const QColor& colour,
                          QWidget* parent = nullptr);

// The "Market" choice among the nine market codes.
class MarketFilterDropdown : public QWidget {
    Q_OBJECT
public:
    static const QStringList& marketCodes();
    MarketFilterDropdown(const std::optional<QString>& selected,
                         std::function<void(const QString&)> onChange, QWidget* parent = nullptr);
    QComboBox* combo() const { return m_combo; }

private:
    QComboBox* m_combo;
};

// The PIN box (digits only, at most 4, hidden) and a "Remember" check bound to the owner's flag.
class PinEntryRow : public QWidget {
    Q_OBJECT
public:
    PinEntryRow(bool remember, std::function<void(bool)> onRememberChanged,
                QWidget* parent = nullptr);
    QLineEdit* pinEdit() const { return m_pin; }
    PillButton* rememberCheck() const { return m_remember; }
    bool remember() const { return m_rememberValue; }
    // The owner's flag changed elsewhere (a remembered PIN was read or forgotten).
    void setRemember(bool on);

private:
    QLineEdit* m_pin;
    PillButton* m_remember;
    bool m_rememberValue;
    std::function<void(bool)> m_onRemember;
};

// A horizontally scrolling row of choice chips; the selected one is accent-filled.
class ChoiceChipRow : public QWidget {
    Q_OBJECT
public:
    ChoiceChipRow(const QStringList& options, const QString& selected,
                  std::function<void(const QString&)> onSelect, QWidget* parent = nullptr);
    void setSelected(const QString& option);
    QList<PillButton*> chips() const;

private:
    QWidget* m_strip;
};

// Wraps a pill in the kit's keyboard focus ring.
FocusRingFrame* withFocusRing(QWidget* w, double radius, int spacing);

} // namespace app::ui_kit::ui
