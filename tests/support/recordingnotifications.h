#pragma once

#include "notificationfacility.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

/**
 * A stand-in for the desktop's notifications: it records every call and answers as told, on a
 * later turn of the event loop like a platform would, or only when released while held.
 */
class RecordingNotifications final : public kovena::NotificationFacility {
public:
    enum class Permission { Granted, NotGranted, Fails };

    /** What "permission granted?" answers. */
    Permission permission = Permission::Granted;
    /** What a request answers; none stands for a request that fails. */
    std::optional<QString> requestAnswer = QStringLiteral("granted");
    bool showFails = false;
    /** While set, answers wait for release(). */
    bool hold = false;
    /** "granted?", "request" and "show: <title> | <body>", in order. */
    QStringList calls;

    void permissionGranted(QObject *context, std::function<void(std::optional<bool>)> answer) override
    {
        calls.append(QStringLiteral("granted?"));
        const std::optional<bool> value
            = permission == Permission::Fails ? std::nullopt : std::optional<bool>(permission == Permission::Granted);
        answerLater(context, [answer = std::move(answer), value] { answer(value); });
    }

    void requestPermission(QObject *context, std::function<void(std::optional<QString>)> answer) override
    {
        calls.append(QStringLiteral("request"));
        answerLater(context, [answer = std::move(answer), value = requestAnswer] { answer(value); });
    }

    void show(const QString &title, const QString &body, QObject *context, std::function<void(bool)> done) override
    {
        calls.append(QStringLiteral("show: %1 | %2").arg(title, body));
        answerLater(context, [done = std::move(done), ok = !showFails] { done(ok); });
    }

    [[nodiscard]] int held() const { return int(m_held.size()); }

    /** Delivers the held answers in order, each only while its context lives. */
    void release()
    {
        const auto held = std::exchange(m_held, {});
        for (const auto &[context, answer] : held) {
            if (context)
                answer();
        }
    }

private:
    void answerLater(QObject *context, std::function<void()> answer)
    {
        if (hold)
            m_held.append({QPointer<QObject>(context), std::move(answer)});
        else
            QTimer::singleShot(0, context, std::move(answer));
    }

    QList<QPair<QPointer<QObject>, std::function<void()>>> m_held;
};
