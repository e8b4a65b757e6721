#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

/**
 * Keeps every message Qt logs, from whichever thread logs it (the render thread, the network's,
 * the QML loader's), and passes each on to the handler installed before, when asked to.
 */
class MessageRecorder
{
public:
    static void install(bool forward)
    {
        s_forward = forward;
        s_previous = qInstallMessageHandler(record);
    }
    static void uninstall() { qInstallMessageHandler(s_previous); }

    /** A copy of what was logged so far. */
    static QStringList lines()
    {
        QMutexLocker lock(&s_lock);
        return s_lines;
    }
    static void clear()
    {
        QMutexLocker lock(&s_lock);
        s_lines.clear();
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        {
            QMutexLocker lock(&s_lock);
            s_lines.append(message);
        }
        if (s_forward && s_previous)
            s_previous(type, context, message);
    }

    static inline QMutex s_lock;
    static inline QStringList s_lines;
    static inline QtMessageHandler s_previous = nullptr;
    static inline bool s_forward = false;
};
