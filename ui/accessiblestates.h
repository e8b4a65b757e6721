#pragma once

namespace kovena {

/**
 * Makes assistive technology see a disabled item as disabled. Qt Quick before 6.5 reports every
 * item as enabled (in the tree and on the accessibility bus alike), so a locked entry read as one
 * that can be pressed. Call after the application object and before the first window; later calls change nothing.
 */
void installAccessibleStates();

} // namespace kovena
