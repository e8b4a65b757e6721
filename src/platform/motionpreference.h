#pragma once

#include <QObject>

#include <functional>
#include <optional>

namespace kovena {

/** The name of the environment variable that overrides the system's motion preference: 1 or 0. */
inline constexpr char reducedMotionVariable[] = "KOVENA_REDUCED_MOTION";

/** What the environment says about reduced motion, when it says anything readable. */
[[nodiscard]] std::optional<bool> reducedMotionOverride();

/**
 * Calls @p apply with whether the system asks for reduced motion: once it is known and again
 * whenever it changes, while @p context lives. The environment's override, when set, is the only
 * answer; on Linux the desktop portal's `enable-animations` setting of GNOME is asked otherwise.
 */
void followReducedMotion(QObject *context, std::function<void(bool)> apply);

} // namespace kovena
