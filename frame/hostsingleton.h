#pragma once

#include "hostbridge.h"
#include "singletoninstance.h"

#include <QQmlEngine>

namespace kovena {

/** Gives QML the host's one `HostBridge` as the singleton `Host`; the host provides it. */
struct HostSingleton {
    Q_GADGET
    QML_FOREIGN(kovena::HostBridge)
    QML_NAMED_ELEMENT(Host)
    QML_SINGLETON

public:
    static HostBridge *create(QQmlEngine *, QJSEngine *scriptEngine)
    {
        return SingletonInstance<HostBridge>::create(scriptEngine, QStringLiteral("Host was not provided"));
    }
};

} // namespace kovena
