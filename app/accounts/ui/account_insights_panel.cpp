#include "app/accounts/ui/account_insights_panel.h"

#include "app/accounts/account_codes.h"
#include "app/accounts/account_insights.h"
#include "app/accounts/ui/cgt_section.h"
#include "app/ui_kit/ui/common/theme_colors.h"
#include "app/ui_kit/ui/feedback/loading_overlay.h"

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

// "Tax_Paid/(Refund)" reads "Tax Paid/(Refund)" above its column.
QString columnTitle(const QString& key) {
    return QString(key).replace(QLatin1Char('_'), QLatin1Char(' '));
}

QTableWidget* reportTable(const QStringList& keys, const QString& name, QWidget* parent) {
    QStringList titles;
    for (const QString& k : keys)
        titles << columnTitle(k);
    return insightsGrid(titles, name, parent);
}

} // namespace

AccountInsightsPanel::AccountInsightsPanel(DAccountInsights* controller, QWidget* parent)
    : QWidget(parent)
    , m_controller(controller) {
    setObjectName(QStringLiteral("accountInsightsPanel"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(24, 16, 24, 16);
    box->setSpacing(10);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Account:"), this));
    m_account = new QLineEdit(this);
    m_account->setObjectName(QStringLiteral("insightsAccount"));
    m_account->setAccessibleName(tr("Account"));
    m_account->setFixedWidth(160);
    row->addWidget(m_account);
    m_get = new QPushButton(tr("Get"), this);
    m_get->setAccessibleName(tr("Get"));
    row->addWidget(m_get);
    m_spinner = new ui_kit::ui::Spinner(18, 2, this);
    m_spinner->setAccessibleName(tr("Loading"));
    row->addWidget(m_spinner);
    row->addStretch(1);
    box->addLayout(row);

    m_tabs = new QTabBar(this);
    m_tabs->setAccessibleName(tr("Reports"));
    m_pages = new QStackedWidget(this);
    for (int i = 0; i < 4; ++i) {
        const InsightsSection s = InsightsSection(i);
        m_tabs->addTab(insightsSectionTitle(s));
        auto* page = new QWidget(m_pages);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        QList<QTableWidget*> tables;
        if (s == InsightsSection::cgt) {
            // CGT reads as the chart beside its breakdown, monthly or yearly.
            m_cgt = new CgtSection(page);
            column->addWidget(m_cgt, 1);
            tables = m_cgt->grids();
        } else {
            const QStringList keys = insightsTableKeys(s).value(0);
            tables.append(reportTable(keys, insightsSectionTitle(s), page));
            column->addWidget(tables.last(), 1);
        }
        m_tables.append(tables);
        m_pages->addWidget(page);
    }
    box->addWidget(m_tabs);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("insightsError"));
    m_error->setAccessibleName(tr("Error"));
    m_error->setWordWrap(true);
    box->addWidget(m_error);
    m_shownAccount = new QLabel(this);
    m_shownAccount->setObjectName(QStringLiteral("insightsShownAccount"));
    m_shownAccount->setAccessibleName(tr("Shown account"));
    box->addWidget(m_shownAccount);
    box->addWidget(m_pages, 1);

    connect(m_get, &QPushButton::clicked, this, &AccountInsightsPanel::load);
    connect(m_account, &QLineEdit::returnPressed, this, &AccountInsightsPanel::load);
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_pages->setCurrentIndex(index);
        if (!m_controller)
            return;
        m_controller->setSelectedSection(index);
        sync();
        load();
    });
    if (controller) {
        m_account->setText(controller->accountText());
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
    for (int i = 0; i < 4; ++i)
        fillSection(i);
    sync();
}

void AccountInsightsPanel::load() {
    if (!m_controller)
        return;
    m_controller->setAccountText(m_account->text());
    m_controller->loadClientAnalysisTab(m_tabs->currentIndex());
}

void AccountInsightsPanel::fillSection(int section) {
    const InsightsReply& r = m_controller->reply(InsightsSection(section));
    if (InsightsSection(section) == InsightsSection::cgt) {
        m_cgt->setReply(r);
        return;
    }
    const QList<QTableWidget*>& tables = m_tables.at(section);
    for (int t = 0; t < tables.size() && t < r.tables.size(); ++t) {
        QTableWidget* w = tables.at(t);
        const InsightsTable& data = r.tables.at(t);
        w->setRowCount(int(data.rows.size()));
        for (int row = 0; row < data.rows.size(); ++row) {
            for (int c = 0; c < data.rows.at(row).size(); ++c) {
                auto* item = new QTableWidgetItem(data.rows.at(row).at(c));
                // The trading history's yearly rows centre every cell; elsewhere months and
                // years read as labels and the amounts line up on the right.
                const bool label = data.keys.at(c) == QLatin1String("Month") ||
                                   data.keys.at(c) == QLatin1String("Year");
                item->setTextAlignment(InsightsSection(section) == InsightsSection::tradingHistory
                                           ? Qt::AlignCenter
                                           : (label ? Qt::AlignLeft : Qt::AlignRight) |
                                                 Qt::AlignVCenter);
                w->setItem(row, c, item);
            }
        }
    }
}

void AccountInsightsPanel::sync() {
    if (!m_controller)
        return;
    m_get->setEnabled(!m_controller->loading());
    m_spinner->setVisible(m_controller->loading());
    m_error->setText(m_controller->errorText());
    m_error->setVisible(!m_controller->errorText().isEmpty());
    QPalette p = m_error->palette();
    p.setColor(QPalette::WindowText, ui_kit::ui::ThemeColors::of(this).falling());
    m_error->setPalette(p);
    const QString shown = m_controller->replyAccount(insightsSectionOf(m_tabs->currentIndex()));
    m_shownAccount->setText(shown.isEmpty() ? QString() : tr("Account %1").arg(shown));
    m_shownAccount->setVisible(!shown.isEmpty());
}

} // namespace app::accounts::ui
