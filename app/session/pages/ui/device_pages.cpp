/*
 * Builds the two device list pages, their rows, and the bottom sheet that shows the concurrent
 * list over another window. The pages hold no device data of their own: rebuild() empties the list
 * layout and fills it again from the controller's record, once at construction and then on the
 * controller's matching update id. A tap on a row's button goes back to the controller as the
 * row's position in the list. The pages keep a reference to their controller, which must therefore
 * outlive them.
 */
#include "app/session/pages/ui/device_pages.h"

#include "app/session/account_security_controller.h"
#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/ui/account_security_page.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/feedback/bottom_sheet.h"

#include "app/ui_kit/ui/controls/app_image.h"
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace app::session::ui {

namespace kit = app::ui_kit::ui;

namespace {

constexpr int kRowHeight = 80;

// Red text on red at 15 %: the row's one action.
QPushButton* redAction(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    const QColor red = kit::ThemeColors::of(parent).falling();
    // HexArgb writes the colour as #AARRGGBB, which style sheets accept; the plain name() would
    // drop the alpha and give a solid background.
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: none;"
                                         " border-radius: 6px; padding: 6px 14px; }")
                              .arg(red.name(), kit::withAlpha(red, 0.15).name(QColor::HexArgb)));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Picture, then the info text over the status line.
QHBoxLayout* deviceRowFrame(QWidget* row, const BoundDevice& device, const QString& status,
                            bool loggedIn) {
    row->setFixedHeight(kRowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new ui_kit::ui::AppImage({}, deviceKindImage(device.type), QSize(30, 60), row));
    line->addSpacing(20);
    auto* text = new QVBoxLayout;
    auto* info = new QLabel(device.info, row);
    info->setWordWrap(true);
    // Caps the wrapped info at four lines: with a line spacing of 16 pixels that is 64 of the
    // row's 80.
    info->setMaximumHeight(info->fontMetrics().lineSpacing() * 4);
    text->addWidget(info);
    const kit::ThemeColors colours = kit::ThemeColors::of(row);
    auto* statusLine =
        new QLabel(QStringLiteral("Status : <span style=\"color:%1\">%2</span>")
                       .arg((loggedIn ? colours.rising() : colours.falling()).name(), status),
                   row);
    // The label's text carries rich-text markup, so the accessible name gives the status in plain
    // words.
    statusLine->setAccessibleName(QStringLiteral("Status : ") + status);
    text->addWidget(statusLine);
    line->addLayout(text, 1);
    return line;
}

QPushButton* makeContinueButton(QWidget* parent) {
    auto* button = new QPushButton(QStringLiteral("Continue"), parent);
    button->setAccessibleName(QStringLiteral("Continue"));
    button->setDefault(true);
    return button;
}

// The widgets go through deleteLater because a rebuild may start inside the click of a button in
// one of these rows, and that button must live until its signal has returned. takeAt hands the
// layout item to the caller; deleting it does not delete the widget, so both are released here.
void clearList(QVBoxLayout* list) {
    while (QLayoutItem* item = list->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
}

// Reads the layout and not the page's children: rows dropped by clearList remain children until
// their deferred deletion, but have already left the layout. Items without a widget give null and
// are passed over.
template <class Row> QList<Row*> rowsIn(QVBoxLayout* list) {
    QList<Row*> out;
    for (int i = 0; i < list->count(); ++i) {
        if (auto* row = qobject_cast<Row*>(list->itemAt(i)->widget()))
            out << row;
    }
    return out;
}

// Returns the empty inner layout that rebuild() fills. The stretch below it keeps the rows at the
// top and the button at the bottom, however few rows there are.
QVBoxLayout* pageFrame(QWidget* page, const QString& title, QPushButton* continueButton) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 20, 24, 10);
    column->addWidget(pageText(title, 70, 700, page));
    column->addSpacing(20);
    auto* list = new QVBoxLayout;
    column->addLayout(list);
    column->addStretch(1);
    column->addWidget(continueButton, 0, Qt::AlignHCenter);
    return list;
}

} // namespace

// Only uniqueId is compared, so a device whose info text differs between the two lists still
// matches. With an empty concurrent list the result is "Logout".
QString boundDeviceStatusWord(const BoundDevice& device, const QList<BoundDevice>& concurrent) {
    const bool signedIn =
        std::any_of(concurrent.begin(), concurrent.end(),
                    [&](const BoundDevice& d) { return d.uniqueId == device.uniqueId; });
    return signedIn ? QStringLiteral("Login") : QStringLiteral("Logout");
}

