/*
 * Builds the two-halved page for an account's devices and redraws it from the controller:
 * explanation and picture on the left, count pill, device rows and "Continue" on the right. The
 * constructor makes the fixed parts once; rebuildList() fills in the subtitle, pill and rows,
 * first at the end of the constructor and then on each changed signal. Clicks go straight to the
 * controller and alter nothing on the page themselves, so what is on screen follows from the next
 * changed signal. Colours are taken separately in applyContinueColour(), because a theme change
 * brings no controller signal.
 */
#include "app/session/ui/account_security_page.h"

#include "app/session/account_security_controller.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"
#include "app/ui_kit/ui/desktop/page_caption.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace app::session::ui {

namespace {

// The size is in design units and goes through du() before it becomes the font's pixel size. The
// label belongs to the given parent, so callers may drop the pointer once it is in a layout.
QLabel* text(const QString& s, double size, int weight, QWidget* parent) {
    auto* label = new QLabel(s, parent);
    QFont f = label->font();
    f.setPixelSize(du(size));
    f.setWeight(QFont::Weight(weight));
    label->setFont(f);
    return label;
}

// The comparison is exact and case-sensitive: "a" matches the pair "0", "a", while "A" or "a "
// does not.
bool isOneOf(const QString& type, const char* a, const char* b) {
    return type == QLatin1String(a) || type == QLatin1String(b);
}

} // namespace

// The type comes as a digit or a letter, and both forms give the same label: "1" and "i" are both
// "Ios Device". An empty or unknown type such as "x" falls through to the last line.
QString deviceKindLabel(const QString& type) {
    if (isOneOf(type, "0", "a"))
        return QStringLiteral("Android Device");
    if (isOneOf(type, "1", "i"))
        return QStringLiteral("Ios Device");
    if (isOneOf(type, "2", "d"))
        return QStringLiteral("Desktop Device");
    return QStringLiteral("Web Device");
}

// Tests the same pairs in the same order as deviceKindLabel(); a kind added to one must be added
// to the other, or a row would show a picture that contradicts its text.
QString deviceKindImage(const QString& type) {
    if (isOneOf(type, "0", "a"))
        return QStringLiteral("assets/images/android_device_img.png");
    if (isOneOf(type, "1", "i"))
        return QStringLiteral("assets/images/ios_device_img.png");
    if (isOneOf(type, "2", "d"))
        return QStringLiteral("assets/images/desktop_device_img.png");
    return QStringLiteral("assets/images/web_device_img.png");
}

