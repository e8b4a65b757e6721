/*
 * Serves files packed into the executable from two parts: an index of paths with offsets and
 * sizes, and one blob of Brotli data. A path is turned into UTF-8, found in the index by binary
 * search, and its slice of the blob is decompressed into a new array on each read. Nothing is
 * cached, and the table only refers to the index and the blob.
 */
#include "resourcetable.h"

#include <brotli/decode.h>

#include <algorithm>

namespace kovena {

const ResourceTable &ResourceTable::builtIn()
{
    // Without its blob the index would point nowhere: then the table is empty.
    const unsigned char *blob = detail::resourceBlob();
    static const ResourceTable table(
        blob ? std::span<const Entry>(detail::kResourceIndex, detail::kResourceCount) : std::span<const Entry>(), blob);
    return table;
}

// Neither argument is copied, so both must outlive the table.
ResourceTable::ResourceTable(std::span<const Entry> index, const unsigned char *blob)
    : m_index(index)
    , m_blob(blob)
{
}

const ResourceTable::Entry *ResourceTable::find(std::string_view path) const
{
    // The index must be sorted by the bytes of its paths. With "a.css" and "c.js", a search for
    // "b.png" stops at "c.js", which is why the path is compared again below.
    const auto it = std::lower_bound(m_index.begin(), m_index.end(), path,
                                     [](const Entry &entry, std::string_view key) { return entry.path < key; });
    if (it == m_index.end() || it->path != path)
        return nullptr;
    return &*it;
}

const ResourceTable::Entry *ResourceTable::find(const QString &path) const
{
    const QByteArray utf8 = path.toUtf8();
    return find(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

std::span<const unsigned char> ResourceTable::stored(const Entry &entry) const
{
    // The offset counts from this table's blob, so an entry of another table must not be passed.
    return {m_blob + entry.offset, entry.storedLength};
}

std::optional<QByteArray> ResourceTable::read(const QString &path) const
{
    const Entry *entry = find(path);
    if (!entry)
        return std::nullopt;
    return read(*entry);
}

std::optional<QByteArray> ResourceTable::read(const Entry &entry) const
{
    QByteArray out(static_cast<qsizetype>(entry.size), Qt::Uninitialized);
    // Goes in as the room available and comes back as the bytes written; a stream shorter than the
    // index promises is refused as well.
    std::size_t decodedSize = entry.size;
    const auto data = stored(entry);
    const auto result = BrotliDecoderDecompress(data.size(), data.data(), &decodedSize,
                                                reinterpret_cast<std::uint8_t *>(out.data()));
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decodedSize != entry.size)
        return std::nullopt;
    return out;
}

QString ResourceTable::mediaType(QStringView path)
{
    static constexpr struct {
        const char16_t *extension;
        const char *type;
    } types[] = {
        {u".png", "image/png"},       {u".jpg", "image/jpeg"}, {u".jpeg", "image/jpeg"},
        {u".mp4", "video/mp4"},       {u".pdf", "application/pdf"}, {u".woff2", "font/woff2"},
        {u".svg", "image/svg+xml"},   {u".html", "text/html"},  {u".js", "text/javascript"},
        {u".css", "text/css"},
    };
    // Only the end of the path counts: "a/B.PNG" is image/png, while "x.js.map" gets the general
    // type.
    for (const auto &t : types) {
        if (path.endsWith(QStringView(t.extension), Qt::CaseInsensitive))
            return QString::fromLatin1(t.type);
    }
    return QStringLiteral("application/octet-stream");
}

} // namespace kovena