BoundDeviceRow::BoundDeviceRow(const BoundDevice& device, const QList<BoundDevice>& concurrent,
                               std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent)
    , m_status(boundDeviceStatusWord(device, concurrent)) {
    // Both the word and its colour follow from m_status, which the initialiser list has already
    // set. The literal must stay equal to the word boundDeviceStatusWord returns, or a signed-in
    // device would get the falling colour.
    QHBoxLayout* line = deviceRowFrame(this, device, m_status, m_status == u"Login");
    m_action = redAction(QStringLiteral("Remove"), this);
    m_action->setAccessibleName(QStringLiteral("Remove ") + device.info);
    line->addWidget(m_action);
    // onRemove must hold a function, as calling an empty std::function throws.
    connect(m_action, &QPushButton::clicked, this, [onRemove] { onRemove(); });
}

ConcurrentDeviceRow::ConcurrentDeviceRow(const BoundDevice& device, std::function<void()> onLogout,
                                         QWidget* parent)
    : QWidget(parent) {
    QHBoxLayout* line = deviceRowFrame(this, device, QStringLiteral("Login"), true);
    line->addSpacing(16);
    m_action = redAction(QStringLiteral("Logout"), this);
    m_action->setAccessibleName(QStringLiteral("Logout ") + device.info);
    line->addWidget(m_action);
    connect(m_action, &QPushButton::clicked, this, [onLogout] { onLogout(); });
}

BoundDevicesPage::BoundDevicesPage(BoundDevicesController& controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_continue(makeContinueButton(this)) {
    // pageFrame places the Continue button, so the button is created in the initialiser list;
    // m_list must be set before the first rebuild().
    m_list = pageFrame(this, QStringLiteral("Binded Devices"), m_continue);
    connect(m_continue, &QPushButton::clicked, this, [this] { m_c.continueToNext(); });
    // The signal carries an id, and other ids leave the rows alone. With the page as context, the
    // connection ends when the page is destroyed.
    connect(&m_c, &BoundDevicesController::updateRequested, this, [this](const QString& id) {
        if (id == u"RemoveBindDevice")
            rebuild();
    });
    rebuild();
}

void BoundDevicesPage::rebuild() {
    clearList(m_list);
    const UserEntity& record = m_c.record();
    // Without a successful record the list stays empty, while Continue remains usable.
    if (!record.success)
        return;
    for (qsizetype i = 0; i < record.bindList.size(); ++i) {
        // The row remembers its position in bindList, not the device. Once the first of three
        // devices is removed, the old position 2 lies past the end, so the rows have to be rebuilt
        // after each change of the list.
        m_list->addWidget(new BoundDeviceRow(
            record.bindList.at(i), record.conLogin, [this, i] { m_c.removeDevice(i); }, this));
    }
}

QList<BoundDeviceRow*> BoundDevicesPage::rows() const {
    return rowsIn<BoundDeviceRow>(m_list);
}

ConcurrentDevicesPage::ConcurrentDevicesPage(AccountSecurityController& controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller)
    , m_continue(makeContinueButton(this)) {
    m_list = pageFrame(this, QStringLiteral("Concurrent Devices"), m_continue);
    connect(m_continue, &QPushButton::clicked, this, [this] { m_c.continueToNext(); });
    connect(&m_c, &AccountSecurityController::updateRequested, this, [this](const QString& id) {
        if (id == u"RemoveConcurrentDevice")
            rebuild();
    });
    rebuild();
}

void ConcurrentDevicesPage::rebuild() {
    clearList(m_list);
    if (!m_c.record().success)
        return;
    // The position passed to removeDevice counts within shownDevices(), so the rows must be built
    // from that same list and in its order.
    const QList<BoundDevice>& shown = m_c.shownDevices();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // The controller ignores a second tap while a removal runs.
        m_list->addWidget(new ConcurrentDeviceRow(
            shown.at(i), [this, i] { m_c.removeDevice(i); }, this));
    }
}

QList<ConcurrentDeviceRow*> ConcurrentDevicesPage::rows() const {
    return rowsIn<ConcurrentDeviceRow>(m_list);
}

ui_kit::ui::BottomSheet* openConcurrentDevicesSheet(QWidget* window,
                                                    AccountSecurityController& devices,
                                                    engine::Clock& clock) {
    namespace kit = ui_kit::ui;
    auto* body = new ConcurrentDevicesPage(devices);
    // Half the window's height at the time of opening: 400 for a window of 800. A later resize
    // does not change it.
    body->setMinimumHeight(int(window->height() * 0.5));
    kit::BottomSheet::Options options;
    options.background = kit::ThemeColors::of(window).surface;
    options.topRadius = 30;
    QPointer<kit::BottomSheet> shown = kit::showAppBottomSheet(window, body, options, clock);
    // The user may close the sheet before the controller asks for it. The sheet is the
    // connection's context, so destroying it ends the connection, and the QPointer turns null at
    // the same time.
    QObject::connect(&devices, &AccountSecurityController::closeRequested, shown, [shown] {
        if (shown)
            shown->dismiss();
    });
    return shown;
}

} // namespace app::session::ui
