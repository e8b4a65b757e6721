/*
 * Runs a sign-in in two steps, first the account number and then the code, and reports each change
 * by signal so that bound views follow. Input passes through filtering setters, submit() picks the
 * request for the current step, and the reply handlers move the step, message and busy flag. The
 * busy flag keeps requests from overlapping. The ticket stored when a number is accepted is what
 * the later code check sends along, so requestCode() has to succeed before submitCode() can be
 * useful.
 */
#include "signinflow.h"

#include "localstore.h"
#include "panelapi.h"

#include <QJsonObject>

namespace kovena {

SignInFlow::SignInFlow(QObject *parent)
    : QObject(parent)
{
}

SignInFlow::SignInFlow(PanelApi *panel, const QString &variant, QObject *parent)
    : QObject(parent)
{
    setVariant(variant);
    setPanel(panel);
}

void SignInFlow::setPanel(PanelApi *panel)
{
    // Setting the same client again must not reload the stored number over what the user has typed
    // since.
    if (m_panel == panel)
        return;
    m_panel = panel;
    Q_EMIT panelChanged();
    if (m_panel) {
        // Both screens open with the number last used on this computer.
        m_telegramId = m_panel->store().value(QString::fromLatin1(lastIdKey), QString());
        Q_EMIT telegramIdChanged();
    }
}

QString SignInFlow::digitsOnly(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        // Compares with ASCII digits because QChar::isDigit() would also accept digits of other
        // scripts.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    return digits;
}

QString SignInFlow::codeInput(const QString &text)
{
    // The cut comes before the filter, so "12 3456" becomes "12 345" and then "12345", one digit
    // short of what submitCode() accepts.
    return digitsOnly(text.left(codeLength));
}

void SignInFlow::setVariant(const QString &variant)
{
    // Any value other than "room", the empty text included, falls back to "welcome", so wording()
    // has just two cases to tell apart.
    const QString next = variant == QLatin1String("room") ? variant : QStringLiteral("welcome");
    if (next == m_variant)
        return;
    m_variant = next;
    // Rebuilt after m_variant changes and before the signals, since views read the map again as
    // soon as variantChanged arrives.
    m_texts = wordingMap();
    Q_EMIT variantChanged();
    Q_EMIT stepChanged(); // the step's texts are worded by the variant
}

const SignInTexts &SignInFlow::wording() const
{
    return m_variant == QLatin1String("room") ? signInText::room : signInText::welcome;
}

// Also runs as the initializer of m_texts, so m_variant must stay declared before that member. The
// invalidId and shortCode texts are left out because they reach views through the message instead.
QVariantMap SignInFlow::wordingMap() const
{
    const SignInTexts &t = wording();
    const auto text = [](const char *utf8) { return QString::fromUtf8(utf8); };
    return {
        {QStringLiteral("caption"), text(t.caption)},
        {QStringLiteral("headlineId"), text(t.headlineId)},
        {QStringLiteral("headlineCode"), text(t.headlineCode)},
        {QStringLiteral("descriptionId"), text(t.descriptionId)},
        {QStringLiteral("descriptionCode"), text(t.descriptionCode)},
        {QStringLiteral("idPlaceholder"), text(t.idPlaceholder)},
        {QStringLiteral("codePlaceholder"), text(t.codePlaceholder)},
        {QStringLiteral("hint"), text(t.hint)},
        {QStringLiteral("hintCommand"), text(t.hintCommand)},
        {QStringLiteral("hintTail"), text(t.hintTail)},
        {QStringLiteral("requestButton"), text(t.requestButton)},
        {QStringLiteral("submitButton"), text(t.submitButton)},
        {QStringLiteral("backLink"), text(t.backLink)},
        {QStringLiteral("siteLink"), text(t.siteLink)},
        {QStringLiteral("idFieldName"), text(signInText::idFieldName)},
        {QStringLiteral("codeFieldName"), text(signInText::codeFieldName)},
        {QStringLiteral("requestName"), text(signInText::requestName)},
        {QStringLiteral("corners"), [&text] {
             QStringList corners;
             for (const char *line : signInText::welcomeCorners)
                 corners.append(text(line));
             return corners;
         }()},
    };
}

QString SignInFlow::headline() const
{
    return QString::fromUtf8(m_step == CodeStep ? wording().headlineCode : wording().headlineId);
}

QString SignInFlow::description() const
{
    return QString::fromUtf8(m_step == CodeStep ? wording().descriptionCode : wording().descriptionId);
}

QString SignInFlow::buttonText() const
{
    return QString::fromUtf8(m_step == CodeStep ? wording().submitButton : wording().requestButton);
}

void SignInFlow::submit()
{
    if (m_step == CodeStep)
        submitCode();
    else
        requestCode();
}

void SignInFlow::setTelegramId(const QString &text)
{
    const QString digits = digitsOnly(text);
    const bool filtered = digits != text;
    if (digits == m_telegramId && !filtered)
        return;
    m_telegramId = digits;
    // Also when the digits stayed the same: the field must drop what was just filtered out.
    Q_EMIT telegramIdChanged();
}

void SignInFlow::setCode(const QString &text)
{
    const QString code = codeInput(text);
    // With "123456" held, a seventh character gives the same code, yet the signal must still go
    // out so that the field drops the extra one.
    const bool filtered = code != text;
    if (code == m_code && !filtered)
        return;
    m_code = code;
    Q_EMIT codeChanged();
}

void SignInFlow::requestCode()
{
    if (m_busy)
        return;
    const QString id = m_telegramId.trimmed();
    // The number may come straight from the store, past the filter in setTelegramId(), so its
    // digits are checked again here. "1234" is refused as too short and "12345" passes.
    if (id.size() < shortestId || digitsOnly(id) != id) {
        setMessage(QString::fromUtf8(wording().invalidId));
        return;
    }
    if (!m_panel)
        return;
    setBusy(true);
    setMessage(QString());
    PanelReply *reply = m_panel->login(id);
    // Bound to this flow: a screen replaced meanwhile takes its flow, and the answer, with it.
    connect(reply, &PanelReply::succeeded, this, [this, id](const QJsonObject &answer) {
        // The client may be gone by now, which the guarded pointer shows as null. The number is
        // remembered only once accepted, and from the captured copy, because the field can change
        // while the request runs.
        if (m_panel)
            m_panel->store().setValue(QString::fromLatin1(lastIdKey), id);
        // Kept for verify(), which needs it together with the code; a later successful request
        // replaces it.
        m_ticket = answer.value(QLatin1String("token")).toString();
        setBusy(false);
        setStep(CodeStep);
        Q_EMIT codeFocusWanted();
    });
    connect(reply, &PanelReply::failed, this, [this](const PanelError &error) {
        setMessage(error.message);
        setBusy(false);
    });
}

void SignInFlow::submitCode()
{
    if (m_busy)
        return;
    const QString code = m_code.trimmed();
    // setCode() already caps the length at six, so in practice this catches codes that are too
    // short.
    if (code.size() != codeLength) {
        setMessage(QString::fromUtf8(signInText::shortCode));
        return;
    }
    if (!m_panel)
        return;
    setBusy(true);
    setMessage(QString());
    PanelReply *reply = m_panel->verify(m_ticket, code);
    connect(reply, &PanelReply::succeeded, this, [this] {
        setBusy(false);
        Q_EMIT done();
    });
    connect(reply, &PanelReply::failed, this, [this](const PanelError &error) {
        setMessage(error.message);
        // A refused code is cleared, but the step and the ticket stay, so another code can be
        // tried without a new request.
        setCode(QString());
        setBusy(false);
        Q_EMIT codeFocusWanted();
    });
}

// Unlike returnToId(), this does not refuse while busy but clears the flag itself.
void SignInFlow::sessionFailed(const QString &message)
{
    setBusy(false);
    setCode(QString());
    setStep(IdStep);
    setMessage(message);
    Q_EMIT idFocusWanted();
}

void SignInFlow::returnToId()
{
    // A code already on its way would otherwise land on the number step, or sign in after all.
    if (m_busy)
        return;
    setStep(IdStep);
    setMessage(QString());
    setCode(QString());
    Q_EMIT idFocusWanted();
}

void SignInFlow::setStep(Step step)
{
    if (step == m_step)
        return;
    m_step = step;
    // Headline, description and button label are computed from the step and share this signal, so
    // m_step must be set first.
    Q_EMIT stepChanged();
}

void SignInFlow::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void SignInFlow::setMessage(const QString &message)
{
    // A repeated text is not announced. Requests clear the message before sending, so the same
    // failure twice in a row still shows up as a change.
    if (message == m_message)
        return;
    m_message = message;
    Q_EMIT messageChanged();
}

} // namespace kovena
