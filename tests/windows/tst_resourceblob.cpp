#include "check.h"

#include "resourceindex.h"

#include <windows.h>

#include <cstring>

// Both ways the resource table's blob gets into a Windows executable, side by side in one
// program: the GNU assembler's .incbin (MinGW, COFF .rdata) and the RCDATA resource (MSVC). The
// lookup reads the blob only through resourceBlob(), here the resource's.

extern "C" const unsigned char kovena_resource_blob[];

using namespace kovena::detail;

TEST_CASE(indexCoversTheBlobWithoutGapsInPathOrder)
{
    if (!CHECK(kResourceCount > 0))
        return;
    std::size_t next = 0;
    for (std::size_t i = 0; i < kResourceCount; ++i) {
        const ResourceIndexEntry &entry = kResourceIndex[i];
        check::Row row(std::string(entry.path));
        CHECK(entry.offset == next);
        CHECK(entry.storedLength > 0);
        if (i > 0)
            CHECK(kResourceIndex[i - 1].path < entry.path);
        next = entry.offset + entry.storedLength;
    }
}

TEST_CASE(resourceBlobEqualsTheAssembledOne)
{
    const unsigned char *blob = resourceBlob();
    if (!CHECK(blob != nullptr))
        return;
    CHECK(resourceBlob() == blob);
    const ResourceIndexEntry &last = kResourceIndex[kResourceCount - 1];
    const std::size_t total = last.offset + last.storedLength;
    const HRSRC found = FindResourceW(nullptr, L"KOVENA_RESOURCES", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    CHECK(found != nullptr && SizeofResource(nullptr, found) == total);
    CHECK(blob != kovena_resource_blob);
    CHECK(std::memcmp(blob, kovena_resource_blob, total) == 0);
    // Both are mapped with the image, never copied; the assembled one in read-only data, as the
    // section flags ask (GNU ld leaves .rsrc copy-on-write, so its protection is not compared).
    MEMORY_BASIC_INFORMATION page{};
    CHECK(VirtualQuery(blob, &page, sizeof page) == sizeof page && page.Type == MEM_IMAGE);
    CHECK(VirtualQuery(kovena_resource_blob, &page, sizeof page) == sizeof page && page.Type == MEM_IMAGE);
    CHECK(page.Protect == PAGE_READONLY);
}
