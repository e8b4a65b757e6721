/*
 * Reads the version record, icon group and manifest out of the running executable and compares
 * them with the constants in identity. Small helpers fetch the raw data and hand back empty or
 * null results when something is missing, so each test guards with a CHECK whose result it looks
 * at and returns early rather than read through a null pointer. Icon data is parsed from bytes
 * with packed structs and fixed offsets, while the DPI and long-path settings are asked of the
 * activation context.
 */
#include "check.h"

#include "identity.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

// What the executable's .rc gives it, read back the way Windows reads it: the version record
// (Explorer's properties), the icon group (window, taskbar, Explorer) and the manifest.

using namespace kovena;

namespace {

std::wstring widened(const char *text)
{
    return std::wstring(text, text + std::strlen(text));
}

// The size call gives 0 when the file has no version information, and a failed read clears the
// buffer, so an empty vector is the single sign of failure for callers.
std::vector<unsigned char> versionRecord()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<unsigned char> record(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, record.data()))
        record.clear();
    return record;
}

// VerQueryValueW hands back a pointer into record, so the text is copied out before returning. A
// missing field and a missing record both give an empty string.
std::wstring versionText(std::vector<unsigned char> &record, const std::wstring &name)
{
    // Russian (0x0419), Unicode (1200 = 0x04b0): the one string table the record has.
    const std::wstring query = L"\\StringFileInfo\\041904b0\\" + name;
    void *value = nullptr;
    UINT length = 0;
    if (record.empty() || !VerQueryValueW(record.data(), query.c_str(), &value, &length) || !value)
        return {};
    return std::wstring(static_cast<const wchar_t *>(value));
}

// A null module means the executable itself. The pointer refers to data mapped with the module, so
// nobody frees it; a missing resource gives a null pointer and size 0.
std::pair<const unsigned char *, DWORD> resource(LPCWSTR name, LPCWSTR type)
{
    const HRSRC found = FindResourceW(nullptr, name, type);
    const HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    if (!loaded)
        return {nullptr, 0};
    return {static_cast<const unsigned char *>(LockResource(loaded)), SizeofResource(nullptr, found)};
}

#pragma pack(push, 2)
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
// The fields add up to 14 bytes, and two-byte packing keeps the struct at that size. Default
// alignment would pad it to 16 for the DWORD, and the entries after the first would be read from
// the wrong place.
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

// Returning TRUE keeps the enumeration going, so the counter behind the LONG_PTR ends at the
// number of names.
BOOL CALLBACK countName(HMODULE, LPCWSTR, LPWSTR, LONG_PTR count)
{
    ++*reinterpret_cast<int *>(count);
    return TRUE;
}

} // namespace

TEST_CASE(versionRecordNamesTheProduct)
{
    auto record = versionRecord();
    if (!CHECK(!record.empty()))
        return;
    const struct {
        const wchar_t *field;
        std::wstring value;
    } fields[] = {
        {L"CompanyName", L"kovena"},
        {L"FileDescription", widened(identity::productName)},
        {L"ProductName", widened(identity::productName)},
        {L"FileVersion", widened(identity::version)},
        {L"ProductVersion", widened(identity::version)},
        {L"OriginalFilename", L"kovena.exe"},
    };
    for (const auto &field : fields) {
        check::Row row(std::string(field.field, field.field + std::wcslen(field.field)));
        CHECK(versionText(record, field.field) == field.value);
    }
    CHECK(!versionText(record, L"LegalCopyright").empty());

    // The numeric version Windows compares on update agrees with the texts.
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    if (!CHECK(VerQueryValueW(record.data(), L"\\", reinterpret_cast<void **>(&fixed), &length) && fixed))
        return;
    CHECK(fixed->dwSignature == 0xFEEF04BDu);
    const std::wstring numeric = std::to_wstring(HIWORD(fixed->dwFileVersionMS)) + L"."
        + std::to_wstring(LOWORD(fixed->dwFileVersionMS)) + L"." + std::to_wstring(HIWORD(fixed->dwFileVersionLS));
    CHECK(numeric == widened(identity::version));
    CHECK(fixed->dwProductVersionMS == fixed->dwFileVersionMS && fixed->dwProductVersionLS == fixed->dwFileVersionLS);
    CHECK(fixed->dwFileType == VFT_APP);
}

