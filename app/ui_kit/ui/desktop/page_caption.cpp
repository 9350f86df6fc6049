/*
 * Lays a drag strip and a close button over a page as its children, and filters the page's events
 * to keep both placed and on top.
 */
#include "app/ui_kit/ui/desktop/page_caption.h"

#include "app/ui_kit/ui/desktop/caption_controls.h"
#include "app/ui_kit/ui/desktop/desktop_cells.h"

#include <QEvent>
#include <QWidget>

namespace app::ui_kit::ui {

PageCaption::PageCaption(engine::WindowManagerPlugin* windowManager, QWidget& page,
                         const QString& namePrefix)
    : QObject(&page)
    , m_page(page) {
    auto* strip = new CaptionDragArea(windowManager, false, &page);
    strip->setObjectName(namePrefix + QStringLiteral("DragStrip"));
    strip->setAccessibleName(QStringLiteral("Move window"));
    m_strip = strip;
    // Without a tap action the button asks the window manager to close the window.
    auto* close = new CaptionButton(CaptionButton::Kind::close, windowManager, {},
                                    QSize(kButtonSize, kButtonSize), &page);
    close->setObjectName(namePrefix + QStringLiteral("CloseButton"));
    close->setAccessibleName(QStringLiteral("Close"));
    m_close = close;
    page.installEventFilter(this);
    place();
    // Qt leaves a child added to an already visible parent hidden until it is shown explicitly.
    m_strip->show();
    m_close->show();
}

// The controls belong to the page, so they would outlive a caption deleted on its own. If the page
// has already destroyed one, its QPointer is null and the delete does nothing.
PageCaption::~PageCaption() {
    delete m_strip;
    delete m_close;
}

void PageCaption::place() {
    if (m_strip) {
        m_strip->setGeometry(0, 0, m_page.width(), kStripHeight);
        m_strip->raise();
    }
    if (m_close) {
        // On a page 1000 wide, a button 50 wide lands at x = 1000 - 10 - 50 = 940.
        m_close->move(m_page.width() - kButtonInset - m_close->width(), kButtonInset);
        // Raised after the strip, which spans this corner too and would otherwise take the
        // button's clicks.
        m_close->raise();
    }
}

bool PageCaption::eventFilter(QObject* watched, QEvent* event) {
    // Children laid out later would stack above the strip: it is raised again on each change.
    if (watched == &m_page && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                               event->type() == QEvent::LayoutRequest))
        place();
    // The base filter returns false, so the page still handles the event itself.
    return QObject::eventFilter(watched, event);
}

} // namespace app::ui_kit::ui
