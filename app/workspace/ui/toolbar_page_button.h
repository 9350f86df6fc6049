#pragma once

#include <QTimer>
#include <QToolButton>

namespace app::workspace::ui {

// One page of the side rail: the page's icon in a full-width cell, an accent bar down the left
// edge of the selected page, and its label with the Alt key as a tooltip after a short hover.
class ToolbarPageButton : public QToolButton {
    Q_OBJECT
public:
    static constexpr int kHoverDelayMs = 400;

    ToolbarPageButton(int page, const QString& icon, const QString& label, const QString& hint,
                      QWidget* parent = nullptr);

    int page() const { return m_page; }
    QString iconName() const { return m_icon; }
    // Cell height and icon size in pixels, the design sizes scaled to the window.
    void setMetrics(int cellHeight, int iconSize);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void showHint();

    int m_page;
    QString m_icon;
    QString m_label;
    int m_cellHeight = 72;
    int m_iconSize = 32;
    bool m_hover = false;
    QTimer m_hintTimer;
};

} // namespace app::workspace::ui
