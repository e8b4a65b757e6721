// Renders every scene of the interface in the three presets (and a larger font scale) to PNG
// files, for people to look at after a visual change. Not a test: nothing is compared.
#include "appcontext.h"
#include "panelapi.h"
#include "applicationhost.h"
#include "fontregistry.h"
#include "kovenamain.h"
#include "localstore.h"
#include "resourcetable.h"
#include "scriptedserver.h"
#include "themeprovider.h"
#include "webpage.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace kovena;

namespace {

// One row of the table in main, consumed by render. The table fills the fields by position, so
// their order matters, and a row that needs a late field spells out the defaults before it. A new
// field with a default belongs at the end, or the existing rows shift.
struct Scene {
    QString name;
    QUrl url;
    // Time between the first drawn frame and the grab. It has to outlast the scene's entrance
    // animations and its requests, unless the picture is meant to catch them midway.
    int settleMs;
    /** Values written to the scene's fresh store before its interface loads. */
    QList<QPair<QString, QString>> stored = {};
    /** Sign in to the scene's panel service first (account signInId, code signInCode). */
    bool signIn = false;
    /** Also rendered at the smallest and the largest font scale. */
    bool scaled = false;
    /** Answers of a scripted panel service, in the order the scene asks, instead of the local one. */
    QList<ScriptedServer::Answer> script = {};
    /** Run without a panel service address. */
    bool unconfigured = false;
    /** Also rendered at this font scale in the site preset (0 for none). */
    double alsoAt = 0;
    /** A token stored as a sign-in leaves it, without asking any service. */
    bool tokenStored = false;
};

// The account the signed-in scenes use. The panel service at panelAddress() has to know it and
// accept the code below, or render gives those scenes up.
constexpr char signInId[] = "700100200";
// Also typed into the administration window's page, where the director signs in with the same
// code.
constexpr char signInCode[] = "123456";
// A director known to the local panel service of scripts/screenshots, for the admin window.
constexpr char adminId[] = "700100300";

/** The panel service the signed-in scenes talk to: KOVENA_SCREENSHOT_PANEL, set by scripts/screenshots. */
QString panelAddress()
{
    // Empty when the variable is not set, which leaves a scene with the same address as one marked
    // unconfigured.
    return qEnvironmentVariable("KOVENA_SCREENSHOT_PANEL");
}

/** A stored training-day log with a run of @p current days up to today and an older run of @p record days. */
QString trainingDays(int current, int record)
{
    // Days are counted in UTC, so near midnight the last day of the log can differ from the local
    // date.
    const QDate today = QDateTime::currentDateTimeUtc().date();
    QStringList days;
    // The older run always ends 21 days ago. With record 14 it covers 34 to 21 days ago, and with
    // current 5 the newer run covers the last 4 days and today. The gap between them keeps them
    // two separate runs, which holds as long as current is at most 20; from 21 on they would join.
    for (int i = record + 20; i > 20; --i)
        days.append(QLatin1Char('"') + today.addDays(-i).toString(Qt::ISODate) + QLatin1Char('"'));
    for (int i = current - 1; i >= 0; --i)
        days.append(QLatin1Char('"') + today.addDays(-i).toString(Qt::ISODate) + QLatin1Char('"'));
    return QLatin1Char('[') + days.join(QLatin1Char(',')) + QLatin1Char(']');
}

/** Waits for one panel call; false when it failed. */
bool await(PanelReply *reply, QJsonObject *answer = nullptr)
{
    // A nested event loop turns the asynchronous reply into a plain return value. The loop is also
    // the context of both connections and of the timer, so they end with it, and a reply arriving
    // after the timeout cannot write to locals that no longer exist.
    QEventLoop loop;
    bool ok = false;
    QObject::connect(reply, &PanelReply::succeeded, &loop, [&](const QJsonObject &result) {
        ok = true;
        if (answer)
            *answer = result;
        loop.quit();
    });
    QObject::connect(reply, &PanelReply::failed, &loop, [&] { loop.quit(); });
    // Without an answer in 15 seconds the loop ends with ok still false, so a silent service
    // counts as a failed call and does not hang the run.
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    return ok;
}

// Signing in takes two calls: the first asks for a ticket for the account, the second confirms the
// ticket's token with the code. The second is not sent when the first fails, as there would be no
// token to confirm.
bool signIn(PanelApi &panel)
{
    QJsonObject ticket;
    if (!await(panel.login(QString::fromLatin1(signInId)), &ticket))
        return false;
    return await(panel.verify(ticket.value(QLatin1String("token")).toString(), QString::fromLatin1(signInCode)));
}

// Runs the event loop instead of sleeping, so animations, network replies and drawing go on during
// the pause.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

/** A photo for the room's scenes: a soft scene in the given hue, as a JPEG data URL. */
QString photo(int hue, int width, int height)
{
    // The picture is painted here, so the scenes need no image files, and the same arguments draw
    // the same scene. The hue has to lie in 0 to 359 as QColor expects; the derived hues are
    // wrapped with % 360, so 330 + 40 becomes 10.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor::fromHsv(hue, 90, 235));
    sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 160, 120));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromHsv((hue + 180) % 360, 120, 250, 200));
    painter.drawEllipse(QPointF(width * 0.7, height * 0.3), height * 0.16, height * 0.16);
    painter.setBrush(QColor::fromHsv((hue + 20) % 360, 140, 80));
    painter.drawRect(QRectF(0, height * 0.72, width, height * 0.28));
    // The painter has to let go of the image before it is encoded, so that everything drawn is in
    // it.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

