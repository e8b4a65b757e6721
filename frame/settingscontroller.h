#pragma once

#include "appsettings.h"
#include "reminderservice.h"
#include "themeprovider.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QVariantList>

namespace kovena {

/**
 * The settings screen's rules: which theme choice and which ready accent are current, the
 * custom colour's stored form, the font scale's steps and read-out, and the reminder switch
 * with its wait for permission. The appearance is always the theme's; the switch is read from
 * the reminder once, when the screen hands the reminder over
 * (`SettingsController { theme: Theme; reminders: ReminderService }`).
 */
class SettingsController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kovena::ThemeProvider *theme READ theme WRITE setTheme NOTIFY servicesChanged)
    Q_PROPERTY(kovena::ReminderService *reminders READ reminders WRITE setReminders NOTIFY servicesChanged)
    /** The theme choices in order: `id`, `label` and the swatch colour `swatch`. */
    Q_PROPERTY(QVariantList themeOptions READ themeOptions CONSTANT)
    /** The ready accents in order: `id`, `hex`, `ink` and `label`. */
    Q_PROPERTY(QVariantList accentOptions READ accentOptions CONSTANT)
    Q_PROPERTY(QString preset READ preset NOTIFY appearanceChanged)
    /** The ready accent equal to the current accent, letters in either case; -1 for none. */
    Q_PROPERTY(int currentAccent READ currentAccent NOTIFY appearanceChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY appearanceChanged)
    Q_PROPERTY(double fontScale READ fontScale NOTIFY appearanceChanged)
    Q_PROPERTY(QString scaleReadout READ scaleReadout NOTIFY appearanceChanged)
    Q_PROPERTY(double minScale READ minScale CONSTANT)
    Q_PROPERTY(double maxScale READ maxScale CONSTANT)
    Q_PROPERTY(double scaleStep READ scaleStep CONSTANT)
    /** The switch as shown; it turns on only once the permission question has been answered. */
    Q_PROPERTY(bool reminderOn READ isReminderOn NOTIFY reminderOnChanged)

public:
    static constexpr double step = 0.05;

    explicit SettingsController(QObject *parent = nullptr);

    [[nodiscard]] ThemeProvider *theme() const { return m_theme; }
    void setTheme(ThemeProvider *theme);
    [[nodiscard]] ReminderService *reminders() const { return m_reminders; }
    void setReminders(ReminderService *reminders);

    [[nodiscard]] static QVariantList themeOptions();
    [[nodiscard]] static QVariantList accentOptions();
    [[nodiscard]] QString preset() const;
    [[nodiscard]] int currentAccent() const;
    [[nodiscard]] QColor accent() const;
    [[nodiscard]] double fontScale() const;
    [[nodiscard]] QString scaleReadout() const;
    [[nodiscard]] bool isReminderOn() const { return m_reminderOn; }
    [[nodiscard]] static double minScale() { return AppSettings::minFontScale; }
    [[nodiscard]] static double maxScale() { return AppSettings::maxFontScale; }
    [[nodiscard]] static double scaleStep() { return step; }

    /** The index of the ready accent @p accent names, letters in either case; -1 for none. */
    [[nodiscard]] static int readyAccentOf(const QString &accent);
    /** The stored form of a picked colour: "#" and six lower-case hexadecimal digits. */
    [[nodiscard]] static QString colourText(const QColor &colour);
    /** The slider's value on its nearest step within 0.9–1.35. */
    [[nodiscard]] static double snappedScale(double scale);
    /** "90%" … "135%": the scale × 100 to the nearest whole number. */
    [[nodiscard]] static QString readoutOf(double scale);

    Q_INVOKABLE void choosePreset(const QString &id);
    /** Sets the ready accent @p index with its own ink. */
    Q_INVOKABLE void chooseAccent(int index);
    /** Sets the accent alone; the ink of the last ready accent stays. */
    Q_INVOKABLE void pickColour(const QColor &colour);
    Q_INVOKABLE void setFontScale(double scale);
    /** Appearance back to the defaults; the reminder is not the appearance's and stays. */
    Q_INVOKABLE void resetAppearance();
    /**
     * A click on the reminder row: turning on waits for the permission question, whatever its
     * answer, while the switch still shows off; turning off is stored at once and asks nothing.
     */
    Q_INVOKABLE void toggleReminder();

Q_SIGNALS:
    void servicesChanged();
    void appearanceChanged();
    void reminderOnChanged();

private:
    void setReminderOn(bool on);

    QPointer<ThemeProvider> m_theme;
    QPointer<ReminderService> m_reminders;
    bool m_reminderOn = false;
};

} // namespace kovena
