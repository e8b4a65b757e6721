#pragma once

#include "appsettings.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

#include <iterator>
#include <optional>

namespace kovena {

/** The fifteen named colour variables every view draws with, in their fixed order, as colour texts. */
using ThemeVars = QList<QPair<QString, QString>>;

/** A variable's name and the name of the `Theme` property that publishes it to the views. */
struct ThemeVarName {
    const char *name;
    const char *property;
};

/** The fifteen variables in their fixed order: the preset's nine, then the accent's six. */
inline constexpr ThemeVarName themeVarNames[] = {
    {"--r-bg", "bg"},          {"--r-panel", "panel"},      {"--r-head", "head"},
    {"--r-border", "border"},  {"--r-text", "text"},        {"--r-muted", "muted"},
    {"--r-faint", "faint"},    {"--r-in", "inset"},         {"--r-field", "field"},
    {"--r-out", "out"},        {"--r-glow", "glow"},        {"--r-acc", "roomAccent"},
    {"--r-acc-ink", "roomAccentInk"}, {"--acc", "accent"}, {"--acc-ink", "accentInk"},
};
inline constexpr int themeVarCount = int(std::size(themeVarNames));
inline constexpr int presetVarCount = 9;

/** Fixed colours of the design that no variable covers, each named once. */
namespace fixedColours {
/** Error headings and the negative tone. */
inline constexpr char danger[] = "#ff6b6b";
} // namespace fixedColours

/** One of the ready accents the settings screen offers. */
struct AccentOption {
    const char *id;
    const char *hex;
    const char *ink;
    const char *label;
};

inline constexpr AccentOption accentOptions[] = {
    {"orange", "#FF5C38", "#0A0B10", "Оранжевый"},
    {"green", "#5FBF7F", "#04120A", "Зелёный"},
    {"blue", "#4D9FFF", "#03101F", "Синий"},
    {"violet", "#A37BFF", "#0B0518", "Фиолетовый"},
    {"gold", "#E5B65C", "#1A1204", "Золотой"},
};

/** The variables for @p settings: the preset's nine (an unknown preset reads as "site"), then the accent's six. */
[[nodiscard]] ThemeVars deriveThemeVars(const AppSettings &settings);

/** The value of one variable, or an empty text for an unknown name. */
[[nodiscard]] QString themeVar(const ThemeVars &vars, QStringView name);

/** "R,G,B" of a colour text: "#" dropped, three digits doubled, leading hexadecimal digits read (none → 0). */
[[nodiscard]] QString rgbTriple(QStringView colour);

/** A colour text of the two forms the variables use, #RRGGBB (or #RGB) and rgba(R,G,B,A). */
[[nodiscard]] std::optional<QColor> parseColourText(QStringView text);

} // namespace kovena
