/*
 * Opens a modal dialog about the firm and keeps its body in step with a loader. The opener creates
 * the loader first, then the body that listens to it, then the dialog around the body, and starts
 * the load last, so the body is already connected when the loader reports a change. On each change
 * the body throws away its current widget and builds a new one from the loader's state. The dialog
 * owns the loader, so the two end together.
 */
#include "app/accounts/ui/brokerage_info_dialogs.h"

#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/controls/app_button.h"
#include "app/ui_kit/ui/desktop/desktop_boxes.h"

#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::accounts::ui {

namespace {

using app::ui_kit::ui::CopyableInfoTile;
using app::ui_kit::ui::ErrorRetryBox;
using app::ui_kit::ui::FirmLogoBlock;
using app::ui_kit::ui::KitIcon;
using app::ui_kit::ui::LoadingBox;

// Swaps the dialog's body whenever the loader changes.
class BrokerageInfoBody : public QWidget {
public:
    // Builds once straight away, so the dialog has a body before load() is called. Neither the
    // loader nor the toast presenter is owned here; both must outlive this widget's use of them.
    BrokerageInfoBody(BrokerageInfoLoader* loader, app::ui_kit::AssetLocator assets,
                      app::ui_kit::ToastPresenter* toasts, QWidget* parent)
        : QWidget(parent)
        , m_loader(loader)
        , m_assets(std::move(assets))
        , m_toasts(toasts) {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        connect(loader, &BrokerageInfoLoader::changed, this, [this] { rebuild(); });
        rebuild();
    }

private:
    void rebuild() {
        // Deleted later, not at once: the change can come from the Retry button inside this very
        // widget, whose click handler must return before the button is destroyed.
        if (m_shown)
            m_shown->deleteLater();
        m_shown = build();
        m_layout->addWidget(m_shown);
    }

    // Picks the body by the loader's state, in order: loading wins over an error, and an error
    // over content. With neither, the content is built from whatever has been read, so before a
    // reply the about text is empty and the contact dialog shows only the logo.
    QWidget* build() {
        if (m_loader->isLoading()) {
            auto* box = new LoadingBox(this);
            box->setAccessibleName(QStringLiteral("Loading"));
            return box;
        }
        if (m_loader->errorText()) {
            // The retry callback holds the loader itself and not this body, which it does not
            // need.
            BrokerageInfoLoader* l = m_loader;
            auto* box = new ErrorRetryBox(
                *m_loader->errorText(), [l] { l->load(); }, this);
            box->retryButton()->setAccessibleName(QStringLiteral("Retry"));
            return box;
        }
        auto* content = new QWidget(this);
        auto* col = new QVBoxLayout(content);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(0);
        auto* logo = new FirmLogoBlock(m_assets, QStringLiteral("orvex_logo.png"), content);
        logo->setAccessibleName(QStringLiteral("Firm logo"));
        col->addWidget(logo);
        col->addSpacing(32);
        if (m_loader->kind() == BrokerageInfoLoader::Kind::aboutUs) {
            // Created without a parent; setWidget() below hands it to the scroll area, which then
            // deletes it.
            auto* text = new QLabel(m_loader->about() ? m_loader->about()->info : QString());
            text->setObjectName(QStringLiteral("aboutText"));
            text->setAccessibleName(QStringLiteral("About Us"));
            text->setWordWrap(true);
            text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            text->setFont(app::ui_kit::ui::kitFont(14));
            // The dialog's ink, which follows its theme, not the label's own: made without a
            // parent, the label has the application's palette, whose text is dark on any theme.
            QPalette pal = text->palette();
            QColor ink = palette().color(QPalette::WindowText);
            // Slightly see-through, so the text looks a little softer than the dialog's full ink.
            ink.setAlphaF(0.9);
            pal.setColor(QPalette::WindowText, ink);
            text->setPalette(pal);
            auto* scroll = new QScrollArea(content);
            scroll->setAccessibleName(QStringLiteral("About Us text"));
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // Longer text scrolls inside this height instead of stretching the dialog.
            scroll->setMaximumHeight(680);
            scroll->setWidget(text);
            // The text lies on the dialog's own surface.
            scroll->viewport()->setAutoFillBackground(false);
            // Has to follow setWidget(), which turns the background fill on for the widget it is
            // given.
            text->setAutoFillBackground(false);
            col->addWidget(scroll);
        } else if (m_loader->contact()) {
            const ContactDetails& c = m_loader->contact()->contact;
            // Labels and values are matched by position: index 2 pairs "Website" with c.website. A
            // new row needs an entry in both arrays and a higher loop bound.
            const std::pair<KitIcon, QString> labels[] = {
                {KitIcon::phone, QStringLiteral("Phone")},
                {KitIcon::email, QStringLiteral("Email")},
                {KitIcon::web, QStringLiteral("Website")},
                {KitIcon::place, QStringLiteral("Address")}};
            const QString values[] = {c.phone, c.email, c.website, c.address};
            for (int i = 0; i < 4; ++i) {
                auto* tile = new CopyableInfoTile(labels[i].first, labels[i].second, values[i],
                                                  m_toasts, content);
                tile->setObjectName(labels[i].second);
                tile->setAccessibleName(labels[i].second);
                // A tile may have no copy button, so the pointer is checked before it is named.
                if (tile->copyButton())
                    tile->copyButton()->setAccessibleName(QStringLiteral("Copy ") +
                                                          labels[i].second);
                col->addWidget(tile);
                col->addSpacing(10);
            }
        }
        return content;
    }

