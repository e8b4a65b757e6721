#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kovena {

/** The accent colour of a trait list by its tone: the type's colour, the warning red or the faint grey. */
class TraitTone : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /** "good" gives @p typeColour, "bad" the warning red, "neutral" (and anything else) @p neutral. */
    [[nodiscard]] Q_INVOKABLE static QColor accent(
        const QString &tone, const QColor &typeColour, const QColor &neutral);
};

} // namespace kovena
