#pragma once

#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/text_rules/month_year_picker_model.h"

#include <QAbstractButton>
#include <QDialog>
#include <optional>

class QLabel;
class QGridLayout;

namespace app::ui_kit::ui {

// One rounded tile of the pickers: accent outline and 18 % fill when selected, muted label and
// arrow pointer when disabled.
class PickerTile : public QAbstractButton {
    Q_OBJECT
public:
    PickerTile(const QString& label, bool selected, bool enabled, int width,
               QWidget* parent = nullptr);
    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool m_selected;
    int m_width;
};

// The modal month-and-year (or year) picker of the desktop date field. answer() holds "MM/yyyy"
// or "yyyy" after a tile was tapped, nothing after "Cancel", Escape or the barrier.
class MonthYearPickerDialog : public QDialog {
    Q_OBJECT
public:
    MonthYearPickerDialog(bool yearOnly, const QDate& initialDate, int firstYear, int lastYear,
                          ScreenScale scale = {}, QWidget* parent = nullptr);

    std::optional<QString> answer() const { return m_answer; }
    const text_rules::MonthYearPickerModel& model() const { return m_model; }
    QList<PickerTile*> tiles() const;
    QAbstractButton* backButton() const { return m_back; }
    QAbstractButton* forwardButton() const { return m_forward; }

Q_SIGNALS:
    void answered(const QString& text);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void rebuildTiles();
    void finish(const QString& text);

    text_rules::MonthYearPickerModel m_model;
    ScreenScale m_scale;
    std::optional<QString> m_answer;
    QWidget* m_tileArea = nullptr;
    QGridLayout* m_grid = nullptr;
    QLabel* m_yearLabel = nullptr;
    QAbstractButton* m_back = nullptr;
    QAbstractButton* m_forward = nullptr;
};

} // namespace app::ui_kit::ui
