#pragma once

#include <optional>
#include <string>
#include <string_view>

/** The application's identity for the Windows shell, which toast notifications need. Needs no Qt. */
namespace kovena::win {

/** Where the shell looks up the name and icon of an application model identifier, under HKEY_CURRENT_USER. */
inline constexpr wchar_t appUserModelKeyPrefix[] = L"Software\\Classes\\AppUserModelId\\";

/**
 * Registers @p id for the current user with the name and icon that toasts show, so that an
 * installation without a package or a shortcut carrying the identifier can show them. An empty
 * @p iconPath removes the icon. False when the registry refused.
 */
bool registerAppUserModel(std::wstring_view id, std::wstring_view displayName, std::wstring_view iconPath);

/** A text value of the registration of @p id; none when absent. */
[[nodiscard]] std::optional<std::wstring> appUserModelValue(std::wstring_view id, std::wstring_view name);

/** Makes @p id this process's identifier, so its windows and toasts group under it. */
bool useAppUserModel(std::wstring_view id);

} // namespace kovena::win
