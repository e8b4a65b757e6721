#pragma once

#include <QString>

namespace kovena {

/**
 * The per-user data folder, named after the identifier, under the user's local application
 * data location (%LOCALAPPDATA% on Windows, ~/.local/share on Linux). Empty when the
 * platform names no such location.
 */
[[nodiscard]] QString dataFolder();

} // namespace kovena
