/*
 * Turns JSON objects from the panel service into plain records, putting a default in place of
 * whatever is absent or mistyped. Small helpers do the type checks, and the readers build on them,
 * nesting from the session info through the room session to its client card and transcript lines.
 * No state is shared and no failure is reported, so a caller sees only the defaults.
 */
#include "panelrecords.h"

#include <QJsonArray>

namespace kovena {

namespace {

QString textOf(const QJsonObject &object, const char *field)
{
    const QJsonValue value = object.value(QLatin1String(field));
    // Nothing is converted: a name sent as 5 reads as empty, not as "5".
    return value.isString() ? value.toString() : QString();
}

std::optional<double> number(const QJsonObject &object, const char *field)
{
    const QJsonValue value = object.value(QLatin1String(field));
    // An empty optional keeps an absent number apart from a real 0.
    return value.isDouble() ? std::optional(value.toDouble()) : std::nullopt;
}

QStringList strings(const QJsonObject &object, const char *field)
{
    QStringList list;
    for (const QJsonValue &value : object.value(QLatin1String(field)).toArray()) {
        // Other entries are dropped, so ["a", 1, "b"] gives two texts and "b" moves to index 1.
        if (value.isString())
            list.append(value.toString());
    }
    return list;
}

} // namespace

ClientCard ClientCard::fromJson(const QJsonObject &object)
{
    // Values follow the members' declaration order; as all are texts, a swap would still compile.
    return {textOf(object, "name"), textOf(object, "status"), textOf(object, "request"), textOf(object, "niche")};
}

TranscriptLine TranscriptLine::fromJson(const QJsonObject &object)
{
    return {textOf(object, "role"), textOf(object, "text"), strings(object, "images")};
}

RoomSession RoomSession::fromJson(const QJsonObject &object)
{
    RoomSession session;
    if (const QJsonValue client = object.value(QLatin1String("client")); client.isObject())
        session.client = ClientCard::fromJson(client.toObject());
    if (const QString state = textOf(object, "state"); !state.isEmpty())
        session.state = state;
    session.turns = number(object, "turns").value_or(0);
    for (const QJsonValue &line : object.value(QLatin1String("transcript")).toArray()) {
        if (line.isObject())
            session.transcript.append(TranscriptLine::fromJson(line.toObject()));
    }
    session.messages = strings(object, "messages");
    return session;
}

SessionInfo SessionInfo::fromJson(const QJsonObject &object)
{
    SessionInfo info;
    info.authorized = object.value(QLatin1String("authorized")).toBool(false);
    info.name = textOf(object, "name");
    info.company = textOf(object, "company");
    info.used = number(object, "used");
    info.limit = number(object, "limit");
    info.role = textOf(object, "role");
    // Null leaves the optional empty, while {} still yields a session, "active" with 0 turns.
    if (const QJsonValue active = object.value(QLatin1String("active")); active.isObject())
        info.active = RoomSession::fromJson(active.toObject());
    return info;
}

Debrief Debrief::fromJson(const QJsonObject &object)
{
    return {textOf(object, "result"), textOf(object, "verdict"), textOf(object, "warning"), number(object, "used"),
            number(object, "limit")};
}

} // namespace kovena
