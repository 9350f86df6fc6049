#pragma once

#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

class QStackedWidget;
class QTabWidget;
class QVBoxLayout;

namespace engine {
class Clock;
}

namespace app::orders {
class DDetailedBuySellController;
}

namespace app::orders::ui {

// What a company tab shows while its data set is empty: the kit's 40 px spinner while the
// company data of a new symbol load, else "No data available".
class CompanyPanelPlaceholder : public QLabel {
    Q_OBJECT
public:
    static constexpr int kSpinnerSize = 40;

    explicit CompanyPanelPlaceholder(QWidget* parent = nullptr);
    void setLoading(bool loading);
    // The spinner while loading; none once loading has ended (it runs only while shown).
    QWidget* spinner() const { return m_spinner; }

private:
    QPointer<QWidget> m_spinner;
};

// One tab of the company research: its content is rebuilt from the controller's data each time
// the company data change, or the placeholder when the tab's data set is empty.
class CompanyTabPanel : public QWidget {
    Q_OBJECT
public:
    CompanyTabPanel(DDetailedBuySellController& controller, QString name,
                    std::function<QString()> lastPrice, bool lp5, QWidget* parent = nullptr);
    // The Overview's "Annual Profit" and "Dividend" column charts, in logical pixels.
    static constexpr int kSeriesChartHeight = 400;
    QString name() const { return m_name; }
    // The clock the charts grow in on (the system clock until set).
    void setClock(engine::Clock& clock);
    bool showsPlaceholder() const;
    QString placeholderText() const;
    // The texts of the content's labels and table cells, in order (tests read what is shown).
    QStringList shownTexts() const;
    // Under "Overview" while the yearly prices have rows, else null.
    class KeyStatisticsTable* keyStatistics() const;
    void rebuild();

private:
    bool buildContent(QVBoxLayout* into);

    QPointer<DDetailedBuySellController> m_c;
    QString m_name;
    std::function<QString()> m_lastPrice;
    engine::Clock* m_clock = nullptr;
    bool m_lp5 = false;
    int m_statementChoice = 0; // 0 quarterly, 1 annually
    QStackedWidget* m_stack = nullptr;
    CompanyPanelPlaceholder* m_placeholder = nullptr;
    QWidget* m_content = nullptr;
};

// The tab bar of the company tabs the user's level opens, over one panel per tab.
class DetailedCompanyTabs : public QWidget {
    Q_OBJECT
public:
    DetailedCompanyTabs(DDetailedBuySellController& controller, const QStringList& names,
                        std::function<QString()> lastPrice, bool lp5, QWidget* parent = nullptr);
    void setClock(engine::Clock& clock);
    QStringList tabNames() const;
    CompanyTabPanel* panel(const QString& name) const;
    QTabWidget* tabs() const { return m_tabs; }

private:
    QTabWidget* m_tabs = nullptr;
    QList<CompanyTabPanel*> m_panels;
};

} // namespace app::orders::ui
