#pragma once

#include "app/orders/depth_panel_feed.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QAbstractButton;
class QHBoxLayout;

namespace app::orders::ui {

// The strip of a depth panel's recent symbols, one chip each in the list's order; the chip of
// the shown symbol is selected. A chip picks its symbol, its clear button closes it. While the
// strip has the focus, Left and Right walk the chips and Tab hands the focus back to the search
// box; an empty strip takes no focus.
class DepthSymbolTabs : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChipHeight = 22;
    static constexpr int kInset = 10;
    static constexpr int kChipGap = 5;

    DepthSymbolTabs(DepthPanelFeed& feed, DepthPanelFeed::Slot slot, QWidget* parent = nullptr);

    int chipCount() const;
    // The chip's symbol button and its clear button, null past the end.
    QAbstractButton* chip(int index) const;
    QAbstractButton* clearButton(int index) const;
    // The index of the chip that shows the slot's symbol, -1 when none does.
    int selectedIndex() const;
    // Run when Tab leaves the strip.
    void setFocusSearch(std::function<void()> focusSearch) {
        m_focusSearch = std::move(focusSearch);
    }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void rebuild();
    void markSelected();

    QPointer<DepthPanelFeed> m_feed;
    DepthPanelFeed::Slot m_slot;
    QHBoxLayout* m_row;
    QList<QAbstractButton*> m_chips;
    QList<QAbstractButton*> m_clears;
    std::function<void()> m_focusSearch;
};

} // namespace app::orders::ui
