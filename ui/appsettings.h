#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace kovena {

/** The appearance settings record: preset, accent, ink on the accent and the font scale. */
struct AppSettings {
    static constexpr char storeKey[] = "kovena-app-settings";
    static constexpr double minFontScale = 0.9;
    static constexpr double maxFontScale = 1.35;

    QString preset = QStringLiteral("site");
    QString accent = QStringLiteral("#FF5C38");
    QString accentInk = QStringLiteral("#0A0B10");
    double fontScale = 1.0;
    /** Members beyond the four that a loaded record carried; kept by a patch, dropped by a reset. */
    QJsonObject extra;

    bool operator==(const AppSettings &) const = default;

    /**
     * The record a stored text gives: the defaults, with every member of a parsed JSON object
     * laid over them. Text that is missing, empty or not a JSON object leaves the defaults; a
     * member of the wrong type or out of range (an unknown preset, a colour that is not "#" and
     * three or six hexadecimal digits, a scale outside 0.9–1.35) keeps its default.
     */
    [[nodiscard]] static AppSettings fromStored(const std::optional<QString> &text);

    /** This record with the members of @p patch replacing its own; invalid members are ignored. */
    [[nodiscard]] AppSettings patched(const QJsonObject &patch) const;

    /** Compact JSON: the four members in order (scale in shortest decimal form), then the extras. */
    [[nodiscard]] QString toStored() const;

    [[nodiscard]] static bool isColourText(const QString &text);
    [[nodiscard]] static bool isPreset(const QString &text);

private:
    /** Takes one member; false when @p value is not acceptable for it. */
    bool take(const QString &name, const QJsonValue &value);
};

} // namespace kovena
