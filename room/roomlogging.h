#pragma once

#include <QLoggingCategory>

// Off below warnings unless QT_LOGGING_RULES turns on "kovena.room.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcRoom)
