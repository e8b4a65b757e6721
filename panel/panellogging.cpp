/*
 * Defines the logging category, whose debug messages are off by default.
 */
#include "panellogging.h"

Q_LOGGING_CATEGORY(lcPanel, "kovena.panel", QtInfoMsg)
