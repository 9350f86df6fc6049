/*
 * Lays out two full pages, one with the firm's text and one with its contact rows, inside a shared
 * scrolling frame. The frame helper builds everything down to the logo and returns the card's
 * layout, to which each page adds its own part. Each page then connects to its controller's change
 * signal and renders once itself, so a reply read earlier shows too. The text page refills one
 * label, while the contact page rebuilds its rows each time. The controllers are held by reference
 * and must outlive the pages.
 */
#include "app/accounts/ui/brokerage_info_pages.h"

#include "app/accounts/brokerage_info_pages.h"
#include "app/accounts/ui/themed_text.h"
#include "app/session/pages/ui/page_set_widgets.h"
#include "app/session/ui/sign_in_widgets.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/small_controls.h"

#include "app/ui_kit/ui/controls/app_image.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSvgRenderer>

namespace app::accounts::ui {

namespace {

using session::ui::du;

constexpr auto kLogo = "assets/images/orvex_logo.png";
constexpr int kIconPixels = 20;
constexpr int kIconTextGap = 20;

// A packaged vector icon painted in the theme's accent, so it follows a theme change.
class AccentIcon final : public QWidget {
public:
    AccentIcon(const QString& assetPath, QWidget* parent)
        : QWidget(parent)
        , m_svg(session::ui::assetFile(assetPath)) {
        setFixedSize(kIconPixels, kIconPixels);
    }

protected:
    // Draws the icon into a transparent image first, then floods it with the accent colour in
    // SourceIn mode, which keeps the icon's alpha and replaces its colours. Done directly on the
    // widget, that mode would also work on the background already painted there.
    void paintEvent(QPaintEvent*) override {
        // An icon that cannot be loaded paints nothing but keeps its fixed size, so the texts stay
        // aligned.
        if (!m_svg.isValid())
            return;
        const qreal dpr = devicePixelRatioF();
        // Sized in device pixels to stay sharp: at a ratio of 1.5, the 20 by 20 icon gets a 30 by
        // 30 image. The ratio set on the image lets the drawing below go on using widget
        // coordinates.
        QImage image(size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        {
            // This painter lives in its own block so that it has finished with the image before
            // the image is drawn.
            QPainter ip(&image);
            m_svg.render(&ip, QRectF(QPointF(0, 0), QSizeF(size())));
            ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
            ip.fillRect(rect(), app::ui_kit::ui::ThemeColors::of(this).accent);
        }
        QPainter p(this);
        p.drawImage(QPointF(0, 0), image);
    }

private:
    QSvgRenderer m_svg;
};

// The common frame of both pages: the bar, then a scrolling column with the picture, the title
// and the card. Gives the card's column.
QVBoxLayout* infoPageFrame(QWidget* page, QWidget* topBar, const QString& picture, int pictureSize,
                           int gapAfterPicture, const QString& title, int gapAfterTitle,
                           const QSize& logoSize) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The bar is optional; without one the scroll area fills the page. It stays outside the scroll
    // area, so it remains in place while the column scrolls.
    if (topBar) {
        topBar->setParent(page);
        outer->addWidget(topBar);
    }
    auto* scroll = new QScrollArea(page);
    scroll->setAccessibleName(title);
    // Lets the body follow the viewport's width, and its height when the content is shorter.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(du(48), 10, du(48), 10);
    column->setSpacing(0);
    column->addWidget(new ui_kit::ui::AppImage({}, picture, QSize(pictureSize, pictureSize), body),
                      0, Qt::AlignHCenter);
    column->addSpacing(gapAfterPicture);
    QLabel* heading = session::ui::pageText(title, 60, 700, body);
    heading->setObjectName(QStringLiteral("pageTitle"));
    heading->setAccessibleName(title);
    column->addWidget(heading);
    column->addSpacing(gapAfterTitle);

