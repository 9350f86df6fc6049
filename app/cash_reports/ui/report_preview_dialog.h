#pragma once

#include <QDialog>
#include <functional>

class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QTimer;
class QToolButton;

namespace app::cash_reports::ui {

// Where the preview saves, and how it tells the user.
struct ReportPreviewPorts {
    QString downloadsFolder;
    QString documentsFolder;
    // Also told of each save's outcome, which the dialog shows on its own notice line: the
    // window's toasts would stand behind this dialog.
    std::function<void(const QString& message, const QString& title)> toast;
};

// A received report shown from memory, with zoom (buttons, or Ctrl and the wheel) and
// "Save to Downloads". Nothing is written to disk for viewing.
class ReportPreviewDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportPreviewDialog)
public:
    ReportPreviewDialog(const QString& fileName, const QString& base64Content,
                        ReportPreviewPorts ports, QWidget* parent = nullptr);
    ~ReportPreviewDialog() override;

    void setPdfZoom(double value);
    double zoomLevel() const { return m_zoom; }
    int pageCount() const;
    void saveReportToDownloads();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void renderZoom();
    void notify(const QString& message, const QString& title);

    QString m_fileName;
    QString m_content;
    ReportPreviewPorts m_ports;
    QBuffer* m_buffer;
    QPdfDocument* m_document;
    QPdfView* m_view;
    QToolButton* m_zoomOut;
    QToolButton* m_zoomReset;
    QToolButton* m_zoomIn;
    QLabel* m_notice;
    QTimer* m_noticeTimer;
    double m_zoom = 1.0;
};

} // namespace app::cash_reports::ui
