/*
 * Shows a modal picker of years, or of the months of one year, and keeps the picked text for its
 * caller. The model decides the title, the range, what can be picked and the answer's text; the
 * dialog only turns that state into tiles and arrows. An arrow moves the model and then rebuilds
 * the tiles, so tiles are replaced and never updated in place. A tapped tile goes through
 * finish(), which stores the answer, announces it and closes the dialog.
 */
#include "app/ui_kit/ui/controls/month_year_picker.h"

#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::ui_kit::ui {

PickerTile::PickerTile(const QString& label, bool selected, bool enabled, int width,
                       QWidget* parent)
    : QAbstractButton(parent)
    , m_selected(selected)
    , m_width(width) {
    setText(label);
    setEnabled(enabled);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFont(kitFont(14, selected ? 700 : 500));
}

QSize PickerTile::sizeHint() const {
    // The label is drawn centred, so the 18 extra pixels leave about 9 above and 9 below it.
    return QSize(m_width, fontMetrics().height() + 18);
}

void PickerTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors theme = ThemeColors::of(this);
    // Half a pixel off each side puts the 1-pixel outline on pixel centres: it stays sharp and
    // isn't cut at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_selected) {
        p.setBrush(withAlpha(theme.accent, 0.18));
        p.setPen(QPen(theme.accent, 1));
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(theme.border, 1));
    }
    p.drawRoundedRect(r, 8, 8);
    p.setPen(isEnabled() ? theme.text : theme.muted);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

MonthYearPickerDialog::MonthYearPickerDialog(bool yearOnly, const QDate& initialDate, int firstYear,
                                             int lastYear, ScreenScale scale, QWidget* parent)
    : QDialog(parent)
    , m_model(yearOnly, initialDate, firstYear, lastYear)
    , m_scale(scale) {
    setModal(true);
    setWindowTitle(m_model.title());
    // The dialog draws its own rounded, outlined card; a window manager's title bar would add a
    // second frame around it.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Without this the corners outside the rounded card would show as a filled rectangle;
    // paintEvent() draws the only background.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(int(scale.w(20)), int(scale.h(16)), int(scale.w(20)), int(scale.h(12)));
    auto* title = new QLabel(m_model.title(), this);
    title->setFont(kitFont(18, 700));
    title->setForegroundRole(QPalette::WindowText);
    col->addWidget(title);
    // In year mode the arrows and the year label are never made and stay null, which backButton()
    // and forwardButton() then return. rebuildTiles() must touch them in month mode only.
    if (!yearOnly) {
        auto* header = new QHBoxLayout;
        auto makeArrow = [&](KitIcon icon) {
            return new KitIconButton(icon, QPalette::Text, 20, this);
        };
        m_back = makeArrow(KitIcon::chevronLeft);
        m_forward = makeArrow(KitIcon::chevronRight);
        m_yearLabel = new QLabel(this);
        m_yearLabel->setFont(kitFont(16, 700));
        m_yearLabel->setAlignment(Qt::AlignCenter);
        header->addWidget(m_back);
        header->addStretch();
        header->addWidget(m_yearLabel);
        header->addStretch();
        header->addWidget(m_forward);
        col->addLayout(header);
        col->addSpacing(int(scale.h(8)));
        connect(m_back, &QAbstractButton::clicked, this, [this] {
            m_model.goBack();
            rebuildTiles();
        });
        connect(m_forward, &QAbstractButton::clicked, this, [this] {
            m_model.goForward();
            rebuildTiles();
        });
    }
    // Made without a parent: the scroll area or the layout below adopts it, depending on the mode.
    m_tileArea = new QWidget;
    m_grid = new QGridLayout(m_tileArea);
    m_grid->setSpacing(int(scale.w(8)));
    m_grid->setContentsMargins(0, 0, 0, 0);
    if (yearOnly) {
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(m_tileArea);
        scroll->setMaximumHeight(int(scale.h(260)));
        col->addWidget(scroll);
    } else {
        col->addWidget(m_tileArea);
    }
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    // Rejecting bypasses finish(), so answer() stays empty.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    actions->addWidget(cancel);
    col->addLayout(actions);
    // 320 for the content plus the two side margins of 20. Four tiles of 68 and three gaps of 8
    // need 296 of the 320, so a row of four fits.
    setFixedWidth(int(scale.w(320)) + int(scale.w(40)));
    // Has to come last, as it uses the grid and, in month mode, the label and both arrows.
    rebuildTiles();
}

QList<PickerTile*> MonthYearPickerDialog::tiles() const {
    return m_tileArea->findChildren<PickerTile*>(QString(), Qt::FindDirectChildrenOnly);
}

void MonthYearPickerDialog::rebuildTiles() {
    // tiles() returns a list of its own, so deleting while looping is sound. Deleting a tile also
    // takes it out of the grid. Rebuilds start from the constructor or an arrow, so no tile is
    // destroyed inside its own click.
    for (PickerTile* t : tiles()) {
        delete t;
    }
    const int tileW = int(std::lround(m_scale.w(68)));
    const int perRow = 4;
    int i = 0;
    auto place = [&](PickerTile* t, std::function<void()> onTap) {
        // The running index fills rows from the left: the seventh tile has i = 6 and lands in row
        // 1, column 2.
        m_grid->addWidget(t, i / perRow, i % perRow);
        connect(t, &QAbstractButton::clicked, this, onTap);
        ++i;
    };
    if (m_model.yearOnly()) {
        for (int y : m_model.years()) {
            auto* t = new PickerTile(QString::number(y), m_model.isYearSelected(y), true, tileW,
                                     m_tileArea);
            place(t, [this, y] { finish(m_model.answerForYear(y)); });
        }
    } else {
        m_yearLabel->setText(QString::number(m_model.shownYear()));
        m_back->setEnabled(m_model.canGoBack());
        m_forward->setEnabled(m_model.canGoForward());
        for (int m = 1; m <= 12; ++m) {
            // Months count from 1 and the labels from 0, so January (m = 1) reads entry 0.
            auto* t = new PickerTile(text_rules::MonthYearPickerModel::monthLabels()[m - 1],
                                     m_model.isMonthSelected(m), m_model.isMonthEnabled(m), tileW,
                                     m_tileArea);
            place(t, [this, m] {
                // The model may have no answer for a month; the dialog then stays open with
                // nothing stored.
                if (const auto a = m_model.answerForMonth(m)) {
                    finish(*a);
                }
            });
        }
    }
}

void MonthYearPickerDialog::finish(const QString& text) {
    // Stored before the signal, so a slot that calls answer() already finds the text. accept()
    // comes last, so slots connected directly run before the dialog closes.
    m_answer = text;
    Q_EMIT answered(text);
    accept();
}

void MonthYearPickerDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeColors theme = ThemeColors::of(this);
    p.setBrush(theme.surface);
    p.setPen(QPen(theme.border, 0.5));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_scale.r(14), m_scale.r(14));
}

} // namespace app::ui_kit::ui
