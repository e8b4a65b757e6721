#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <string_view>

#include "resourceindex.h"

namespace kovena {

/** The immutable table of resources carried inside the executable, looked up by exact path. */
class ResourceTable
{
public:
    using Entry = detail::ResourceIndexEntry;

    /** The table the build packed into this executable. */
    [[nodiscard]] static const ResourceTable &builtIn();

    ResourceTable(std::span<const Entry> index, const unsigned char *blob);

    [[nodiscard]] const Entry *find(std::string_view path) const;
    [[nodiscard]] const Entry *find(const QString &path) const;
    [[nodiscard]] bool contains(const QString &path) const { return find(path) != nullptr; }

    /** The decompressed bytes of an entry; none when the path is not in the table or the data is damaged. */
    [[nodiscard]] std::optional<QByteArray> read(const QString &path) const;
    [[nodiscard]] std::optional<QByteArray> read(const Entry &entry) const;

    /** The stored (compressed) bytes of an entry. */
    [[nodiscard]] std::span<const unsigned char> stored(const Entry &entry) const;

    [[nodiscard]] std::span<const Entry> entries() const { return m_index; }

    /** Media type by extension, as the interface expects it. */
    [[nodiscard]] static QString mediaType(QStringView path);

private:
    std::span<const Entry> m_index;
    const unsigned char *m_blob;
};

} // namespace kovena