TEST_CASE(iconGroupHasSevenSquareImagesOf32Bits)
{
    int groups = 0;
    EnumResourceNamesW(nullptr, MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, countName,
                       reinterpret_cast<LONG_PTR>(&groups));
    CHECK(groups == 1);
    const auto [group, groupSize] = resource(L"IDI_ICON1", MAKEINTRESOURCEW(14));
    if (!CHECK(group != nullptr) || !CHECK(groupSize >= sizeof(GroupIconHeader)))
        return;
    GroupIconHeader header;
    std::memcpy(&header, group, sizeof header);
    CHECK(header.type == 1);
    // The order matters as well as the set: entry i of the group is compared with sizes[i].
    const int sizes[] = {16, 24, 32, 48, 64, 128, 256};
    // Checked before the loop so that no entry is read past the end: seven entries need 6 + 7 * 14
    // = 104 bytes.
    if (!CHECK(header.count == std::size(sizes))
        || !CHECK(groupSize >= sizeof header + header.count * sizeof(GroupIconEntry)))
        return;
    for (int i = 0; i < header.count; ++i) {
        GroupIconEntry entry;
        std::memcpy(&entry, group + sizeof header + i * sizeof(GroupIconEntry), sizeof entry);
        const int size = sizes[i];
        check::Row row(std::to_string(size) + " px");
        // 0 stands for 256 in the one-byte size fields.
        CHECK(entry.width == (size & 0xff) && entry.height == (size & 0xff));
        CHECK(entry.bitCount == 32);
        const auto [image, imageSize] = resource(MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3) /* RT_ICON */);
        if (!CHECK(image != nullptr) || !CHECK(imageSize == entry.bytes) || !CHECK(imageSize > 16))
            continue;
        if (std::memcmp(image, "\x89PNG", 4) == 0) {
            // PNG: the size is in the header chunk, big-endian.
            const auto bigEndian = [&](int at) {
                return (image[at] << 24) | (image[at + 1] << 16) | (image[at + 2] << 8) | image[at + 3];
            };
            // The 8-byte signature, 4-byte chunk length and 4-byte chunk type put the width at
            // offset 16 and the height at 20. A side of 256 is stored as the bytes 0, 0, 1, 0.
            CHECK(bigEndian(16) == size && bigEndian(20) == size);
            CHECK(image[24] == 8 && image[25] == 6); // 8 bits per channel, RGBA
        } else {
            BITMAPINFOHEADER bitmap;
            std::memcpy(&bitmap, image, sizeof bitmap);
            // An icon bitmap is as tall as its image and its mask together.
            CHECK(bitmap.biWidth == size && bitmap.biHeight == 2 * size);
            CHECK(bitmap.biBitCount == 32);
        }
    }
}

TEST_CASE(manifestMakesTheProcessPerMonitorDpiAware)
{
    const auto [manifest, size] = resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    if (!CHECK(manifest != nullptr))
        return;
    // The resource has no terminating zero to rely on, so the length comes from its size.
    const std::string text(reinterpret_cast<const char *>(manifest), size);
    CHECK(text.find("version=\"" + std::string(identity::version) + ".0\"") != std::string::npos);
    // The settings as the loader parsed them into the process's activation context.
    constexpr wchar_t ns2005[] = L"http://schemas.microsoft.com/SMI/2005/WindowsSettings";
    constexpr wchar_t ns2016[] = L"http://schemas.microsoft.com/SMI/2016/WindowsSettings";
    const struct {
        const wchar_t *ns;
        const wchar_t *name;
        const wchar_t *value;
    } settings[] = {
        {ns2016, L"dpiAwareness", L"PerMonitorV2"},
        {ns2005, L"dpiAware", L"true/pm"},
        {ns2016, L"longPathAware", L"true"},
    };
    for (const auto &setting : settings) {
        check::Row row(std::string(setting.name, setting.name + std::wcslen(setting.name)));
        wchar_t value[64] = {};
        SIZE_T written = 0;
        CHECK(QueryActCtxSettingsW(0, nullptr, setting.ns, setting.name, value, std::size(value), &written));
        CHECK(std::wstring(value) == setting.value);
    }
}