    // Holds the logo and whatever the caller adds, and is wrapped by the card container below.
    auto* content = new QWidget(body);
    auto* card = new QVBoxLayout(content);
    card->setContentsMargins(0, 0, 0, 0);
    card->setSpacing(0);
    card->addWidget(new ui_kit::ui::AppImage({}, QLatin1String(kLogo), logoSize, content), 0,
                    Qt::AlignHCenter);
    card->addSpacing(20);
    app::ui_kit::ui::AppCardContainer::Style style;
    style.radius = 20;
    style.shadowOpacity = 0.12;
    style.shadowBlur = 12;
    style.shadowOffset = QPointF(0, 3);
    style.paddingH = 20;
    style.paddingV = 20;
    auto* frame = new app::ui_kit::ui::AppCardContainer(content, style, body);
    frame->setObjectName(QStringLiteral("infoCard"));
    frame->setAccessibleName(title + QStringLiteral(" card"));
    column->addWidget(frame);
    // Takes up the spare height, so on a tall window the card stays under the title instead of
    // spreading out.
    column->addStretch(1);
    // The logo and the gap under it are already in this layout, so the caller's widgets land below
    // them.
    return card;
}

} // namespace

AboutUsPage::AboutUsPage(AboutUsController& controller, QWidget* topBar, QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    setObjectName(QStringLiteral("aboutUsPage"));
    QVBoxLayout* card =
        infoPageFrame(this, topBar, QStringLiteral("assets/images/about_us_image.png"), du(440),
                      du(40), QStringLiteral("About Us"), du(60), QSize(du(300), du(160)));
    // Starts empty with the page as parent; adding it to the card's layout moves it into the card.
    // It must exist before render() runs, which writes to it without a check.
    m_text = buildThemedText(QString(), this);
    m_text->setObjectName(QStringLiteral("aboutText"));
    m_text->setAccessibleName(QStringLiteral("About text"));
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    card->addWidget(m_text);
    card->addSpacing(du(40));
    // The page is the receiver, so the connection ends with it.
    connect(&m_c, &BrokerageInfoPageController::changed, this, &AboutUsPage::render);
    render();
}

QString AboutUsPage::aboutText() const {
    return m_text->text();
}

void AboutUsPage::render() {
    // Falls back to empty text, so a change that leaves the controller without a reply also clears
    // what was shown.
    m_text->setText(m_c.about() ? m_c.about()->info : QString());
}

ContactUsPage::ContactUsPage(ContactUsController& controller, QWidget* topBar, QWidget* parent)
    : QWidget(parent)
    , m_c(controller) {
    setObjectName(QStringLiteral("contactUsPage"));
    QVBoxLayout* card =
        infoPageFrame(this, topBar, QStringLiteral("assets/images/contact_us_image.png"), du(560),
                      du(20), QStringLiteral("Contact Us"), du(40), QSize(du(180), du(80)));
    // A holder for the rows alone, so render() can empty its layout without touching the logo
    // above.
    auto* rows = new QWidget(this);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(kRowGap);
    card->addWidget(rows);
    connect(&m_c, &BrokerageInfoPageController::changed, this, &ContactUsPage::render);
    render();
}

QStringList ContactUsPage::rowTexts() const {
    QStringList out;
    for (const QLabel* l : m_texts)
        out << l->text();
    return out;
}

// Starts from nothing on each change, so repeated replies replace the rows and never add to them.
void ContactUsPage::render() {
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        // The layout item does not own its widget, so both are deleted. Deleting the row also
        // deletes its icon and label.
        delete item->widget();
        delete item;
    }
    // The labels went with their rows, so the list must be emptied before rowTexts() can read it
    // again. This comes before the early return, because without a contact the page has no rows.
    m_texts.clear();
    if (!m_c.contact())
        return;
    const ContactDetails& d = m_c.contact()->contact;
    // Icon and text share an entry here, while the names below are matched by index, so both
    // arrays must keep the same order and length as the loop.
    const std::pair<const char*, QString> rows[] = {
        {"assets/vectors/phone_icon.svg", d.phone},
        {"assets/vectors/mail_icon.svg", d.email},
        {"assets/vectors/web_icon.svg", d.website},
        {"assets/vectors/location_icon.svg", d.address}};
    const QString names[] = {QStringLiteral("Phone"), QStringLiteral("Email"),
                             QStringLiteral("Website"), QStringLiteral("Address")};
    // The rows holder made in the constructor, reached through its layout.
    QWidget* host = m_rows->parentWidget();
    for (int i = 0; i < 4; ++i) {
        auto* row = new QWidget(host);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(kIconTextGap);
        auto* icon = new AccentIcon(QLatin1String(rows[i].first), row);
        // Keeps the icon beside the first line when the text is taller than the icon.
        line->addWidget(icon, 0, Qt::AlignTop);
        QLabel* text = buildThemedText(rows[i].second, row);
        text->setObjectName(names[i]);
        text->setAccessibleName(names[i]);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->addWidget(text, 1);
        // Added in row order, the order in which rowTexts() gives them back.
        m_texts << text;
        m_rows->addWidget(row);
    }
}

} // namespace app::accounts::ui
