#pragma once

#include "notificationfacility.h"

#include <memory>

namespace kovena {

/** The platform's notification facility for this application, as the host registers it at start-up. */
[[nodiscard]] std::unique_ptr<NotificationFacility> desktopNotifications();

} // namespace kovena
