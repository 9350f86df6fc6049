#pragma once

#include <QLabel>
#include <QTextLayout>

namespace app::order_status::ui {

// A plain-text label that lays its text out once for its size and font and paints from that
// layout after. A plain QLabel lays its (word-wrapped) text out again at every paint, so a list
// whose new row moves a screen of rows down paid a screen of text layouts per row; this label
// pays only the glyphs' drawing. Sizes, hints and the painted pixels are a QLabel's.
class KeptTextLabel final : public QLabel {
    Q_OBJECT
public:
    explicit KeptTextLabel(const QString& text, QWidget* parent = nullptr);
    // How many times the text was laid out since the label was made.
    int layoutCount() const { return m_layouts; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void layOut(const QRect& r, int flags);

    QTextLayout m_layout;
    QRect m_laidRect;
    int m_laidFlags = -1;
    double m_height = 0; // the lines' height, for the vertical alignment
    double m_width = 0;  // the widest line's, for the clip
    int m_layouts = 0;
};

} // namespace app::order_status::ui
