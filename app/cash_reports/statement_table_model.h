#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace app::cash_reports {

// How a cell's text is inked; the view turns the tone into the theme's colour.
enum class CellTone { normal, credit, debit, strong };

struct StatementCell {
    QString text;
    CellTone tone = CellTone::normal;
};

struct StatementColumn {
    QString title;
    int defaultWidth = 100;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// The rows of a statement grid (ledger or trades), formatted once per reply.
class StatementTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ToneRole = Qt::UserRole + 1;

    explicit StatementTableModel(QList<StatementColumn> columns, QObject* parent = nullptr);

    const QList<StatementColumn>& columns() const { return m_columns; }
    // A whole new reply: the view is told once that every row changed.
    void setRows(QList<QList<StatementCell>> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<StatementColumn> m_columns;
    QList<QList<StatementCell>> m_rows;
};

// The sum of amount texts, "," removed and what does not parse counted as 0, written with two
// decimals and grouped.
QString statementTotal(const QStringList& amounts);

} // namespace app::cash_reports
