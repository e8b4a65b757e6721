#include "copymark.h"

#include "knowledgeservices.h"
#include "knowledgetexts.h"

namespace kovena {

CopyMark::CopyMark(QObject *parent)
    : QObject(parent)
{
}

void CopyMark::mark(const QString &key)
{
    setKey(key);
    OneShotTimers &timers = m_timers ? *m_timers : knowledgeServices::timers(nullptr);
    // This object is the context: a timer that runs out after the screen is gone does nothing.
    timers.start(std::chrono::milliseconds(knowledgeText::copyMarkMs), this, [this] { setKey(QString()); });
}

void CopyMark::setKey(const QString &key)
{
    if (m_key == key)
        return;
    m_key = key;
    Q_EMIT keyChanged();
}

} // namespace kovena
