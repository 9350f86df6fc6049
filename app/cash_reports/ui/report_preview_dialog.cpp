/*
 * Shows a base64 PDF from memory in a modal dialog and saves it on request. The constructor
 * decodes the text into a buffer, loads the document from that buffer and attaches the view, so
 * the three depend on each other in that order. Zoom input from the buttons and the wheel meets in
 * setPdfZoom, which clamps it and lets renderZoom refresh the view and buttons. Saving works from
 * the kept base64 text, not the decoded buffer, and its outcome goes through notify.
 */
#include "app/cash_reports/ui/report_preview_dialog.h"

#include "app/cash_reports/report_viewing.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfView>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace app::cash_reports::ui {

namespace {

// How long a save's notice stays, as the window's toasts do.
constexpr int kNoticeMs = 3000;

// The tip doubles as the accessible name because the visible text may be a bare sign or, for an
// icon button, empty.
QToolButton* toolButton(const QString& text, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    return b;
}

} // namespace

ReportPreviewDialog::ReportPreviewDialog(const QString& fileName, const QString& base64Content,
                                         ReportPreviewPorts ports, QWidget* parent)
    : QDialog(parent)
    , m_fileName(fileName)
    , m_content(base64Content)
    , m_ports(std::move(ports))
    , m_buffer(new QBuffer(this))
    , m_document(new QPdfDocument(this))
    , m_view(new QPdfView(this)) {
    setObjectName(QStringLiteral("reportPreview"));
    setAccessibleName(tr("Report preview"));
    setWindowTitle(fileName);
    setModal(true);
    // Takes 62% of the available width and 88% of the height: 1920 x 1040 gives 1190 x 915 after
    // truncation. With no primary screen the dialog keeps its default size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize s = screen->availableSize();
        resize(int(s.width() * 0.62), int(s.height() * 0.88));
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(16);
    auto* header = new QHBoxLayout;
    auto* name = new QLabel(this);
    name->setObjectName(QStringLiteral("reportName"));
    name->setAccessibleName(tr("Report file"));
    name->setText(fontMetrics().elidedText(fileName, Qt::ElideRight, 600));
    name->setToolTip(fileName);
    header->addWidget(name, 1);
    m_zoomOut = toolButton(QStringLiteral("−"), tr("Zoom out"), this);
    m_zoomReset = toolButton(QString(), tr("Reset zoom (Ctrl + wheel to zoom)"), this);
    QFont bold = m_zoomReset->font();
    bold.setWeight(QFont::DemiBold);
    m_zoomReset->setFont(bold);
    m_zoomIn = toolButton(QStringLiteral("+"), tr("Zoom in"), this);
    auto* save = toolButton(QString(), tr("Save to Downloads"), this);
    save->setObjectName(QStringLiteral("saveToDownloads"));
    save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    auto* close =
        new ui_kit::ui::KitIconButton(ui_kit::ui::KitIcon::close, QPalette::WindowText, 18, this);
    close->setAccessibleName(tr("Close"));
    close->setToolTip(tr("Close"));
    for (QWidget* w : {static_cast<QWidget*>(m_zoomOut), static_cast<QWidget*>(m_zoomReset),
                       static_cast<QWidget*>(m_zoomIn), static_cast<QWidget*>(save),
                       static_cast<QWidget*>(close)})
        header->addWidget(w);
    layout->addLayout(header);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("previewNotice"));
    m_notice->setAccessibleName(tr("Notice"));
    m_notice->hide();
    m_noticeTimer = new QTimer(this);
    m_noticeTimer->setSingleShot(true);
    m_noticeTimer->setInterval(kNoticeMs);
    connect(m_noticeTimer, &QTimer::timeout, m_notice, &QLabel::hide);
    layout->addWidget(m_notice);

    m_view->setObjectName(QStringLiteral("reportPdf"));
    m_view->setAccessibleName(tr("Report pages"));
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    // Custom mode is what makes the view honour setZoomFactor; the fit modes work out their own
    // scale.
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
    // Wheel events arrive at the scroll area's viewport, not at the view itself, so the filter
    // sits there.
    m_view->viewport()->installEventFilter(this);
    layout->addWidget(m_view, 1);

    connect(m_zoomOut, &QToolButton::clicked, this, [this] { setPdfZoom(m_zoom - kPdfZoomStep); });
    connect(m_zoomIn, &QToolButton::clicked, this, [this] { setPdfZoom(m_zoom + kPdfZoomStep); });
    connect(m_zoomReset, &QToolButton::clicked, this, [this] { setPdfZoom(kMinPdfZoom); });
    connect(save, &QToolButton::clicked, this, &ReportPreviewDialog::saveReportToDownloads);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);

    // Bytes that are not a PDF show as the viewer makes of them: an empty view.
    m_buffer->setData(QByteArray::fromBase64(base64Content.toLatin1()));
    // QBuffer refuses setData while open, so the data goes in first. The document reads from this
    // device, so the buffer must stay open for as long as the document is in use.
    m_buffer->open(QIODevice::ReadOnly);
    m_document->load(m_buffer);
    m_view->setDocument(m_document);
    // Called directly because setPdfZoom returns early when the value equals the initial m_zoom,
    // which would leave the reset button without text.
    renderZoom();
}

// Child objects are deleted in the order they were created, document before view, so the view lets
// go of the document first.
ReportPreviewDialog::~ReportPreviewDialog() {
    m_view->setDocument(nullptr);
}

int ReportPreviewDialog::pageCount() const {
    return m_document->pageCount();
}

// Values past a limit are clamped, so another step at the limit compares equal to m_zoom and
// changes nothing.
void ReportPreviewDialog::setPdfZoom(double value) {
    const double z = clampPdfZoom(value);
    if (qFuzzyCompare(z, m_zoom))
        return;
    m_zoom = z;
    renderZoom();
}

void ReportPreviewDialog::renderZoom() {
    m_view->setZoomFactor(m_zoom);
    m_zoomReset->setText(pdfZoomText(m_zoom));
    m_zoomOut->setEnabled(m_zoom > kMinPdfZoom);
    m_zoomIn->setEnabled(m_zoom < kMaxPdfZoom);
}

void ReportPreviewDialog::saveReportToDownloads() {
    // The qualifier is needed: inside the class the bare name finds this method, not the free
    // function.
    const ReportFileOutcome out = cash_reports::saveReportToDownloads(
        m_ports.downloadsFolder, m_ports.documentsFolder, m_fileName, m_content);
    if (out.path)
        notify(savedToText(*out.path), QString());
    else
        notify(out.error, QStringLiteral("Error"));
}

// An empty title marks success and picks the accent colour; any other title picks the falling
// colour and is put before the message. start() restarts a running timer, so saves at 0 s and 2 s
// keep the line up until 5 s.
void ReportPreviewDialog::notify(const QString& message, const QString& title) {
    const auto colours = ui_kit::ui::ThemeColors::of(this);
    QPalette pal = m_notice->palette();
    pal.setColor(QPalette::WindowText, title.isEmpty() ? colours.accent : colours.falling());
    m_notice->setPalette(pal);
    m_notice->setText(title.isEmpty() ? message : title + QStringLiteral(": ") + message);
    m_notice->show();
    m_noticeTimer->start();
    if (m_ports.toast)
        m_ports.toast(message, title);
}

bool ReportPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    // With Ctrl held the wheel zooms instead of scrolling the pages.
    if (watched == m_view->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            setPdfZoom(m_zoom + (wheel->angleDelta().y() < 0 ? -kPdfZoomStep : kPdfZoomStep));
            // Ends the event here, so the view does not scroll as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace app::cash_reports::ui
