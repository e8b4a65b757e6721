#pragma once

#include "panelapi.h"
#include "signintexts.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

namespace kovena {

struct PanelError;

/**
 * The two-step password-less sign-in of one screen: a Telegram account number gets a code sent
 * by the bot, the code gets the bearer token. Owned by its screen and discarded with it; a reply
 * that arrives after that is dropped.
 */
class SignInFlow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /** The panel client that sends the code and checks it; its store keeps the last number. */
    Q_PROPERTY(kovena::PanelApi *panel READ panel WRITE setPanel NOTIFY panelChanged)
    Q_PROPERTY(QString variant READ variant WRITE setVariant NOTIFY variantChanged)
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY variantChanged)
    Q_PROPERTY(Step step READ step NOTIFY stepChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY stepChanged)
    Q_PROPERTY(QString description READ description NOTIFY stepChanged)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY stepChanged)
    Q_PROPERTY(QString telegramId READ telegramId WRITE setTelegramId NOTIFY telegramIdChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    /** The account number, then the code the bot sent. */
    enum Step { IdStep, CodeStep };
    Q_ENUM(Step)

    static constexpr char lastIdKey[] = "room-last-id";
    static constexpr int codeLength = 6;
    static constexpr int shortestId = 5;

    explicit SignInFlow(QObject *parent = nullptr);
    SignInFlow(PanelApi *panel, const QString &variant, QObject *parent = nullptr);

    [[nodiscard]] PanelApi *panel() const { return m_panel; }
    /** Takes the client and fills the number field with the number last used on this computer. */
    void setPanel(PanelApi *panel);

    /** Every character that is not a decimal digit removed. */
    [[nodiscard]] static QString digitsOnly(const QString &text);
    /** The first six characters of @p text, then the non-digits removed. */
    [[nodiscard]] static QString codeInput(const QString &text);

    [[nodiscard]] QString variant() const { return m_variant; }
    void setVariant(const QString &variant);
    [[nodiscard]] QVariantMap texts() const { return m_texts; }
    [[nodiscard]] const SignInTexts &wording() const;
    [[nodiscard]] Step step() const { return m_step; }
    /** The step's headline, description and full-width button label in this screen's wording. */
    [[nodiscard]] QString headline() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] QString buttonText() const;
    [[nodiscard]] QString telegramId() const { return m_telegramId; }
    void setTelegramId(const QString &text);
    [[nodiscard]] QString code() const { return m_code; }
    void setCode(const QString &text);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] QString ticket() const { return m_ticket; }

    Q_INVOKABLE void requestCode();
    Q_INVOKABLE void submitCode();
    /** Back to the number, the number kept; refused while a request is under way. */
    Q_INVOKABLE void returnToId();
    /** The step's action: requestCode on the number, submitCode on the code. */
    Q_INVOKABLE void submit();
    /**
     * The code was accepted but who the user is could not be asked afterwards: says @p message and
     * goes back to the number, still filled in, so that one press tries again.
     */
    Q_INVOKABLE void sessionFailed(const QString &message);

Q_SIGNALS:
    void panelChanged();
    void variantChanged();
    void stepChanged();
    void telegramIdChanged();
    void codeChanged();
    void busyChanged();
    void messageChanged();
    /** The code was accepted and the token stored. */
    void done();
    /** The code field should take the focus: the code step began, or a code was refused. */
    void codeFocusWanted();
    /** The number field should take the focus: the number step is shown again. */
    void idFocusWanted();

private:
    [[nodiscard]] QVariantMap wordingMap() const;
    void setStep(Step step);
    void setBusy(bool busy);
    void setMessage(const QString &message);

    QPointer<PanelApi> m_panel;
    QString m_variant = QStringLiteral("welcome");
    // Read by many bindings when a screen is made; built once per wording.
    QVariantMap m_texts = wordingMap();
    Step m_step = IdStep;
    QString m_telegramId;
    QString m_code;
    QString m_ticket;
    bool m_busy = false;
    QString m_message;
};

} // namespace kovena
