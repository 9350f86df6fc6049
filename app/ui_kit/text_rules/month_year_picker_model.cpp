/*
 * Holds the year a picker is showing and turns a tapped month into field text. The constructor
 * brings the year into range and the two step methods check the limits before moving, so the other
 * methods can rely on it.
 */
#include "app/ui_kit/text_rules/month_year_picker_model.h"

#include <algorithm>

namespace app::ui_kit::text_rules {

// A first year after the last is lowered to it, because std::clamp requires ordered bounds. The
// clamp reads the two members, so they must stay declared before m_shownYear.
MonthYearPickerModel::MonthYearPickerModel(bool yearOnly, const QDate& initialDate, int firstYear,
                                           int lastYear)
    : m_yearOnly(yearOnly)
    , m_initial(initialDate)
    , m_firstYear(std::min(firstYear, lastYear))
    , m_lastYear(lastYear)
    , m_shownYear(std::clamp(initialDate.year(), m_firstYear, m_lastYear)) {}

QString MonthYearPickerModel::title() const {
    return m_yearOnly ? QStringLiteral("Select Year") : QStringLiteral("Select Month & Year");
}

void MonthYearPickerModel::goBack() {
    if (canGoBack()) {
        --m_shownYear;
    }
}

void MonthYearPickerModel::goForward() {
    if (canGoForward()) {
        ++m_shownYear;
    }
}

const QStringList& MonthYearPickerModel::monthLabels() {
    static const QStringList labels{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return labels;
}

bool MonthYearPickerModel::isMonthSelected(int month) const {
    // Compares with the initial date, so paging to another year shows no month as selected.
    return m_shownYear == m_initial.year() && month == m_initial.month();
}

bool MonthYearPickerModel::isMonthEnabled(int month) const {
    return QDate(m_shownYear, month, 1) <= QDate(m_lastYear, 12, 1);
}

std::optional<QString> MonthYearPickerModel::answerForMonth(int month) const {
    if (month < 1 || month > 12 || !isMonthEnabled(month)) {
        return std::nullopt;
    }
    // Month 3 of 2024 gives "03/2024", the form parseDateFieldText reads in month-year mode.
    return QDate(m_shownYear, month, 1).toString(QStringLiteral("MM/yyyy"));
}

std::vector<int> MonthYearPickerModel::years() const {
    std::vector<int> out;
    // The constructor keeps the first year at or below the last, so the list has at least one
    // entry.
    for (int y = m_lastYear; y >= m_firstYear; --y) {
        out.push_back(y);
    }
    return out;
}

} // namespace app::ui_kit::text_rules