// Returns compact UTF-8 bytes, the form in which the scripted server takes its answer bodies.
QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The text is read as UTF-8 because the lines are Cyrillic literals, while a role is plain Latin.
// The images key is left out, not sent as an empty array, when a line has no photos.
QJsonObject line(const char *role, const char *text, const QStringList &images = {})
{
    QJsonObject result{{QStringLiteral("role"), QString::fromLatin1(role)}, {QStringLiteral("text"), QString::fromUtf8(text)}};
    if (!images.isEmpty())
        result.insert(QStringLiteral("images"), QJsonArray::fromStringList(images));
    return result;
}

/**
 * The answer of `me` for the room's scenes, with a conversation in progress or none; @p unusual
 * adds a line with more photos than a bubble shows and a line too long to lay out whole.
 */
QByteArray roomMe(bool withConversation, bool unusual = false)
{
    QJsonObject me{{QStringLiteral("authorized"), true},
                   {QStringLiteral("name"), QStringLiteral("Анна Соколова")},
                   {QStringLiteral("company"), QStringLiteral("ООО «Северный ветер»")},
                   {QStringLiteral("used"), 7},
                   {QStringLiteral("limit"), 20}};
    // Without a conversation the answer has no "active" key at all, which is how the idle room's
    // answer differs from the others.
    if (withConversation) {
        // One landscape, one square and one portrait photo, so a single bubble shows how different
        // proportions are laid out together.
        const QStringList photos{photo(200, 1100, 733), photo(30, 800, 800), photo(120, 900, 1100)};
        me.insert(QStringLiteral("active"), QJsonObject{
            {QStringLiteral("state"), QStringLiteral("yellow")},
            {QStringLiteral("turns"), 4},
            {QStringLiteral("client"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Марина Ковалёва")},
                                                   {QStringLiteral("status"), QStringLiteral("владелица трёх кофеен")},
                                                   {QStringLiteral("request"), QStringLiteral("кассы, которые не зависают в час пик")},
                                                   {QStringLiteral("niche"), QStringLiteral("кофейни у метро")}}},
            {QStringLiteral("transcript"), QJsonArray{
                line("buyer", "Добрый день. Мне сказали, у вас кассы, которые не тормозят. Звучит как сказка 🙂"),
                line("manager", "Здравствуйте, Марина! Вот так выглядит стойка у наших клиентов в похожих кофейнях:", photos),
                line("buyer", "Красиво. Но сколько это стоит? У нас три точки, и каждая копейка на счету."),
                line("system", "клиент думает дольше обычного"),
                line("manager", "Давайте сначала поймём, во что вам обходятся очереди в час пик."),
                line("buyer", "Ну… утром люди уходят, если ждать дольше пяти минут.\nЭто бывает почти каждый день."),
            }}});
    }
    if (unusual) {
        // Meant to be used together with withConversation: it extends the transcript built above,
        // and without one it would start an "active" object holding nothing but the two extra
        // lines.
        QJsonObject active = me.value(QStringLiteral("active")).toObject();
        QJsonArray transcript = active.value(QStringLiteral("transcript")).toArray();
        QStringList many;
        for (int i = 0; i < 7; ++i)
            many.append(photo(40 * i, 900, 700));
        // Grows by whole sentences until it reaches at least 30000 UTF-16 units, so it ends
        // slightly above that length. It is already a QString, which is why its line is built by
        // hand and not with line().
        QString rambling;
        while (rambling.size() < 30000)
            rambling += QStringLiteral("И ещё про утро: очередь, касса думает, люди уходят, бариста нервничает. ");
        transcript.append(QJsonObject{{QStringLiteral("role"), QStringLiteral("buyer")}, {QStringLiteral("text"), rambling}});
        transcript.append(line("manager", "Вот все наши точки в одном сообщении:", many));
        // Qt's JSON values are copies, so the longer transcript has to be put back into "active",
        // and "active" back into the answer, in this order. Leaving out either step would lose the
        // added lines.
        active.insert(QStringLiteral("transcript"), transcript);
        me.insert(QStringLiteral("active"), active);
    }
    return json(me);
}

