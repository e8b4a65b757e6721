#pragma once

#include "platformservices.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace kovena {

/**
 * The check mark of a copied script. Every mark starts its own timer and no timer is ever
 * cancelled: whichever timer runs out clears the mark, whatever script it names by then, so a
 * second copy within the first one's time keeps its mark only for the rest of that time.
 */
class CopyMark : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString key READ key NOTIFY keyChanged)

public:
    explicit CopyMark(QObject *parent = nullptr);

    /** The timers to use instead of Qt's own; not owned. */
    void setTimers(OneShotTimers *timers) { m_timers = timers; }

    [[nodiscard]] QString key() const { return m_key; }

    /** Shows the mark on @p key and starts a timer that clears the mark. */
    void mark(const QString &key);

Q_SIGNALS:
    void keyChanged();

private:
    void setKey(const QString &key);

    QPointer<OneShotTimers> m_timers;
    QString m_key;
};

} // namespace kovena
