/*
 * Turns the chosen preset and accent into an ordered list of name and colour-text pairs, and
 * converts such texts to numbers. Deriving copies a preset's row first, then appends six accent
 * values, two of them built from the triple that rgbTriple reads. Lookup scans that list by name,
 * while parseColourText is the strict reader that rejects what rgbTriple would tolerate. Nothing
 * is cached, so changed settings need a new derivation.
 */
#include "themevars.h"

#include <array>

namespace kovena {

namespace {

struct Preset {
    const char *name;
    // Values pair with themeVarNames purely by index, so reordering either side silently gives
    // variables the wrong colours.
    std::array<const char *, presetVarCount> values;
};

constexpr Preset presets[] = {
    {"site",
     {"#000000", "rgba(255,255,255,.02)", "rgba(255,255,255,.03)", "rgba(255,255,255,.10)", "#FFFFFF",
      "rgba(255,255,255,.45)", "rgba(255,255,255,.25)", "rgba(255,255,255,.04)", "rgba(0,0,0,.40)"}},
    {"dark",
     {"#0E1113", "#151A1D", "#1A2024", "rgba(255,255,255,.09)", "#E9EEF0", "rgba(233,238,240,.55)",
      "rgba(233,238,240,.32)", "#1E2529", "#11161A"}},
    {"light",
     {"#F2F5F3", "#FFFFFF", "#F7F9F8", "rgba(16,23,26,.12)", "#10171A", "rgba(16,23,26,.62)", "rgba(16,23,26,.40)",
      "#EFF2F1", "#FFFFFF"}},
};

const Preset &presetFor(const QString &name)
{
    for (const Preset &preset : presets) {
        if (name == QLatin1String(preset.name))
            return preset;
    }
    // The first row is the fallback, so its position in the table matters.
    return presets[0];
}

} // namespace

ThemeVars deriveThemeVars(const AppSettings &settings)
{
    ThemeVars vars;
    vars.reserve(themeVarCount);
    const Preset &preset = presetFor(settings.preset);
    for (int i = 0; i < presetVarCount; ++i)
        vars.append({QString::fromLatin1(themeVarNames[i].name), QString::fromLatin1(preset.values[i])});
    const QString triple = rgbTriple(settings.accent);
    // Order must follow the six names after the preset's nine. For accent "#FF5C38" the first
    // entry becomes "rgba(255,92,56,.14)".
    const QString accentValues[] = {QStringLiteral("rgba(%1,.14)").arg(triple), QStringLiteral("rgba(%1,.10)").arg(triple),
                                    settings.accent, settings.accentInk, settings.accent, settings.accentInk};
    for (int i = presetVarCount; i < themeVarCount; ++i)
        vars.append({QString::fromLatin1(themeVarNames[i].name), accentValues[i - presetVarCount]});
    return vars;
}

QString themeVar(const ThemeVars &vars, QStringView name)
{
    for (const auto &[key, value] : vars) {
        if (key == name)
            return value;
    }
    return {};
}

QString rgbTriple(QStringView colour)
{
    QString text = colour.toString();
    if (const qsizetype hash = text.indexOf(QLatin1Char('#')); hash >= 0)
        text.remove(hash, 1);
    // Shorthand is widened before parsing: "#abc" becomes "aabbcc", giving 170,187,204.
    if (text.size() == 3)
        text = QString(2, text[0]) + QString(2, text[1]) + QString(2, text[2]);
    // Only the low 24 bits matter, so the reading may wrap for long texts.
    quint32 n = 0;
    for (const QChar c : text) {
        const int digit = QChar::isDigit(c.unicode()) ? c.unicode() - '0'
            : (c >= u'a' && c <= u'f')                ? c.unicode() - 'a' + 10
            : (c >= u'A' && c <= u'F')                ? c.unicode() - 'A' + 10
                                                      : -1;
        if (digit < 0)
            break;
        // Each digit pushes earlier ones up four bits, so with "80FF5C38" the leading 80 lands
        // above the masked bytes and the result is 255,92,56.
        n = (n << 4) | static_cast<quint32>(digit);
    }
    return QStringLiteral("%1,%2,%3").arg((n >> 16) & 0xFF).arg((n >> 8) & 0xFF).arg(n & 0xFF);
}

std::optional<QColor> parseColourText(QStringView text)
{
    if (text.startsWith(u'#')) {
        const QColor colour(text.toString());
        // QColor also accepts longer hexadecimal forms, so the length check limits input to three
        // or six digits.
        if (!colour.isValid() || (text.size() != 4 && text.size() != 7))
            return std::nullopt;
        return colour;
    }
    if (!text.startsWith(u"rgba(") || !text.endsWith(u')'))
        return std::nullopt;
    // Skips the five characters of "rgba(" and drops the closing bracket: "rgba(0,0,0,.40)" leaves
    // "0,0,0,.40".
    const auto parts = text.mid(5, text.size() - 6).split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int rgb[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        rgb[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || rgb[i] < 0 || rgb[i] > 255)
            return std::nullopt;
    }
    bool ok = false;
    // This conversion uses the C locale, so ".40" reads the same under any user language.
    const double alpha = parts[3].trimmed().toDouble(&ok);
    if (!ok || alpha < 0 || alpha > 1)
        return std::nullopt;
    QColor colour(rgb[0], rgb[1], rgb[2]);
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

} // namespace kovena
