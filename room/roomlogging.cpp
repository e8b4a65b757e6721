/*
 * Defines the room's log category; debug messages stay off until a logging rule enables them.
 */
#include "roomlogging.h"

Q_LOGGING_CATEGORY(lcRoom, "kovena.room", QtInfoMsg)
