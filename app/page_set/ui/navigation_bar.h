#pragma once

#include <QColor>
#include <QGradient>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLabel;
class QToolButton;

namespace app::ui_kit::ui {
class AppCardContainer;
struct ThemeColors;
} // namespace app::ui_kit::ui

namespace app::page_set::ui {

// The page set's bottom bar: four tabs around a free middle slot (the owner's round button sits
// over it). The bar keeps no selection of its own: the owner gives the selected index and is
// told of taps.
class PageSetNavigationBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 56;

    PageSetNavigationBar(QStringList labels, QStringList icons, std::function<void(int)> onTab,
                         QWidget* parent = nullptr);

    // Out of 0..3 every tab shows unselected.
    void setSelected(int index, const QColor& selected, const QColor& unselected);
    int selected() const { return m_selected; }
    QToolButton* tabButton(int index) const { return m_tabs.value(index); }
    // The label size of a tab in its current style: 24 when selected, else 20.
    static int labelSizeFor(bool selected) { return selected ? 24 : 20; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QList<QToolButton*> m_tabs;
    QStringList m_icons;
    int m_selected = -1;
};

// A square tile of the home page's menu: the kit's shadow card, 140 x 140, whose gradient runs
// from the theme's tile colour at the top left to half of it at the bottom right, the picture
// (80 x 60) inside, and the label under the card (at most four lines).
class MenuTile final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardSize = 140;

    MenuTile(const QString& image, const QString& label, std::function<void()> onTap,
             QWidget* parent = nullptr);
    QString label() const { return m_label; }
    ui_kit::ui::AppCardContainer* card() const { return m_card; }
    QString shownLabel() const;
    // The card's fill for a tile colour.
    static QGradientStops cardStops(const QColor& tile);
    // The tile colour of a theme.
    static QColor tileColour(const ui_kit::ui::ThemeColors& c);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void fitLabel();
    void styleCard();

    QString m_label;
    std::function<void()> m_onTap;
    ui_kit::ui::AppCardContainer* m_card;
    QLabel* m_text;
};

} // namespace app::page_set::ui
