#pragma once

#include "panelerror.h"
#include "scriptedserver.h"
#include "selfsigned.h"

#include <QHostAddress>
#include <QStringList>
#include <QTcpServer>

#include <chrono>
#include <memory>
#include <optional>

/**
 * The ways a panel service (or what lies between) can fail the client, each arranged on real
 * loopback servers, with the outcome the request routine must reach: the transport message, the
 * photo-size message, or success with the answer read as far as it is an object. Every request
 * that carries the token must reach the service's own origin and nothing else.
 */
class FaultScene
{
public:
    /** The rows of the matrix, in the order they are listed. */
    static QStringList names()
    {
        return {QStringLiteral("connection refused"),
                QStringLiteral("reset after the headers"),
                QStringLiteral("never answers"),
                QStringLiteral("500 with HTML"),
                QStringLiteral("200 not JSON"),
                QStringLiteral("200 JSON not an object"),
                QStringLiteral("413"),
                QStringLiteral("a body of 50 MB"),
                QStringLiteral("invalid UTF-8"),
                QStringLiteral("redirect to another host"),
                QStringLiteral("redirect loop"),
                QStringLiteral("self-signed https")};
    }

    /** The short transport limit of the row in which the service never answers. */
    static constexpr std::chrono::milliseconds shortLimit{700};

    explicit FaultScene(const QString &name)
    {
        const QString unreachable = QString::fromUtf8(kovena::panelText::unreachable);
        const kovena::PanelError noAnswer{unreachable, true, std::nullopt};
        m_base = m_service.base();
        if (name == QLatin1String("connection refused")) {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost, 0);
            m_base = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
            expected = noAnswer;
        } else if (name == QLatin1String("reset after the headers")) {
            m_service.enqueue(
                {200, "{\"authorized\":true,\"name\":\"" + QByteArray(4096, 'a') + "\"}", {}, 0, false, true});
            expected = noAnswer;
        } else if (name == QLatin1String("never answers")) {
            m_service.enqueue({200, "{\"authorized\":true}", {}, 10 * 60 * 1000});
            limit = shortLimit;
            expected = noAnswer;
        } else if (name == QLatin1String("500 with HTML")) {
            m_service.enqueue({500,
                               "<!doctype html><html><body><h1>Internal Server Error</h1></body></html>",
                               {"Content-Type: text/html"}});
            expected = kovena::PanelError{unreachable, true, 500};
        } else if (name == QLatin1String("200 not JSON")) {
            m_service.enqueue({200, "<!doctype html><p>maintenance</p>", {"Content-Type: text/html"}});
        } else if (name == QLatin1String("200 JSON not an object")) {
            m_service.enqueue({200, "[{\"authorized\":true},\"error\",\"Код неверный\"]"});
        } else if (name == QLatin1String("413")) {
            m_service.enqueue({413, "Request Entity Too Large", {"Content-Type: text/plain"}});
            expected = kovena::PanelError{QString::fromUtf8(kovena::panelText::photoTooLarge), std::nullopt, 413};
        } else if (name == QLatin1String("a body of 50 MB")) {
            m_service.enqueue({200, "{\"authorized\":true,\"pad\":\"" + QByteArray(50 * 1024 * 1024, 'x') + "\"}"});
            authorized = true;
        } else if (name == QLatin1String("invalid UTF-8")) {
            // Not JSON, so its error text is never shown half-decoded: the status decides.
            m_service.enqueue({400, "{\"error\":\"\xff\xfe\xc3\x28 \xd0\"}"});
            expected = kovena::PanelError{unreachable, true, 400};
        } else if (name == QLatin1String("redirect to another host")) {
            m_elsewhere.enqueue({200, "{\"authorized\":true}"});
            m_service.enqueue({302, "", {"Location: " + m_elsewhere.base().toUtf8() + "/api/room/me"}});
            expected = kovena::PanelError{unreachable, true, 302};
        } else if (name == QLatin1String("redirect loop")) {
            for (int i = 0; i < 30; ++i)
                m_service.enqueue({302, "", {"Location: /api/room/me"}});
            expected = kovena::PanelError{unreachable, true, 302};
        } else if (name == QLatin1String("self-signed https")) {
            m_tls = std::make_unique<ScriptedServer>(selfSignedServer());
            m_tls->enqueue({200, "{\"authorized\":true}"});
            m_base = m_tls->base();
            expected = noAnswer;
        }
        // Qt's HTTP layer tries a dropped connection once more by itself: that attempt is dropped too.
        if (name == QLatin1String("reset after the headers")) {
            for (int i = 0; i < 3; ++i)
                m_service.enqueue({200, "{}", {}, 0, true});
        }
    }

    /** The address the client is built with. */
    [[nodiscard]] QString base() const { return m_base; }

    /** The requests the service's own origin received. */
    [[nodiscard]] const QList<ScriptedServer::Request> &requests() const { return m_service.requests; }

    /**
     * Whether the token went nowhere but the service's own origin, and every request that
     * reached the service carried it. An empty text when all is well, otherwise what went wrong.
     */
    [[nodiscard]] QString tokenLeak(const QByteArray &token) const
    {
        if (!m_elsewhere.requests.isEmpty())
            return QStringLiteral("another host was asked");
        if (m_tls && !m_tls->requests.isEmpty())
            return QStringLiteral("a request went over an untrusted certificate");
        if (m_tls && m_tls->handshakes == 0)
            return QStringLiteral("the https service was never reached");
        for (const ScriptedServer::Request &request : m_service.requests) {
            if (request.headers.value("authorization") != "Bearer " + token)
                return QStringLiteral("a request reached the service without the token");
        }
        return {};
    }

    /** The failure the call must end with; none when it must succeed. */
    std::optional<kovena::PanelError> expected;
    /** For a success: whether the answer reads as signed in. */
    bool authorized = false;
    /** A transport limit the row sets on the client. */
    std::optional<std::chrono::milliseconds> limit;

private:
    ScriptedServer m_service;
    ScriptedServer m_elsewhere{QHostAddress(QStringLiteral("127.0.0.2"))};
    std::unique_ptr<ScriptedServer> m_tls;
    QString m_base;
};
