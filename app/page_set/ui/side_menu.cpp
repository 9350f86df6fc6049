#include "app/page_set/ui/side_menu.h"

#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/common/theme_colors.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;

namespace {
constexpr int kPanelWidth = 300;
constexpr int kBarrierAlpha = 128; // black at 50 %
} // namespace

SideMenu::SideMenu(BasePageController& controller, QWidget* window)
    : QWidget(window)
    , m_c(controller)
    , m_panel(new QWidget(this))
    , m_list(new QListWidget(m_panel)) {
    setObjectName(QStringLiteral("pageSetSideMenu"));
    setAccessibleName(QStringLiteral("Side menu"));
    m_panel->setAutoFillBackground(true);
    m_panel->setBackgroundRole(QPalette::Base);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(12, 16, 12, 16);
    auto* title = new QLabel(QStringLiteral("Menu"), m_panel);
    QFont f = title->font();
    f.setBold(true);
    f.setPixelSize(18);
    title->setFont(f);
    column->addWidget(title);
    m_list->setAccessibleName(QStringLiteral("Side menu entries"));
    m_list->setIconSize(QSize(28, 28));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSpacing(4);
    QFont entryFont = m_list->font();
    entryFont.setPixelSize(15);
    m_list->setFont(entryFont);
    for (const SideMenuEntry& entry : m_c.sideMenu()) {
        auto* item =
            new QListWidgetItem(QIcon(session::ui::assetFile(entry.image)), entry.title, m_list);
        item->setData(Qt::AccessibleTextRole, entry.title);
    }
    if (m_c.highlightedEntry() >= 0)
        m_list->setCurrentRow(m_c.highlightedEntry());
    column->addWidget(m_list, 1);
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { m_c.highlightEntry(row); });
    // A click may also activate the item: the first of the two runs the entry, once.
    auto run = [this](QListWidgetItem* item) {
        if (!m_closing)
            m_c.runSideMenuEntry(m_list->row(item));
    };
    connect(m_list, &QListWidget::itemActivated, this, run);
    connect(m_list, &QListWidget::itemClicked, this, run);
    connect(&m_c, &BasePageController::sideMenuCloseRequested, this, &SideMenu::dismiss);
    window->installEventFilter(this);
    place();
    show();
    raise();
    m_list->setFocus();
    if (m_list->currentRow() < 0 && m_list->count() > 0)
        m_list->setCurrentRow(0);
}

QStringList SideMenu::entryTitles() const {
    QStringList titles;
    for (int i = 0; i < m_list->count(); ++i)
        titles << m_list->item(i)->text();
    return titles;
}

void SideMenu::dismiss() {
    if (std::exchange(m_closing, true))
        return;
    hide();
    Q_EMIT closed();
    m_c.sideMenuClosed();
    deleteLater();
}

void SideMenu::place() {
    if (QWidget* w = parentWidget())
        setGeometry(w->rect());
    m_panel->setGeometry(0, 0, std::min(kPanelWidth, width()), height());
}

void SideMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, kBarrierAlpha));
}

void SideMenu::mousePressEvent(QMouseEvent*) {
    dismiss(); // a tap on the barrier; the panel takes its own taps
}

void SideMenu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool SideMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

} // namespace app::page_set::ui
