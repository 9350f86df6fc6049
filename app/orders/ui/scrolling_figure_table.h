#pragma once

#include <QFrame>
#include <QList>
#include <QPair>
#include <QStringList>

class QTableWidget;

namespace app::orders::ui {

// A table of company figures by period: a fixed column of row names beside the figures, which
// scroll sideways (drag them, or the scroll bar that is always shown). The figures stand by
// their place only: a row with fewer values than titles ends early, one with more runs past the
// last title. Every row of both parts has the same height, so names and figures stay level.
class ScrollingFigureTable final : public QFrame {
    Q_OBJECT
public:
    using NamedRow = QPair<QString, QStringList>;

    ScrollingFigureTable(const QStringList& columns, const QList<NamedRow>& rows,
                         QWidget* parent = nullptr);

    QTableWidget* names() const { return m_names; }
    QTableWidget* figures() const { return m_figures; }

    // "-" for an empty value, else the figure's shown form.
    static QString valueText(const QString& value);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTableWidget* m_names;
    QTableWidget* m_figures;
};

} // namespace app::orders::ui
