/*
 * Defines the kovena.core logging category, its debug messages off by default.
 */
#include "corelogging.h"

Q_LOGGING_CATEGORY(lcCore, "kovena.core", QtInfoMsg)
