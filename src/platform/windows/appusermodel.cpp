/*
 * Writes and reads the per-user registry entry that gives an application identifier its display
 * name and icon, and sets the identifier on the running process. Writing and reading build the key
 * path with the same helper, so a registered value can be read back under the same identifier.
 * Setting the process identifier is a separate step that does not check the registration.
 */
#include "appusermodel.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types it uses.
#include <shobjidl.h>

namespace kovena::win {

namespace {

std::wstring keyOf(std::wstring_view id)
{
    return std::wstring(appUserModelKeyPrefix) + std::wstring(id);
}

bool setText(HKEY key, const wchar_t *name, std::wstring_view value)
{
    const std::wstring text(value);
    // The size is in bytes and includes the terminating null: "abc" gives (3 + 1) * 2 = 8.
    const auto bytes = DWORD((text.size() + 1) * sizeof(wchar_t));
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE *>(text.c_str()), bytes) == ERROR_SUCCESS;
}

} // namespace

bool registerAppUserModel(std::wstring_view id, std::wstring_view displayName, std::wstring_view iconPath)
{
    if (id.empty() || displayName.empty())
        return false;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyOf(id).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return false;
    // From here failures are gathered in ok, not returned at once, so that the key is closed on
    // each path.
    bool ok = setText(key, L"DisplayName", displayName);
    if (iconPath.empty()) {
        // A value that was not there counts as removed.
        const LSTATUS removed = RegDeleteValueW(key, L"IconUri");
        ok = ok && (removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND);
    } else {
        ok = ok && setText(key, L"IconUri", iconPath);
    }
    RegCloseKey(key);
    return ok;
}

std::optional<std::wstring> appUserModelValue(std::wstring_view id, std::wstring_view name)
{
    const std::wstring key = keyOf(id);
    const std::wstring valueName(name);
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), valueName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    // The first call only asked for the size. A reported 8 bytes gives a buffer of 5 characters,
    // and the unused nulls are cut off below.
    std::wstring value(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = DWORD(value.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), valueName.c_str(), RRF_RT_REG_SZ, nullptr, value.data(), &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    value.resize(wcsnlen(value.c_str(), value.size()));
    return value;
}

bool useAppUserModel(std::wstring_view id)
{
    return SUCCEEDED(SetCurrentProcessExplicitAppUserModelID(std::wstring(id).c_str()));
}

} // namespace kovena::win
