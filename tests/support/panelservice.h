#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

/**
 * The local panel service (tools/panel-server) as a child process on a free loopback port,
 * with its own data folder. Sign-in codes are read from its standard output, as a developer
 * reads them from its console.
 */
class PanelService
{
public:
    explicit PanelService(const QString &program, const QStringList &extra = {})
    {
        m_process.setProgram(program);
        m_process.setArguments(QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), m_data.path(),
                                           QStringLiteral("--quiet")}
                               + extra);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted() || !m_process.waitForReadyRead(10000))
            return;
        const QByteArray first = m_process.readLine().trimmed();
        if (first.startsWith("listening on http://"))
            m_base = QString::fromLatin1(first.mid(int(sizeof "listening on ") - 1));
    }

    ~PanelService()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    [[nodiscard]] bool isRunning() const { return !m_base.isEmpty(); }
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
    QString find(const QRegularExpression &pattern)
    {
        QString code;
        auto matches = pattern.globalMatch(QString::fromUtf8(output()));
        while (matches.hasNext())
            code = matches.next().captured(1);
        return code;
    }

    QTemporaryDir m_data;
    QProcess m_process;
    QString m_base;
    QByteArray m_output;
};