/** The `me` answer of an administrator of @p role, for the launcher's scenes. */
QByteArray adminMe(const char *role)
{
    return json(QJsonObject{{QStringLiteral("authorized"), true},
                            {QStringLiteral("name"), QStringLiteral("Ольга Петрова")},
                            {QStringLiteral("company"), QStringLiteral("ООО «Северный ветер»")},
                            {QStringLiteral("role"), QString::fromLatin1(role)},
                            {QStringLiteral("used"), 4},
                            {QStringLiteral("limit"), 30}});
}

/**
 * The administration window as the launcher opens it on the local panel service: its sign-in
 * page, then the dashboard once a director has signed in there with the service's code.
 */
bool renderAdminWindow(const QString &outDir)
{
    // Locals are destroyed in reverse order: the host with its window goes first, then the context
    // it was given, and the data directory last, when nothing uses it any more.
    QTemporaryDir data;
    AppContext context(data.path(), panelAddress());
    ApplicationHost host(ResourceTable::builtIn());
    QQuickView &window = host.createMainWindow();
    context.install(window);
    // Set before the load, so the launcher is created as a director's from the start.
    window.setInitialProperties({{QStringLiteral("role"), QStringLiteral("director")}});
    if (const auto error = host.load(QUrl(QStringLiteral("qrc:/Kovena/Frame/AdminLauncher.qml")))) {
        std::fprintf(stderr, "admin-window: %s\n", qPrintable(*error));
        return false;
    }
    // Filled by the connection below, which has to exist before openPanel is invoked; otherwise
    // the signal announcing the new window could be missed and the pointer would stay null.
    QQuickWindow *admin = nullptr;
    QObject::connect(&context.windows, &WindowHost::webWindowCreated, &window, [&admin](QQuickWindow *made) { admin = made; });
    QMetaObject::invokeMethod(window.rootObject()->property("controller").value<QObject *>(), "openPanel");
    // Captures the pointer by reference, so it sees the window even though the window is created
    // later. It waits up to 30 seconds for the page's heading, then 600 ms more for the page to
    // settle. When the heading never came, the test of shown stops before grabWindow is called on
    // a pointer that may be null.
    const auto shot = [&admin, &outDir](const char *name, const char *heading) {
        const bool shown = QTest::qWaitFor([&] { return admin && pageHeading(admin) == QString::fromUtf8(heading); }, 30000);
        wait(600);
        const QString path = QDir(outDir).filePath(QString::fromLatin1(name));
        if (!shown || !admin->grabWindow().save(path)) {
            std::fprintf(stderr, "cannot show or write %s\n", qPrintable(path));
            return false;
        }
        std::printf("%s\n", qPrintable(path));
        return true;
    };
    if (!shot("admin-window-sign-in.png", "Вход"))
        return false;
    // Fills in the form and presses its button from inside the page, so the sign-in takes the
    // page's own path. The element ids have to match those of the page the panel service delivers.
    evaluateInPage(admin, QStringLiteral("document.getElementById('tg').value = '%1'; document.getElementById('ask').click(); true")
                              .arg(QLatin1String(adminId)));
    // The code field belongs to the second step, so the script below has to wait for that step's
    // heading. The outcome is not tested here: if the step never appears, the dashboard's heading
    // does not either, and the last shot reports the failure.
    QTest::qWaitFor([&] { return pageHeading(admin) == QStringLiteral("Код из бота"); }, 10000);
    evaluateInPage(admin, QStringLiteral("document.getElementById('code').value = '%1'; document.getElementById('go').click(); true")
                              .arg(QLatin1String(signInCode)));
    return shot("admin-window-dashboard.png", "Директорская панель");
}

