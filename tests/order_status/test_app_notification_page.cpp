// The page set's Notifications page: its controller's account rules and loads from fixed
// replies, the two notify types, the alert list and the message cards.

#include "app/order_status/app_notification_controller.h"
#include "app/order_status/page_set_order_notices.h"
#include "app/order_status/ui/alert_list_view.h"
#include "app/order_status/ui/app_notification_page.h"
#include "app/order_status/ui/kept_text.h"
#include "app/ui_kit/ui/common/paint_utils.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/controls/account_number_row.h"
#include "app/ui_kit/ui/controls/app_button.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QtTest>

using app::order_status::AppNotificationController;
using app::order_status::AppNotificationPorts;
using app::order_status::NotificationsResponse;
using app::order_status::PageSetOrderNotices;

namespace {

QString messageText(const QString& side) {
    return "Trade Confirmation: No: T9\r\n" + side +
           " REG OGDC-SEP\r\nPrice: Rs. 12.50\r\nFilled Quantity: 40\r\n"
           "Remaining Quantity: 60\r\nOrdered Quantity: 100\r\nOrder No: H1\r\n2026-01-05 10:00";
}

QJsonObject replyWith(int rows) {
    QJsonArray data;
    for (int i = 0; i < rows; ++i)
        data.append(QJsonArray{"TRADE", "Trade Confirmation", "2026-01-05",
                               messageText(i % 2 ? "Sold" : "Bought")});
    return {
        {"success", true},
        {"header", QJsonArray{"message_type", "message_header", "created_date", "message_text"}},
        {"data", data}};
}

// Ports over one fixed reply, recording what the controller sent and showed.
struct Fixture {
    QJsonObject reply = replyWith(2);
    bool online = true;
    QStringList codes{"C10001", "C10002"};
    std::optional<QString> defaultAccount;
    QStringList sent;
    QStringList toasts;
    QStringList logs;
    int overlayShown = 0;
    int overlayHidden = 0;
    AppNotificationController c{ports()};

    AppNotificationPorts ports() {
        AppNotificationPorts p;
        p.networkAvailable = [this] { return online; };
        p.isOwnClientCode = [this](const QString& a) { return codes.contains(a); };
        p.fetch = [this](QString code) -> QCoro::Task<NotificationsResponse> {
            sent << code;
            co_return app::order_status::parseNotificationsResponse(reply);
        };
        p.storedDefaultAccount = [this] { return defaultAccount; };
        p.showOverlay = [this] { ++overlayShown; };
        p.hideOverlay = [this] { ++overlayHidden; };
        p.toast = [this](const QString& t) { toasts << t; };
        p.log = [this](const QString& t) { logs << t; };
        return p;
    }
};

// The page's "Market Alerts" list.
QAbstractScrollArea* alertListOf(QWidget& page) {
    for (auto* area : page.findChildren<QAbstractScrollArea*>())
        if (area->accessibleName() == QLatin1String("Market Alerts"))
            return area;
    return nullptr;
}

// The page over its own alert list at 9:05:07, shown at 480 x 900 by show().
struct AlertPage {
    Fixture f;
    PageSetOrderNotices alerts{
        {[] { return QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)); }, [] { return false; }, {}}};
    app::order_status::ui::AppNotificationPage page{f.c, alerts, f.codes, nullptr};
    bool show() {
        page.resize(480, 900);
        page.show();
        return QTest::qWaitForWindowExposed(&page);
    }
};

