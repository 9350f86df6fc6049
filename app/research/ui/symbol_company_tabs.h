#pragma once

#include "app/research/company_data.h"
#include "app/research/symbol_tab_rules.h"

#include <QDateTime>
#include <QScrollArea>
#include <QWidget>
#include <functional>

class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace app::core {
class LogoImageCache;
}

namespace app::research::ui {

// A read-only grid of figures: "Period" then one column per period, centred headers cut with
// an ellipsis, the first column left-aligned and wider, rows on alternating shades, as high as
// its rows; emphasised rows in bold. No sorting, selection or editing.
QTableWidget* makeFigureGrid(const FigureGrid& grid, const QSet<int>& emphasised, QWidget* parent);

// A tab body that scrolls vertically and is rebuilt whole from the controller's data.
class SymbolTabBody : public QScrollArea {
    Q_OBJECT
public:
    explicit SymbolTabBody(const QString& name, QWidget* parent = nullptr);
    // The rebuilt column (empty: the tab shows nothing).
    QWidget* body() const { return widget(); }

protected:
    // Replaces the body with an empty column and gives its layout.
    QVBoxLayout* freshColumn();
    QLabel* addTitle(QVBoxLayout* column, const QString& title);
};

// "Fundamental": the ratio groups of the package level, each titled over its grid.
class FundamentalsTabView final : public SymbolTabBody {
    Q_OBJECT
public:
    explicit FundamentalsTabView(QWidget* parent = nullptr);
    void showFundamentals(const FundamentalsStatement& statement);
    void showKeyMetrics(const KeyMetrics& metrics);
    QStringList sectionTitles() const { return m_titles; }

private:
    void show(const QList<NamedFigureRow>& rows, const QStringList& periods, bool keyMetrics);
    QStringList m_titles;
};

// "Income Statement" / "Balance Sheet": the "Quarterly" / "Annually" toggle over the grid.
class StatementTabView final : public QWidget {
    Q_OBJECT
public:
    StatementTabView(const QString& title, bool income, QWidget* parent = nullptr);
    // Shows the statement of the given period index (0 quarterly).
    void showStatement(int periodIndex, const FinancialStatement& statement);
    QTableWidget* grid() const { return m_grid; }
    // A tap on a toggle segment: the owner stores the index and shows the statement again.
    std::function<void(int)> onPeriodChosen;

private:
    bool m_income;
    QWidget* m_toggle;
    QVBoxLayout* m_column;
    QTableWidget* m_grid = nullptr;
};

// "News": a picture, the title, the date and time in red and the age per item.
class NewsTabView final : public SymbolTabBody {
    Q_OBJECT
public:
    explicit NewsTabView(QWidget* parent = nullptr);
    void setLogoCache(core::LogoImageCache* cache) { m_images = cache; }
    void showNews(const QList<NewsItem>& news, const QDateTime& now);
    int itemCount() const { return m_items; }

private:
    core::LogoImageCache* m_images = nullptr;
    int m_items = 0;
};

// "Profile": the description, the people and the company's fixed facts.
class CompanyProfileTabView final : public SymbolTabBody {
    Q_OBJECT
public:
    explicit CompanyProfileTabView(QWidget* parent = nullptr);
    void showProfile(const CompanyProfile& profile);
};

// "Technical": pivot points (not for "LP5"), the six indicators and the seven moving
// averages, each rated with a coloured chip.
class TechnicalRatingsView final : public SymbolTabBody {
    Q_OBJECT
public:
    explicit TechnicalRatingsView(QWidget* parent = nullptr);
    void showRatings(const QList<TechnicalIndicator>& indicators, const PivotPoints& pivots,
                     const QString& lastPrice, const QString& dataLevel);
    QStringList sectionTitles() const { return m_titles; }

private:
    QStringList m_titles;
};

} // namespace app::research::ui
