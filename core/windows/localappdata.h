#pragma once

#include <optional>
#include <string>
#include <string_view>

/** Where a Windows user's per-user, per-machine program data lives. Needs no Qt. */
namespace kovena::win {

/** The current user's local application-data folder (%LOCALAPPDATA%); none when Windows names none. */
[[nodiscard]] std::optional<std::wstring> localAppDataFolder();

/** The folder named @p identifier inside localAppDataFolder(); none when there is no such location. */
[[nodiscard]] std::optional<std::wstring> userDataFolder(std::string_view identifier);

} // namespace kovena::win
