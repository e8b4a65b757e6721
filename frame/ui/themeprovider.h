#pragma once

#include "appsettings.h"
#include "themevars.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <stdexcept>

class QQuickWindow;

namespace kovena {

class LocalStore;

/** The failure of asking for the theme where no provider has been installed. */
class ThemeError : public std::logic_error
{
public:
    ThemeError();
    static constexpr char message[] = "useTheme вне ThemeProvider";
};

/**
 * Owns the appearance settings of the whole interface: loads them, derives the colour
 * variables, publishes them with the base text size, the unit and the room magnification,
 * paints the window background and saves after every change. In QML it is the singleton
 * `Theme`, which is what `useTheme` gives a view.
 */
class ThemeProvider : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(QVariantMap settings READ settingsMap NOTIFY changed)
    Q_PROPERTY(QVariantMap vars READ colourVars NOTIFY changed)
    Q_PROPERTY(QString preset READ preset NOTIFY changed)
    Q_PROPERTY(double fontScale READ fontScale NOTIFY changed)
    Q_PROPERTY(double baseSize READ baseSize NOTIFY changed)
    Q_PROPERTY(double u READ baseSize NOTIFY changed)
    Q_PROPERTY(double roomZoom READ fontScale NOTIFY changed)
    Q_PROPERTY(double letterSpacing READ letterSpacing NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString displayFamily READ displayFamily CONSTANT)
    Q_PROPERTY(QVariantList accents READ accents CONSTANT)
    Q_PROPERTY(QStringList presets READ presets CONSTANT)

public:
    static constexpr double baseTextSize = 15.0;

    /** Loads the settings from @p store and applies them at once (which writes them back). */
    explicit ThemeProvider(LocalStore &store, QObject *parent = nullptr);

    /** Reads the saved settings again and applies them, as at start-up. */
    void reload();
    /** The window whose background follows `--r-bg`. */
    void setWindow(QQuickWindow *window);

    /** Makes @p provider the one `useTheme` gives inside @p engine. */
    static void install(QQmlEngine *engine, ThemeProvider *provider);
    /** The provider installed in @p engine; throws ThemeError when there is none. */
    [[nodiscard]] static ThemeProvider *useTheme(const QQmlEngine *engine);
    /** QML singleton factory: the installed provider, or a script error "useTheme вне ThemeProvider". */
    static ThemeProvider *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    [[nodiscard]] const AppSettings &current() const { return m_settings; }
    [[nodiscard]] const ThemeVars &themeVars() const { return m_vars; }

    [[nodiscard]] QVariantMap settingsMap() const;
    [[nodiscard]] QVariantMap colourVars() const { return m_colours; }
    [[nodiscard]] QString preset() const { return m_settings.preset; }
    [[nodiscard]] double fontScale() const { return m_settings.fontScale; }
    [[nodiscard]] double baseSize() const { return baseTextSize * m_settings.fontScale; }
    [[nodiscard]] double letterSpacing() const { return -0.01 * baseSize(); }
    [[nodiscard]] static QString fontFamily();
    [[nodiscard]] static QString displayFamily();
    [[nodiscard]] static QVariantList accents();
    [[nodiscard]] static QStringList presets();

    /** Replaces the members @p patch holds; the others stay. */
    Q_INVOKABLE void set(const QVariantMap &patch);
    /** Replaces the whole record by the defaults, dropping any further members. */
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();

private:
    void apply(const AppSettings &settings);

    LocalStore &m_store;
    AppSettings m_settings;
    ThemeVars m_vars;
    QVariantMap m_colours;
    QPointer<QQuickWindow> m_window;
};

} // namespace kovena
