// C++/WinRT before Qt, whose keyword macros would otherwise rewrite names in its headers.
#if defined(KOVENA_HAVE_CPPWINRT)
#include <winrt/Windows.Data.Xml.Dom.h>
#include <winrt/Windows.UI.Notifications.h>
#include <winrt/base.h>
#endif

#include "toastnotifications.h"

#include "appusermodel.h"
#include "desktopnotifications.h"
#include "hostlogging.h"
#include "identity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace kovena {

namespace {

/** Every answer comes later, on the caller's thread, and not at all once @p context is gone. */
void later(QObject *context, std::function<void()> answer)
{
    QTimer::singleShot(0, context, std::move(answer));
}

#if defined(KOVENA_HAVE_CPPWINRT)
namespace toast = winrt::Windows::UI::Notifications;

/** Whether Windows lets this program's toasts through now; none when there is no notifier for it. */
std::optional<bool> toastsEnabled(const QString &appId)
{
    try {
        const auto notifier =
            toast::ToastNotificationManager::CreateToastNotifier(winrt::hstring(appId.toStdWString()));
        return notifier.Setting() == toast::NotificationSetting::Enabled;
    } catch (const winrt::hresult_error &error) {
        qCDebug(lcHost) << "no toast notifier:" << Qt::hex << quint32(error.code());
    } catch (...) {
    }
    return std::nullopt;
}

bool showToast(const QString &appId, const QString &title, const QString &body)
{
    try {
        // The two-line text template; text nodes carry the texts, so nothing needs escaping.
        const auto content = toast::ToastNotificationManager::GetTemplateContent(toast::ToastTemplateType::ToastText02);
        const auto lines = content.GetElementsByTagName(L"text");
        lines.Item(0).AppendChild(content.CreateTextNode(winrt::hstring(title.toStdWString())));
        lines.Item(1).AppendChild(content.CreateTextNode(winrt::hstring(body.toStdWString())));
        toast::ToastNotificationManager::CreateToastNotifier(winrt::hstring(appId.toStdWString()))
            .Show(toast::ToastNotification(content));
        return true;
    } catch (const winrt::hresult_error &error) {
        qCDebug(lcHost) << "toast not shown:" << Qt::hex << quint32(error.code());
    } catch (...) {
    }
    return false;
}
#else
std::optional<bool> toastsEnabled(const QString &)
{
    return std::nullopt;
}

bool showToast(const QString &, const QString &, const QString &)
{
    return false;
}
#endif

} // namespace

ToastNotifications::ToastNotifications(QString appId)
    : m_appId(std::move(appId))
{
}

void ToastNotifications::permissionGranted(QObject *context, std::function<void(std::optional<bool>)> answer)
{
    later(context, [appId = m_appId, answer = std::move(answer)] { answer(toastsEnabled(appId)); });
}

void ToastNotifications::requestPermission(QObject *context, std::function<void(std::optional<QString>)> answer)
{
    // Only the user, in Windows' settings, can turn toasts on: the answer is the setting as it stands.
    permissionGranted(context, [answer = std::move(answer)](std::optional<bool> enabled) {
        if (!enabled)
            answer(std::nullopt);
        else
            answer(QString::fromLatin1(*enabled ? NotificationFacility::granted : denied));
    });
}

void ToastNotifications::show(const QString &title, const QString &body, QObject *context,
                              std::function<void(bool)> done)
{
    later(context, [appId = m_appId, title, body, done = std::move(done)] { done(showToast(appId, title, body)); });
}

std::unique_ptr<NotificationFacility> desktopNotifications()
{
    const std::wstring appId = QString::fromLatin1(identity::identifier).toStdWString();
    // An installation without a package shows toasts only for an identifier that the process uses
    // and the registry names; the installer puts the icon beside the executable.
    const QString icon = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kovena.png"));
    const std::wstring iconPath =
        QFileInfo::exists(icon) ? QDir::toNativeSeparators(icon).toStdWString() : std::wstring();
    if (!win::useAppUserModel(appId))
        qCDebug(lcHost) << "no application model identifier for this process";
    if (!win::registerAppUserModel(appId, QString::fromLatin1(identity::productName).toStdWString(), iconPath))
        qCDebug(lcHost) << "application model identifier not registered";
    return std::make_unique<ToastNotifications>(QString::fromLatin1(identity::identifier));
}

} // namespace kovena
