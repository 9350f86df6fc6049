#pragma once

#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/app_image.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

namespace app::ui_kit::ui {

// The labelled, shadowed tap box of the desktop panels (20 px white label, radius 12). It carries
// the property kTextActionButtonMark (true).
inline constexpr const char* kTextActionButtonMark = "textActionButton";
AppButton* makeTextActionButton(const QString& label, std::function<void()> onTap,
                                std::optional<QColor> fill = {}, int verticalPadding = 10,
                                int horizontalPadding = 0);

// One segment of an equal-width strip: the first rounds its start corners, the later ones
// their end corners.
class SegmentedTabItem : public QAbstractButton {
    Q_OBJECT
public:
    SegmentedTabItem(const QString& label, int index, int selectedIndex,
                     std::optional<QColor> selectedColour, std::function<void()> onTap,
                     QWidget* parent = nullptr);
    bool isSelectedSegment() const { return m_index == m_selectedIndex; }
    std::optional<QColor> selectedColour() const { return m_colour; }
    // A strip whose owner keeps it (rather than rebuilding it) marks a new choice here; the
    // fill may change with it, as a side's colour does.
    void setSelection(int selectedIndex, std::optional<QColor> selectedColour);
    QSize sizeHint() const override { return QSize(100, 30); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_index;
    int m_selectedIndex;
    std::optional<QColor> m_colour;
};

// The range pills of a chart and its fullscreen button, which opens "/TradingView" for the
// controller's symbol, or the fallback argument when there is no controller.
class ChartRangeStrip : public QWidget {
    Q_OBJECT
public:
    ChartRangeStrip(const QStringList& labels, int selected, std::function<void(int)> onSelect,
                    std::function<QString()> currentSymbol, const QString& fallbackArgument,
                    std::function<void(const QString& route, const QString& argument)> navigate,
                    QWidget* parent = nullptr);
    QList<QAbstractButton*> pills() const;
    QAbstractButton* fullscreenButton() const { return m_fullscreen; }

private:
    QAbstractButton* m_fullscreen;
};

// A row card of the Settings page: a tinted icon and a title; a tap runs onTap.
class SettingsMenuTile : public QAbstractButton {
    Q_OBJECT
public:
    SettingsMenuTile(const ImageContext& images, const QString& title, const QString& iconPath,
                     std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override { return QSize(320, 48); }

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace app::ui_kit::ui
