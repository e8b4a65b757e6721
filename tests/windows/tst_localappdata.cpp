/*
 * Checks that the two folder lookups of win agree with the environment and that the data folder
 * can be created, written to and removed again. Paths are compared after folding, because case and
 * trailing backslashes do not change which folder a Windows path names.
 */
#include "check.h"

#include "identity.h"
#include "windows/localappdata.h"

#include <windows.h>

#include <cwctype>
#include <string>

using namespace kovena;

namespace {

std::wstring environment(const wchar_t *name)
{
    // 32767 characters plus the terminator is the longest value Windows allows. An unset variable
    // gives length 0, and a value that did not fit would give a length no smaller than the buffer,
    // so both end as an empty string.
    std::wstring value(32768, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), DWORD(value.size()));
    value.resize(length < value.size() ? length : 0);
    return value;
}

std::wstring folded(std::wstring path)
{
    for (wchar_t &c : path)
        c = wchar_t(std::towlower(c));
    while (!path.empty() && path.back() == L'\\')
        path.pop_back();
    return path;
}

bool isDirectory(const std::wstring &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

TEST_CASE(dataFolderIsTheIdentifierUnderLocalAppData)
{
    const auto local = win::localAppDataFolder();
    if (!CHECK(local.has_value()))
        return;
    // The local, not the roaming, application data: what %LOCALAPPDATA% names for a fresh user.
    CHECK(!environment(L"LOCALAPPDATA").empty());
    CHECK(folded(*local) == folded(environment(L"LOCALAPPDATA")));
    CHECK(folded(*local) != folded(environment(L"APPDATA")));
    CHECK(isDirectory(*local));

    const auto folder = win::userDataFolder(identity::identifier);
    if (!CHECK(folder.has_value()))
        return;
    CHECK(folded(*folder) == folded(*local) + L"\\ru.kovena.desktop");
    CHECK(!win::userDataFolder("").has_value());
}

TEST_CASE(dataFolderCanBeMadeAndWritten)
{
    const auto folder = win::userDataFolder(identity::identifier).value_or(L"");
    if (!CHECK(!folder.empty()))
        return;
    CHECK(CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    const std::wstring file = folder + L"\\probe";
    const HANDLE handle =
        CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(handle != INVALID_HANDLE_VALUE);
    DWORD written = 0;
    CHECK(WriteFile(handle, "x", 1, &written, nullptr) && written == 1);
    CloseHandle(handle);
    CHECK(DeleteFileW(file.c_str()));
    // RemoveDirectoryW takes only an empty folder, so the probe file has to be deleted first, and
    // a folder holding other data makes this check fail.
    CHECK(RemoveDirectoryW(folder.c_str()));
}
