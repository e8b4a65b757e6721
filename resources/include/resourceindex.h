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

/**
 * The packed blob inside this executable: assembled in with .incbin by GNU-compatible toolchains,
 * a module resource with MSVC. Null only when the build left it out.
 */
[[nodiscard]] const unsigned char *resourceBlob();

} // namespace kovena::detail
