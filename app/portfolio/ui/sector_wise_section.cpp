#include "app/portfolio/ui/sector_wise_section.h"

#include "app/portfolio/account_position_controller.h"
#include "app/portfolio/ui/summary_cards.h"
#include "app/ui_kit/ui/paint/painters.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <cmath>

namespace app::portfolio::ui {

namespace {

QLabel* cell(const QString& text, QWidget* parent, Qt::Alignment align, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align | Qt::AlignVCenter);
    if (bold) {
        QFont f = label->font();
        f.setWeight(QFont::Bold);
        label->setFont(f);
    }
    return label;
}

} // namespace

QColor sectorColour(int index) {
    static const QRgb palette[12] = {0x4E8DF5, 0x34C38F, 0xF1B44C, 0xEF6767, 0x9B7EDE, 0x50C8E8,
                                     0xF08BBB, 0x8AC926, 0xFF9F45, 0x6A7BD8, 0x2EC4B6, 0xC97B63};
    return QColor(palette[((index % 12) + 12) % 12]);
}

SectorAllocationDonut::SectorAllocationDonut(QWidget* parent)
    : QWidget(parent) {
    setMinimumSize(200, 200);
}

void SectorAllocationDonut::setFigures(const SectorFigures& figures) {
    m_figures = figures;
    update();
}

QString SectorAllocationDonut::investmentText() const {
    return sectorAmountText(m_figures.base);
}

QString SectorAllocationDonut::plText() const {
    return QStringLiteral("P/L ") + sectorAmountText(m_figures.totalPLSum);
}

void SectorAllocationDonut::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    p.translate((width() - side) / 2, (height() - side) / 2);
    QColor track = palette().color(QPalette::Mid);
    track.setAlphaF(0.3);
    app::ui_kit::ui::paintDonut(
        p, QSizeF(side, side),
        std::vector<double>(m_figures.shares.begin(), m_figures.shares.end()), -1, track);
    const QRectF box(0, 0, side, side);
    QFont f = font();
    p.setPen(palette().color(QPalette::PlaceholderText));
    p.drawText(box.adjusted(0, 0, 0, -side * 0.18), Qt::AlignCenter, tr("INVESTMENT"));
    f.setWeight(QFont::Bold);
    p.setFont(f);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(box, Qt::AlignCenter, investmentText());
    const auto colour =
        colorForSignedText(QString::number(m_figures.totalPLSum, 'f', 4), isDarkPalette(this));
    p.setPen(colour.value_or(palette().color(QPalette::PlaceholderText)));
    p.drawText(box.adjusted(0, side * 0.18, 0, 0), Qt::AlignCenter, plText());
}

SectorWiseSection::SectorWiseSection(DAccountPosition* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("sectorWiseSection"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 16, 0, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(cell(tr("Sector Wise"), this, Qt::AlignLeft, true));
    m_visibility = new QToolButton(this);
    m_visibility->setAutoRaise(true);
    header->addWidget(m_visibility);
    header->addStretch(1);
    box->addLayout(header);
    m_body = new QWidget(this);
    auto* row = new QBoxLayout(QBoxLayout::LeftToRight, m_body);
    m_bodyBox = row;
    row->setContentsMargins(28, 24, 28, 24);
    row->setSpacing(48);
    m_donut = new SectorAllocationDonut(m_body);
    row->addWidget(m_donut, 0, Qt::AlignHCenter);
    m_table = new QWidget(m_body);
    m_grid = new QGridLayout(m_table);
    m_grid->setHorizontalSpacing(16);
    row->addWidget(m_table, 1);
    box->addWidget(m_body);
    connect(m_visibility, &QToolButton::clicked, this, [this] {
        if (m_controller)
            m_controller->setSectorWiseVisible(!m_controller->sectorWiseVisible());
    });
    sync();
}

bool SectorWiseSection::isDonutBeside() const {
    return m_bodyBox->direction() == QBoxLayout::LeftToRight;
}

void SectorWiseSection::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const bool beside = width() > 560;
    m_bodyBox->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_bodyBox->setSpacing(beside ? 48 : 24);
}

void SectorWiseSection::sync() {
    if (!m_controller)
        return;
    const QList<SectorGroup> groups = m_controller->sectorWiseSummary();
    setVisible(!groups.isEmpty());
    const bool shown = m_controller->sectorWiseVisible();
    m_visibility->setText(shown ? tr("Hide") : tr("Show"));
    m_visibility->setToolTip((shown ? tr("Hide ") : tr("Show ")) + tr("Sector Wise"));
    m_body->setVisible(shown);
    const SectorFigures figures = sectorFigures(groups);
    m_donut->setFigures(figures);

    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_texts.clear();
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->setRowStretch(r, 0);
    const QStringList headers = {QString(),        tr("SECTOR"), tr("ALLOC %"),
                                 tr("INVESTMENT"), tr("P/L"),    tr("P/L %")};
    for (int c = 0; c < headers.size(); ++c)
        m_grid->addWidget(cell(headers[c], m_table, c <= 1 ? Qt::AlignLeft : Qt::AlignRight, true),
                          0, c);
    const bool dark = isDarkPalette(this);
    for (int i = 0; i < groups.size(); ++i) {
        const SectorGroup& g = groups[i];
        auto* swatch = new QLabel(m_table);
        swatch->setFixedSize(20, 20);
        swatch->setStyleSheet(
            QStringLiteral("background: %1; border-radius: 6px;").arg(sectorColour(i).name()));
        m_grid->addWidget(swatch, i + 1, 0);
        const QStringList texts = {g.sectorName, sectorShareText(figures.shares.value(i)),
                                   sectorAmountText(g.investment), sectorAmountText(g.totalPL),
                                   sectorPlPercentText(g)};
        m_texts.append(texts);
        const auto colour = colorForSignedText(
            QString::number(std::round(g.totalPL * 10000) / 10000, 'f', 4), dark);
        for (int c = 0; c < texts.size(); ++c) {
            QLabel* label =
                cell(texts[c], m_table, c == 0 ? Qt::AlignLeft : Qt::AlignRight, c == 0);
            if (c >= 3 && colour) {
                QPalette p = label->palette();
                p.setColor(QPalette::WindowText, *colour);
                label->setPalette(p);
            }
            m_grid->addWidget(label, i + 1, c + 1);
        }
    }
    // The rows stay together at the top of a tall card.
    m_grid->setRowStretch(int(groups.size()) + 1, 1);
}

} // namespace app::portfolio::ui
