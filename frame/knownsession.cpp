/*
 * Keeps the last signed-in session as compact JSON under one key of the local store, in a form
 * that SessionInfo::fromJson reads back. Only an authorized session is ever written or returned.
 */
#include "knownsession.h"

#include "localstore.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kovena {

void KnownSession::keep(const SessionInfo &session)
{
    if (!session.authorized) {
        drop();
        return;
    }
    QJsonObject kept{{QStringLiteral("authorized"), true},
                     {QStringLiteral("name"), session.name},
                     {QStringLiteral("company"), session.company},
                     {QStringLiteral("role"), session.role}};
    // Left out when unset, so that an absent figure is not mistaken for zero.
    if (session.used)
        kept.insert(QStringLiteral("used"), *session.used);
    if (session.limit)
        kept.insert(QStringLiteral("limit"), *session.limit);
    m_store.setValue(QLatin1String(storeKey), QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
}

std::optional<SessionInfo> KnownSession::load() const
{
    const std::optional<QString> text = m_store.value(QLatin1String(storeKey));
    if (!text)
        return std::nullopt;
    // Text that is not valid JSON becomes an empty object here, and the check below decides.
    const SessionInfo session = SessionInfo::fromJson(QJsonDocument::fromJson(text->toUtf8()).object());
    if (!session.authorized)
        return std::nullopt;
    return session;
}

void KnownSession::drop()
{
    m_store.remove(QLatin1String(storeKey));
}

} // namespace kovena
