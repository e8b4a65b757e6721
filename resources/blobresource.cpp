#include "resourceindex.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace kovena::detail {

/** The name of the RCDATA resource that blob.rc gives the blob. */
constexpr wchar_t blobResourceName[] = L"KOVENA_RESOURCES";

const unsigned char *resourceBlob()
{
    // Resources are mapped read-only with the executable's image: no copy, nothing to free, and
    // LockResource only returns the address.
    static const unsigned char *const blob = []() -> const unsigned char * {
        const HMODULE module = GetModuleHandleW(nullptr);
        const HRSRC found = FindResourceW(module, blobResourceName, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
        const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
        return loaded ? static_cast<const unsigned char *>(LockResource(loaded)) : nullptr;
    }();
    return blob;
}

} // namespace kovena::detail
