#include "accessiblestates.h"

#include <QtGlobal>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>

namespace kovena {

namespace {

/** Qt Quick's own item, plus what its state leaves out before 6.5: whether the item is enabled. */
class EnabledAwareQuickItem : public QAccessibleQuickItem
{
public:
    using QAccessibleQuickItem::QAccessibleQuickItem;

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleQuickItem::state();
        if (!item()->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        return state;
    }
};

QAccessibleInterface *quickItemFactory(const QString &className, QObject *object)
{
    // Decides at the same class as Qt Quick's own factory, which is asked after this one.
    if (className != QLatin1String("QQuickItem"))
        return nullptr;
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    // Screen readers keep what they were told; a change they are not told of is never seen.
    QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
        QAccessible::State changed;
        changed.disabled = true;
        changed.focusable = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    });
    return new EnabledAwareQuickItem(item);
}

} // namespace

void installAccessibleStates()
{
    static const bool installed = [] {
        QAccessible::installFactory(quickItemFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace kovena

#else

namespace kovena {

void installAccessibleStates() {}

} // namespace kovena

#endif
