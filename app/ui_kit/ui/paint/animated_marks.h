#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

namespace app::ui_kit::ui {

// The dot on the newest point of a price chart: a new point key sends out one expanding,
// fading halo over 1200 ms; the same key does nothing.
class LivePointDot : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPulseMs = 1200;
    LivePointDot(bool large, QColor colour, QWidget* parent = nullptr);

    void setColour(const QColor& c);
    bool isLarge() const { return m_large; }
    void setPointKey(const QString& key);
    QString pointKey() const { return m_key; }
    // Centres the dot on `p` (in the parent's coordinates).
    void centreOn(QPointF p);
    double haloValue() const { return m_value; }
    bool isPulsing() const;
    void setHaloValue(double v); // drives the halo without the animation (tests, stills)

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_large;
    QColor m_colour;
    QString m_key;
    double m_value = 1;
    QVariantAnimation* m_anim;
};

// Nine pulsing rows of rounded blocks: the placeholder of a loading grid.
class SkeletonTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHalfCycleMs = 900;
    explicit SkeletonTable(QWidget* parent = nullptr, int rows = 9, int rowHeight = 32);
    double opacity() const;
    void setPhase(double v); // controller value 0..1, for stills
    QSize sizeHint() const override { return QSize(400, m_rows * m_rowHeight); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int m_rows;
    int m_rowHeight;
    double m_value = 0;
    QVariantAnimation* m_anim;
};

} // namespace app::ui_kit::ui
