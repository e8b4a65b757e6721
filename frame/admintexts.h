#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace kovena {

/** The administration launcher's fixed values: the window it opens and the words it shows. */
namespace admin {

inline constexpr char windowLabel[] = "admin";
inline constexpr char windowTitle[] = "Kovena — Панель управления";
inline constexpr int windowWidth = 1280;
inline constexpr int windowHeight = 860;
inline constexpr char superHeading[] = "Полный доступ";
inline constexpr char directorHeading[] = "Директорская панель";
inline constexpr char failure[] = "Не получилось открыть окно — попробуйте ещё раз.";

} // namespace admin

/** The launcher's texts for QML, as the singleton `AdminTexts`; the headings come from the controller. */
class AdminTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString lead MEMBER lead CONSTANT)
    Q_PROPERTY(QString open MEMBER open CONSTANT)

public:
    using QObject::QObject;

    const QString lead = QStringLiteral(
        "Кабинет откроется в отдельном окне приложения. Вход — по коду из Telegram, один раз: дальше окно помнит вас.");
    const QString open = QStringLiteral("Открыть панель управления ");
};

} // namespace kovena
