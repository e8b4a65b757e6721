#pragma once

#include <QUrl>

namespace kovena {

/** Where the built-in interface starts. */
[[nodiscard]] QUrl interfaceUrl();

/**
 * The whole start-up: application, fonts, data folder and store, main window, theme, interface,
 * event loop. Returns the exit status; a start-up failure is written to standard error as
 * "error while running Kovena: <description>" and gives 1.
 */
int kovenaMain(int argc, char **argv, const QUrl &interface);

} // namespace kovena
