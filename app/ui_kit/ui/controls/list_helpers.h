#pragma once

#include "app/ui_kit/ui/controls/app_image.h"
#include "app/ui_kit/ui/controls/small_controls.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>
#include <optional>

namespace app::ui_kit::ui {

// A card with radius 10, a margin of 5 and a soft shadow.
AppCardContainer* makeShadowCard(QWidget* child);

// Every child gets an equal share of the width.
QWidget* makeChildListBox(const QList<QWidget*>& children);
// A grid of built items in index order, row by row: 3 columns, 30 between rows and 90 between
// columns unless given. An item extent above 0 fixes every item's height.
QWidget* makeCardGridView(int count, const std::function<QWidget*(int)>& builder, int columns = 3,
                          int rowSpacing = 30, int columnSpacing = 90, int itemExtent = 0);
// A list with a gap of 5 between items and 10 of padding at the sides.
QWidget* makeSeparatedListView(int count, const std::function<QWidget*(int)>& builder);

// A white circle with a light shadow holding an image clipped to the circle.
class CircleAssetAvatar : public QWidget {
    Q_OBJECT
public:
    CircleAssetAvatar(const ImageContext& images, const QString& path, int size,
                      QWidget* parent = nullptr);
    AppImage* image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    AppImage* m_image;
};

// A circular button without a splash: the shared back and explore buttons.
class RoundIconButton : public QAbstractButton {
    Q_OBJECT
public:
    RoundIconButton(QWidget* child, std::optional<QColor> colour, std::optional<QColor> border,
                    QSize size = QSize(40, 40), std::function<void()> onTap = {},
                    QWidget* parent = nullptr);
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<QColor> m_colour;
    std::optional<QColor> m_border;
    QSize m_size;
};

// A choice chip of the page-set screens: bold when selected, on the accent; unselected on the
// surface (dark themes) or #F3F5F7 (light); radius 30 when a border is given.
class ChoiceChipButton : public QAbstractButton {
    Q_OBJECT
public:
    ChoiceChipButton(const QString& label, bool selected, std::function<void()> onSelected,
                     std::optional<QColor> selectedColour = {}, std::optional<QColor> border = {},
                     QWidget* parent = nullptr);
    QColor fillColour() const;
    QSize sizeHint() const override;
    bool isSelected() const { return m_selected; }
    // The owner's choice moved: the chip repaints with its weight.
    void setSelected(bool selected);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_selected;
    std::optional<QColor> m_selectedColour;
    std::optional<QColor> m_border;
};

} // namespace app::ui_kit::ui