// One alert row made of plain Qt widgets, as the page lays rows out: a bar 0.4 high per character
// of the message and time, rounded on the right and centred; the message wrapped in the alert's
// colour; the time to the second under it on the right in the small font. The list's pixels are
// checked against these.
class ReferenceRow final : public QWidget {
public:
    ReferenceRow(const QString& time, const QString& message, const QColor& colour)
        : m_colour(colour)
        , m_bar(int(0.4 * double(message.size() + time.size()) + 0.5)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(14, 6, 4, 6);
        column->setSpacing(2);
        auto* text = new QLabel(message, this);
        text->setWordWrap(true);
        text->setTextFormat(Qt::PlainText);
        QPalette pal = text->palette();
        pal.setColor(QPalette::WindowText, colour);
        text->setPalette(pal);
        column->addWidget(text);
        auto* when = new QLabel(time.left(19), this);
        when->setTextFormat(Qt::PlainText);
        when->setAlignment(Qt::AlignRight);
        when->setFont(app::ui_kit::ui::kitFont(11));
        column->addWidget(when);
        setMinimumHeight(m_bar + 4);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double h = qMin<double>(m_bar, height());
        const QRectF bar(0, (height() - h) / 2, 4, h);
        QPainterPath path;
        path.addRoundedRect(bar.adjusted(-4, 0, 0, 0), 2, 2);
        p.setClipRect(bar);
        p.fillPath(path, m_colour);
    }

private:
    QColor m_colour;
    int m_bar;
};

// The list as a column of plain widgets `width` wide: newest first, a one-pixel line in the
// palette's Mid under every row but the oldest, 10 of margin around.
std::unique_ptr<QWidget> referenceList(const QList<app::order_status::OrderAlert>& alerts,
                                       const QColor& themeText, int width) {
    auto list = std::make_unique<QWidget>();
    list->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(list.get());
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(0);
    for (qsizetype i = alerts.size() - 1; i >= 0; --i) {
        const auto& a = alerts.at(i);
        column->addWidget(
            new ReferenceRow(a.time, a.text, a.colour ? QColor::fromRgba(a.colour) : themeText));
        if (i > 0) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setFixedHeight(1);
            line->setForegroundRole(QPalette::Mid);
            column->addWidget(line);
        }
    }
    column->addStretch(1);
    list->setAttribute(Qt::WA_DontShowOnScreen);
    list->resize(width, qMax(list->heightForWidth(width), 10));
    list->show();
    return list;
}

// Messages of every shape a row takes: one line, wrapped, a line break, a bar taller than the
// texts, no text, and the theme's own colour.
const QList<QPair<quint32, QString>>& sampleAlerts() {
    static const QList<QPair<quint32, QString>> samples{
        {0xFF26A474, QStringLiteral("Order 7 of REG OGDC: 100 @ 12.50 filled")},
        {0xFFE0483E, QStringLiteral("Order 8 of REG PPL: 2500 @ 101.25 rejected: not enough "
                                    "funds in the account for this order at this price")},
        {0, QStringLiteral("Market status: REG open")},
        {0xFF2962FF, QStringLiteral("Rejected\nno funds")},
        {0xFFF5A623, QStringLiteral("word ").repeated(60)},
        {0xFF26A474, QString()},
    };
    return samples;
}

} // namespace

class TestAppNotificationPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accountRules_data();
    void accountRules();
    void failedLoadKeepsTheList_data();
    void failedLoadKeepsTheList();
    void startLoadsTheOwnDefaultAccount_data();
    void startLoadsTheOwnDefaultAccount();
    void pageShowsTypesAlertsAndCards();
    void alertsAddedOnTopKeepTheirRows();
    void alertsAddedOnScreenPaintAsAFreshList_data();
    void alertsAddedOnScreenPaintAsAFreshList();
    void alertRowsPaintAsPlainWidgets();
    void aNewAlertPaintsOnlyItsOwnRow();
    void alertsReachableAsText();
    void keptLabelPaintsAsALabel_data();
    void keptLabelPaintsAsALabel();
};

void TestAppNotificationPage::accountRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("toasts");
    const QStringList none;
    const QStringList own{"C10001", "C10002"};
    const QStringList refused{"Please enter account number"};
    QTest::newRow("own account") << "C10001" << own << true << QStringList{"C10001"} << none;
    QTest::newRow("empty is sent unchecked")
        << "" << QStringList{} << true << QStringList{""} << none;
    QTest::newRow("checked as typed: lower case refused")
        << "c10001" << own << true << none << refused;
    QTest::newRow("checked as typed, sent upper-cased")
        << "c10001" << QStringList{"c10001"} << true << QStringList{"C10001"} << none;
    QTest::newRow("a blank is not trimmed away") << "C10001 " << own << true << none << refused;
    QTest::newRow("not the user's") << "C99999" << own << true << none << refused;
    QTest::newRow("offline: silent") << "C10001" << own << false << none << none;
}

