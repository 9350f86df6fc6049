#pragma once

#include <QDateTime>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace app::ui_kit::ui {

// One turning column of a wheel picker: the chosen entry sits in the middle band, its neighbours
// fade above and below. Up/Down, the wheel and a vertical drag move it one entry at a time.
class WheelColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 32;
    explicit WheelColumn(const QStringList& entries, int current = 0, QWidget* parent = nullptr);
    void setEntries(const QStringList& entries, int current);
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    QString currentText() const { return m_entries.value(m_current); }
    int count() const { return int(m_entries.size()); }
    QSize sizeHint() const override;

Q_SIGNALS:
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    QStringList m_entries;
    int m_current = 0;
    int m_dragY = -1;
    int m_dragMoved = 0;
};

enum class WheelDateMode { date, time, dateAndTime };

// A box 230 high with a wheel date picker: day, month and year (date), hour and minute (time),
// or all five; every change reports the new date-time.
class DateWheelSheetBody : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 230;
    // The years the wheel offers around the initial date.
    static constexpr int kYearsBefore = 100;
    static constexpr int kYearsAfter = 100;
    DateWheelSheetBody(const QDateTime& initial, WheelDateMode mode,
                       std::function<void(const QDateTime&)> onChange, QWidget* parent = nullptr);
    QDateTime current() const { return m_current; }
    WheelDateMode mode() const { return m_mode; }
    WheelColumn* dayColumn() const { return m_day; }
    WheelColumn* monthColumn() const { return m_month; }
    WheelColumn* yearColumn() const { return m_year; }
    WheelColumn* hourColumn() const { return m_hour; }
    WheelColumn* minuteColumn() const { return m_minute; }

private:
    void readColumns();
    void refillDays();

    WheelDateMode m_mode;
    QDateTime m_current;
    int m_firstYear = 1;
    std::function<void(const QDateTime&)> m_onChange;
    WheelColumn* m_day = nullptr;
    WheelColumn* m_month = nullptr;
    WheelColumn* m_year = nullptr;
    WheelColumn* m_hour = nullptr;
    WheelColumn* m_minute = nullptr;
};

} // namespace app::ui_kit::ui
