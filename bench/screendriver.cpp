// Runs the program's real start-up and reports, on the error output, the first frame that shows
// a whole screen: "screen shown" once the welcome screen ("welcome") or the signed-in profile
// ("profile") is in a swapped frame; "profile TAB" then opens the screen of TAB as the column
// would and reports it the same way. A last word "hidden" hides the window right after that.
// "signin ID CODE" signs the data folder in against the compiled panel address first, as a user
// would with the code from the bot, and exits. "admin" opens the administration window at the
// compiled panel address through the built-in launcher once the welcome screen is shown, and
// reports "admin shown" once its page has loaded. With KOVENA_BENCH_SHOT set to a file name, the
// shown screen is saved there as a PNG and the program ends.
#include "appcontext.h"
#include "datafolder.h"
#include "kovenamain.h"

#include <QEventLoop>
#include <QImage>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

QByteArray mode;
QByteArray tab;
bool hideAfter = false;

QQuickItem *find(QQuickItem *root, const char *name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == QLatin1String(name))
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = find(child, name))
            return found;
    }
    return nullptr;
}

// An image still on its way (pictures and icons come from image providers) means the screen is
// not whole yet.
bool imagesLoaded(const QQuickItem *item)
{
    const QVariant status = item->property("status");
    // Image.Loading
    if (status.isValid() && item->property("sourceSize").isValid() && status.toInt() == 2)
        return false;
    const auto children = item->childItems();
    return std::all_of(children.begin(), children.end(), imagesLoaded);
}

bool screenPresent(QQuickWindow *window)
{
    QQuickItem *root = window->contentItem();
    if (mode == "welcome" || mode == "admin") {
        QQuickItem *loader = find(root, "welcomeLoader");
        const auto *welcome = loader ? loader->property("item").value<QQuickItem *>() : nullptr;
        return welcome && imagesLoaded(welcome);
    }
    QQuickItem *screen = find(root, "screenLoader");
    if (!screen || !screen->property("screen").value<QQuickItem *>() || !find(root, "sidebar") || !imagesLoaded(root))
        return false;
    if (tab.isEmpty())
        return true;
    QObject *frame = root->childItems().value(0)->property("frame").value<QObject *>();
    if (frame && frame->property("tab").toByteArray() != tab) {
        QMetaObject::invokeMethod(frame, "selectTab", Q_ARG(QString, QString::fromLatin1(tab)));
        return false;
    }
    return true;
}

void openAdmin(QQuickWindow *window)
{
    auto *view = qobject_cast<QQuickView *>(window);
    auto *component = new QQmlComponent(view->engine(), QUrl(QStringLiteral("qrc:/Kovena/Frame/AdminLauncher.qml")), view);
    QObject *screen = component->createWithInitialProperties({{QStringLiteral("role"), QStringLiteral("director")}});
    if (!screen)
        return;
    screen->setParent(view);
    QMetaObject::invokeMethod(screen->property("controller").value<QObject *>(), "openPanel");
    auto *poll = new QTimer(view);
    QObject::connect(poll, &QTimer::timeout, [poll] {
        for (QWindow *w : QGuiApplication::topLevelWindows()) {
            auto *admin = qobject_cast<QQuickWindow *>(w);
            QQuickItem *page = admin && admin->objectName() == QLatin1String("admin") ? find(admin->contentItem(), "webView") : nullptr;
            if (page && page->property("loadProgress").toInt() == 100 && !page->property("loading").toBool()) {
                poll->stop();
                std::fputs("admin shown\n", stderr);
                std::fflush(stderr);
            }
        }
    });
    poll->start(50);
}

void watchFrames()
{
    if (mode != "welcome" && mode != "profile" && mode != "admin")
        return;
    QTimer::singleShot(0, [] {
        for (QWindow *w : QGuiApplication::topLevelWindows()) {
            auto *window = qobject_cast<QQuickWindow *>(w);
            if (!window || window->objectName() != QLatin1String("main"))
                continue;
            // The frame after the one in which the screen was first seen was surely built with it.
            auto seen = std::make_shared<bool>(false);
            auto reported = std::make_shared<bool>(false);
            QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, seen, reported] {
                if (*reported)
                    return;
                if (*seen) {
                    *reported = true;
                    std::fputs("screen shown\n", stderr);
                    // The picture its floor shows: this very screen, pixel for pixel.
                    if (const QByteArray shot = qgetenv("KOVENA_BENCH_SHOT"); !shot.isEmpty()) {
                        QTimer::singleShot(0, window, [window, shot] {
                            const bool saved = window->grabWindow().save(QString::fromLocal8Bit(shot));
                            QCoreApplication::exit(saved ? 0 : 1);
                        });
                        return;
                    }
                    if (mode == "admin")
                        QTimer::singleShot(0, window, [window] { openAdmin(window); });
                    std::fflush(stderr);
                    if (hideAfter)
                        QTimer::singleShot(0, window, [window] { window->hide(); });
                } else if (screenPresent(window)) {
                    *seen = true;
                    window->update();
                }
            });
        }
    });
}

int signIn(int argc, char **argv)
{
    if (argc < 4)
        return 2;
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kovena"));
    kovena::AppContext context(kovena::dataFolder(), kovena::PanelApi::compiledBaseAddress());
    const auto call = [](kovena::PanelReply *reply) {
        QJsonObject answer;
        QEventLoop loop;
        QObject::connect(reply, &kovena::PanelReply::succeeded, &loop, [&](const QJsonObject &a) {
            answer = a;
            loop.quit();
        });
        QObject::connect(reply, &kovena::PanelReply::failed, &loop, &QEventLoop::quit);
        loop.exec();
        return answer;
    };
    const QJsonObject ticket = call(context.panel.login(QString::fromLatin1(argv[2])));
    call(context.panel.verify(ticket.value(QLatin1String("token")).toString(), QString::fromLatin1(argv[3])));
    return context.panel.token().isEmpty() ? 1 : 0;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchFrames)

int main(int argc, char **argv)
{
    mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "signin")
        return signIn(argc, argv);
    for (int i = 2; i < argc; ++i) {
        if (qstrcmp(argv[i], "hidden") == 0)
            hideAfter = true;
        else
            tab = argv[i];
    }
    return kovena::kovenaMain(argc, argv, kovena::interfaceUrl());
}
