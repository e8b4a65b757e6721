// Renders every scene of the interface in the three presets (and a larger font scale) to PNG
// files, for people to look at after a visual change. Not a test: nothing is compared.
#include "appcontext.h"
#include "applicationhost.h"
#include "fontregistry.h"
#include "kovenamain.h"
#include "localstore.h"
#include "resourcetable.h"
#include "themeprovider.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace kovena;

namespace {

struct Scene {
    QString name;
    QUrl url;
    int settleMs;
    /** Values written to the scene's fresh store before its interface loads. */
    QList<QPair<QString, QString>> stored = {};
};

/** The panel service the signed-in scenes talk to: KOVENA_SCREENSHOT_PANEL, set by scripts/screenshots. */
QString panelAddress()
{
    return qEnvironmentVariable("KOVENA_SCREENSHOT_PANEL");
}

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool render(const Scene &scene, const QString &preset, double scale, const QString &outDir)
{
    QTemporaryDir data;
    {
        LocalStore seed(data.path());
        for (const auto &[key, text] : scene.stored)
            seed.setValue(key, text);
    }
    AppContext context(data.path(), panelAddress());
    context.theme.set({{QStringLiteral("preset"), preset}, {QStringLiteral("fontScale"), scale}});
    ApplicationHost host(ResourceTable::builtIn());
    QQuickView &window = host.createMainWindow();
    context.install(window);
    if (const auto error = host.load(scene.url)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(scene.name), qPrintable(*error));
        return false;
    }
    wait(scene.settleMs);
    QString file = scene.name + QLatin1Char('-') + preset;
    if (scale != 1.0)
        file += QStringLiteral("-x") + QString::number(scale);
    const QString path = QDir(outDir).filePath(file + QStringLiteral(".png"));
    if (!window.grabWindow().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    // An optional second argument renders only the scenes whose names start with it.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(outDir);
    fonts::registerAll(ResourceTable::builtIn());

    const QList<Scene> scenes{
        {QStringLiteral("start"), interfaceUrl(), 700},
        {QStringLiteral("appearance"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/AppearanceSheet.qml")), 1200},
    };
    bool ok = true;
    for (const Scene &scene : scenes) {
        if (!scene.name.startsWith(only))
            continue;
        for (const QString &preset : {QStringLiteral("site"), QStringLiteral("dark"), QStringLiteral("light")})
            ok = render(scene, preset, 1.0, outDir) && ok;
    }
    if (only.isEmpty()) {
        ok = render(scenes.at(1), QStringLiteral("site"), 1.35, outDir) && ok;
        ok = render(scenes.at(1), QStringLiteral("light"), 0.9, outDir) && ok;
    }
    return ok ? 0 : 1;
}
