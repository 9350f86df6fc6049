#pragma once

#include "app/ui_kit/display_rules/asset_locator.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QVariantAnimation;

namespace app::ui_kit::ui {

class AnimatedCheckBox;
class AppTextFormField;

// The icon of theme option i: a sun, a full circle and two crescent moons.
void paintThemeOptionIcon(QPainter& p, int option, const QRectF& box, const QColor& colour);

// One round swatch of a highlight-colour row; its size eases to the chosen or the plain size.
class ColourSwatch : public QAbstractButton {
    Q_OBJECT
public:
    ColourSwatch(const QColor& colour, double plainSize, double chosenSize, bool withCheck,
                 QWidget* parent = nullptr);
    void setChosen(bool chosen, bool animate = true);
    bool isChosen() const { return m_chosen; }
    double shownDiameter() const { return m_diameter; }
    QColor colour() const { return m_colour; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor m_colour;
    double m_plain;
    double m_chosenSize;
    bool m_withCheck;
    bool m_chosen = false;
    double m_diameter;
    QVariantAnimation* m_grow;
};

// The row of highlight swatches of the Appearance page: the chosen one is larger (30 against 25)
// and ringed by its own colour 2 away; size changes ease in and out over 100 ms. A tap passes the
// swatch's index to onSelect.
class HighlightColorSwatchRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGrowMs = 100;
    HighlightColorSwatchRow(const QList<QColor>& colours, std::function<void(int)> onSelect,
                            int selectedIndex, QWidget* parent = nullptr);
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    const QList<ColourSwatch*>& swatches() const { return m_swatches; }

protected:
    HighlightColorSwatchRow(const QList<QColor>& colours, std::function<void(int)> onSelect,
                            int selectedIndex, double plainSize, double chosenSize, bool withCheck,
                            QWidget* parent);

private:
    QList<ColourSwatch*> m_swatches;
    std::function<void(int)> m_onSelect;
    int m_selected;
};

// The desktop variant: 40 high, 30 against 26, the chosen one with a white check.
class DesktopHighlightSwatchRow : public HighlightColorSwatchRow {
    Q_OBJECT
public:
    DesktopHighlightSwatchRow(const QList<QColor>& colours, std::function<void(int)> onSelect,
                              int selectedIndex, QWidget* parent = nullptr);
};

// One theme option of the Appearance page: the icon on its round backdrop above the title, on a
// nearly opaque background, with a small preview; the selected tile has the accent border and a
// check badge ("theme_checkbox") at its top left. A tap runs onTap.
class ThemeOptionTile : public QAbstractButton {
    Q_OBJECT
public:
    struct Fields {
        QString title;
        QColor background;
        QColor iconBackground;
        QColor titleColour;
        QColor iconColour;
        int icon = 0; // the theme option whose icon is drawn
        bool selected = false;
        std::function<void()> onTap;
    };
    explicit ThemeOptionTile(Fields fields, QWidget* parent = nullptr);
    const Fields& fields() const { return m_fields; }
    AnimatedCheckBox* checkBadge() const { return m_badge; }
    QSize sizeHint() const override { return QSize(180, 170); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Fields m_fields;
    AnimatedCheckBox* m_badge = nullptr;
};

// The secret input of the Change Password and Change Pin pages: the label, the text hidden while
// obscured, the padlock icon in the accent in front and the eye behind it (crossed out while
// obscured), whose tap runs onToggleVisibility; the input sits in the app's standard text field.
class SecretInputField : public QWidget {
    Q_OBJECT
public:
    SecretInputField(const QString& label, QLineEdit* input,
                     std::function<void()> onToggleVisibility, bool obscured,
                     const AssetLocator& assets, QWidget* parent = nullptr);
    QString label() const { return m_label; }
    QLineEdit* input() const { return m_input; }
    QAbstractButton* eyeButton() const { return m_eye; }
    bool isObscured() const { return m_obscured; }
    void setObscured(bool obscured);
    bool hasLeadingIcon() const { return !m_iconFile.isEmpty(); }
    AppTextFormField* formField() const { return m_field; }

protected:
    bool event(QEvent* e) override;

private:
    static constexpr int kIconSize = 24;
    void refreshIcon();
    AppTextFormField* m_field;
    QLineEdit* m_input;
    QAbstractButton* m_eye;
    QLabel* m_icon;
    QString m_iconFile;
    QString m_label;
    bool m_obscured;
};

} // namespace app::ui_kit::ui
