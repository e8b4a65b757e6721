#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kovena {

/**
 * The fixed texts of the frame's views, for QML as the singleton `FrameTexts`; the column's
 * entries are in navigation.h.
 */
class FrameTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString failureHeading MEMBER failureHeading CONSTANT)
    Q_PROPERTY(QString failureNotice MEMBER failureNotice CONSTANT)
    Q_PROPERTY(QString copyReport MEMBER copyReport CONSTANT)
    Q_PROPERTY(QString retry MEMBER retry CONSTANT)
    Q_PROPERTY(QString navigationName MEMBER navigationName CONSTANT)

public:
    using QObject::QObject;

    const QString failureHeading = QStringLiteral("ОШИБКА");
    const QString failureNotice =
        QStringLiteral("Экран не открылся. Остальное приложение работает — вернитесь в меню слева.");
    const QString copyReport = QStringLiteral("Скопировать");
    const QString retry = QStringLiteral("Попробовать снова");
    const QString navigationName = QStringLiteral("Навигация");
};

} // namespace kovena
