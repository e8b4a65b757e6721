#pragma once

/** The program's identity: the values the window, the version record and the data folder use. */
namespace kovena::identity {

inline constexpr char productName[] = "Kovena";
inline constexpr char version[] = "1.0.0";
// Reverse-domain identifier; it names the per-user data folder.
inline constexpr char identifier[] = "ru.kovena.desktop";
inline constexpr char mainWindowLabel[] = "main";
inline constexpr char startupFailure[] = "error while running Kovena";

} // namespace kovena::identity
