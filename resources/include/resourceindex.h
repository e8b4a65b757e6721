#pragma once

#include <cstddef>
#include <string_view>

/** The packed table as the build left it: the sorted index and the blob it points into. */
namespace kovena::detail {

struct ResourceIndexEntry {
    std::string_view path;
    std::size_t offset;
    std::size_t storedLength;
    std::size_t size;
};

extern const ResourceIndexEntry kResourceIndex[];
extern const std::size_t kResourceCount;

} // namespace kovena::detail

extern "C" const unsigned char kovena_resource_blob[];
