/*
 * Defines the knowledge log category, with debug messages off by default.
 */
#include "knowledgelogging.h"

Q_LOGGING_CATEGORY(lcKnowledge, "kovena.knowledge", QtInfoMsg)
