/*
 * Shows a client's profile as a scrolling column: the account row on top and under it a list that
 * rebuild() replaces as a whole. get() hands the typed account to the ProfileController and starts
 * the load; the controller's updated signal leads back to rebuild(), which draws the header and
 * section cards from a successful reply. A change of the account codes also rebuilds. The
 * controller, the code source and the callbacks in Deps may be absent, and each is tested before
 * use. The readers at the end find widgets by the object names given while building, so names and
 * readers must change together.
 */
#include "app/page_set/ui/profile_page.h"
#include "app/page_set/profile_controller.h"

#include "app/accounts/account_codes.h"
#include "app/accounts/client_info.h"
#include "app/accounts/profile_page_sections.h"
#include "app/ui_kit/ui/common/kit_icons.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/list_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::page_set::ui {

namespace kit = app::ui_kit::ui;
using accounts::ProfileIcon;
using accounts::ProfileRow;
using accounts::ProfileSection;
using accounts::ProfileTone;

namespace {

constexpr int kCardRadius = 12;
constexpr int kBarWidth = 4;

// There is no default label, so a tone without a case of its own also ends up with the normal text
// colour.
QColor toneColour(ProfileTone tone, const kit::ThemeColors& c) {
    switch (tone) {
    case ProfileTone::good:
        return ProfilePage::kGreen;
    case ProfileTone::bad:
        return ProfilePage::kRed;
    case ProfileTone::warning:
        return ProfilePage::kOrange;
    case ProfileTone::plain:
        break;
    }
    return c.text;
}

// Sets both text roles, so the same helper serves labels and buttons. It starts from the widget's
// own palette to keep the other roles as they are.
void colour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// A card of the list: the surface colour, rounded, with a faint outline. Painted, so the
// theme's palette still reaches the labels inside.
class ProfileCard final : public QFrame {
public:
    explicit ProfileCard(QWidget* parent)
        : QFrame(parent) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Read at each paint, so a change of theme shows with the next repaint without a new card.
        const kit::ThemeColors c = kit::ThemeColors::of(this);
        p.setPen(c.cardOutline());
        p.setBrush(c.surface);
        // A one-pixel pen is centred on its path. Moving each edge in by half a pixel, so that a
        // 100 by 40 card is drawn from 0.5 to 99.5 and from 0.5 to 39.5, keeps the outline inside
        // the widget and sharp.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    }
};

// A rounded pill: the colour's text on a tint of it, outlined by a stronger tint.
class Pill final : public QLabel {
public:
    Pill(const QString& text, QColor tone, double fill, double outline, QWidget* parent)
        : QLabel(text, parent)
        , m_colour(tone)
        , m_fill(fill)
        , m_outline(outline) {
        setAccessibleName(text);
        // The label's size hint includes these margins, and the fixed policy below holds the pill
        // to that hint instead of letting a layout stretch it.
        setContentsMargins(10, 3, 10, 3);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        colour(this, tone);
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // An outline of 0 means no border at all, which is what the badges of the rows ask for.
        p.setPen(m_outline > 0 ? QPen(kit::withAlpha(m_colour, m_outline), 1) : Qt::NoPen);
        p.setBrush(kit::withAlpha(m_colour, m_fill));
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Half the height as radius makes the ends semicircles: a pill 24 high has a box of 23 and
        // a radius of 11.5.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // The base class opens its own painter on this widget, and two cannot be active on it at
        // once. Calling it last also puts the text on top of the tint.
        p.end();
        QLabel::paintEvent(e);
    }

private:
    QColor m_colour;
    double m_fill;
    double m_outline;
};

// The value doubles as the accessible name; callers that show a symbol replace that name with a
// word afterwards.
QLabel* text(const QString& value, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(value, parent);
    l->setAccessibleName(value);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

// The profile pointer is read from m_d because deps has already been moved from. Members are
// initialised in the order the class declares them, so m_d must stay declared before m_p.
ProfilePage::ProfilePage(Deps deps, QWidget* parent)
    : QWidget(parent)
    , m_d(std::move(deps))
    , m_p(m_d.profile) {
    setObjectName(QStringLiteral("profilePage"));
    setAccessibleName(QStringLiteral("My Profile"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setAccessibleName(QStringLiteral("Profile"));
    outer->addWidget(scroll);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    m_column = new QVBoxLayout(body);
    m_column->setContentsMargins(16, 10, 16, 20);
    m_column->setSpacing(kGap);

    kit::AccountNumberRow::Options options;
    options.onGet = [this] { get(); };
    options.onPick = [this] { get(); };
    options.sideMargin = 0;
    m_row = new kit::AccountNumberRow(options, body);
    m_column->addWidget(m_row);
    // The stretch keeps the content at the top. The row has index 0 and the stretch follows it, so
    // rebuild() can put the list between them at index 1.
    m_column->addStretch(1);

    if (m_d.codes)
        connect(m_d.codes, &accounts::AccountCodeSource::changed, this, [this] {
            m_row->setAccountCodes(m_d.codes->accountCodes().codes);
            rebuild();
        });
    if (m_p) {
        connect(m_p, &page_set::ProfileController::updated, this, [this](const QString& id) {
            // Updates carrying another id are ignored here.
            if (id == u"ProfilePage")
                rebuild();
        });
        // The controller may already have an account from an earlier visit. The field must show it
        // before the first rebuild, since the header takes its TRD line from the field.
        m_row->accountField()->setText(m_p->accountField);
    }
    // The signal connected above covers later changes only; codes that are already known are taken
    // over here.
    if (m_d.codes)
        m_row->setAccountCodes(m_d.codes->accountCodes().codes);
    rebuild();
}

// Without a callback to ask, the page counts as online.
bool ProfilePage::online() const {
    return !m_d.networkAvailable || m_d.networkAvailable();
}

// Goes by the controller's account, not the text in the row: what is typed does not count until
// get() has copied it over.
bool ProfilePage::accountChosen() const {
    return m_p && !m_p->accountField.isEmpty();
}

// Points at the controller's own reply rather than a copy, so its content can change with the next
// load. Null means there is no controller.
const accounts::ClientInfoResponse* ProfilePage::shownReply() const {
    return m_p ? &m_p->reply() : nullptr;
}

// Serves the Get button, a pick from the list and the automatic pick in rebuild(). The result does
// not come back from here but through the updated signal.
void ProfilePage::get() {
    if (!m_p)
        return;
    if (!online()) {
        // The one account is picked again at the next rebuild, once there is a network.
        m_pickPending = false;
        return;
    }
    m_row->accountField()->clearFocus();
    // The field as typed: the load checks it against the user's own accounts.
    m_p->accountField = m_row->accountField()->text();
    m_p->loadClientProfile();
}

void ProfilePage::copyProfileValue(const QString& value) {
    QApplication::clipboard()->setText(value);
    if (m_d.toast)
        m_d.toast(QStringLiteral("Copied to clipboard"));
}

// Builds the list anew from the current reply. Before the first load, or after a failed one, the
// list is an empty widget, so an earlier client's data does not stay on screen.
void ProfilePage::rebuild() {
    const bool several = m_d.severalAccounts && m_d.severalAccounts();
    m_row->setVisible(several);
    // Without the row a user of one account could never choose it: that account is the one shown.
    if (m_p && !several && !accountChosen() && !m_pickPending && m_d.codes) {
        const QStringList codes = m_d.codes->accountCodes().codes;
        if (codes.size() == 1) {
            // Stops further rebuilds from scheduling the same pick again while the controller has
            // no account yet. With the single code "1001" the field is set to 1001 once and one
            // get() follows; only an offline get() clears the flag for another try.
            m_pickPending = true;
            m_row->accountField()->setText(codes.first());
            // Put off to the event loop: a load started here could signal updated and enter
            // rebuild() again before the new list is in place.
            QTimer::singleShot(0, this, [this] { get(); });
        }
    }
    // Deleted later, not at once, because a rebuild may have been set off by an event of a widget
    // inside the old list. m_list moves to the new widget right away, so the readers below no
    // longer see the old one.
    if (m_list)
        m_list->deleteLater();
    m_list = new QWidget(m_row->parentWidget());
    m_list->setObjectName(QStringLiteral("profileList"));
    auto* col = new QVBoxLayout(m_list);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(kGap);
    if (const accounts::ClientInfoResponse* reply = shownReply(); reply && reply->success) {
        col->addWidget(headerCard(m_list));
        const QList<ProfileSection> sections = accounts::pageSetProfileSections(
            *reply, m_d.now ? m_d.now() : QDateTime::currentDateTime());
        for (const ProfileSection& section : sections)
            col->addWidget(sectionCard(section, m_list));
    }
    // Index 1 is right below the account row and above the stretch.
    m_column->insertWidget(1, m_list);
}

// Needs a reply to exist, as shownReply() is dereferenced unchecked; rebuild() calls it only after
// testing for one.
QWidget* ProfilePage::headerCard(QWidget* parent) {
    const accounts::ClientInfo& info = shownReply()->info;
    auto* card = new ProfileCard(parent);
    card->setObjectName(QStringLiteral("profileHeader"));
    card->setAccessibleName(QStringLiteral("Profile header"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(20);
    kit::ImageContext images;
    if (!m_d.assetFolder.isEmpty())
        images.assets = ui_kit::AssetLocator(m_d.assetFolder);
    auto* avatar = new kit::CircleAssetAvatar(
        images, accounts::profileAvatarPath(info.clientGender), kAvatar, card);
    avatar->setObjectName(QStringLiteral("profileAvatar"));
    avatar->setAccessibleName(QStringLiteral("Profile picture"));
    row->addWidget(avatar, 0, Qt::AlignTop);
    auto* col = new QVBoxLayout;
    col->setSpacing(10);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(20);
    QLabel* name = text(info.clientName, card, true);
    name->setObjectName(QStringLiteral("profileName"));
    name->setWordWrap(true);
    QFont big = name->font();
    big.setPixelSize(18);
    name->setFont(big);
    // Measured with the enlarged font: at a line spacing of 22 pixels the label ends at 44, and
    // what a longer name has beyond that is cut off.
    name->setMaximumHeight(QFontMetrics(big).lineSpacing() * 2); // two lines at most
    nameRow->addWidget(name, 1);
    auto* edit = new QToolButton(card);
    edit->setObjectName(QStringLiteral("profileEdit"));
    edit->setText(QStringLiteral("✎"));
    edit->setAccessibleName(QStringLiteral("Update KYC"));
    edit->setToolTip(QStringLiteral("Update KYC"));
    edit->setAutoRaise(true);
    connect(edit, &QToolButton::clicked, this, [this] {
        if (m_d.openUpdateKyc)
            m_d.openUpdateKyc();
    });
    nameRow->addWidget(edit, 0, Qt::AlignTop);
    col->addLayout(nameRow);
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    // The chip is drawn even when no account type applies.
    auto* chip =
        new Pill(accounts::buildAccountTypeLabel(info.accTypeSahNor, info.rdaFlag, info.shariahFlag)
                     .toUpper(),
                 c.accent, 0.10, 0.12, card);
    chip->setObjectName(QStringLiteral("profileAccountType"));
    col->addWidget(chip);
    // Taken from the row's field, not from the reply. This also works for a user with one account,
    // since rebuild() fills the field although the row is hidden.
    QLabel* trd = text(QStringLiteral("TRD - ") + m_row->accountField()->text().trimmed(), card);
    trd->setObjectName(QStringLiteral("profileTrd"));
    QFont medium = trd->font();
    medium.setWeight(QFont::Medium);
    trd->setFont(medium);
    colour(trd, c.muted);
    col->addWidget(trd);
    row->addLayout(col, 1);
    return card;
}

QWidget* ProfilePage::sectionCard(const ProfileSection& section, QWidget* parent) {
    const kit::ThemeColors c = kit::ThemeColors::of(this);
    auto* card = new ProfileCard(parent);
    card->setObjectName(QStringLiteral("profileSection"));
    card->setAccessibleName(section.title);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    auto* bar = new QFrame(card);
    bar->setFixedSize(kBarWidth, 18);
    bar->setAutoFillBackground(true);
    QPalette bp = bar->palette();
    bp.setColor(QPalette::Window, c.accent);
    bar->setPalette(bp);
    titleRow->addWidget(bar);
    QLabel* title = text(section.title, card, true);
    title->setObjectName(QStringLiteral("profileSectionTitle"));
    titleRow->addWidget(title, 1);
    col->addLayout(titleRow);

    // Recognised by its title alone, so the text must match the one pageSetProfileSections gives;
    // any other title gets plain divider lines.
    const bool banks = section.title == u"Bank Accounts";
    // Where the next cell goes. It begins as the card's own column, and startBank, which captures
    // it by reference, moves it to the column of the newest bank card.
    QVBoxLayout* rows = col;
    const auto startBank = [&] {
        // Each bank account is a small card of its own, the bank's mark before its rows.
        auto* bank = new ProfileCard(card);
        bank->setAccessibleName(QStringLiteral("Bank account"));
        auto* line = new QHBoxLayout(bank);
        line->setContentsMargins(12, 10, 12, 10);
        QLabel* mark = text(QStringLiteral("🏦"), bank);
        mark->setAccessibleName(QStringLiteral("Bank"));
        line->addWidget(mark, 0, Qt::AlignTop);
        rows = new QVBoxLayout;
        rows->setSpacing(10);
        line->addLayout(rows, 1);
        col->addWidget(bank);
    };
    for (const ProfileRow& r : section.rows) {
        // rows == col holds until the first bank card exists, so the first row opens one even
        // without dividerBefore. With the flags false, false, true, three rows give two cards, of
        // two rows and one. In other sections the same flags draw a line before the third row.
        if (banks && (r.dividerBefore || rows == col))
            startBank();
        else if (r.dividerBefore) {
            auto* line = new QFrame(card);
            line->setFrameShape(QFrame::HLine);
            line->setAccessibleName(QStringLiteral("Divider"));
            rows->addWidget(line);
        }
        auto* cell = new QWidget(card);
        cell->setObjectName(QStringLiteral("profileRow"));
        cell->setAccessibleName(r.label + QStringLiteral(": ") + r.value);
        // Kept as a property for rowTexts(), which reads it back from the finished cells.
        cell->setProperty("rowText", QString(r.label + QStringLiteral(": ") + r.value));
        auto* v = new QVBoxLayout(cell);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        QLabel* label = text(r.label, cell);
        colour(label, c.muted);
        v->addWidget(label);
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        QLabel* value = text(r.value, cell, true);
        // A value of exactly kWrapAt characters still stays on one line. A longer one wraps and
        // gets a share of the width; a shorter one keeps its natural width, so the copy button and
        // badge sit right beside it.
        value->setWordWrap(r.value.size() > kWrapAt);
        line->addWidget(value, r.value.size() > kWrapAt ? 1 : 0);
        if (r.copyable) {
            value->setCursor(Qt::PointingHandCursor);
            // QLabel has no clicked signal, so the page watches the label's events. The property
            // set next marks it for eventFilter() and carries the text to copy.
            value->installEventFilter(this);
            value->setProperty("copyValue", r.value);
            auto* copy = new QToolButton(cell);
            copy->setIcon(kit::kitIcon(kit::KitIcon::copy, c.accent, 16));
            copy->setAccessibleName(QStringLiteral("Copy ") + r.label);
            copy->setToolTip(QStringLiteral("Copy"));
            copy->setAutoRaise(true);
            // Copied because r refers into the section list, which is gone by the time the button
            // is clicked.
            const QString toCopy = r.value;
            connect(copy, &QToolButton::clicked, this,
                    [this, toCopy] { copyProfileValue(toCopy); });
            line->addWidget(copy);
        }
        if (r.icon != ProfileIcon::none) {
            // Every icon other than the warning is drawn as a tick and announced as "Valid". The
            // tone is separate and sets the colour only.
            const bool warn = r.icon == ProfileIcon::warning;
            QLabel* icon = text(warn ? QStringLiteral("⚠") : QStringLiteral("✔"), cell);
            icon->setAccessibleName(warn ? QStringLiteral("Expired") : QStringLiteral("Valid"));
            colour(icon, toneColour(r.iconTone, c));
            line->addWidget(icon);
        }
        if (!r.caption.isEmpty()) {
            QLabel* caption = text(r.caption, cell);
            colour(caption, c.muted);
            line->addWidget(caption);
        }
        // A badge of nothing but spaces would show as an empty pill, so it is left out.
        if (!r.badge.trimmed().isEmpty()) {
            auto* badge = new Pill(r.badge, toneColour(r.badgeTone, c), 0.10, 0, cell);
            badge->setObjectName(QStringLiteral("profileBadge"));
            line->addWidget(badge);
        }
        line->addStretch(1);
        v->addLayout(line);
        rows->addWidget(cell);
    }
    return card;
}

// Acts on the release of any mouse button and returns true, so the label itself does not get that
// event. isValid() asks whether the property was set, so a copyable but empty value is handled
// too.
bool ProfilePage::eventFilter(QObject* watched, QEvent* event) {
    // A copyable value is itself a tap target.
    if (event->type() == QEvent::MouseButtonRelease && watched->property("copyValue").isValid()) {
        copyProfileValue(watched->property("copyValue").toString());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Reads the widgets instead of the reply, so it tells what is really shown; before a successful
// load the result is empty.
QStringList ProfilePage::sectionTitles() const {
    QStringList out;
    if (m_list)
        for (QLabel* l : m_list->findChildren<QLabel*>(QStringLiteral("profileSectionTitle")))
            out << l->text();
    return out;
}

QStringList ProfilePage::rowTexts() const {
    QStringList out;
    if (m_list)
        for (QWidget* w : m_list->findChildren<QWidget*>(QStringLiteral("profileRow")))
            out << w->property("rowText").toString();
    return out;
}

// The part is an object name, such as "profileName" or "profileTrd". Pills are labels too, so
// "profileAccountType" is found as well, while an unknown name gives an empty string.
QString ProfilePage::headerText(const QString& part) const {
    QLabel* l = m_list ? m_list->findChild<QLabel*>(part) : nullptr;
    return l ? l->text() : QString();
}

// Null until a header has been drawn. The next rebuild deletes the button, so callers should ask
// again and not keep the pointer.
QToolButton* ProfilePage::editButton() const {
    return m_list ? m_list->findChild<QToolButton*>(QStringLiteral("profileEdit")) : nullptr;
}

} // namespace app::page_set::ui
