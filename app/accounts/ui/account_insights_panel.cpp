/*
 * Lays out the account bar, the report tabs and one page per report, and mirrors the state of the
 * insights controller into them. Input goes one way: Get, Enter, a picked code or a change of tab
 * all end in load(), which hands the typed account and the tab index to the controller. Results
 * come back through its updated signal, which refills the report named by the id and then calls
 * sync() for the busy indicator, error, colours and account line. One index serves tabs, pages,
 * m_sections and InsightsSection alike, so their order has to stay the same.
 */
#include "app/accounts/ui/account_insights_panel.h"

#include "app/accounts/account_codes.h"
#include "app/accounts/account_insights.h"
#include "app/accounts/ui/cgt_section.h"
#include "app/accounts/ui/insights_desktop_sections.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/desktop/symbol_suggestion_field.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app::accounts::ui {

namespace {
constexpr int kAccountWidth = 170;
}

AccountInsightsPanel::AccountInsightsPanel(DAccountInsights* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("accountInsightsPanel"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(16, 16, 16, 16);
    box->setSpacing(12);

    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    // The shared account input of the desktop panels: Enter, or a picked code, loads the report.
    m_accountField = ui_kit::ui::makeCodeSuggestionField(
        tr("Account"), tr("Account"), kAccountWidth,
        [this](const QString& typed) {
            // The controller isn't owned by the panel and may go first; the QPointer is then null
            // and the field simply gets no suggestions.
            return m_controller ? m_controller->accountCodeSuggestions(typed) : QStringList();
        },
        [this] { load(); }, this);
    // This is the line edit inside the suggestion field, kept for direct access to the text; it
    // lives as long as that field.
    m_account = m_accountField->lineEdit();
    m_account->setObjectName(QStringLiteral("insightsAccount"));
    row->addWidget(m_accountField);
    m_get = new QPushButton(tr("Get"), this);
    m_get->setAccessibleName(tr("Get"));
    m_get->setFixedHeight(32);
    row->addWidget(m_get);
    m_spinner = new ui_kit::ui::Spinner(16, 2, this);
    m_spinner->setAccessibleName(tr("Loading"));
    row->addWidget(m_spinner);
    // The error line sits in the account bar, beside what it is about.
    m_error = new app::ui_kit::ui::ErrorLine(this);
    m_error->setObjectName(QStringLiteral("insightsError"));
    m_error->setAccessibleName(tr("Error"));
    row->addWidget(m_error);
    row->addStretch(1);
    box->addLayout(row);

    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(tr("Reports"));
    m_pages = new QStackedWidget(this);
    // The loop index becomes the section, the tab and the page in one pass. A new report needs the
    // bound raised here and in the other two loops over the sections.
    for (int i = 0; i < 4; ++i) {
        const InsightsSection s = InsightsSection(i);
        m_tabs->addTab(insightsSectionTitle(s));
        auto* page = new QWidget(m_pages);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        if (s == InsightsSection::cgt) {
            // CGT reads as the chart beside its breakdown, monthly or yearly.
            m_cgt = new CgtSection(page);
            column->addWidget(m_cgt, 1);
            // The null entry holds the place of CGT, whose widget is of another type. Without it
            // section 1 would sit at index 0 and each lookup by tab index would be off by one.
            m_sections.append(nullptr);
        } else {
            m_sections.append(new DesktopInsightsSection(s, page));
            column->addWidget(m_sections.last(), 1);
        }
        m_pages->addWidget(page);
    }
    box->addWidget(m_tabs);
    m_shownAccount = new QLabel(this);
    m_shownAccount->setObjectName(QStringLiteral("insightsShownAccount"));
    m_shownAccount->setAccessibleName(tr("Shown account"));
    box->addWidget(m_shownAccount);
    box->addWidget(m_pages, 1);

    // Signals are connected only after the tabs exist: adding the first tab makes it current and
    // emits currentChanged(0), which would otherwise start a load in the middle of the
    // construction.
    connect(m_get, &QPushButton::clicked, this, &AccountInsightsPanel::load);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_pages->setCurrentIndex(index);
        if (!m_controller)
            return;
        // The section is selected and sync() run first, so the account line already belongs to the
        // new tab when the load starts. Since load() reads the field, changing tabs also takes
        // over a code that was typed but not yet confirmed.
        m_controller->setSelectedSection(index);
        sync();
        load();
    });
    if (controller) {
        m_account->setText(controller->accountText());
        // The id is either "accountText" or a section's title, so the titles are keys as well as
        // tab labels and must match what the controller emits. Another id refills nothing and only
        // runs sync().
        connect(controller, &DAccountInsights::updated, this, [this](const QString& id) {
            if (!m_controller)
                return;
            if (id == QLatin1String("accountText"))
                m_account->setText(m_controller->accountText());
            for (int i = 0; i < 4; ++i)
                if (id == insightsSectionTitle(InsightsSection(i)))
                    fillSection(i);
            sync();
        });
    }
    // The controller may already hold replies from before this panel was built; they are shown at
    // once instead of waiting for the next signal.
    for (int i = 0; i < 4; ++i)
        fillSection(i);
    sync();
}

