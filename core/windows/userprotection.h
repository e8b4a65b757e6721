#pragma once

#include <optional>
#include <string>
#include <string_view>

/** The current Windows user's data protection (DPAPI) for small secrets kept as text. Needs no Qt. */
namespace kovena::win {

/** The stored form begins with this, so that a value of another kind is refused without asking DPAPI. */
inline constexpr std::string_view protectedPrefix = "dp1:";

/**
 * The storable text of @p secret, which only the current user on this machine can open, and only
 * with the same @p purpose: another program of the same user that asks DPAPI without it gets
 * nothing. None when DPAPI refuses.
 */
[[nodiscard]] std::optional<std::string> protectForUser(std::string_view secret, std::string_view purpose);

/** The secret back; none for anything else (another user's or purpose's value, damaged, not ours). */
[[nodiscard]] std::optional<std::string> unprotectForUser(std::string_view sealed, std::string_view purpose);

} // namespace kovena::win
