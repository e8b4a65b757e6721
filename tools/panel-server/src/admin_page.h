#pragma once

#include <string>
#include <vector>

#include "service.h"

namespace panel::admin {

// HTML of the administration page served at the base address, in Russian.

std::string signInPage();
std::string noAccessPage(const User& viewer);
std::string dashboardPage(const User& viewer, const std::vector<Service::UserRow>& users,
                          const std::vector<ConversationSummary>& conversations, const Service& service,
                          const std::string& notice);

}  // namespace panel::admin
