#pragma once

#include "photopreparer.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

/**
 * The real photo preparer, except that the work on each file waits on its thread until the test
 * opens that file's gate: the test decides which preparation ends first.
 */
class GatedPreparer final : public kovena::PhotoPreparer
{
public:
    GatedPreparer()
        : PhotoPreparer(nullptr)
    {
    }

    ~GatedPreparer() override
    {
        // The pool must not call prepareOne of an object half destroyed.
        openAll();
        waitForDone();
    }

    void open(const QString &path)
    {
        QMutexLocker lock(&m_mutex);
        m_open.insert(path);
        m_changed.wakeAll();
    }

    void openAll()
    {
        QMutexLocker lock(&m_mutex);
        m_allOpen = true;
        m_changed.wakeAll();
    }

    /** Waits until the work on @p count files in all has reached its gate. */
    bool awaitArrived(int count)
    {
        QMutexLocker lock(&m_mutex);
        const QDeadlineTimer deadline(15000);
        while (m_arrived < count) {
            if (!m_changed.wait(&m_mutex, deadline))
                return false;
        }
        return true;
    }

protected:
    /** A pasted picture has no path: its gate is the empty one. */
    kovena::PreparedPhoto prepareOne(const kovena::PhotoSource &source) const override
    {
        {
            QMutexLocker lock(&m_mutex);
            ++m_arrived;
            m_changed.wakeAll();
            while (!m_allOpen && !m_open.contains(source.path))
                m_changed.wait(&m_mutex);
        }
        return prepareSource(source);
    }

private:
    mutable QMutex m_mutex;
    mutable QWaitCondition m_changed;
    mutable int m_arrived = 0;
    QSet<QString> m_open;
    bool m_allOpen = false;
};
