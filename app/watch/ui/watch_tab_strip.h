#pragma once

#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>

namespace app::watch {

// The eight tabs of the market watch in one rounded box of equal segments; the chosen one sits
// on an accent indicator that slides to it in 260 ms. Arrow Left and Right move to the
// neighbouring tab while the strip has the focus.
class WatchTabStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 260;
    static const QStringList& tabLabels();

    explicit WatchTabStrip(QWidget* parent = nullptr);

    int selectedIndex() const { return m_selected; }
    // Moves the indicator without announcing a choice (the controller's tab changed).
    void setSelectedIndex(int index);
    int segmentWidth() const;
    QRect segmentRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    void tabSelected(int index);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void choose(int index);

    int m_selected = 0;
    double m_indicator = 0.0; // segment position of the indicator while it slides
    QVariantAnimation m_slide;
};

} // namespace app::watch
