/*
 * Declares a form widget that keeps its inputs as members, reaches its controller through a weak
 * pointer, holds the ports for the preview dialog, and announces an opened dialog through a
 * signal.
 */
#pragma once

#include "app/cash_reports/ui/report_preview_dialog.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app::ui_kit::ui {
class DateInputField;
class PillButton;
} // namespace app::ui_kit::ui
namespace app::cash_reports {
class DMiscReports;
}

namespace app::cash_reports::ui {

// The "Miscellaneous Reports" panel: account, report kind and its inputs, "Generate"; the PDF
// received opens in the preview dialog over the panel.
class ReportGeneratorWindow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportGeneratorWindow)
public:
    ReportGeneratorWindow(DMiscReports* controller, ReportPreviewPorts preview,
                          QWidget* parent = nullptr);
    ~ReportGeneratorWindow() override;

Q_SIGNALS:
    void previewOpened(app::cash_reports::ui::ReportPreviewDialog* dialog);

private:
    void renderForm();
    void renderState();
    QLineEdit* editFor(int field) const;

    // A QPointer turns null when the controller is destroyed, so the panel can outlive it; check
    // it before use.
    QPointer<DMiscReports> m_c;
    ReportPreviewPorts m_preview;
    // The raw widget pointers from here on have no initialisers, so the constructor must set each
    // one before any method reads it.
    QLineEdit* m_account;
    QList<ui_kit::ui::PillButton*> m_kindChips;
    QWidget* m_symbolRow;
    QLineEdit* m_symbol;
    QCheckBox* m_future;
    QWidget* m_periodBlock;
    QList<ui_kit::ui::PillButton*> m_periodChips;
    QLabel* m_periodCaption;
    ui_kit::ui::DateInputField* m_periodField;
    QLineEdit* m_period;
    QWidget* m_rangeBlock;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QWidget* m_yearBlock;
    QLineEdit* m_year;
    QLabel* m_error;
    QPushButton* m_generate;
    QWidget* m_spinner;
};

} // namespace app::cash_reports::ui
