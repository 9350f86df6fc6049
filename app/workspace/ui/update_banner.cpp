/*
 * Builds the update card and places it in the kit's overlay host. The service's one changed signal
 * drives both: the card refreshes its text and progress, and the host gets the stage that matches
 * the state. Each reads the service afresh instead of taking values from the signal. "Retry" leads
 * back to the service, whose next change updates the card again.
 */
#include "app/workspace/ui/update_banner.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/controls/small_controls.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QtMath>

namespace app::workspace::ui {

namespace {
constexpr int kCardWidth = 460;

// The switch has no default, so a compiler can warn when a new state is left out; a value outside
// the list counts as idle.
ui_kit::ui::UpdateOverlayHost::Stage stageOf(DesktopUpdateService::State state) {
    using Stage = ui_kit::ui::UpdateOverlayHost::Stage;
    switch (state) {
    case DesktopUpdateService::State::idle:
        return Stage::idle;
    case DesktopUpdateService::State::downloading:
        return Stage::downloading;
    case DesktopUpdateService::State::installing:
        return Stage::installing;
    case DesktopUpdateService::State::failed:
        return Stage::failed;
    }
    return Stage::idle;
}
} // namespace

UpdateBanner::UpdateBanner(DesktopUpdateService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(&service) {
    setObjectName(QStringLiteral("updateBanner"));
    setAccessibleName(QStringLiteral("Update"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* content = new QWidget;
    ui_kit::ui::AppCardContainer::Style style;
    style.radius = 14;
    // The column layout below sets the inner margins, so the container adds none of its own.
    style.paddingH = 0;
    style.paddingV = 0;
    outer->addWidget(new ui_kit::ui::AppCardContainer(content, style, this));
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
    // The handler keeps a plain pointer, unlike m_service, so the service has to be alive whenever
    // "Retry" is tapped.
    DesktopUpdateService* s = &service;
    m_retry->setOnTap([s] { s->retryDesktopUpdate(); });
    col->addWidget(m_retry, 0, Qt::AlignRight);
    setFixedWidth(kCardWidth);
    connect(&service, &DesktopUpdateService::changed, this, &UpdateBanner::refresh);
    // The signal reports only later changes, so the card is filled once here for the state the
    // service is already in.
    refresh();
}

QString UpdateBanner::headingText() const {
    return m_heading->text();
}

QString UpdateBanner::bodyText() const {
    return m_text->text();
}

void UpdateBanner::refresh() {
    // Idle leaves the last text and bar in place: taking the card off the screen is the host's
    // part, through its stage.
    if (!m_service || m_service->state() == DesktopUpdateService::State::idle)
        return;
    const auto state = m_service->state();
    m_heading->setText(m_service->bannerHeading());
    m_text->setText(m_service->bannerText());
    const bool failed = state == DesktopUpdateService::State::failed;
    m_retry->setVisible(failed);
    m_bar->setVisible(!failed);
    // A negative progress means the share is not known. Installing never counts as known, whatever
    // the progress says.
    const bool known =
        state == DesktopUpdateService::State::downloading && m_service->progress() >= 0;
    m_percent->setVisible(!failed && known);
    if (known) {
        const double f = qBound(0.0, m_service->progress(), 1.0);
        // A thousand steps move the bar more smoothly than whole percents. A progress of 0.125
        // sets the bar to 125 and, rounded, the label to 13%; 1.2 is first cut to 1.0 and shows
        // 100%.
        m_bar->setRange(0, 1000);
        m_bar->setValue(int(f * 1000));
        m_percent->setText(QString::number(qRound(f * 100)) + QLatin1Char('%'));
    } else {
        // An empty range turns a QProgressBar into a busy indicator without a value.
        m_bar->setRange(0, 0);
    }
    // The width is fixed, so this fits the height to the wrapped text and to the rows now visible;
    // it has to come after both are set.
    adjustSize();
}

ui_kit::ui::UpdateOverlayHost* showUpdatesOver(DesktopUpdateService& service, QWidget* page) {
    auto* banner = new UpdateBanner(service);
    auto* host = new ui_kit::ui::UpdateOverlayHost(nullptr, banner, page);
    DesktopUpdateService* s = &service;
    const auto follow = [host, s] { host->setStage(stageOf(s->state())); };
    // The card connected itself in its constructor, before this, and Qt calls slots in the order
    // of connection, so the card has its new content when the stage changes. With the host as
    // context the connection ends when the host is destroyed.
    QObject::connect(&service, &DesktopUpdateService::changed, host, follow);
    // Shows an update that was already running before this call.
    follow();
    return host;
}

} // namespace app::workspace::ui
