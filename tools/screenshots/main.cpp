// Renders every scene of the interface in the three presets (and a larger font scale) to PNG
// files, for people to look at after a visual change. Not a test: nothing is compared.
#include "appcontext.h"
#include "panelapi.h"
#include "applicationhost.h"
#include "fontregistry.h"
#include "kovenamain.h"
#include "localstore.h"
#include "resourcetable.h"
#include "themeprovider.h"

#include <QDir>
#include <QJsonObject>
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
    /** Sign in to the scene's panel service first (account signInId, code signInCode). */
    bool signIn = false;
    /** Also rendered at the smallest and the largest font scale. */
    bool scaled = false;
};

constexpr char signInId[] = "700100200";
constexpr char signInCode[] = "123456";

/** The panel service the signed-in scenes talk to: KOVENA_SCREENSHOT_PANEL, set by scripts/screenshots. */
QString panelAddress()
{
    return qEnvironmentVariable("KOVENA_SCREENSHOT_PANEL");
}

/** A stored training-day log with a run of @p current days up to today and an older run of @p record days. */
QString trainingDays(int current, int record)
{
    const QDate today = QDateTime::currentDateTimeUtc().date();
    QStringList days;
    for (int i = record + 20; i > 20; --i)
        days.append(QLatin1Char('"') + today.addDays(-i).toString(Qt::ISODate) + QLatin1Char('"'));
    for (int i = current - 1; i >= 0; --i)
        days.append(QLatin1Char('"') + today.addDays(-i).toString(Qt::ISODate) + QLatin1Char('"'));
    return QLatin1Char('[') + days.join(QLatin1Char(',')) + QLatin1Char(']');
}

/** Waits for one panel call; false when it failed. */
bool await(PanelReply *reply, QJsonObject *answer = nullptr)
{
    QEventLoop loop;
    bool ok = false;
    QObject::connect(reply, &PanelReply::succeeded, &loop, [&](const QJsonObject &result) {
        ok = true;
        if (answer)
            *answer = result;
        loop.quit();
    });
    QObject::connect(reply, &PanelReply::failed, &loop, [&] { loop.quit(); });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    return ok;
}

bool signIn(PanelApi &panel)
{
    QJsonObject ticket;
    if (!await(panel.login(QString::fromLatin1(signInId)), &ticket))
        return false;
    return await(panel.verify(ticket.value(QLatin1String("token")).toString(), QString::fromLatin1(signInCode)));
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
    if (scene.signIn && !signIn(context.panel)) {
        std::fprintf(stderr, "%s: cannot sign in at %s\n", qPrintable(scene.name), qPrintable(panelAddress()));
        return false;
    }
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
        {QStringLiteral("loading"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/LoadingScene.qml")), 300, {}, false, true},
        {QStringLiteral("welcome-id"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/WelcomeIdScene.qml")), 1200, {}, false, true},
        {QStringLiteral("welcome-code"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/WelcomeCodeScene.qml")), 1500, {}, false, true},
        {QStringLiteral("room-sign-in"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/RoomSignInScene.qml")), 600, {}, false, true},
        {QStringLiteral("frame"), interfaceUrl(), 2500, {}, true, true},
        {QStringLiteral("settings"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/SettingsScene.qml")), 2500, {}, true, true},
        {QStringLiteral("settings-custom-accent-reminder-on"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/SettingsScene.qml")), 2500,
         {{QStringLiteral("kovena-app-settings"), QStringLiteral("{\"accent\":\"#22c3d6\"}")}, {QStringLiteral("kovena-reminders"), QStringLiteral("1")}},
         true},
        {QStringLiteral("settings-picker"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/SettingsPickerScene.qml")), 900},
        {QStringLiteral("profile-noquota-7"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/progress/ProfileNoQuota.qml")), 2500},
        {QStringLiteral("profile-quota10-3"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/progress/ProfileQuota10.qml")), 2500},
        {QStringLiteral("profile-quota30-15"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/progress/ProfileQuota30.qml")), 2500},
        {QStringLiteral("progress-noquota-7-emptylog"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/progress/ProgressNoQuota.qml")), 900},
        {QStringLiteral("progress-quota10-3-streak5-record14"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/progress/ProgressQuota10.qml")), 900,
         {{QStringLiteral("kovena-training-days"), trainingDays(5, 14)}}},
        {QStringLiteral("progress-quota30-15-streak5-record14"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/progress/ProgressQuota30.qml")), 900,
         {{QStringLiteral("kovena-training-days"), trainingDays(5, 14)}}},
        {QStringLiteral("knowledge-psycho-vlastny"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/knowledge/PsychotypesFirst.qml")), 1200},
        {QStringLiteral("knowledge-psycho-vyzhiv"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/knowledge/PsychotypesLast.qml")), 1200},
        {QStringLiteral("knowledge-objections-two"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/knowledge/ObjectionsTwoFound.qml")), 700},
        {QStringLiteral("knowledge-objections-none"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/knowledge/ObjectionsNoneFound.qml")), 700},
        {QStringLiteral("knowledge-guide-page1"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/knowledge/GuideFirstPage.qml")), 1200},
        {QStringLiteral("knowledge-guide-search"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/knowledge/GuideSearched.qml")), 1500},
    };
    bool ok = true;
    for (const Scene &scene : scenes) {
        if (!scene.name.startsWith(only))
            continue;
        for (const QString &preset : {QStringLiteral("site"), QStringLiteral("dark"), QStringLiteral("light")})
            ok = render(scene, preset, 1.0, outDir) && ok;
    }
    for (const Scene &scene : scenes) {
        if (!scene.name.startsWith(only) || !(scene.scaled || scene.name == QLatin1String("appearance")))
            continue;
        ok = render(scene, QStringLiteral("site"), 1.35, outDir) && ok;
        ok = render(scene, QStringLiteral("light"), 0.9, outDir) && ok;
    }
    return ok ? 0 : 1;
}