    BrokerageInfoLoader* m_loader;
    app::ui_kit::AssetLocator m_assets;
    app::ui_kit::ToastPresenter* m_toasts;
    QVBoxLayout* m_layout;
    // The widget now in the layout, null only until the first rebuild().
    QWidget* m_shown = nullptr;
};

} // namespace

app::ui_kit::ui::DesktopInfoDialog* openBrokerageInfoDialog(BrokerageInfoLoader::Kind kind,
                                                            BrokerageInfoLoader::Fetch fetch,
                                                            const app::ui_kit::AssetLocator& assets,
                                                            app::ui_kit::ToastPresenter* toasts,
                                                            QWidget* parent) {
    // The title doubles as the object name, which is what the search below looks for. Changing one
    // without the other would let a second dialog of the same kind open.
    const QString title = kind == BrokerageInfoLoader::Kind::aboutUs ? QStringLiteral("About Us")
                                                                     : QStringLiteral("Contact Us");
    // One of each at a time: asked again (the menu, the shortcut behind the open dialog), the
    // open one comes forward rather than another stacking over it.
    if (parent)
        for (auto* open : parent->findChildren<app::ui_kit::ui::DesktopInfoDialog*>(
                 title, Qt::FindDirectChildrenOnly))
            if (open->isVisible()) {
                // Only a visible dialog is reused, since a closed one can still be among the
                // children while it waits for deletion. The fetch passed to this call is then
                // dropped, and no new load starts. Without a parent there is nothing to search, so
                // each call opens a new dialog.
                open->raise();
                open->activateWindow();
                return open;
            }
    auto* loader = new BrokerageInfoLoader(kind, std::move(fetch));
    auto* body = new BrokerageInfoBody(loader, assets, toasts, nullptr);
    auto* dialog = new app::ui_kit::ui::DesktopInfoDialog(title, body, parent);
    // The loader is needed by the body before the dialog exists, so it gets its owner only here.
    loader->setParent(dialog);
    dialog->setObjectName(title);
    dialog->setAccessibleName(title);
    dialog->closeButton()->setAccessibleName(QStringLiteral("Close"));
    // Ends the loader's work as soon as the dialog is finished, whichever way it was closed,
    // without waiting for the deletion.
    QObject::connect(dialog, &QDialog::finished, loader, [loader] { loader->close(); });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Returns at once instead of waiting for the user, so the load can start below. Because of the
    // delete-on-close setting, the returned pointer is good only until the dialog closes.
    dialog->open();
    loader->load();
    return dialog;
}

} // namespace app::accounts::ui