AccountSecurityPage::AccountSecurityPage(AccountSecurityController& controller, QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    auto* halves = new QHBoxLayout(this);

    auto* left = new QWidget(this);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->addStretch(1);
    leftColumn->addWidget(text(QStringLiteral("ACCOUNT SECURITY"), 40, 600, left));
    m_subtitle = text(m_c.concurrentMode() ? QStringLiteral("Concurrent Device")
                                           : QStringLiteral("Binding Device"),
                      96, 700, left);
    leftColumn->addWidget(m_subtitle);
    leftColumn->addWidget(text(QStringLiteral("These Android devices are currently signed in to "
                                              "your account.\n Sign out any you no longer use, "
                                              "then continue."),
                               40, 400, left));
    // Without the picture file the pixmap is null and the label stays empty, so the column still
    // lays out. A picture smaller than the box is enlarged to fit it, since scaling here goes both
    // ways.
    auto* picture = new QLabel(left);
    const QPixmap pixmap(assetFile(QStringLiteral("assets/images/all_devices.png")));
    if (!pixmap.isNull())
        picture->setPixmap(
            pixmap.scaled(du(900), du(600), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    leftColumn->addWidget(picture);
    leftColumn->addStretch(1);
    halves->addWidget(left, 1);

    // The stretches at the top and bottom of the column keep the header, rows and "Continue"
    // together in the middle, however many rows there are.
    auto* right = new QWidget(this);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->addStretch(1);
    m_header = new QHBoxLayout;
    m_header->addWidget(text(QStringLiteral("Active Devices"), 48, 600, right));
    m_header->addStretch(1);
    rightColumn->addLayout(m_header);
    // The rows have a host widget and layout to themselves, so rebuildList() can empty that layout
    // completely without touching the header or "Continue".
    m_rowsHost = new QWidget(right);
    m_rows = new QVBoxLayout(m_rowsHost);
    m_rows->setSpacing(du(10));
    rightColumn->addWidget(m_rowsHost);
    m_continue = new QPushButton(QStringLiteral("Continue"), right);
    auto* continueRow = new QHBoxLayout;
    continueRow->addStretch(1);
    continueRow->addWidget(m_continue);
    rightColumn->addLayout(continueRow);
    rightColumn->addStretch(1);
    halves->addWidget(right, 1);

    connect(m_continue, &QPushButton::clicked, this, [this] { m_c.continueToNext(); });
    connect(&m_c, &AccountSecurityController::changed, this, &AccountSecurityPage::rebuildList);
    // Must come last: it uses the subtitle, header, rows layout and "Continue" button made above.
    rebuildList();
}

// Builds every row anew instead of comparing with the old ones, so it may run any number of times.
// The first run finds no pill and no rows, and both clean-up steps then do nothing.
void AccountSecurityPage::rebuildList() {
    m_subtitle->setText(m_c.concurrentMode() ? QStringLiteral("Concurrent Device")
                                             : QStringLiteral("Binding Device"));
    const QList<BoundDevice>& devices = m_c.shownDevices();
    // The pill's text is fixed when it is made: a new one replaces it.
    delete m_count;
    m_count = new StatusPill(
        QString::number(devices.size()) + QLatin1Char(' ') +
            (m_c.concurrentMode() ? QStringLiteral("Signed in") : QStringLiteral("Binded")),
        {}, {}, this);
    // Deleting the old pill also took it out of this layout. The new one is appended after the
    // header's stretch, which keeps it at the right end, and the layout makes it a child of the
    // right half.
    m_header->addWidget(m_count);
    // Taking an item out of a layout frees neither the item nor its widget, so both are released
    // here. The row goes through deleteLater() because a rebuild may be running inside the click
    // of a button in that very row.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // The old buttons go with their rows, so their pointers must not stay in the list that
    // rowActions() hands out.
    m_actions.clear();
    const QList<BoundDevice>& signedIn = m_c.record().conLogin;
    for (qsizetype i = 0; i < devices.size(); ++i) {
        const BoundDevice& device = devices.at(i);
        auto* row = new QWidget(m_rowsHost);
        auto* line = new QHBoxLayout(row);
        auto* image = new QLabel(row);
        const QPixmap pixmap(assetFile(deviceKindImage(device.type)));
        if (!pixmap.isNull())
            image->setPixmap(
                pixmap.scaled(du(96), du(96), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        line->addWidget(image);
        auto* names = new QVBoxLayout;
        names->addWidget(text(device.info, 36, 700, row));
        names->addWidget(text(deviceKindLabel(device.type), 30, 400, row));
        line->addLayout(names);
        line->addStretch(1);
        // A device counts as logged in when its uniqueId occurs in the record's conLogin list; the
        // info text and type play no part. With ids "p" and "q" shown and only "q" in conLogin,
        // the first row reads "Logout" and the second "Logged in".
        const bool loggedIn = std::any_of(signedIn.begin(), signedIn.end(), [&](const auto& d) {
            return d.uniqueId == device.uniqueId;
        });
        line->addWidget(
            new StatusPill(loggedIn ? QStringLiteral("Logged in") : QStringLiteral("Logout"),
                           QStringLiteral("●"), {}, row));
        auto* action = new QPushButton(
            m_c.concurrentMode() ? QStringLiteral("Logout") : QStringLiteral("Remove"), row);
        QPalette p = action->palette();
        p.setColor(QPalette::ButtonText, QColor(0xC6, 0x28, 0x28));
        action->setPalette(p);
        // The row remembers its position, not its device, so the position is valid only for the
        // list the rows were built from. That is why the rows must be rebuilt whenever the
        // controller's list changes. A click while the controller is busy is dropped, not queued.
        connect(action, &QPushButton::clicked, this, [this, i] {
            if (!m_c.busy())
                m_c.removeDevice(i);
        });
        line->addWidget(action);
        m_actions.append(action);
        m_rows->addWidget(row);
    }
    // Each rebuild ends here because canContinue() may have changed together with the list.
    applyContinueColour();
}

// Only the text colour changes; the button stays enabled in both states, and a click reaches
// continueToNext() either way. The colours come from the page's palette, not the button's own,
// which this method overwrites.
void AccountSecurityPage::applyContinueColour() {
    QPalette p = m_continue->palette();
    // In the count pill's colour until a removal allows going on, then highlighted.
    p.setColor(QPalette::ButtonText, m_c.canContinue() ? palette().color(QPalette::Highlight)
                                                       : palette().color(QPalette::Link));
    m_continue->setPalette(p);
}

// The new palette is set on the child button, not on the page, so this does not call itself again.
void AccountSecurityPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyContinueColour();
}

// May be called again: the former caption is deleted first, and deleting a null pointer on the
// first call does nothing. The guarded pointer also turns null if the caption is destroyed
// elsewhere.
void AccountSecurityPage::setWindowManager(engine::WindowManagerPlugin* windowManager) {
    delete m_caption;
    m_caption = new app::ui_kit::ui::PageCaption(windowManager, *this, QStringLiteral("security"));
}

// Null until setWindowManager() has been called, as is closeButton(), so callers must check.
QWidget* AccountSecurityPage::dragStrip() const {
    return m_caption ? m_caption->dragStrip() : nullptr;
}

QWidget* AccountSecurityPage::closeButton() const {
    return m_caption ? m_caption->closeButton() : nullptr;
}

} // namespace app::session::ui
