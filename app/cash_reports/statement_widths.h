#pragma once

#include <QHash>
#include <QString>

namespace app::ui_kit::columns {
class ColumnLayoutStore;
}

namespace app::cash_reports {

// The saved column widths of one statement grid, by column title. A dragged width is kept
// within 60..500 and the whole map is saved (the store writes it after its own delay).
class StatementWidths {
public:
    static constexpr double kMin = 60;
    static constexpr double kMax = 500;

    StatementWidths(ui_kit::columns::ColumnLayoutStore* store, QString table)
        : m_store(store)
        , m_table(std::move(table)) {}

    void load();
    void resize(const QString& title, double width);
    const QHash<QString, double>& widths() const { return m_widths; }

private:
    ui_kit::columns::ColumnLayoutStore* m_store;
    QString m_table;
    QHash<QString, double> m_widths;
};

} // namespace app::cash_reports
