#pragma once

#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPdfDocument;
class QPushButton;
class QVBoxLayout;

namespace engine {
class Clock;
}

namespace app::cash_reports {
class ReportsPageController;
}
namespace app::ui_kit::ui {
class ChoiceChipButton;
class SegmentedTabItem;
class TapToPickField;
} // namespace app::ui_kit::ui

namespace app::cash_reports::ui {

// The page set's "/Reports": the account, the report chips, the inputs the chosen kind needs
// (each date, month or year from a wheel sheet) and "Generate".
class ReportsPage final : public QWidget {
    Q_OBJECT
public:
    ReportsPage(ReportsPageController& controller, engine::Clock& clock, std::function<void()> back,
                QWidget* parent = nullptr);

    QLineEdit* accountField() const { return m_account; }
    QLineEdit* symbolField() const { return m_symbol; }
    QCheckBox* futureSymbolBox() const { return m_future; }
    QPushButton* generateButton() const { return m_generate; }
    // The chip of each kind in order, and the picker boxes the current kind shows.
    QList<ui_kit::ui::ChoiceChipButton*> kindChips() const { return m_chips; }
    QList<ui_kit::ui::SegmentedTabItem*> periodSegments() const { return m_segments; }
    ui_kit::ui::TapToPickField* fromBox() const { return m_from; }
    ui_kit::ui::TapToPickField* toBox() const { return m_to; }
    ui_kit::ui::TapToPickField* periodBox() const { return m_period; }

private:
    void rebuildForm();
    void showTexts();
    void openDateSheet(bool from);
    void openMonthSheet();
    void openYearSheet();
    ui_kit::ui::TapToPickField* pickerBox(const QString& name, const QString& hint,
                                          std::function<void()> onTap, QWidget* parent);

    ReportsPageController& m_c;
    engine::Clock& m_clock;
    QLineEdit* m_account;
    QList<ui_kit::ui::ChoiceChipButton*> m_chips;
    QWidget* m_form = nullptr;
    QVBoxLayout* m_formColumn = nullptr;
    QLineEdit* m_symbol = nullptr;
    QCheckBox* m_future = nullptr;
    QList<ui_kit::ui::SegmentedTabItem*> m_segments;
    ui_kit::ui::TapToPickField* m_from = nullptr;
    ui_kit::ui::TapToPickField* m_to = nullptr;
    ui_kit::ui::TapToPickField* m_period = nullptr;
    QPushButton* m_generate;
};

// A received report on a page of its own: its name as the title, the document from memory, and
// a share button when it was opened over the Reports page.
class ReportPreviewPage final : public QWidget {
    Q_OBJECT
public:
    ReportPreviewPage(const QString& fileName, const QString& base64Content, bool shareable,
                      std::function<void()> share, std::function<void()> back,
                      QWidget* parent = nullptr);
    QPushButton* shareButton() const { return m_share; }
    int pageCount() const;
    void setBack(std::function<void()> back) { m_back = std::move(back); }

private:
    std::function<void()> m_back;
    QPdfDocument* m_document;
    QPushButton* m_share = nullptr;
};

} // namespace app::cash_reports::ui
