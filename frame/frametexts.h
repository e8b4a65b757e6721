#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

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
    Q_PROPERTY(QString offline MEMBER offline CONSTANT)
    Q_PROPERTY(QString reconnect MEMBER reconnect CONSTANT)
    Q_PROPERTY(QString shortcutsHeading MEMBER shortcutsHeading CONSTANT)
    Q_PROPERTY(QString shortcutsClose MEMBER shortcutsClose CONSTANT)
    /** The keyboard shortcuts as {keys, action}, in the order the list shows them. */
    Q_PROPERTY(QVariantList shortcuts MEMBER shortcuts CONSTANT)

public:
    using QObject::QObject;

    const QString failureHeading = QStringLiteral("ОШИБКА");
    const QString failureNotice =
        QStringLiteral("Экран не открылся. Остальное приложение работает — вернитесь в меню слева.");
    const QString copyReport = QStringLiteral("Скопировать");
    const QString retry = QStringLiteral("Попробовать снова");
    const QString navigationName = QStringLiteral("Навигация");
    // The banner over the screens while the service is out of reach.
    const QString offline = QStringLiteral("Нет связи с сервером");
    const QString reconnect = QStringLiteral("Повторить");
    const QString shortcutsHeading = QStringLiteral("Сочетания клавиш");
    const QString shortcutsClose = QStringLiteral("Закрыть");
    const QVariantList shortcuts{
        shortcut("Ctrl+1 … Ctrl+8", "Разделы меню по порядку"),
        shortcut("Ctrl+K", "Поиск по базе знаний"),
        shortcut("Ctrl+F", "Поиск в шпаргалке и в гайде"),
        shortcut("Esc", "Закрыть окно, очистить поиск"),
        shortcut("Tab, Shift+Tab", "Следующий и предыдущий элемент"),
        shortcut("Enter, Пробел", "Нажать кнопку"),
        shortcut("F1, Ctrl+/", "Этот список"),
    };

private:
    static QVariantMap shortcut(const char *keys, const char *action)
    {
        return {{QStringLiteral("keys"), QString::fromUtf8(keys)}, {QStringLiteral("action"), QString::fromUtf8(action)}};
    }
};

} // namespace kovena
