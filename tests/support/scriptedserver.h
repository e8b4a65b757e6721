#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

/**
 * A real HTTP server on loopback that answers each request as the test scripted it (status,
 * body, extra headers, a delay, closing the connection without an answer, or resetting it
 * halfway through the body) and records every request it received. Over TLS when given a
 * configuration with a certificate.
 */
class ScriptedServer : public QObject
{
    Q_OBJECT

public:
    struct Answer {
        Answer(int status = 200, QByteArray body = "{}", QList<QByteArray> headers = {}, int delayMs = 0,
               bool hangUp = false, bool cutShort = false)
            : status(status)
            , body(std::move(body))
            , headers(std::move(headers))
            , delayMs(delayMs)
            , hangUp(hangUp)
            , cutShort(cutShort)
        {
        }
        int status;
        QByteArray body;
        QList<QByteArray> headers;
        int delayMs;
        bool hangUp;
        /** The headers and half the body go out, then the connection is reset. */
        bool cutShort;
    };
    struct Request {
        QByteArray method;
        QByteArray target;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };

    explicit ScriptedServer(const QHostAddress &address = QHostAddress::LocalHost) { listen(address); }

    explicit ScriptedServer(const QSslConfiguration &tls)
    {
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(tls);
        connect(server.get(), &QSslServer::startedEncryptionHandshake, this, [this] { ++handshakes; });
        m_server = std::move(server);
        listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] QString base() const
    {
        const bool tls = qobject_cast<QSslServer *>(m_server.get()) != nullptr;
        return QStringLiteral("%1://%2:%3")
            .arg(tls ? QStringLiteral("https") : QStringLiteral("http"), m_server->serverAddress().toString())
            .arg(m_server->serverPort());
    }
    void enqueue(const Answer &answer) { m_answers.append(answer); }
    /** Forgets the answers not given yet: the spare hang-ups a request that was not resent left. */
    void dropQueued() { m_answers.clear(); }
    /**
     * What every request gets once the scripted answers are used up ("{}" unless set): a
     * conversation a poll may meet at any moment, where "{}" would mean signed out.
     */
    void setFallback(const Answer &answer) { m_fallback = answer; }
    QList<Request> requests;
    /** Answers sent (or connections hung up) so far. */
    int answered = 0;
    /** TLS handshakes begun by clients (TLS only). */
    int handshakes = 0;

private:
    void listen(const QHostAddress &address)
    {
        m_server->listen(address, 0);
        // Not newConnection: a TLS server announces that before the handshake, with nothing pending yet.
        connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                // Over TLS the request may have come with the end of the handshake, before this.
                if (socket->bytesAvailable() > 0)
                    read(socket);
            }
        });
    }

    void read(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        Request request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        qsizetype length = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = lines[i].left(colon).trimmed().toLower();
            request.headers.insert(name, lines[i].mid(colon + 1).trimmed());
            if (name == "content-length")
                length = lines[i].mid(colon + 1).trimmed().toLongLong();
        }
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        requests.append(request);
        const Answer answer = m_answers.isEmpty() ? m_fallback : m_answers.takeFirst();
        QTimer::singleShot(answer.delayMs, socket, [this, socket, answer] {
            ++answered;
            if (answer.hangUp) {
                socket->abort();
                return;
            }
            QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + " Scripted\r\n";
            out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
            for (const QByteArray &header : answer.headers)
                out += header + "\r\n";
            out += "\r\n";
            if (answer.cutShort) {
                socket->write(out + answer.body.left(answer.body.size() / 2));
                // The reset comes once the client has had the headers: a reset before them
                // would look like a dropped connection, which Qt tries again.
                QTimer::singleShot(200, socket, [socket] {
#ifdef Q_OS_UNIX
                    const linger reset{1, 0};
                    ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
#endif
                    socket->abort();
                });
                return;
            }
            socket->write(out + answer.body);
        });
    }

    std::unique_ptr<QTcpServer> m_server = std::make_unique<QTcpServer>();
    QList<Answer> m_answers;
    Answer m_fallback;
    QMap<QTcpSocket *, QByteArray> m_buffers;
};
