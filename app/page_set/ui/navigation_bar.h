#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <functional>

class QToolButton;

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

// A square tile of the home page's menu: a picture on a gradient card, its label under it.
class MenuTile final : public QWidget {
    Q_OBJECT
public:
    MenuTile(const QString& image, const QString& label, std::function<void()> onTap,
             QWidget* parent = nullptr);
    QString label() const { return m_label; }

protected:
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    QString m_label;
    std::function<void()> m_onTap;
};

} // namespace app::page_set::ui