// m_shownAccount is the last created of the widgets that sync() uses, so once it is set they all
// exist. sync() restyles only children, which doesn't change the panel's own palette and so
// doesn't lead back here.
void AccountInsightsPanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The Get button and the error line take their colours from the theme shown now.
    if (event->type() == QEvent::PaletteChange && m_shownAccount) // built to the end
        sync();
}

// The text has to be handed over first, because the load call carries only the tab index.
void AccountInsightsPanel::load() {
    if (!m_controller)
        return;
    m_controller->setAccountText(m_account->text());
    m_controller->loadClientAnalysisTab(m_tabs->currentIndex());
}

// CGT answers with its own grids; another section gives one table or none, and an index out of
// range gives an empty list.
QList<QTableWidget*> AccountInsightsPanel::tables(int section) const {
    if (section == 0)
        return m_cgt->grids();
    QList<QTableWidget*> out;
    if (DesktopInsightsSection* s = this->section(section); s && s->grid())
        out.append(s->grid());
    return out;
}

// Index 0 is left out because its entry is null, and the bounds test makes -1 or 4 answer null
// instead of reaching past the list.
DesktopInsightsSection* AccountInsightsPanel::section(int index) const {
    return index > 0 && index < m_sections.size() ? m_sections.at(index) : nullptr;
}

// Expects an index from 0 to 3, as at() doesn't tolerate others. CGT has to be told apart first,
// since its entry in m_sections is null.
void AccountInsightsPanel::fillSection(int section) {
    if (!m_controller)
        return;
    const InsightsReply& r = m_controller->reply(InsightsSection(section));
    if (InsightsSection(section) == InsightsSection::cgt)
        m_cgt->setReply(r);
    else
        m_sections.at(section)->setReply(r);
}

// Safe to repeat at any time: it reads everything anew from the controller and the current theme
// and keeps nothing of its own.
void AccountInsightsPanel::sync() {
    if (!m_controller)
        return;
    const ui_kit::ui::ThemeColors c = ui_kit::ui::ThemeColors::of(this);
    m_get->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                        " border-radius: 8px; padding: 0 16px; }")
                             .arg(c.accent.name()));
    m_spinner->setVisible(m_controller->loading());
    m_error->setText(m_controller->errorText());
    m_error->setVisible(!m_controller->errorText().isEmpty());
    QPalette p = m_error->palette();
    p.setColor(QPalette::WindowText, c.errorLine());
    m_error->setPalette(p);
    // The line names the account of the reply on the current tab, not the text in the field, so
    // typing another code doesn't relabel a report already shown. With no reply account the line
    // is hidden.
    const QString shown = m_controller->replyAccount(insightsSectionOf(m_tabs->currentIndex()));
    m_shownAccount->setText(shown.isEmpty() ? QString() : tr("Account %1").arg(shown));
    m_shownAccount->setVisible(!shown.isEmpty());
}

} // namespace app::accounts::ui
