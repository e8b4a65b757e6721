#pragma once

class QQmlEngine;

namespace kovena {

/**
 * Whether a file dialog can open in @p engine's windows. Where the platform offers no dialog of
 * its own, Qt Quick builds one from QML that imports modules of its own (the folder list among
 * them); when one is missing, opening the dialog crashes instead of failing (Qt 6.4). Asked once.
 */
[[nodiscard]] bool fileDialogCanOpen(QQmlEngine *engine);

} // namespace kovena
