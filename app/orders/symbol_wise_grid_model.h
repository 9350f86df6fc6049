#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <functional>

namespace app::orders {

class SymbolWiseBulkOrderController;
struct SymbolWisePositionRow;

// One column of the dealer's client grid. The tick column has no key; the outcome column says
// what became of the client's order in the last send.
struct SymbolWiseColumn {
    QString key;
    QString label;
    int defaultWidth = 80;
    bool rightAligned = false;
    bool bold = false;
    bool signColoured = false;
};

// The client rows of the loaded symbol, in the order of the reply, over the controller's rules.
// Rows come and go only with a new load or an operation change; every other change repaints
// the figure columns alone.
class SymbolWiseGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        BoldRole = Qt::UserRole + 1,
        // 1 above 0, -1 below, 0 for 0 or no colour, for the sign-coloured columns.
        SignRole,
        ColumnKeyRole,
    };
    static constexpr int kTickWidth = 44;
    static inline const QString kTickKey = QStringLiteral("tick");
    static inline const QString kVolumeKey = QStringLiteral("volume");
    static inline const QString kOutcomeKey = QStringLiteral("outcome");

    explicit SymbolWiseGridModel(SymbolWiseBulkOrderController& controller,
                                 QObject* parent = nullptr);

    // The columns as the operation names them now.
    QList<SymbolWiseColumn> columns() const;
    int columnOf(const QString& key) const;
    // The text a cell shows ("-" for an empty one); the volume cell its grouped volume.
    QString cellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    void onRowsChanged();
    void onFiguresChanged();
    const SymbolWisePositionRow* rowAt(int row) const;

    QPointer<SymbolWiseBulkOrderController> m_c;
    int m_rows = 0;
    QString m_side;
};

} // namespace app::orders
