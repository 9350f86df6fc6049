#pragma once

#include "app/ui_kit/ui/desktop/desktop_boxes.h"

#include <QAbstractButton>
#include <QPointer>
#include <memory>

namespace app::core {
class ThemeController;
}

namespace app::ui_kit::ui {

class DesktopHighlightSwatchRow;
class HighlightColorSwatchRow;
class ThemeOptionTile;
class TwoColumnGrid;

// One theme option of the desktop Themes dialog, previewed in its own theme's palette whatever
// theme is in force. A tap selects it and applies that theme.
class DesktopThemeCard : public QAbstractButton {
    Q_OBJECT
public:
    DesktopThemeCard(core::ThemeController& controller, int option, QWidget* parent = nullptr);
    int option() const { return m_option; }
    bool isSelectedOption() const;
    QSize sizeHint() const override { return QSize(140, 170); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    core::ThemeController& m_controller;
    int m_option;
};

// The desktop Themes dialog: the four theme cards and the eight highlight colours, rebuilt
// whenever the controller announces an appearance change. A choice is applied and stored at once.
class AppearancePanel : public DesktopDialogFrame {
    Q_OBJECT
public:
    AppearancePanel(std::shared_ptr<core::ThemeController> controller, QWidget* parent = nullptr);
    QList<DesktopThemeCard*> cards() const;
    DesktopHighlightSwatchRow* swatchRow() const { return m_swatches; }

private:
    void rebuild();
    std::shared_ptr<core::ThemeController> m_controller;
    QWidget* m_content = nullptr;
    DesktopHighlightSwatchRow* m_swatches = nullptr;
};

// The page-set Appearance page body: "Appearance", the theme tiles two per row and the highlight
// strip, rebuilt on every appearance change. `onBack` runs for the top bar's back control.
class AppearancePage : public QWidget {
    Q_OBJECT
public:
    AppearancePage(std::shared_ptr<core::ThemeController> controller, std::function<void()> onBack,
                   QWidget* parent = nullptr);
    QList<ThemeOptionTile*> tiles() const;
    HighlightColorSwatchRow* swatchRow() const { return m_swatches; }
    TwoColumnGrid* themeGrid() const { return m_grid; }

private:
    void rebuild();
    std::shared_ptr<core::ThemeController> m_controller;
    TwoColumnGrid* m_grid = nullptr;
    QWidget* m_content = nullptr;
    HighlightColorSwatchRow* m_swatches = nullptr;
};

} // namespace app::ui_kit::ui
