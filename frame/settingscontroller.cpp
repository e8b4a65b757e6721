/*
 * Stands between the settings screen and two services, the theme provider and the reminder
 * service. Appearance is not cached here: getters read the provider's current settings, choices go
 * to it as small patches, and its change signal is passed on so that bindings read again. The
 * reminder switch is the exception, a local copy taken when the service is set and updated by the
 * toggle. Both services are held by QPointer, so each use checks for null and falls back to a
 * neutral value or does nothing.
 */
#include "settingscontroller.h"

#include "appsettings.h"
#include "themevars.h"

#include <QtMath>

namespace kovena {

namespace {

struct ThemeOption {
    const char *id;
    const char *label;
};

// The swatch of each choice is its preset's background.
constexpr ThemeOption themeChoices[] = {
    {"site", "Как на сайте"},
    {"dark", "Тёмная"},
    {"light", "Светлая"},
};

} // namespace

SettingsController::SettingsController(QObject *parent)
    : QObject(parent)
{
}

void SettingsController::setTheme(ThemeProvider *theme)
{
    if (m_theme == theme)
        return;
    // Without this, the previous provider would go on triggering appearanceChanged after it has
    // been replaced.
    if (m_theme)
        disconnect(m_theme, nullptr, this, nullptr);
    m_theme = theme;
    if (m_theme)
        connect(m_theme, &ThemeProvider::changed, this, &SettingsController::appearanceChanged);
    Q_EMIT servicesChanged();
    Q_EMIT appearanceChanged();
}

void SettingsController::setReminders(ReminderService *reminders)
{
    if (m_reminders == reminders)
        return;
    m_reminders = reminders;
    Q_EMIT servicesChanged();
    // Takes the switch state over from the new service; with a null service the switch shows off.
    setReminderOn(m_reminders && m_reminders->isOn());
}

QVariantList SettingsController::themeOptions()
{
    QVariantList list;
    for (const ThemeOption &option : themeChoices) {
        // Fresh defaults on each pass, so a swatch depends on its preset alone and not on the
        // accent or scale now in use.
        AppSettings settings;
        settings.preset = QString::fromLatin1(option.id);
        const QString swatch = themeVar(deriveThemeVars(settings), u"--r-bg");
        list.append(QVariantMap{{QStringLiteral("id"), settings.preset},
                                {QStringLiteral("label"), QString::fromUtf8(option.label)},
                                {QStringLiteral("swatch"), parseColourText(swatch).value_or(QColor())}});
    }
    return list;
}

QVariantList SettingsController::accentOptions()
{
    QVariantList list;
    for (const AccentOption &option : kovena::accentOptions) {
        list.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(option.id)},
                                {QStringLiteral("hex"), QColor(QLatin1String(option.hex))},
                                {QStringLiteral("ink"), QColor(QLatin1String(option.ink))},
                                {QStringLiteral("label"), QString::fromUtf8(option.label)}});
    }
    return list;
}

QString SettingsController::preset() const
{
    return m_theme ? m_theme->current().preset : QString();
}

int SettingsController::currentAccent() const
{
    return m_theme ? readyAccentOf(m_theme->current().accent) : -1;
}

QColor SettingsController::accent() const
{
    return m_theme ? m_theme->accent() : QColor();
}

double SettingsController::fontScale() const
{
    return m_theme ? m_theme->fontScale() : 1.0;
}

QString SettingsController::scaleReadout() const
{
    return readoutOf(fontScale());
}

int SettingsController::readyAccentOf(const QString &accent)
{
    // The index counts in the same table that accentOptions() lists and chooseAccent() reads, so
    // it fits both. The kovena:: prefix is needed because the member function accentOptions hides
    // the table's name inside the class.
    for (int i = 0; i < int(std::size(kovena::accentOptions)); ++i) {
        if (accent.compare(QLatin1String(kovena::accentOptions[i].hex), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString SettingsController::colourText(const QColor &colour)
{
    // HexRgb leaves out the alpha channel, so a half-transparent red is stored as "#ff0000".
    return colour.name(QColor::HexRgb).toLower();
}

double SettingsController::snappedScale(double scale)
{
    // For example, 1.13 / 0.05 is about 22.6, which rounds to 23 steps and gives 1.15.
    const double snapped = qRound(scale / step) * step;
    // The steps as the settings write them, free of binary noise (1.1, not 1.1000000000000001).
    const double tidy = qRound(snapped * 100) / 100.0;
    // Clamping comes last, so a value beyond either end lands exactly on the limit.
    return qBound(AppSettings::minFontScale, tidy, AppSettings::maxFontScale);
}

QString SettingsController::readoutOf(double scale)
{
    // Rounding matters here: 1.15 * 100 is slightly below 115 in binary, and truncation would show
    // 114%.
    return QStringLiteral("%1%").arg(qRound(scale * 100));
}

void SettingsController::choosePreset(const QString &id)
{
    if (m_theme)
        m_theme->set({{QStringLiteral("preset"), id}});
}

void SettingsController::chooseAccent(int index)
{
    if (!m_theme || index < 0 || index >= int(std::size(kovena::accentOptions)))
        return;
    const AccentOption &option = kovena::accentOptions[index];
    // Accent and ink travel in one patch, so a ready accent is handed over together with its
    // matching ink.
    m_theme->set({{QStringLiteral("accent"), QString::fromLatin1(option.hex)},
                  {QStringLiteral("accentInk"), QString::fromLatin1(option.ink)}});
}

void SettingsController::pickColour(const QColor &colour)
{
    // An invalid QColor has the name "#000000", so without this check it would be stored as black.
    if (m_theme && colour.isValid())
        m_theme->set({{QStringLiteral("accent"), colourText(colour)}});
}

void SettingsController::setFontScale(double scale)
{
    if (m_theme)
        m_theme->set({{QStringLiteral("fontScale"), snappedScale(scale)}});
}

void SettingsController::resetAppearance()
{
    if (m_theme)
        m_theme->reset();
}

void SettingsController::toggleReminder()
{
    if (!m_reminders)
        return;
    const bool on = !m_reminderOn;
    if (!on) {
        m_reminders->setOn(false);
        setReminderOn(false);
        return;
    }
    // The answer does not matter: refused, the reminder simply shows nothing later.
    m_reminders->askPermission(this, [this](bool) {
        // The answer arrives later, and the service may have been destroyed in the meantime.
        if (!m_reminders)
            return;
        m_reminders->setOn(true);
        setReminderOn(true);
    });
}

void SettingsController::setReminderOn(bool on)
{
    if (on == m_reminderOn)
        return;
    m_reminderOn = on;
    Q_EMIT reminderOnChanged();
}

} // namespace kovena
