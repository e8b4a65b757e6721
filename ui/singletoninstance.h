#pragma once

#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>

namespace kovena {

/**
 * The one instance of T that QML sees as a singleton. The composition root provides it before
 * any interface is loaded; T's `create()` hands it to every engine. A type without a provided
 * instance fails in QML with @p missing as a script error, never with a fresh default object.
 */
template<typename T>
class SingletonInstance
{
public:
    static void provide(T *instance) { s_instance = instance; }
    [[nodiscard]] static T *provided() { return s_instance; }

    static T *create(QJSEngine *scriptEngine, const QString &missing)
    {
        if (!s_instance) {
            scriptEngine->throwError(missing);
            return nullptr;
        }
        QJSEngine::setObjectOwnership(s_instance, QJSEngine::CppOwnership);
        return s_instance;
    }

private:
    static inline QPointer<T> s_instance;
};

} // namespace kovena
