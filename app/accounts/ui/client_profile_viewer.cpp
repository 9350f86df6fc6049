/*
 * Shows a client's profile as a view over a controller that does the loading. The user submits an
 * account, or the first show starts a load, and the controller's updated signal then runs sync(),
 * which chooses between the spinner, message and profile pages. For a successful reply sync()
 * calls rebuildProfile(), which discards the old badges and section cards and creates new ones.
 * The view keeps no copy of the reply; cards and rows carry their texts as properties, which
 * sectionTitles() and rowTexts() read back from the widgets.
 */
#include "app/accounts/ui/client_profile_viewer.h"

#include "app/accounts/profile_viewer.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::accounts::ui {

using ui_kit::ui::ThemeColors;
using ui_kit::ui::withAlpha;

namespace {

constexpr int kGap = 16;

// The header's rounded accent tint, painted rather than styled: a style sheet here would stop
// the theme's palette from reaching the labels inside.
class TintedCard : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // The base class is not called, so no frame is drawn. The accent is looked up at each paint
    // and therefore follows a theme change without a rebuild.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(ThemeColors::of(this).accent, 0.10));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// Warning has a fixed colour, while the other tones come from the theme. The return after the
// switch covers a value outside the enum.
QColor toneColour(ProfileTone tone, const ThemeColors& c) {
    switch (tone) {
    case ProfileTone::good:
        return c.rising();
    case ProfileTone::bad:
        return c.falling();
    case ProfileTone::warning:
        return QColor(0xFFFFC107);
    case ProfileTone::plain:
        return c.text;
    }
    return c.text;
}

// name() without a format writes only red, green and blue, so any transparency of the colour is
// dropped.
QString colourStyle(const QColor& colour) {
    return QStringLiteral("color: %1;").arg(colour.name());
}

QLabel* pill(const QString& text, const QColor& colour, QWidget* parent) {
    auto* badge = new QLabel(text, parent);
    badge->setObjectName(QStringLiteral("profileBadge"));
    badge->setAccessibleName(text);
    // The fixed policy keeps the badge at the size of its text instead of letting the layout
    // stretch it.
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Background and border need their transparency, hence HexArgb, which style sheets read as
    // alpha first; the text colour is written without it.
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3;"
                                        " border-radius: 11px; padding: 2px 10px; }")
                             .arg(colour.name(), withAlpha(colour, 0.12).name(QColor::HexArgb),
                                  withAlpha(colour, 0.35).name(QColor::HexArgb)));
    return badge;
}

} // namespace

