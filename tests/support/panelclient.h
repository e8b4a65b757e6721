#pragma once

#include "cookiejar.h"
#include "localstore.h"
#include "panelapi.h"
#include "panelerror.h"
#include "secretbox.h"

#include <QEventLoop>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTimer>

/** A panel client as the program builds it, on a fresh data folder of its own: store, key file, cookies. */
struct PanelClient {
    explicit PanelClient(const QString &base)
        : store(folder.path())
        , secrets(kovena::keyFileSource(folder.filePath(QStringLiteral("token.key"))))
        , panel(store, secrets, base, &network)
    {
        network.setCookieJar(new kovena::PersistentCookieJar(folder.filePath(QStringLiteral("cookies.sqlite")), secrets));
    }

    QTemporaryDir folder;
    kovena::LocalStore store;
    kovena::AesGcmSecretBox secrets;
    QNetworkAccessManager network;
    kovena::PanelApi panel;
};

/** How one panel call ended; `ended` stays false when it did not end within fifteen seconds. */
struct PanelOutcome {
    bool ended = false;
    bool ok = false;
    QJsonObject answer;
    kovena::PanelError error;
};

/** Waits for one panel call to end. */
inline PanelOutcome await(kovena::PanelReply *reply)
{
    PanelOutcome outcome;
    QEventLoop loop;
    QObject::connect(reply, &kovena::PanelReply::succeeded, &loop, [&](const QJsonObject &answer) {
        outcome = {true, true, answer, {}};
        loop.quit();
    });
    QObject::connect(reply, &kovena::PanelReply::failed, &loop, [&](const kovena::PanelError &error) {
        outcome = {true, false, {}, error};
        loop.quit();
    });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    return outcome;
}
