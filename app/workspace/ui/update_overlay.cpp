/*
 * Lays a dark sheet with a centred update card over a host widget for as long as the update is not
 * idle. The refresh method does all of it: it fills the card, fits the sheet to the host, centres
 * the card and shows or hides the whole. It runs at construction, on each change of the service,
 * and when the host is resized while the sheet is visible.
 */
#include "app/workspace/ui/update_overlay.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/small_controls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QtMath>

namespace app::workspace::ui {

namespace {
constexpr int kCardMaxWidth = 460;
} // namespace

// The host must not be null, and must stay the parent: its size is read through parentWidget() on
// every refresh that shows the sheet.
UpdateOverlay::UpdateOverlay(DesktopUpdateService& service, QWidget* host)
    : QWidget(host)
    , m_service(&service) {
    auto* content = new QWidget;
    ui_kit::ui::AppCardContainer::Style style;
    style.radius = 14;
    style.paddingH = 0;
    style.paddingV = 0;
    // The card is a direct child with no layout around it, so refresh has to size and place it by
    // hand.
    m_card = new ui_kit::ui::AppCardContainer(content, style, this);
    setObjectName(QStringLiteral("updateOverlay"));
    setAccessibleName(QStringLiteral("Update"));
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(22, 20, 22, 20);
    col->setSpacing(8);
    m_heading = new QLabel(content);
    m_heading->setObjectName(QStringLiteral("updateHeading"));
    m_heading->setFont(ui_kit::ui::kitFont(17, 700));
    col->addWidget(m_heading);
    m_text = new QLabel(content);
    m_text->setObjectName(QStringLiteral("updateText"));
    m_text->setWordWrap(true);
    col->addWidget(m_text);
    auto* barRow = new QHBoxLayout;
    m_bar = new QProgressBar(content);
    m_bar->setAccessibleName(QStringLiteral("Update progress"));
    m_bar->setTextVisible(false);
    barRow->addWidget(m_bar, 1);
    m_percent = new QLabel(content);
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    barRow->addWidget(m_percent);
    col->addLayout(barRow);
    m_retry = new ui_kit::ui::AppButton(QStringLiteral("Retry"), content);
    m_retry->setObjectName(QStringLiteral("retry"));
    m_retry->setAccessibleName(QStringLiteral("Retry"));
    m_retry->setPadding(18, 8);
    DesktopUpdateService* s = &service;
    m_retry->setOnTap([s] { s->retryDesktopUpdate(); });
    col->addWidget(m_retry, 0, Qt::AlignRight);
    m_card->setMaximumWidth(kCardMaxWidth);
    // Qt does not resize a child along with its parent when no layout holds it, so the host's
    // resize events are watched.
    host->installEventFilter(this);
    connect(&service, &DesktopUpdateService::changed, this, &UpdateOverlay::refresh);
    refresh();
}

QString UpdateOverlay::headingText() const {
    return m_heading->text();
}

QString UpdateOverlay::bodyText() const {
    return m_text->text();
}

void UpdateOverlay::refresh() {
    // A destroyed service is treated like idle, and the return keeps the lines below from reading
    // it.
    if (!m_service || m_service->state() == DesktopUpdateService::State::idle) {
        hide();
        return;
    }
    const auto state = m_service->state();
    m_heading->setText(m_service->bannerHeading());
    m_text->setText(m_service->bannerText());
    const bool failed = state == DesktopUpdateService::State::failed;
    m_retry->setVisible(failed);
    m_bar->setVisible(!failed);
    // Zero counts as known and shows 0%; a negative progress, or any state but downloading, gives
    // the busy bar.
    const bool known =
        state == DesktopUpdateService::State::downloading && m_service->progress() >= 0;
    m_percent->setVisible(!failed && known);
    if (known) {
        const double f = qBound(0.0, m_service->progress(), 1.0);
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(f * 1000));
        m_percent->setText(QString::number(qRound(f * 100)) + QLatin1Char('%'));
    } else {
        m_bar->setRange(0, 0);
    }
    // Comes first, because the card's width and position below are worked out from the sheet's new
    // size.
    setGeometry(parentWidget()->rect());
    // Leaves 20 px free on each side, within 200 to 460 px: a sheet 1000 wide gives 460, one 400
    // wide gives 360, and one 220 wide gives 200 instead of 180.
    m_card->setFixedWidth(std::min(kCardMaxWidth, std::max(200, width() - 40)));
    // The height depends on how the text wraps at the width just fixed, and the centring in the
    // next step needs that height.
    m_card->adjustSize();
    m_card->move((width() - m_card->width()) / 2, (height() - m_card->height()) / 2);
    show();
    // Puts the sheet back above siblings that were added or raised since the last refresh.
    raise();
}

void UpdateOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // An alpha of 140 out of 255 is about 0.55. The card is a child, so it is painted after this
    // and is not dimmed.
    p.fillRect(rect(), QColor(0, 0, 0, 140));
}

bool UpdateOverlay::eventFilter(QObject* watched, QEvent* event) {
    // A hidden sheet is left alone, since the refresh that shows it takes the host's size anyway.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        refresh();
    // The base class returns false, so the host still handles its own event.
    return QWidget::eventFilter(watched, event);
}

} // namespace app::workspace::ui