void TestAppNotificationPage::accountRules() {
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    QFETCH(bool, online);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, toasts);
    Fixture f;
    f.online = online;
    f.codes = codes;
    f.c.setAccountText(typed);
    f.c.loadNotificationsMobile();
    QCOMPARE(f.sent, sent);
    QCOMPARE(f.toasts, toasts);
    QCOMPARE(f.overlayShown, sent.size());
    QCOMPARE(f.overlayHidden, sent.size());
    QCOMPARE(f.c.lastReply().rows.size(), sent.isEmpty() ? 0 : 2);
}

void TestAppNotificationPage::failedLoadKeepsTheList_data() {
    QTest::addColumn<QJsonObject>("reply");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("logged");
    QTest::newRow("refused") << QJsonObject{{"success", false}, {"msg", "Invalid account"}}
                             << "Notifications Invalid account" << false;
    QJsonObject shortText = replyWith(1);
    shortText["data"] = QJsonArray{QJsonArray{"T", "H", "D", "only\r\nthree\r\nlines"}};
    QTest::newRow("unreadable row") << shortText << "" << true;
    QTest::newRow("success not a truth value")
        << QJsonObject{{"success", "true"}} << "Notifications success is not a truth value" << true;
}

void TestAppNotificationPage::failedLoadKeepsTheList() {
    QFETCH(QJsonObject, reply);
    QFETCH(QString, toast);
    QFETCH(bool, logged);
    Fixture f;
    f.c.setAccountText("C10001");
    f.c.loadNotificationsMobile();
    QCOMPARE(f.c.lastReply().rows.size(), 2);
    QSignalSpy updated(&f.c, &AppNotificationController::updated);
    f.reply = reply;
    f.c.loadNotificationsMobile();
    QCOMPARE(f.c.lastReply().rows.size(), 2);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(f.overlayHidden, 2);
    QCOMPARE(f.toasts.size(), 1);
    QVERIFY(f.toasts.first().startsWith("Notifications "));
    if (!toast.isEmpty())
        QCOMPARE(f.toasts.first(), toast);
    QCOMPARE(f.logs, logged ? f.toasts : QStringList{});
}

void TestAppNotificationPage::startLoadsTheOwnDefaultAccount_data() {
    QTest::addColumn<QString>("defaultAccount"); // "-": none stored
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("own default") << "C10002"
                                 << "C10002" << QStringList{"C10002"};
    QTest::newRow("foreign default: shown, not loaded") << "C77777"
                                                        << "C77777" << QStringList{};
    QTest::newRow("none") << "-"
                          << "" << QStringList{};
}

void TestAppNotificationPage::startLoadsTheOwnDefaultAccount() {
    QFETCH(QString, defaultAccount);
    QFETCH(QString, field);
    QFETCH(QStringList, sent);
    Fixture f;
    if (defaultAccount != "-")
        f.defaultAccount = defaultAccount;
    f.c.startNotificationsPage();
    QCOMPARE(f.c.accountText(), field);
    QCOMPARE(f.sent, sent);
    QVERIFY(f.toasts.isEmpty());
}

