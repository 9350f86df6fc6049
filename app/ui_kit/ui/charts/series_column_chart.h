#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <limits>

namespace engine {
class Clock;
}
namespace app::ui_kit::paint_math {
class ClockTween;
}

namespace app::ui_kit::ui {

// A column chart of a short series, such as one figure per year: one column per point in the
// order given, its label on the category axis under it and its value text above it as a data
// label. Columns stand on the zero line (a negative value hangs below it), fill a share of their
// slot and grow in from the zero line each time a new series is shown. A loss is drawn in the
// falling colour of the theme, any other column in the rising one.
class SeriesColumnChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGrowMs = 1500;
    static constexpr double kSlotShare = 0.7;

    struct Column {
        QString label;     // the category, e.g. the year
        QString valueText; // drawn as the data label; read as a number for the height
        bool loss = false;
    };

    explicit SeriesColumnChart(QWidget* parent = nullptr);

    void setColumns(QList<Column> columns);
    void setClock(engine::Clock& clock);
    // Caps a column's width (a wide card with few years would otherwise draw slabs).
    void setMaximumColumnWidth(double width);

    int columnCount() const { return int(m_columns.size()); }
    // The height a column stands for: its text read as a number, 0 when it is not one.
    double columnValue(int i) const { return m_values.value(i); }
    QString columnLabel(int i) const;
    QString columnValueText(int i) const;
    QColor columnColour(int i) const;
    // Where the column is drawn now (it grows from the zero line to its full height).
    QRectF columnRect(int i) const;
    // 0 when a new series has just been shown, 1 once it stands at its full height.
    double growth() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent* e) override;

private:
    QRectF plotRect() const;
    double zeroLine(const QRectF& plot) const;

    QList<Column> m_columns;
    QList<double> m_values;
    double m_low = 0, m_high = 1; // the value range drawn, zero included
    double m_maxColumnWidth = std::numeric_limits<double>::infinity();
    bool m_growPending = false;
    paint_math::ClockTween* m_grow;
};

} // namespace app::ui_kit::ui
