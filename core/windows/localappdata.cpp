#include "localappdata.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types they use.
#include <knownfolders.h>
#include <shlobj.h>

namespace kovena::win {

std::optional<std::wstring> localAppDataFolder()
{
    // Asked of the shell rather than read from the environment, which the user's programs may change.
    PWSTR path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &path);
    std::optional<std::wstring> folder;
    if (SUCCEEDED(result) && path && *path)
        folder = std::wstring(path);
    CoTaskMemFree(path);
    return folder;
}

std::optional<std::wstring> userDataFolder(std::string_view identifier)
{
    auto folder = localAppDataFolder();
    if (!folder || identifier.empty())
        return std::nullopt;
    if (folder->back() != L'\\')
        folder->push_back(L'\\');
    // The identifier is ASCII by definition, so widening each character is exact.
    folder->append(identifier.begin(), identifier.end());
    return folder;
}

} // namespace kovena::win
