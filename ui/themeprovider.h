#pragma once

#include "appsettings.h"
#include "themevars.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <array>


class QQuickWindow;

namespace kovena {

class LocalStore;

/**
 * Owns the appearance settings of the whole interface: loads them, derives the colour
 * variables, publishes them with the base text size, the unit and the room magnification,
 * paints the window background and saves after every change. In QML it is the singleton
 * `Theme`, which is what `useTheme` gives a view. Views draw with the named colour properties
 * (`Theme.bg`, `Theme.accent`, …), one for each variable of `themeVarNames`, so that a misspelt
 * name is an error of the QML tools rather than a silent transparent colour.
 */
class ThemeProvider : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    Q_PROPERTY(QVariantMap settings READ settingsMap NOTIFY changed)
    Q_PROPERTY(QVariantMap vars READ colourVars NOTIFY changed)
    // One property per variable, in the order of themeVarNames.
    Q_PROPERTY(QColor bg READ bg NOTIFY changed)
    Q_PROPERTY(QColor panel READ panel NOTIFY changed)
    Q_PROPERTY(QColor head READ head NOTIFY changed)
    Q_PROPERTY(QColor border READ border NOTIFY changed)
    Q_PROPERTY(QColor text READ text NOTIFY changed)
    Q_PROPERTY(QColor muted READ muted NOTIFY changed)
    Q_PROPERTY(QColor faint READ faint NOTIFY changed)
    Q_PROPERTY(QColor inset READ inset NOTIFY changed)
    Q_PROPERTY(QColor field READ field NOTIFY changed)
    Q_PROPERTY(QColor out READ out NOTIFY changed)
    Q_PROPERTY(QColor glow READ glow NOTIFY changed)
    Q_PROPERTY(QColor roomAccent READ roomAccent NOTIFY changed)
    Q_PROPERTY(QColor roomAccentInk READ roomAccentInk NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor accentInk READ accentInk NOTIFY changed)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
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
    /** Whether the system asks for less motion: entrances and decorative motions are then skipped. */
    Q_PROPERTY(bool reducedMotion READ reducedMotion WRITE setReducedMotion NOTIFY reducedMotionChanged)

public:
    static constexpr double baseTextSize = 15.0;
    /** The failure of asking for the theme where no provider has been provided. */
    static constexpr char outsideProvider[] = "useTheme вне ThemeProvider";

    /** Loads the settings from @p store and applies them at once (which writes them back). */
    explicit ThemeProvider(LocalStore &store, QObject *parent = nullptr);

    /** Reads the saved settings again and applies them, as at start-up. */
    void reload();
    /** The window whose background follows `--r-bg`. */
    void setWindow(QQuickWindow *window);

    /** QML singleton factory: the provided instance, or a script error "useTheme вне ThemeProvider". */
    static ThemeProvider *create(QQmlEngine *engine, QJSEngine *scriptEngine);

    [[nodiscard]] const AppSettings &current() const { return m_settings; }
    [[nodiscard]] const ThemeVars &themeVars() const { return m_vars; }

    [[nodiscard]] QVariantMap settingsMap() const;
    [[nodiscard]] QVariantMap colourVars() const { return m_colours; }
    /** The colour of variable @p index of themeVarNames. */
    [[nodiscard]] QColor colour(int index) const { return m_colourList.at(std::size_t(index)); }
    [[nodiscard]] QColor bg() const { return colour(0); }
    [[nodiscard]] QColor panel() const { return colour(1); }
    [[nodiscard]] QColor head() const { return colour(2); }
    [[nodiscard]] QColor border() const { return colour(3); }
    [[nodiscard]] QColor text() const { return colour(4); }
    [[nodiscard]] QColor muted() const { return colour(5); }
    [[nodiscard]] QColor faint() const { return colour(6); }
    [[nodiscard]] QColor inset() const { return colour(7); }
    [[nodiscard]] QColor field() const { return colour(8); }
    [[nodiscard]] QColor out() const { return colour(9); }
    [[nodiscard]] QColor glow() const { return colour(10); }
    [[nodiscard]] QColor roomAccent() const { return colour(11); }
    [[nodiscard]] QColor roomAccentInk() const { return colour(12); }
    [[nodiscard]] QColor accent() const { return colour(13); }
    [[nodiscard]] QColor accentInk() const { return colour(14); }
    [[nodiscard]] static QColor danger() { return QColor(QLatin1String(fixedColours::danger)); }
    [[nodiscard]] QString preset() const { return m_settings.preset; }
    [[nodiscard]] double fontScale() const { return m_settings.fontScale; }
    [[nodiscard]] double baseSize() const { return baseTextSize * m_settings.fontScale; }
    [[nodiscard]] double letterSpacing() const { return -0.01 * baseSize(); }
    [[nodiscard]] static QString fontFamily();
    [[nodiscard]] static QString displayFamily();
    [[nodiscard]] static QVariantList accents();
    [[nodiscard]] static QStringList presets();

    [[nodiscard]] bool reducedMotion() const { return m_reducedMotion; }
    /** Set by the host from the system's preference, which the stored settings never hold. */
    void setReducedMotion(bool reduced);

    /** Replaces the members @p patch holds; the others stay. */
    Q_INVOKABLE void set(const QVariantMap &patch);
    /** Replaces the whole record by the defaults, dropping any further members. */
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void changed();
    void reducedMotionChanged();

private:
    void apply(const AppSettings &settings);

    LocalStore &m_store;
    AppSettings m_settings;
    ThemeVars m_vars;
    QVariantMap m_colours;
    std::array<QColor, themeVarCount> m_colourList;
    QPointer<QQuickWindow> m_window;
    bool m_reducedMotion = false;
};

} // namespace kovena
