/*
 * Keeps the interface's appearance settings and everything derived from them in step. Loading,
 * patching and resetting all end in apply(), which derives the variables, refills both colour
 * caches, notifies QML, repaints the window and saves. The store is held by reference and must
 * outlive the provider.
 */
#include "themeprovider.h"

#include "fontregistry.h"
#include "localstore.h"
#include "singletoninstance.h"

#include <QJsonObject>
#include <QQuickWindow>

namespace kovena {

ThemeProvider::ThemeProvider(LocalStore &store, QObject *parent)
    : QObject(parent)
    , m_store(store)
{
    reload();
}

void ThemeProvider::reload()
{
    apply(AppSettings::fromStored(m_store.value(QString::fromLatin1(AppSettings::storeKey))));
}

void ThemeProvider::setReducedMotion(bool reduced)
{
    // An unchanged value stays silent, so bindings are not evaluated again for nothing.
    if (reduced == m_reducedMotion)
        return;
    m_reducedMotion = reduced;
    Q_EMIT reducedMotionChanged();
}

void ThemeProvider::setWindow(QQuickWindow *window)
{
    m_window = window;
    if (m_window) {
        // If the text does not parse as a colour, the window keeps the one it has.
        if (const auto colour = parseColourText(themeVar(m_vars, u"--r-bg")))
            m_window->setColor(*colour);
    }
}

ThemeProvider *ThemeProvider::create(QQmlEngine *, QJSEngine *scriptEngine)
{
    // The message contains Cyrillic letters, so it has to be decoded as UTF-8.
    return SingletonInstance<ThemeProvider>::create(scriptEngine, QString::fromUtf8(outsideProvider));
}

QVariantMap ThemeProvider::settingsMap() const
{
    return {{QStringLiteral("preset"), m_settings.preset},
            {QStringLiteral("accent"), m_settings.accent},
            {QStringLiteral("accentInk"), m_settings.accentInk},
            {QStringLiteral("fontScale"), m_settings.fontScale}};
}

QString ThemeProvider::fontFamily()
{
    return QString::fromLatin1(fonts::textFamily);
}

QString ThemeProvider::displayFamily()
{
    return QString::fromLatin1(fonts::displayFamily);
}

QVariantList ThemeProvider::accents()
{
    QVariantList list;
    for (const AccentOption &option : accentOptions) {
        list.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(option.id)},
                                {QStringLiteral("hex"), QString::fromLatin1(option.hex)},
                                {QStringLiteral("ink"), QString::fromLatin1(option.ink)},
                                {QStringLiteral("label"), QString::fromUtf8(option.label)}});
    }
    return list;
}

QStringList ThemeProvider::presets()
{
    return {QStringLiteral("site"), QStringLiteral("dark"), QStringLiteral("light")};
}

void ThemeProvider::set(const QVariantMap &patch)
{
    // The patch is laid over the current settings, and even one that changes nothing notifies and
    // saves again.
    apply(m_settings.patched(QJsonObject::fromVariantMap(patch)));
}

void ThemeProvider::reset()
{
    apply(AppSettings{});
}

void ThemeProvider::apply(const AppSettings &settings)
{
    m_settings = settings;
    m_vars = deriveThemeVars(m_settings);
    m_colours.clear();
    // The list serves the named getters by index and the map serves lookups by name, so both are
    // filled from the same entry. Text that does not parse becomes transparent. Both must be
    // complete before changed() is emitted, because bindings read them at once.
    for (int i = 0; i < themeVarCount; ++i) {
        const auto &[name, text] = m_vars.at(i);
        m_colourList[std::size_t(i)] = parseColourText(text).value_or(QColor(Qt::transparent));
        m_colours.insert(name, m_colourList[std::size_t(i)]);
    }
    // Publishing the variables, the base size and the room magnification is one notification.
    Q_EMIT changed();
    // Passing the same window again repaints its background from the new variables; a destroyed
    // window has become null and is skipped.
    setWindow(m_window);
    m_store.setValue(QString::fromLatin1(AppSettings::storeKey), m_settings.toStored());
}

} // namespace kovena
