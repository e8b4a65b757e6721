#pragma once

#include "localstore.h"
#include "panelapi.h"
#include "secretbox.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>

/** A panel client on a fresh data folder of its own: store, key file, network. */
struct PanelClient {
    explicit PanelClient(const QString &base)
        : store(folder.path())
        , secrets(kovena::keyFileSource(folder.filePath(QStringLiteral("token.key"))))
        , panel(store, secrets, base, &network)
    {
    }

    QTemporaryDir folder;
    kovena::LocalStore store;
    kovena::AesGcmSecretBox secrets;
    QNetworkAccessManager network;
    kovena::PanelApi panel;
};
