#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace app::ui_kit::text_rules {

// The state and rules of the month-and-year picker: the shown year stays inside
// [firstYear, lastYear]; answers are texts in the field's format.
class MonthYearPickerModel {
public:
    MonthYearPickerModel(bool yearOnly, const QDate& initialDate, int firstYear, int lastYear);

    bool yearOnly() const { return m_yearOnly; }
    QString title() const;
    int shownYear() const { return m_shownYear; }
    bool canGoBack() const { return m_firstYear < m_shownYear; }
    bool canGoForward() const { return m_shownYear < m_lastYear; }
    void goBack();
    void goForward();

    static const QStringList& monthLabels();
    bool isMonthSelected(int month) const; // 1..12
    bool isMonthEnabled(int month) const;
    // "MM/yyyy" of the tapped month, nothing for a disabled one.
    std::optional<QString> answerForMonth(int month) const;

    std::vector<int> years() const; // lastYear down to firstYear
    bool isYearSelected(int year) const { return year == m_shownYear; }
    QString answerForYear(int year) const { return QString::number(year); }

private:
    bool m_yearOnly;
    QDate m_initial;
    int m_firstYear;
    int m_lastYear;
    int m_shownYear;
};

} // namespace app::ui_kit::text_rules