// A new alert goes on top of the shown ones, which are not measured again: the list is never
// made again per alert, and stays newest first past many alerts.
void TestAppNotificationPage::alertsAddedOnTopKeepTheirRows() {
    Fixture f;
    PageSetOrderNotices alerts(
        {[] { return QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)); }, [] { return false; }, {}});
    app::order_status::ui::AppNotificationPage page(f.c, alerts, f.codes, new QWidget);
    auto* list = page.alertList();
    QStringList newestFirst;
    for (int i = 0; i < 150; ++i) {
        alerts.addOrderAlert(0xFF26A474, QString::number(i));
        newestFirst.prepend(QString::number(i));
    }
    QCOMPARE(page.shownAlertTexts(), newestFirst);

    // On screen the rows stand one under another, newest on top, across the column's width.
    page.resize(480, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::processEvents();
    const int measured = list->rowsMeasured();
    alerts.addOrderAlert(0, QStringLiteral("150"));
    alerts.clearUnread(); // the count alone changes no row
    QCoreApplication::processEvents();
    newestFirst.prepend(QStringLiteral("150"));
    QCOMPARE(page.shownAlertTexts(), newestFirst);
    QCOMPARE(list->rowsMeasured(), measured + 1);
    int bottom = -1;
    for (qsizetype i = 0; i < list->count(); ++i) {
        const QRect r = list->rowRect(i);
        QVERIFY2(r.top() > bottom, qPrintable(newestFirst.at(i)));
        QVERIFY(r.height() >= list->barHeight(i) + 4);
        QVERIFY(r.width() > 400);
        QCOMPARE(list->rowAt(r.center().y()), i);
        bottom = r.bottom() + 1; // the line under the row
    }
}

// Rows that a new alert only moves down are copied on screen, not painted again: what is on
// screen after alerts came in one by one is what a fresh paint of the same list gives, with the
// list at its top or scrolled away from it, scroll bar included.
void TestAppNotificationPage::alertsAddedOnScreenPaintAsAFreshList_data() {
    QTest::addColumn<int>("scrolledTo");
    QTest::newRow("at the top") << 0;
    QTest::newRow("scrolled away") << 700;
    QTest::newRow("scrolled a little") << 25;
}

void TestAppNotificationPage::alertsAddedOnScreenPaintAsAFreshList() {
    QFETCH(int, scrolledTo);
    AlertPage on;
    auto& [f, alerts, page] = on;
    QVERIFY(on.show());
    const auto add = [&](int i) {
        alerts.addOrderAlert(i % 2 ? 0xFF26A474 : 0xFFE0483E,
                             QStringLiteral("Order %1 of REG OGDC: 100 @ 12.50 filled").arg(i));
        QCoreApplication::processEvents();
    };
    for (int i = 0; i < 140; ++i) // the scroll bar appears and its slider shrinks
        add(i);
    QScrollBar* bar = alertListOf(page)->verticalScrollBar();
    bar->setValue(scrolledTo);
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), scrolledTo);
    for (int i = 140; i < 160; ++i)
        add(i);
    QTest::qWait(50); // the last layout and paint
    QCOMPARE(bar->value(), scrolledTo);
    const QImage onScreen = page.screen()->grabWindow(page.winId()).toImage();
    const QImage fresh = page.grab().toImage();
    QCOMPARE(onScreen.convertToFormat(QImage::Format_RGB32),
             fresh.convertToFormat(QImage::Format_RGB32));
}

// Each row on screen shows what a column of plain Qt widgets shows for the same alerts: the
// texts, colours, bar, dividers and order, pixel for pixel, on a list longer than the page.
void TestAppNotificationPage::alertRowsPaintAsPlainWidgets() {
    AlertPage on;
    auto& [f, alerts, page] = on;
    QVERIFY(on.show());
    for (int round = 0; round < 4; ++round)
        for (const auto& [colour, text] : sampleAlerts()) {
            alerts.addOrderAlert(colour, text);
            QCoreApplication::processEvents();
        }
    QTest::qWait(20);
    QAbstractScrollArea* list = alertListOf(page);
    QVERIFY(list);
    QVERIFY(list->verticalScrollBar()->isVisible()); // longer than the page
    QWidget* viewport = list->viewport();
    const auto reference = referenceList(
        alerts.alerts(), app::ui_kit::ui::ThemeColors::of(&page).text, viewport->width());
    const QImage want = reference->grab(QRect(QPoint(0, 0), viewport->size()))
                            .toImage()
                            .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(viewport->grab().toImage().convertToFormat(QImage::Format_RGB32), want);
}

