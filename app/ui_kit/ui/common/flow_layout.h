#pragma once

#include <QLayout>
#include <QList>

namespace app::ui_kit::ui {

// Items left to right, wrapping to a new line when the width runs out; each line's items are
// centred vertically.
class FlowLayout : public QLayout {
public:
    FlowLayout(int hSpacing, int vSpacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override;
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override;
    // Items at the top of their line instead of centred in it (cards of unequal heights).
    void setAlignTop(bool top) { m_top = top; }

private:
    int arrange(const QRect& rect, bool apply) const;
    QList<QLayoutItem*> m_items;
    int m_h;
    int m_v;
    bool m_top = false;
};

} // namespace app::ui_kit::ui
