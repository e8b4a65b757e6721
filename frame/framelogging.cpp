/*
 * Defines the frame's log category; by default its debug messages stay silent.
 */
#include "framelogging.h"

Q_LOGGING_CATEGORY(lcFrame, "kovena.frame", QtInfoMsg)