// A new alert on a full list paints its own row: the rows it moves down are copied on screen.
void TestAppNotificationPage::aNewAlertPaintsOnlyItsOwnRow() {
    AlertPage on;
    auto& [f, alerts, page] = on;
    for (int i = 0; i < 300; ++i)
        alerts.addOrderAlert(0xFF26A474, QStringLiteral("Order %1 of REG OGDC filled").arg(i));
    QVERIFY(on.show());
    QTest::qWait(20);
    QWidget* viewport = alertListOf(page)->viewport();
    struct PaintWatch : QObject {
        QWidget* viewport = nullptr;
        QRegion painted;
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* w = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::Paint && w && (w == viewport || viewport->isAncestorOf(w)))
                painted += static_cast<QPaintEvent*>(e)->region().translated(
                    w->mapTo(viewport, QPoint(0, 0)));
            return false;
        }
    } watch;
    watch.viewport = viewport;
    qApp->installEventFilter(&watch);
    alerts.addOrderAlert(0xFF26A474, QStringLiteral("Order 300 of REG OGDC filled"));
    QTest::qWait(20);
    qApp->removeEventFilter(&watch);
    const QRect shown = watch.painted.boundingRect() & viewport->rect();
    QVERIFY(!shown.isEmpty());
    // One row of one line with its margins: well under a tenth of the page.
    QVERIFY2(shown.height() < viewport->height() / 10, qPrintable(QString::number(shown.height())));
}

// Each alert is in the accessibility tree as a text, whether on screen or scrolled away.
void TestAppNotificationPage::alertsReachableAsText() {
    AlertPage on;
    auto& [f, alerts, page] = on;
    QVERIFY(on.show());
    QStringList want;
    for (int i = 0; i < 120; ++i) {
        want << QStringLiteral("Order %1 filled").arg(i);
        alerts.addOrderAlert(0xFF26A474, want.back());
    }
    QCoreApplication::processEvents();
    QStringList names;
    const std::function<void(QAccessibleInterface*, int)> walk = [&](QAccessibleInterface* a,
                                                                     int depth) {
        if (!a || depth > 12)
            return;
        names << a->text(QAccessible::Name);
        for (int i = 0; i < a->childCount(); ++i)
            walk(a->child(i), depth + 1);
    };
    walk(QAccessible::queryAccessibleInterface(alertListOf(page)), 0);
    for (const QString& text : want)
        QVERIFY2(names.contains(text), qPrintable(text));
}

// An alert row's texts paint from a kept layout: the same pixels as a plain label's at every
// width and alignment, and a second draw or a move lays nothing out again.
void TestAppNotificationPage::keptLabelPaintsAsALabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("align");
    QTest::addColumn<int>("pixelSize");
    const QString fill = QStringLiteral("Order 4711 of REG OGDC: 100 @ 12.50 filled at the market");
    QTest::newRow("one line") << QStringLiteral("Order 7 filled") << 300 << true
                              << int(Qt::AlignLeft | Qt::AlignVCenter) << 14;
    QTest::newRow("wrapped, two lines")
        << fill << 300 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << 14;
    QTest::newRow("wrapped, narrow")
        << fill << 90 << true << int(Qt::AlignLeft | Qt::AlignVCenter) << 13;
    QTest::newRow("a word wider than the label")
        << QStringLiteral("Unacknowledged order") << 40 << true
        << int(Qt::AlignLeft | Qt::AlignVCenter) << 14;
    QTest::newRow("a line break") << QStringLiteral("Rejected\nno funds") << 200 << true
                                  << int(Qt::AlignLeft | Qt::AlignVCenter) << 14;
    QTest::newRow("time on the right")
        << QStringLiteral("2026-03-02 09:05:07") << 440 << false << int(Qt::AlignRight) << 11;
}

