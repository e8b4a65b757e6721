#include "copymark.h"

#include "knowledgetexts.h"
#include "platformservices.h"


namespace kovena {

CopyMark::CopyMark(QObject *parent)
    : QObject(parent)
{
}

void CopyMark::mark(const QString &key)
{
    setKey(key);
    // This object is the context: a timer that runs out after the screen is gone does nothing.
    const std::chrono::milliseconds delay(knowledgeText::copyMarkMs);
    const auto clear = [this] { setKey(QString()); };
    OneShotTimers::startOn(m_timers, delay, this, clear);
}

void CopyMark::setKey(const QString &key)
{
    if (m_key == key)
        return;
    m_key = key;
    Q_EMIT keyChanged();
}

} // namespace kovena
