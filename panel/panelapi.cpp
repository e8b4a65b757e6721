#include "panelapi.h"

#include "localstore.h"
#include "panellogging.h"
#include "secretbox.h"
#include "singletoninstance.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <utility>

#ifndef KOVENA_PANEL_API
#define KOVENA_PANEL_API ""
#endif

namespace kovena {

PanelApi::PanelApi(LocalStore &store, SecretBox &secrets, const QString &baseAddress, QNetworkAccessManager *network,
                   QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_secrets(secrets)
    , m_base(normalizedBase(baseAddress))
    , m_network(network)
{
    qRegisterMetaType<PanelError>();
}

QString PanelApi::compiledBaseAddress()
{
    return QStringLiteral(KOVENA_PANEL_API);
}

QString PanelApi::normalizedBase(const QString &address)
{
    return address.endsWith(QLatin1Char('/')) ? address.chopped(1) : address;
}

PanelApi *PanelApi::create(QQmlEngine *, QJSEngine *scriptEngine)
{
    return SingletonInstance<PanelApi>::create(scriptEngine, QStringLiteral("Panel was not provided"));
}

QString PanelApi::token() const
{
    const auto sealed = m_store.value(QString::fromLatin1(tokenKey));
    if (!sealed || sealed->isEmpty())
        return {};
    const auto token = m_secrets.open(*sealed);
    return token ? QString::fromUtf8(*token) : QString();
}

void PanelApi::storeToken(const QString &token)
{
    // Never stored in the clear: without protection the token is not kept at all.
    if (const auto sealed = m_secrets.seal(token.toUtf8()))
        m_store.setValue(QString::fromLatin1(tokenKey), *sealed);
}

void PanelApi::removeToken()
{
    m_store.remove(QString::fromLatin1(tokenKey));
}

QByteArray PanelApi::jsonText(const JsonFields &fields)
{
    // QJsonObject sorts its members; the wire order is the documented one, so write it by hand.
    const auto value = [](const QJsonValue &v) {
        const QByteArray array = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return array.mid(1, array.size() - 2);
    };
    QByteArray out = "{";
    for (const auto &[name, field] : fields) {
        if (out.size() > 1)
            out += ',';
        out += value(name) + ':' + value(field);
    }
    return out + '}';
}

PanelReply *PanelApi::panelRequest(const QString &path, const QByteArray &method, const std::optional<JsonFields> &body)
{
    auto *reply = new PanelReply(this);
    QNetworkRequest request(QUrl(m_base + path));
    request.setTransferTimeout(int(m_inactivityLimit.count()));
    // The service never sends us elsewhere: a redirect to another origin would carry the token
    // and the cookies there, so only the same origin is followed, and a loop ends soon.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setMaximumRedirectsAllowed(maxRedirects);
    QByteArray payload;
    if (body) {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        payload = jsonText(*body);
    }
    if (const QString bearer = token(); !bearer.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + bearer.toUtf8());
    QNetworkReply *network = body ? m_network->sendCustomRequest(request, method, payload)
                                  : m_network->sendCustomRequest(request, method);
    // Bound to this object: a reply that outlives the caller's screen is simply dropped there.
    connect(network, &QNetworkReply::finished, this, [this, network, reply] { finishReply(network, reply); });
    return reply;
}

void PanelApi::finishReply(QNetworkReply *network, PanelReply *reply)
{
    network->deleteLater();
    reply->deleteLater();
    const QVariant statusAttribute = network->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    QByteArray body = network->isOpen() ? network->readAll() : QByteArray();
    // A connection lost after the headers leaves a status but only part of the answer: that
    // answer never arrived either. Qt does not always report the loss, so the length decides too
    // (of an answer it did not decompress, whose announced length is that of what it delivers).
    const QNetworkReply::NetworkError networkError = network->error();
    const QVariant announced = network->header(QNetworkRequest::ContentLengthHeader);
    const bool cutShort =
        announced.isValid() && !network->hasRawHeader("Content-Encoding") && body.size() < announced.toLongLong();
    // A redirect that is not followed is still an answer, with its own status.
    const bool redirectRefused =
        networkError == QNetworkReply::TooManyRedirectsError || networkError == QNetworkReply::InsecureRedirectError;
    const bool transportFailed =
        (networkError > QNetworkReply::NoError && networkError < QNetworkReply::ContentAccessDenied && !redirectRefused)
        || networkError == QNetworkReply::ProtocolFailure || cutShort;
    if (!statusAttribute.isValid() || transportFailed) {
        Q_EMIT reply->failed({QString::fromUtf8(panelText::unreachable), true, std::nullopt});
        return;
    }
    const int status = statusAttribute.toInt();
    // The text goes once parsed: an answer with photos is tens of megabytes, and the parsed
    // document and the records read from it are enough to hold at once.
    const QJsonDocument document = QJsonDocument::fromJson(std::exchange(body, QByteArray()));
    const QJsonObject answer = document.isObject() ? document.object() : QJsonObject();
    if (const QJsonValue error = answer.value(QLatin1String("error")); error.isString() && !error.toString().isEmpty()) {
        const QJsonValue soft = answer.value(QLatin1String("soft"));
        Q_EMIT reply->failed({error.toString(), soft.isBool() ? std::optional(soft.toBool()) : std::nullopt, status});
        return;
    }
    if (status == 413) {
        Q_EMIT reply->failed({QString::fromUtf8(panelText::photoTooLarge), std::nullopt, status});
        return;
    }
    if (status < 200 || status > 299) {
        Q_EMIT reply->failed({QString::fromUtf8(panelText::unreachable), true, status});
        return;
    }
    Q_EMIT reply->succeeded(answer);
}

PanelReply *PanelApi::me()
{
    return panelRequest(QStringLiteral("/api/room/me"), "GET", std::nullopt);
}

PanelReply *PanelApi::login(const QString &telegramId)
{
    return panelRequest(QStringLiteral("/api/room/login"), "POST", JsonFields{{QStringLiteral("login"), telegramId}});
}

PanelReply *PanelApi::verify(const QString &ticket, const QString &code)
{
    PanelReply *inner = panelRequest(QStringLiteral("/api/room/verify"), "POST",
                                     JsonFields{{QStringLiteral("token"), ticket}, {QStringLiteral("code"), code}});
    auto *outer = new PanelReply(this);
    connect(inner, &PanelReply::succeeded, outer, [this, outer](const QJsonObject &answer) {
        // Stored before the caller hears of success, so its next request already carries it.
        if (const QString token = answer.value(QLatin1String("token")).toString(); !token.isEmpty())
            storeToken(token);
        Q_EMIT outer->succeeded(answer);
        outer->deleteLater();
    });
    connect(inner, &PanelReply::failed, outer, [outer](const PanelError &error) {
        Q_EMIT outer->failed(error);
        outer->deleteLater();
    });
    return outer;
}

PanelReply *PanelApi::logout()
{
    PanelReply *inner = panelRequest(QStringLiteral("/api/room/logout"), "POST", std::nullopt);
    auto *outer = new PanelReply(this);
    connect(inner, &PanelReply::succeeded, outer, [this, outer](const QJsonObject &answer) {
        removeToken();
        Q_EMIT outer->succeeded(answer);
        outer->deleteLater();
    });
    connect(inner, &PanelReply::failed, outer, [this, outer](const PanelError &error) {
        removeToken();
        Q_EMIT outer->failed(error);
        outer->deleteLater();
    });
    return outer;
}

PanelReply *PanelApi::start()
{
    return panelRequest(QStringLiteral("/api/room/start"), "POST", std::nullopt);
}

PanelReply *PanelApi::say(const QString &text, const QStringList &images)
{
    JsonFields body{{QStringLiteral("text"), text}};
    if (!images.isEmpty())
        body.append({QStringLiteral("images"), QJsonArray::fromStringList(images)});
    return panelRequest(QStringLiteral("/api/room/say"), "POST", body);
}

PanelReply *PanelApi::finish()
{
    return panelRequest(QStringLiteral("/api/room/finish"), "POST", std::nullopt);
}

} // namespace kovena
