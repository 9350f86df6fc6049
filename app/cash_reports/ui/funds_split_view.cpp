#include "app/cash_reports/ui/funds_split_view.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace app::cash_reports::ui {

int fundsLeftPaneWidth(double fraction, int available) {
    if (available <= 2 * FundsSplitView::kMinPane)
        return available / 2;
    const double wanted = fraction * available;
    return int(std::lround(std::clamp(wanted, double(FundsSplitView::kMinPane),
                                      double(available - FundsSplitView::kMinPane))));
}

double fundsDraggedFraction(double fraction, double dx, int available) {
    if (available <= 0)
        return fraction;
    return std::clamp(fraction + dx / available, 0.15, 0.85);
}

// The 10-wide grip between the panes: a 2-wide line in its middle and the column-resize pointer.
class FundsDivider final : public QWidget {
public:
    explicit FundsDivider(std::function<void(double)> onDrag, QWidget* parent)
        : QWidget(parent)
        , m_onDrag(std::move(onDrag)) {
        setObjectName(QStringLiteral("fundsDivider"));
        setAccessibleName(tr("Resize the Funds panes"));
        setCursor(Qt::SplitHCursor);
        setFixedWidth(FundsSplitView::kDividerWidth);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(QRect(width() / 2 - 1, 0, 2, height()), palette().color(QPalette::Mid));
    }
    void mousePressEvent(QMouseEvent* e) override {
        m_lastX = e->globalPosition().x();
        m_dragging = e->button() == Qt::LeftButton;
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!m_dragging)
            return;
        const double x = e->globalPosition().x();
        const double dx = x - m_lastX;
        m_lastX = x;
        if (dx != 0 && m_onDrag)
            m_onDrag(dx);
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = false; }

private:
    std::function<void(double)> m_onDrag;
    double m_lastX = 0;
    bool m_dragging = false;
};

namespace {

// A titled pane of the Funds panel.
QWidget* titledPane(const QString& title, QWidget* body, QWidget* parent) {
    auto* pane = new QWidget(parent);
    pane->setAccessibleName(title);
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    auto* strip = new QLabel(title, pane);
    QFont f = strip->font();
    f.setBold(true);
    strip->setFont(f);
    strip->setContentsMargins(12, 8, 12, 8);
    column->addWidget(strip);
    if (body) {
        body->setParent(pane);
        column->addWidget(body, 1);
    }
    return pane;
}

} // namespace

FundsSplitView::FundsSplitView(QWidget* withdrawal, QWidget* deposit, FundsSplitPorts ports,
                               QWidget* parent)
    : QWidget(parent)
    , m_ports(std::move(ports))
    , m_left(titledPane(tr("Withdrawal"), withdrawal, this))
    , m_right(titledPane(tr("Deposit"), deposit, this))
    , m_divider(new FundsDivider([this](double dx) { dragBy(dx); }, this)) {
    setObjectName(QStringLiteral("fundsSplit"));
    setAccessibleName(tr("Funds"));
    relayout();
}

QWidget* FundsSplitView::divider() const {
    return m_divider;
}

void FundsSplitView::relayout() {
    const int available = std::max(0, width() - kDividerWidth);
    const double fraction = m_ports.fraction ? m_ports.fraction() : 0.35;
    const int left = fundsLeftPaneWidth(fraction, available);
    m_left->setGeometry(0, 0, left, height());
    m_divider->setGeometry(left, 0, kDividerWidth, height());
    m_right->setGeometry(left + kDividerWidth, 0, available - left, height());
}

void FundsSplitView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void FundsSplitView::dragBy(double dx) {
    const int available = width() - kDividerWidth;
    if (available <= 0 || !m_ports.fraction || !m_ports.setFraction)
        return;
    m_ports.setFraction(fundsDraggedFraction(m_ports.fraction(), dx, available));
    relayout();
}

} // namespace app::cash_reports::ui
