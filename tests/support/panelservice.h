#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

/**
 * The local panel service (tools/panel-server) as a child process on a free loopback port,
 * with its own data folder. Sign-in codes are read from its standard output, as a developer
 * reads them from its console. It can be stopped and started again on the same port and folder.
 */
class PanelService
{
public:
    explicit PanelService(const QString &program, const QStringList &extra = {})
        : m_program(program)
        , m_extra(extra)
    {
        start(0);
    }

    ~PanelService() { stop(); }

    /** Ends the service as a terminal's Ctrl+C would; its data folder stays. */
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
        m_output += m_process.readAllStandardOutput();
    }

    /** Starts the stopped service again on the same port and data folder; false when it did not come up. */
    bool restart()
    {
        const int port = QUrl(m_base).port();
        stop();
        m_base.clear();
        start(port);
        return isRunning();
    }

    [[nodiscard]] bool isRunning() const { return !m_base.isEmpty() && m_process.state() == QProcess::Running; }
    [[nodiscard]] QString base() const { return m_base; }

    /** The last code printed for @p telegramId, waiting up to ten seconds for it. */
    QString codeFor(const QString &telegramId)
    {
        const QRegularExpression line(QStringLiteral("code for %1: (\\d{6})").arg(QRegularExpression::escape(telegramId)));
        QDeadlineTimer deadline(10000);
        QString code = find(line);
        while (code.isEmpty() && !deadline.hasExpired()) {
            QTest::qWait(50);
            code = find(line);
        }
        return code;
    }

    /** Everything the service has printed on its standard output so far. */
    QByteArray output()
    {
        m_output += m_process.readAllStandardOutput();
        return m_output;
    }

private:
    void start(int port)
    {
        m_process.setProgram(m_program);
        m_process.setArguments(QStringList{QStringLiteral("--port"), QString::number(port), QStringLiteral("--data"),
                                           m_data.path(), QStringLiteral("--quiet")}
                               + m_extra);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(10000))
            return;
        const QByteArray first = m_process.readLine().trimmed();
        if (first.startsWith("listening on http://"))
            m_base = QString::fromLatin1(first.mid(int(sizeof "listening on ") - 1));
    }

    QString find(const QRegularExpression &pattern)
    {
        QString code;
        auto matches = pattern.globalMatch(QString::fromUtf8(output()));
        while (matches.hasNext())
            code = matches.next().captured(1);
        return code;
    }

    QString m_program;
    QStringList m_extra;
    QTemporaryDir m_data;
    QProcess m_process;
    QString m_base;
    QByteArray m_output;
};
