/*
 * Defines the host's logging category; debug messages stay off by default.
 */
#include "hostlogging.h"

Q_LOGGING_CATEGORY(lcHost, "kovena.host", QtInfoMsg)