void TestAppNotificationPage::keptLabelPaintsAsALabel() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, wrap);
    QFETCH(int, align);
    QFETCH(int, pixelSize);
    QWidget host;
    host.resize(500, 400);
    QLabel plain(text, &host);
    QFont font = host.font();
    font.setPixelSize(pixelSize);
    plain.setTextFormat(Qt::PlainText);
    plain.setWordWrap(wrap);
    plain.setAlignment(Qt::Alignment(align));
    plain.setFont(font);
    const QColor ink(0xFF26A474);
    QPalette pal = plain.palette();
    pal.setColor(QPalette::WindowText, ink);
    plain.setPalette(pal);
    const int h = wrap ? plain.heightForWidth(width) : plain.sizeHint().height();
    plain.resize(width, h + 6); // a little taller than needed: the lines centre
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage want = plain.grab().toImage();
    app::order_status::ui::KeptText kept(text);
    const int flags = align | (wrap ? int(Qt::TextWordWrap) : 0) | Qt::TextForceLeftToRight;
    // Drawn where the label's pixels are, and again elsewhere in the picture.
    const auto drawn = [&](QPoint at) {
        QImage image(want.size() + QSize(at.x(), at.y()), want.format());
        image.setDevicePixelRatio(want.devicePixelRatio());
        image.fill(plain.palette().color(QPalette::Window));
        QPainter p(&image);
        p.setPen(ink);
        kept.draw(p, QRect(at, plain.size()), flags, plain.font());
        p.end();
        return image.copy(QRect(at, want.size()));
    };
    QCOMPARE(drawn(QPoint(0, 0)), want);
    QCOMPARE(kept.layoutCount(), 1);
    QCOMPARE(drawn(QPoint(0, 50)), want);
    QCOMPARE(kept.layoutCount(), 1);
    QImage narrower(want.size(), want.format());
    QPainter p(&narrower);
    kept.draw(p, QRect(0, 0, width - 20, plain.height()), flags, plain.font());
    QCOMPARE(kept.layoutCount(), 2); // a new width lays the lines out again
}

void TestAppNotificationPage::pageShowsTypesAlertsAndCards() {
    Fixture f;
    PageSetOrderNotices alerts({[] { return QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7, 250)); },
                                [] { return false; },
                                {}});
    app::order_status::ui::AppNotificationPage page(f.c, alerts, f.codes, new QWidget);
    QCOMPARE(page.shownBody(), 0);
    for (const char* text : {"A", "B", "C"})
        alerts.addOrderAlert(0xFF26A474, QString::fromLatin1(text));
    QCOMPARE(page.shownAlertTexts(), (QStringList{"C", "B", "A"}));
    QCOMPARE(alerts.unread(), 3);
    QCOMPARE(page.alertList()->shownTime(0), QString("2026-03-02 09:05:07"));
    // 0.4 per character of the message (1) and the time text (23).
    QCOMPARE(page.alertList()->barHeight(0), 10);

    page.findChild<QAbstractButton*>("notifyType1")->click();
    QCOMPARE(f.c.notifyType(), 1);
    QCOMPARE(page.shownBody(), 1);
    // Choosing a type leaves the unread count alone.
    QCOMPARE(alerts.unread(), 3);
    QCOMPARE(page.messageCardCount(), 0);
    QLineEdit* field = page.accountRow()->accountField();
    QTest::keyClicks(field, "C10001");
    QCOMPARE(f.c.accountText(), QString("C10001"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f.sent, QStringList{"C10001"});
    QCOMPARE(page.messageCardCount(), 2);
    if (qEnvironmentVariableIsSet("NOTIFICATION_PAGE_GRAB")) {
        page.resize(480, 600);
        page.grab().save(qEnvironmentVariable("NOTIFICATION_PAGE_GRAB"));
    }
    page.accountRow()->getButton()->click();
    QCOMPARE(f.sent.size(), 2);

    page.findChild<QAbstractButton*>("notifyType0")->click();
    QCOMPARE(page.shownBody(), 0);
}

QTEST_MAIN(TestAppNotificationPage)
#include "test_app_notification_page.moc"
