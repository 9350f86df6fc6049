/*
 * Shows the controller's expiry rows in a framed grid with a totals line below. Opening the panel
 * asks the controller to load, and its `updated` signal brings the answer back: `refreshRows`
 * refills the grid for a new result, while `sync` renews the error, the loading or empty state and
 * the totals on each signal. With a null controller the frame is still built but stays unfilled.
 */
#include "app/portfolio/ui/future_expire_panel.h"

#include "app/portfolio/future_expire.h"
#include "app/portfolio/ui/text_grid_view.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace app::portfolio::ui {

FutureExpirePanel::FutureExpirePanel(FutureExpireController* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("futureExpirePanel"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(24, 16, 24, 0);
    box->setSpacing(0);

    m_frame =
        new TextGridFrame(controller ? &controller->widths() : nullptr, tr("Future Expire"), this);
    m_frame->grid()->setObjectName(QStringLiteral("futureExpireGrid"));
    m_frame->footerLine()->setAccessibleName(tr("Summary"));
    box->addWidget(m_frame, 1);

    if (controller)
        connect(controller, &FutureExpireController::updated, this, [this](const QString& id) {
            // Only the id "result" refills the grid; other updates, such as a change of loading
            // state, leave the rows alone and renew just the texts.
            if (id == QLatin1String("result"))
                refreshRows();
            sync();
        });
    refreshRows();
    sync();
}

void FutureExpirePanel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!m_loadPending)
        return;
    m_loadPending = false;
    // After the first frame of this opening, so the panel is on screen before the request.
    QTimer::singleShot(0, this, [this] {
        // The timer fires from the event loop, by when the controller may be gone; the QPointer is
        // then null and the request is dropped.
        if (m_controller)
            m_controller->loadFutureExpiry();
    });
}

void FutureExpirePanel::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Closing the panel only hides it: the next opening loads again. A minimised window does
    // not count as a closing.
    if (!e->spontaneous())
        m_loadPending = true;
}

QLabel* FutureExpirePanel::errorLine() const {
    return m_frame->errorLine();
}

QLabel* FutureExpirePanel::emptyText() const {
    return m_frame->emptyText();
}

QLabel* FutureExpirePanel::summaryLine() const {
    return m_frame->footerLine();
}

TextGridView* FutureExpirePanel::grid() const {
    return m_frame->grid();
}

void FutureExpirePanel::refreshRows() {
    if (!m_controller)
        return;
    QList<TextGridRow> cells;
    for (const FutureExpireRow& r : m_controller->result().rows)
        cells.append(futureExpireCells(r));
    m_frame->setRows(std::move(cells));
}

void FutureExpirePanel::sync() {
    if (!m_controller)
        return;
    const ui_kit::ui::ThemeColors colours = ui_kit::ui::ThemeColors::of(this);
    m_frame->setError(m_controller->errorText());
    m_frame->showState(m_controller->isLoading(), m_controller->emptyText());
    const FutureExpireTotals t = futureExpireTotals(m_controller->result().rows);
    // Filled in two stages: the colour takes %1 here, and each use below fills %2 with the caption
    // and %3 with the value. The quantity is text put into rich text, so it is escaped, and the
    // two-argument `arg` keeps a percent sequence in it from being replaced again.
    const QString label =
        QStringLiteral("<span style=\"color:%1\">%2</span><b>%3</b>").arg(colours.muted.name());
    const QString gap = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    m_frame->footerLine()->setText(label.arg(tr("Positions: ")).arg(t.positions) + gap +
                                   label.arg(tr("Clients: ")).arg(t.clients) + gap +
                                   label.arg(tr("Total Net Qty: "), t.totalNetQty.toHtmlEscaped()));
    m_frame->footerLine()->setAccessibleDescription(
        tr("Positions: %1  Clients: %2  Total Net Qty: %3")
            .arg(t.positions)
            .arg(t.clients)
            .arg(t.totalNetQty));
}

} // namespace app::portfolio::ui