ClientProfileViewer::ClientProfileViewer(ProfileViewerController* controller,
                                         std::function<void(const QString&)> copied,
                                         QWidget* parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_copied(std::move(copied)) {
    // The controller may be null and the copied callback may be empty; the code below tests each
    // before use.
    setObjectName(QStringLiteral("clientProfileViewer"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(32, 32, 32, 32);
    box->setSpacing(24);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The shared account input: the viewer's own ranking, and a pick loads that profile.
    m_accountField = ui_kit::ui::makeCodeSuggestionField(
        tr("Account"), tr("Account"), 160,
        [this](const QString& typed) {
            // The controller is asked at each call, so the suggestions reflect its state at that
            // moment. Without one the list is empty.
            return m_controller ? m_controller->profileAccountSuggestions(typed) : QStringList();
        },
        [this] { submitAccount(); }, this);
    // This is the suggestion field's own line edit, not a second input, so text set through it
    // appears in the field.
    m_account = m_accountField->lineEdit();
    m_account->setObjectName(QStringLiteral("profileAccount"));
    row->addWidget(m_accountField);
    m_load = new QPushButton(tr("Load profile"), this);
    m_load->setObjectName(QStringLiteral("profileLoad"));
    m_load->setAccessibleName(tr("Load profile"));
    row->addWidget(m_load);
    row->addStretch(1);
    box->addLayout(row);

    m_body = new QStackedWidget(this);
    m_spinnerPage = new QWidget(m_body);
    auto* spinnerBox = new QVBoxLayout(m_spinnerPage);
    auto* spinner = new ui_kit::ui::Spinner(28, 2.5, m_spinnerPage);
    spinner->setAccessibleName(tr("Loading"));
    spinnerBox->addWidget(spinner, 0, Qt::AlignCenter);
    m_messagePage = new QWidget(m_body);
    auto* messageBox = new QVBoxLayout(m_messagePage);
    messageBox->addStretch(1);
    m_message = new app::ui_kit::ui::ErrorLine(m_messagePage);
    m_message->setObjectName(QStringLiteral("profileMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    messageBox->addWidget(m_message);
    m_retry = new QPushButton(tr("Retry"), m_messagePage);
    m_retry->setAccessibleName(tr("Retry"));
    messageBox->addWidget(m_retry, 0, Qt::AlignCenter);
    messageBox->addStretch(1);

    auto* scroll = new QScrollArea(m_body);
    scroll->setAccessibleName(tr("Profile"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Always shown, so the width left for the cards does not change when the content grows past
    // the visible height.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The sections share the panel's width two to a line; they wrap rather than scroll sideways.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_profilePage = new QWidget(scroll);
    auto* profile = new QVBoxLayout(m_profilePage);
    profile->setContentsMargins(0, 0, 8, 0);
    profile->setSpacing(kGap);
    m_header = new TintedCard(m_profilePage);
    m_header->setObjectName(QStringLiteral("profileHeader"));
    m_header->setAccessibleName(tr("Profile header"));
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(16, 16, 16, 16);
    m_initials = new QLabel(m_header);
    m_initials->setObjectName(QStringLiteral("profileInitials"));
    // rebuildProfile() gives this label a corner radius of 28, half the side, which makes it a
    // circle. Change both together.
    m_initials->setFixedSize(56, 56);
    m_initials->setAlignment(Qt::AlignCenter);
    header->addWidget(m_initials);
    auto* names = new QVBoxLayout;
    m_name = new QLabel(m_header);
    m_name->setObjectName(QStringLiteral("profileName"));
    QFont big = m_name->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_name->setFont(big);
    m_loadedAccount = new QLabel(m_header);
    m_loadedAccount->setObjectName(QStringLiteral("profileLoadedAccount"));
    names->addWidget(m_name);
    names->addWidget(m_loadedAccount);
    // The badges under the account, so a narrow panel keeps them in sight.
    m_badges = new QWidget(m_header);
    auto* badges = new QHBoxLayout(m_badges);
    badges->setContentsMargins(0, 4, 0, 0);
    badges->setSpacing(8);
    // This stretch must remain the last item: rebuildProfile() inserts badges in front of it,
    // which keeps them packed to the left.
    badges->addStretch(1);
    names->addWidget(m_badges);
    header->addLayout(names, 1);
    profile->addWidget(m_header);
    m_sections = new QGridLayout;
    m_sections->setSpacing(kGap);
    profile->addLayout(m_sections);
    profile->addStretch(1);
    scroll->setWidget(m_profilePage);

    // The order matters: sync() selects the profile page as index 2, because the scroll area is
    // only a local variable here.
    m_body->addWidget(m_spinnerPage);
    m_body->addWidget(m_messagePage);
    m_body->addWidget(scroll);
    box->addWidget(m_body, 1);

    connect(m_load, &QPushButton::clicked, this, &ClientProfileViewer::submitAccount);
    // Retry repeats the fetch through the controller and does not read what is typed in the
    // account field.
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_controller)
            m_controller->fetchViewerProfile();
    });
    if (controller)
        connect(controller, &ProfileViewerController::updated, this, &ClientProfileViewer::sync);
    // Chooses the page for the state the controller already has, without waiting for its next
    // signal.
    sync();
}

void ClientProfileViewer::submitAccount() {
    if (!m_controller)
        return;
    // The controller may hand back the text to display for the submitted account. If it returns
    // nothing, the field keeps what was typed.
    if (const auto shown = m_controller->submitProfileAccount(m_account->text()))
        m_account->setText(*shown);
}

void ClientProfileViewer::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (m_controller)
        m_controller->setShown(true);
    // setShown() runs on each show, but the rest only once, on the first show that has a
    // controller.
    if (m_initialised || !m_controller)
        return;
    m_initialised = true;
    // When this returns false nothing is fetched and the field is left alone, and later shows do
    // not ask again.
    if (m_controller->initProfileViewer()) {
        // Without a loaded account the field is cleared.
        m_account->setText(m_controller->loadedAccount().value_or(QString()));
        // After the first frame, so the panel shows before it asks.
        QTimer::singleShot(0, this, [this] {
            if (m_controller)
                m_controller->fetchViewerProfile();
        });
    }
}

void ClientProfileViewer::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // A spontaneous hide comes from the window system, for instance when the window is minimised.
    // The controller is then not told, so it goes on treating the panel as shown.
    if (m_controller && !e->spontaneous())
        m_controller->setShown(false);
}

// The tests run in order of priority: loading hides an earlier error, and an error wins over a
// missing account or an older successful reply.
void ClientProfileViewer::sync() {
    if (!m_controller)
        return;
    // Hidden up front so that only the error branch has to bring it back.
    m_retry->hide();
    if (m_controller->loading()) {
        m_body->setCurrentWidget(m_spinnerPage);
    } else if (const auto error = m_controller->errorText()) {
        m_message->setText(*error);
        m_message->setStyleSheet(colourStyle(QColor(0xFFF44336)));
        m_message->setAccessibleName(*error);
        m_retry->show();
        m_body->setCurrentWidget(m_messagePage);
    } else if (!m_controller->loadedAccount()) {
        m_message->setText(ProfileViewerController::kPrompt);
        // The label is shared with the error text, so the error colour must be removed before the
        // prompt is shown.
        m_message->setStyleSheet(QString());
        m_message->setAccessibleName(ProfileViewerController::kPrompt);
        m_body->setCurrentWidget(m_messagePage);
    } else if (m_controller->reply().success) {
        // Filled before the page is switched, so the profile page comes up with the new reply.
        rebuildProfile();
        m_body->setCurrentIndex(2);
    } else {
        // An account is set, but there is no success, no error and no running load. This may hold
        // until the fetch queued by showEvent() begins.
        m_body->setCurrentWidget(m_spinnerPage);
    }
}

void ClientProfileViewer::rebuildProfile() {
    // Colours are read once per rebuild and written into style sheets, so they stay as they are
    // until the next one.
    const ThemeColors colours = ThemeColors::of(this);
    const ClientInfoResponse& reply = m_controller->reply();
    m_initials->setText(profileInitials(reply.info.clientName));
    m_initials->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border-radius: 28px;"
                       " font-weight: 700;")
            .arg(colours.accent.name(), withAlpha(colours.accent, 0.18).name(QColor::HexArgb)));
    m_name->setText(reply.info.clientName);
    m_loadedAccount->setText(m_controller->loadedAccount().value_or(QString()));
    // Deleting a label also removes its entry from the layout, which leaves just the stretch. The
    // search is limited to direct children, which is where pill() puts the badges.
    qDeleteAll(m_badges->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly));
    for (const ProfileBadge& b : desktopProfileBadges(reply.info))
        static_cast<QHBoxLayout*>(m_badges->layout())
            ->insertWidget(m_badges->layout()->count() - 1,
                           pill(b.text, toneColour(b.tone, colours), m_badges));

    // takeAt() hands over the layout item but not the widget it holds, so both are deleted. Index
    // 0 is taken until the grid is empty.
    while (QLayoutItem* item = m_sections->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<ProfileSection> sections =
        desktopProfileSections(reply, QDateTime::currentDateTime());
    for (int i = 0; i < sections.size(); ++i) {
        const ProfileSection& s = sections.at(i);
        auto* card = new QFrame(m_profilePage);
        card->setObjectName(QStringLiteral("profileSection"));
        card->setAccessibleName(s.title);
        // sectionTitles() reads this property, so the name must match there.
        card->setProperty("title", s.title);
        card->setFrameShape(QFrame::StyledPanel);
        // Two cards share a line equally, whatever their texts would like.
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* rows = new QVBoxLayout(card);
        rows->setContentsMargins(16, 16, 16, 16);
        rows->setSpacing(20);
        auto* title = new QLabel(s.title, card);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        rows->addWidget(title);
        for (const ProfileRow& r : s.rows) {
            if (r.dividerBefore) {
                auto* line = new QFrame(card);
                line->setFrameShape(QFrame::HLine);
                rows->addWidget(line);
            }
            auto* cell = new QWidget(card);
            // rowTexts() finds the rows by this object name and then reads the rowText property
            // set below.
            cell->setObjectName(QStringLiteral("profileRow"));
            cell->setAccessibleName(r.label);
            // The explicit QString ensures that the property holds a plain string, even when +
            // yields a lazy string builder expression.
            cell->setProperty("rowText", QString(r.label + QStringLiteral(": ") + r.value));
            auto* column = new QVBoxLayout(cell);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(2);
            auto* label = new QLabel(r.label, cell);
            label->setStyleSheet(colourStyle(colours.muted));
            column->addWidget(label);
            auto* line = new QHBoxLayout;
            auto* value = new QLabel(r.value, cell);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // Long values have to wrap, since the page cannot scroll sideways.
            value->setWordWrap(true);
            // A plain value gets no style sheet, so its colour still comes from the palette.
            if (r.valueTone != ProfileTone::plain)
                value->setStyleSheet(colourStyle(toneColour(r.valueTone, colours)));
            line->addWidget(value, 1);
            // The icon kind picks the glyph and the accessible name, while iconTone picks the
            // colour separately. Any kind other than none and warning gets the tick.
            if (r.icon != ProfileIcon::none) {
                auto* icon = new QLabel(r.icon == ProfileIcon::warning ? QStringLiteral("⚠")
                                                                       : QStringLiteral("✔"),
                                        cell);
                icon->setAccessibleName(r.icon == ProfileIcon::warning ? tr("Expired")
                                                                       : tr("Valid"));
                icon->setStyleSheet(colourStyle(toneColour(r.iconTone, colours)));
                line->addWidget(icon);
            }
            if (r.copyable) {
                auto* copy = new QToolButton(cell);
                copy->setText(tr("Copy"));
                copy->setToolTip(tr("Copy"));
                copy->setAccessibleName(tr("Copy ") + r.label);
                copy->setAutoRaise(true);
                // Text and label are captured by value because r belongs to a local list that is
                // gone by the time of the click.
                connect(copy, &QToolButton::clicked, this, [this, text = r.value, l = r.label] {
                    QApplication::clipboard()->setText(text);
                    // The label becomes part of the message: a row labelled "Email" reports "Email
                    // copied".
                    if (m_copied)
                        m_copied(l + QStringLiteral(" copied"));
                });
                line->addWidget(copy);
            }
            column->addLayout(line);
            if (!r.caption.isEmpty()) {
                auto* caption = new QLabel(r.caption, cell);
                // A plain caption is muted here, unlike in toneColour(), where plain means the
                // normal text colour.
                caption->setStyleSheet(colourStyle(r.captionTone == ProfileTone::plain
                                                       ? colours.muted
                                                       : toneColour(r.captionTone, colours)));
                column->addWidget(caption);
            }
            rows->addWidget(cell);
        }
        // Takes up the spare height when the neighbouring card is taller, so the rows stay at the
        // top.
        rows->addStretch(1);
        m_sections->addWidget(card, i / 2, i % 2);
    }
    // Equal stretch together with the Ignored width policy of the cards gives both columns the
    // same width.
    m_sections->setColumnStretch(0, 1);
    m_sections->setColumnStretch(1, 1);
}

// The cards come back in the order they were added, which is the order of the sections. The list
// is empty until a profile has been built.
QStringList ClientProfileViewer::sectionTitles() const {
    QStringList out;
    for (int i = 0; i < m_sections->count(); ++i)
        if (QWidget* w = m_sections->itemAt(i)->widget())
            out << w->property("title").toString();
    return out;
}

QStringList ClientProfileViewer::badgeTexts() const {
    QStringList out;
    // The same search that rebuildProfile() uses to delete the badges, so both see the same set of
    // labels.
    for (const QLabel* b : m_badges->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        out << b->text();
    return out;
}

// Goes card by card, so the rows stay grouped by section. Each entry reads "label: value";
// captions and icons are not part of it.
QStringList ClientProfileViewer::rowTexts() const {
    QStringList out;
    for (int i = 0; i < m_sections->count(); ++i)
        if (QWidget* w = m_sections->itemAt(i)->widget())
            for (const QWidget* row : w->findChildren<QWidget*>(QStringLiteral("profileRow")))
                out << row->property("rowText").toString();
    return out;
}

} // namespace app::accounts::ui
