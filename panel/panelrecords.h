#pragma once

#include <QJsonObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovena {

/**
 * The records exchanged with the panel service. Every reader is tolerant: a field that is missing,
 * null or of the wrong JSON type takes the reader's default, and nothing a service sends can crash it.
 */
struct ClientCard {
    QString name, status, request, niche;
    static ClientCard fromJson(const QJsonObject &object);
};

struct TranscriptLine {
    QString role; // "manager", "buyer" or "system"
    QString text;
    QStringList images;
    static TranscriptLine fromJson(const QJsonObject &object);
    bool operator==(const TranscriptLine &) const = default;
};

struct RoomSession {
    std::optional<ClientCard> client;
    QString state = QStringLiteral("active"); // missing counts as "active"
    double turns = 0;
    QList<TranscriptLine> transcript;
    QStringList messages;
    static RoomSession fromJson(const QJsonObject &object);
};

struct SessionInfo {
    Q_GADGET
    QML_VALUE_TYPE(sessionInfo)
    Q_PROPERTY(bool authorized MEMBER authorized)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString company MEMBER company)
    Q_PROPERTY(QString role MEMBER role)
    Q_PROPERTY(QVariant used READ usedValue)
    Q_PROPERTY(QVariant limit READ limitValue)

public:
    bool authorized = false;
    QString name;
    QString company;
    std::optional<double> used;  // present only when the answer held a JSON number
    std::optional<double> limit; // likewise
    QString role;                // empty when absent
    std::optional<RoomSession> active;
    static SessionInfo fromJson(const QJsonObject &object);
    /** The used/limit pair is shown only when both are JSON numbers. */
    [[nodiscard]] bool hasQuotaPair() const { return used.has_value() && limit.has_value(); }
    /** For views: the number, or undefined when the service sent none. */
    [[nodiscard]] QVariant usedValue() const { return used ? QVariant(*used) : QVariant(); }
    [[nodiscard]] QVariant limitValue() const { return limit ? QVariant(*limit) : QVariant(); }
};

/** Reads records from their JSON form in QML: `Records.session({ authorized: true, used: 3 })`. */
class Records : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static kovena::SessionInfo session(const QJsonObject &json) { return SessionInfo::fromJson(json); }
};

struct Debrief {
    QString result;
    QString verdict;
    QString warning;
    std::optional<double> used;
    std::optional<double> limit;
    static Debrief fromJson(const QJsonObject &object);
    [[nodiscard]] bool won() const { return result == QLatin1String("won"); }
};

} // namespace kovena
