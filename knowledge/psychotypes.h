#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kovena {

/** One client psychotype of the reference: how to recognise it, what works and how to close. */
struct Psychotype {
    QString id;
    QString name;
    /** "#rrggbb". */
    QString color;
    /** Resource path of the picture. */
    QString img;
    QString tagline;
    QStringList recognize;
    QStringList press;
    QStringList avoid;
    QString close;
};

/** The five psychotypes in the order of the selector. */
[[nodiscard]] const QList<Psychotype> &psychotypeTable();

/** The row with @p id, or nullptr. */
[[nodiscard]] const Psychotype *findPsychotype(const QString &id);

} // namespace kovena
