#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

namespace kovena {

/** The failure of a panel call: a Russian message for the user, the soft flag and the HTTP status. */
struct PanelError {
    Q_GADGET
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QVariant soft READ softValue CONSTANT)
    Q_PROPERTY(QVariant status READ statusValue CONSTANT)

public:
    QString message;
    std::optional<bool> soft;
    std::optional<int> status;

    [[nodiscard]] QVariant softValue() const { return soft ? QVariant(*soft) : QVariant(); }
    [[nodiscard]] QVariant statusValue() const { return status ? QVariant(*status) : QVariant(); }
    bool operator==(const PanelError &) const = default;
};

namespace panelText {
inline constexpr char unreachable[] = "Не дозвонились до сервера. Проверьте связь и попробуйте ещё раз.";
inline constexpr char photoTooLarge[] = "Фото слишком тяжёлое — приложите снимок поменьше";
} // namespace panelText

} // namespace kovena

Q_DECLARE_METATYPE(kovena::PanelError)
