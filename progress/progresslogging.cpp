/*
 * Defines the lcProgress logging category, whose debug messages are off by default.
 */
#include "progresslogging.h"

Q_LOGGING_CATEGORY(lcProgress, "kovena.progress", QtInfoMsg)
