/*
 * Defines the lcUi logging category; debug messages are off by default.
 */
#include "uilogging.h"

Q_LOGGING_CATEGORY(lcUi, "kovena.ui", QtInfoMsg)
