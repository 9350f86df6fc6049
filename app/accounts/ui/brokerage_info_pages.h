#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace app::accounts {
class AboutUsController;
class ContactUsController;
} // namespace app::accounts

namespace app::accounts::ui {

// "/AboutUs": the picture, the title and a card with the firm's logo over the about text, which
// stays empty until the controller has read it.
class AboutUsPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutUsPage)
public:
    // `topBar` is the page set's bar with the back button; the page takes it.
    AboutUsPage(AboutUsController& controller, QWidget* topBar, QWidget* parent = nullptr);
    QString aboutText() const;

private:
    void render();

    AboutUsController& m_c;
    QLabel* m_text;
};

// "/ContactUs": the picture, the title and a card with the logo over four rows (phone, e-mail,
// website, address), each an accent icon and a text, built once the reply is read.
class ContactUsPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContactUsPage)
public:
    static constexpr int kRowGap = 10;
    ContactUsPage(ContactUsController& controller, QWidget* topBar, QWidget* parent = nullptr);
    // The shown rows' texts in order (empty before the reply).
    QStringList rowTexts() const;

private:
    void render();

    ContactUsController& m_c;
    QVBoxLayout* m_rows;
    QList<QLabel*> m_texts;
};

} // namespace app::accounts::ui
