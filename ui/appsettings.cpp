/*
 * Reads the appearance record from JSON text, lays changes over it and writes it back as JSON.
 * Loading and patching both pass each member through take(), which checks the four known ones and
 * keeps unknown ones in extra. A refused member is skipped on its own, so one bad value does not
 * cost the others. toStored() writes the fields as they stand, without checking them again.
 */
#include "appsettings.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace kovena {

namespace {

// Range limits compare with a little slack, since a scale may arrive as 0.9000000000000001.
constexpr double scaleSlack = 1e-9;

QString jsonText(const QJsonValue &value)
{
    // QJsonDocument only writes arrays and objects; strip the array around the single value.
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // For "dark" the array is ["dark"], 8 bytes; the middle 6 are the quoted, escaped value.
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

} // namespace

bool AppSettings::isPreset(const QString &text)
{
    return text == QLatin1String("site") || text == QLatin1String("dark") || text == QLatin1String("light");
}

bool AppSettings::isColourText(const QString &text)
{
    // The sizes count the "#": 4 for #abc, 7 for #aabbcc.
    if (!text.startsWith(QLatin1Char('#')) || (text.size() != 4 && text.size() != 7))
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

bool AppSettings::take(const QString &name, const QJsonValue &value)
{
    if (name == QLatin1String("preset")) {
        if (!value.isString() || !isPreset(value.toString()))
            return false;
        preset = value.toString();
    } else if (name == QLatin1String("accent") || name == QLatin1String("accentInk")) {
        if (!value.isString() || !isColourText(value.toString()))
            return false;
        (name == QLatin1String("accent") ? accent : accentInk) = value.toString();
    } else if (name == QLatin1String("fontScale")) {
        const double scale = value.toDouble(std::nan(""));
        // Written as a negated range so that NaN, which fails every comparison, is refused too. A
        // scale within the slack is stored as it came, not clamped.
        if (!value.isDouble() || !(scale >= minFontScale - scaleSlack && scale <= maxFontScale + scaleSlack))
            return false;
        fontScale = scale;
    } else {
        // Any value is accepted here, null included; a name already held gets the new value.
        extra.insert(name, value);
    }
    return true;
}

AppSettings AppSettings::fromStored(const std::optional<QString> &text)
{
    AppSettings settings;
    if (!text || text->isEmpty())
        return settings;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return settings;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        settings.take(it.key(), it.value());
    return settings;
}

AppSettings AppSettings::patched(const QJsonObject &patch) const
{
    AppSettings result = *this;
    for (auto it = patch.begin(); it != patch.end(); ++it) {
        AppSettings trial = result;
        if (trial.take(it.key(), it.value()))
            result = trial;
    }
    return result;
}

QString AppSettings::toStored() const
{
    // Joined by hand because QJsonObject sorts its keys, which would put accent before preset. A
    // scale of 1.0 is written as 1.
    QString out = QStringLiteral("{\"preset\":") + jsonText(preset) + QStringLiteral(",\"accent\":") + jsonText(accent)
        + QStringLiteral(",\"accentInk\":") + jsonText(accentInk) + QStringLiteral(",\"fontScale\":")
        + QString::fromLatin1(QByteArray::number(fontScale, 'g', QLocale::FloatingPointShortest));
    // take() never files the four names above under extra, so members it took are not written
    // twice.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        out += QLatin1Char(',') + jsonText(it.key()) + QLatin1Char(':') + jsonText(it.value());
    return out + QLatin1Char('}');
}

} // namespace kovena
