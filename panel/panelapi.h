#pragma once

#include "panelerror.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

#include <QJsonValue>
#include <QList>
#include <QPair>

#include <chrono>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace kovena {

class LocalStore;
class SecretBox;

/** A request body: its fields in the order they are written. */
using JsonFields = QList<QPair<QString, QJsonValue>>;

/** One panel call in flight: ends once, with the decoded answer or a PanelError, then deletes itself. */
class PanelReply : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    using QObject::QObject;

Q_SIGNALS:
    void succeeded(const QJsonObject &answer);
    void failed(const kovena::PanelError &error);
};

/**
 * The client's only gateway to the panel service: seven operations over one request routine,
 * which adds the stored bearer token, carries the service's cookies and turns every failure into
 * a PanelError. The token is kept sealed in the local store under "room-auth".
 */
class PanelApi : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Panel)
    QML_SINGLETON
    Q_PROPERTY(bool configured READ isConfigured CONSTANT)
    Q_PROPERTY(QString baseAddress READ baseAddress CONSTANT)

public:
    static constexpr char tokenKey[] = "room-auth";
    /** No data for two minutes ends a request: long enough for a slow reply of the buyer. */
    static constexpr int inactivityLimitMs = 120000;
    static constexpr int maxRedirects = 5;

    PanelApi(LocalStore &store, SecretBox &secrets, const QString &baseAddress, QNetworkAccessManager *network,
             QObject *parent = nullptr);

    /** The compiled-in PANEL_API, the default a program's PanelApi is built with. */
    [[nodiscard]] static QString compiledBaseAddress();
    /** The base address with one trailing "/" removed. */
    [[nodiscard]] static QString normalizedBase(const QString &address);

    [[nodiscard]] QString baseAddress() const { return m_base; }
    /** How long a request may go without data before it fails with the transport message. */
    void setInactivityLimit(std::chrono::milliseconds limit) { m_inactivityLimit = limit; }
    [[nodiscard]] bool isConfigured() const { return !m_base.isEmpty(); }

    Q_INVOKABLE kovena::PanelReply *me();
    Q_INVOKABLE kovena::PanelReply *login(const QString &telegramId);
    Q_INVOKABLE kovena::PanelReply *verify(const QString &ticket, const QString &code);
    Q_INVOKABLE kovena::PanelReply *logout();
    Q_INVOKABLE kovena::PanelReply *start();
    Q_INVOKABLE kovena::PanelReply *say(const QString &text, const QStringList &images);
    Q_INVOKABLE kovena::PanelReply *finish();

    /** The single request routine. */
    PanelReply *panelRequest(const QString &path, const QByteArray &method, const std::optional<JsonFields> &body);

    /** Compact JSON text of @p fields, in their order. */
    [[nodiscard]] static QByteArray jsonText(const JsonFields &fields);

    /** The stored bearer token, or an empty text when there is none or it does not decrypt. */
    [[nodiscard]] QString token() const;

    /** The store the token lives in; the sign-in screens keep the last account number there too. */
    [[nodiscard]] LocalStore &store() const { return m_store; }

    /** QML singleton factory: the instance the composition root provided. */
    static PanelApi *create(QQmlEngine *engine, QJSEngine *scriptEngine);

private:
    void storeToken(const QString &token);
    void removeToken();
    void finishReply(QNetworkReply *network, PanelReply *reply);

    LocalStore &m_store;
    SecretBox &m_secrets;
    QString m_base;
    QNetworkAccessManager *m_network;
    std::chrono::milliseconds m_inactivityLimit{inactivityLimitMs};
};

} // namespace kovena