// Draws one scene in one preset and font scale and saves one PNG. Each call builds its own
// directory, context, host and window, so nothing a scene stores or changes reaches the next
// picture. It returns false when the sign-in, the load or the writing of the file fails, after
// printing the reason.
bool render(const Scene &scene, const QString &preset, double scale, const QString &outDir)
{
    QTemporaryDir data;
    {
        // The seeding store lives in its own block, so it is gone before the context is built on
        // the same directory and the interface finds these values at its start.
        LocalStore seed(data.path());
        for (const auto &[key, text] : scene.stored)
            seed.setValue(key, text);
    }
    // Declared before the context, so the server outlives everything that may still be talking to
    // it.
    std::unique_ptr<ScriptedServer> scripted;
    // Three sources in rising order of precedence: the local panel service, no address for an
    // unconfigured scene, and the scripted server's own address when the scene has a script.
    QString address = scene.unconfigured ? QString() : panelAddress();
    if (!scene.script.isEmpty()) {
        scripted = std::make_unique<ScriptedServer>();
        // All answers are queued before anything can connect, so the first request already finds
        // the first one.
        for (const ScriptedServer::Answer &answer : scene.script)
            scripted->enqueue(answer);
        address = scripted->base();
    }
    AppContext context(data.path(), address);
    // Applied before the interface loads, so the first frame already has the right colours and
    // font size and no transition between themes is caught in the picture.
    context.theme.set({{QStringLiteral("preset"), preset}, {QStringLiteral("fontScale"), scale}});
    // The token is sealed by this context's own secrets object and stored under the key PanelApi
    // uses, so the scene starts as signed in. If sealing yields nothing, no token is stored and
    // the scene is drawn without one.
    if (scene.tokenStored) {
        if (const auto sealed = context.secrets->seal("scene-token-0123456789abcdef"))
            context.store.setValue(QString::fromLatin1(PanelApi::tokenKey), *sealed);
    }
    // Signing in has to come before the load: the interface then starts with a session, and the
    // picture does not show the sign-in screen.
    if (scene.signIn && !signIn(context.panel)) {
        std::fprintf(stderr, "%s: cannot sign in at %s\n", qPrintable(scene.name), qPrintable(panelAddress()));
        return false;
    }
    ApplicationHost host(ResourceTable::builtIn());
    QQuickView &window = host.createMainWindow();
    bool drawn = false;
    // Connected before the load so that the first frame cannot pass unnoticed. The wait further
    // down only prints a message when no frame comes within 30 seconds; the scene is still
    // grabbed.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&drawn] { drawn = true; });
    context.install(window);
    if (const auto error = host.load(scene.url)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(scene.name), qPrintable(*error));
        return false;
    }
    // The scene's time runs from its first frame: the first scene of a run pays for building the
    // house's shaders and glyphs before anything moves, and its entrances would be caught halfway.
    if (!QTest::qWaitFor([&drawn] { return drawn; }, 30000))
        std::fprintf(stderr, "%s: no frame was drawn\n", qPrintable(scene.name));
    wait(scene.settleMs);
    // The scale goes into the name only when it is not 1, which keeps the runs of one scene apart:
    // "settings-light.png" beside "settings-light-x0.9.png".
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
    // The style has to be chosen before any QML that uses Qt Quick Controls is loaded. The
    // preparation for web windows likewise comes before the application object is created.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    ApplicationHost::prepareForWebWindows();
    QGuiApplication app(argc, argv);
    const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    // An optional second argument renders only the scenes whose names start with it.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    QDir().mkpath(outDir);
    fonts::registerAll(ResourceTable::builtIn());

    // The answers are built once and shared by all room scenes, since each conversation in them
    // carries several encoded photos.
    const QByteArray idleMe = roomMe(false);
    const QByteArray chatMe = roomMe(true);
    const QByteArray unusualMe = roomMe(true, true);
    // Read back from the finished answer, so the replies below carry exactly the client and
    // transcript that the room has already received.
    const QJsonObject chatActive = QJsonDocument::fromJson(chatMe).object().value(QStringLiteral("active")).toObject();
    // Follows on from chatMe: the turn count goes from 4 to 5, the transcript is unchanged, and
    // the new line comes separately under "messages".
    const QByteArray buyerReply = json(QJsonObject{
        {QStringLiteral("state"), QStringLiteral("yellow")}, {QStringLiteral("turns"), 5},
        {QStringLiteral("client"), chatActive.value(QStringLiteral("client"))},
        {QStringLiteral("transcript"), chatActive.value(QStringLiteral("transcript"))},
        {QStringLiteral("messages"), QJsonArray{QStringLiteral("Честно? Я никогда не считала. Но если так посмотреть — да, теряем прилично, особенно по утрам, когда очередь до двери.")}}});
    // The conversation with two more lines of the buyer, as a poll brings them.
    QJsonObject longerActive = chatActive;
    QJsonArray longerTranscript = chatActive.value(QStringLiteral("transcript")).toArray();
    longerTranscript.append(QJsonObject{{QStringLiteral("role"), QStringLiteral("buyer")},
                                        {QStringLiteral("text"), QStringLiteral("А сроки какие?")}});
    longerTranscript.append(QJsonObject{{QStringLiteral("role"), QStringLiteral("buyer")},
                                        {QStringLiteral("text"), QStringLiteral("И что с гарантией?")}});
    longerActive.insert(QStringLiteral("transcript"), longerTranscript);
    // Starts from a fresh copy of the whole answer and replaces only "active", so name, company
    // and quota stay the same and the two new lines are the only difference.
    QJsonObject longer = QJsonDocument::fromJson(chatMe).object();
    longer.insert(QStringLiteral("active"), longerActive);
    const QByteArray longerMe = json(longer);
    // The closing answer of a conversation. It reports 8 used where the room's first answer said
    // 7, as the finished conversation now counts, and only the lost one carries a warning.
    const auto debrief = [](bool won) {
        QJsonObject answer{{QStringLiteral("result"), won ? QStringLiteral("won") : QStringLiteral("failed")},
                           {QStringLiteral("used"), 8},
                           {QStringLiteral("limit"), 20}};
        answer.insert(QStringLiteral("verdict"), won
            ? QStringLiteral("Вы вовремя ушли от цены к потерям в час пик и дали клиентке самой назвать сумму. Хорошо сработала фотография стойки.\n\nЧто улучшить: подтверждайте договорённость вопросом, а не утверждением.")
            : QStringLiteral("Клиентка дважды спросила о цене, а вы дважды ушли от ответа. Это читается как недоверие.\n\nЧто улучшить: назовите вилку цены и сразу переведите разговор на окупаемость."));
        if (!won)
            answer.insert(QStringLiteral("warning"), QStringLiteral("В разговоре были обещания, которых нет в условиях компании."));
        return json(answer);
    };
    // The room's first question, never answered while the scene is drawn.
    const ScriptedServer::Answer unanswered{200, "{}", {}, 60000};

    // The order of rows is the order of rendering within each pass below. A script lists answers
    // in the order the scene's requests arrive, so a change in what the interface asks at start
    // means changing the script too. The same QML file may appear in several rows that differ in
    // stored values or script.
    const QList<Scene> scenes{
        {QStringLiteral("start"), interfaceUrl(), 700},
        {QStringLiteral("appearance"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/AppearanceSheet.qml")), 1200},
        {QStringLiteral("loading"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/LoadingScene.qml")), 300, {}, false, true},
        {QStringLiteral("welcome-id"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/WelcomeIdScene.qml")), 1200, {}, false, true},
        {QStringLiteral("welcome-code"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/WelcomeCodeScene.qml")), 1500, {}, false, true},
        {QStringLiteral("room-sign-in"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/RoomSignInScene.qml")), 600, {}, false, true},
        {QStringLiteral("frame"), interfaceUrl(), 2500, {}, true, true},
        // The service out of reach at start, the session known from the last time it answered.
        {QStringLiteral("frame-offline"), interfaceUrl(), 2500,
         {{QStringLiteral("frame-session"),
           QStringLiteral("{\"authorized\":true,\"name\":\"Марина Ковалёва\",\"company\":\"ООО «Северный ветер»\",\"used\":7,\"limit\":20}")}},
         false, false, QList<ScriptedServer::Answer>(12, ScriptedServer::Answer{200, "", {}, 0, true}), false, 0, true},
        {QStringLiteral("settings"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/SettingsScene.qml")), 2500, {}, true, true},
        {QStringLiteral("settings-custom-accent-reminder-on"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/SettingsScene.qml")), 2500,
         {{QStringLiteral("kovena-app-settings"), QStringLiteral("{\"accent\":\"#22c3d6\"}")}, {QStringLiteral("kovena-reminders"), QStringLiteral("1")}},
         true},
        {QStringLiteral("admin-launcher-director"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/AdminLauncherScene.qml")), 1200,
         {}, false, false, {{200, adminMe("director")}}},
        {QStringLiteral("admin-launcher-super"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/AdminLauncherScene.qml")), 1200,
         {}, false, false, {{200, adminMe("super")}}},
        {QStringLiteral("settings-bottom"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/SettingsBottomScene.qml")), 2500, {}, true, true},
        {QStringLiteral("shortcuts"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/frame/ShortcutsScene.qml")), 2500, {}, true, true},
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
        {QStringLiteral("knowledge-palette-price"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/knowledge/PaletteScene.qml")), 2000},
        {QStringLiteral("knowledge-palette-guide"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/knowledge/PaletteGuideScene.qml")), 2000},
        {QStringLiteral("room-boot"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomBoot.qml")), 500, {}, false, false,
         {unanswered}, false, 1.2},
        {QStringLiteral("room-login-error"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomLoginError.qml")), 900, {}, false, false,
         {{401, "{\"error\":\"Сессия истекла — войдите снова\"}"}}, false, 1.2},
        {QStringLiteral("room-offline"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomOffline.qml")), 900, {}, false, false,
         // Qt asks once more over a fresh connection when one closes without an answer.
         {ScriptedServer::Answer{200, "", {}, 0, true}, ScriptedServer::Answer{200, "", {}, 0, true}}, false, 1.2},
        {QStringLiteral("room-idle"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomIdle.qml")), 900, {}, false, false,
         {{200, idleMe}}, false, 1.2},
        {QStringLiteral("room-chat-typing"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomChat.qml")), 1300, {}, false, false,
         {{200, chatMe}, {200, buyerReply}}, false, 1.2},
        {QStringLiteral("room-zoom"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomZoom.qml")), 1200, {}, false, false,
         {{200, chatMe}}, false, 1.2},
        {QStringLiteral("room-unusual-lines"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomUnusualLines.qml")), 1500, {}, false, false,
         {{200, unusualMe}}, false, 1.2},
        {QStringLiteral("room-whole-text"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomWholeText.qml")), 1500, {}, false, false,
         {{200, unusualMe}}, false, 1.2},
        {QStringLiteral("room-debrief-won"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomDebrief.qml")), 1200, {}, false, false,
         {{200, chatMe}, {200, debrief(true)}}, false, 1.2},
        {QStringLiteral("room-debrief-failed"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomDebrief.qml")), 1200, {}, false, false,
         {{200, chatMe}, {200, debrief(false)}}, false, 1.2},
        {QStringLiteral("room-tray-one"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomTrayOne.qml")), 1000, {}, false, false,
         {{200, chatMe}}, false, 1.2},
        {QStringLiteral("room-tray-three"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomTrayThree.qml")), 1000, {}, false, false,
         {{200, chatMe}}, false, 1.2},
        {QStringLiteral("room-delivery"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomDelivery.qml")), 1500, {}, false, false,
         {{200, chatMe}, {500, "<html>"}, {200, buyerReply, {}, 60000}}, false, 1.2},
        {QStringLiteral("room-new-lines"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomNewLines.qml")), 1500, {}, false, false,
         {{200, chatMe}, {200, longerMe}}, false, 1.2},
        {QStringLiteral("room-not-configured"), QUrl(QStringLiteral("qrc:/Kovena/Screenshots/room/RoomNotConfigured.qml")), 500, {}, false, false,
         {}, true, 1.2},
    };
    // Each pass puts the render call before "&& ok". The other way round, one failure would
    // short-circuit every later call and the remaining pictures would be missing.
    bool ok = true;
    for (const Scene &scene : scenes) {
        // Every name starts with the empty string, so without a second argument nothing is
        // skipped.
        if (!scene.name.startsWith(only))
            continue;
        for (const QString &preset : {QStringLiteral("site"), QStringLiteral("dark"), QStringLiteral("light")})
            ok = render(scene, preset, 1.0, outDir) && ok;
    }
    for (const Scene &scene : scenes) {
        // The appearance sheet is picked by name, as its row does not set the flag. Each scene
        // chosen here gives two more pictures, the largest scale in the site preset and the
        // smallest in the light one.
        if (!scene.name.startsWith(only) || !(scene.scaled || scene.name == QLatin1String("appearance")))
            continue;
        ok = render(scene, QStringLiteral("site"), 1.35, outDir) && ok;
        ok = render(scene, QStringLiteral("light"), 0.9, outDir) && ok;
    }
    // Scenes with a scale of their own get one further picture; the room's scenes use 1.2, which
    // gives names such as "room-idle-site-x1.2.png".
    for (const Scene &scene : scenes) {
        if (scene.name.startsWith(only) && scene.alsoAt > 0)
            ok = render(scene, QStringLiteral("site"), scene.alsoAt, outDir) && ok;
    }
    // The test works both ways because this window is not in the table. "admin" selects it along
    // with the launcher scenes, and the longer "admin-window-dashboard" selects it too, though
    // both of its pictures are then made, since the dashboard is reached through the sign-in page.
    if (QStringLiteral("admin-window").startsWith(only) || only.startsWith(QStringLiteral("admin-window")))
        ok = renderAdminWindow(outDir) && ok;
    // A single failed picture makes the exit code 1, so the calling script can notice it even
    // though the other files were written.
    return ok ? 0 : 1;
}
