#pragma once

#include "app/orders/ui/depth_book_view.h"

#include <QPointer>
#include <QWidget>

class QGridLayout;
class QLabel;
class QStackedWidget;

namespace app::orders {
class DOrderController;
}

namespace app::orders::ui {

// The right-hand column of the Detailed Buy / Sell window: the ticket's symbol with its price,
// change and day figures, eleven cells of quote figures, and its depth by order and by price.
// Without a symbol it only asks for one.
class DetailedSummaryColumn : public QWidget {
    Q_OBJECT
public:
    static inline const QString kPrompt =
        QStringLiteral("Enter a scrip in the ticket to see its details");

    DetailedSummaryColumn(DOrderController& ticket, DepthPanelFeed* depth,
                          DepthBookView::Sources sources, QWidget* parent = nullptr);

    bool showsPrompt() const;
    DepthBookView* byOrderView() const { return m_byOrder; }
    DepthBookView* byPriceView() const { return m_byPrice; }
    // "label value" of each header figure and cell, as shown.
    QStringList figureTexts() const;
    QLabel* lastPriceLabel() const { return m_last; }

public Q_SLOTS:
    void refresh();

private:
    QPointer<DOrderController> m_c;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_prompt = nullptr;
    QLabel* m_code = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_last = nullptr;
    QLabel* m_change = nullptr;
    QList<QLabel*> m_headerValues;
    QList<QLabel*> m_cellValues;
    QList<QLabel*> m_labels;
    DepthBookView* m_byOrder = nullptr;
    DepthBookView* m_byPrice = nullptr;
};

} // namespace app::orders::ui
