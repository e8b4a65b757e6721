/*
 * Turns the WOFF2 faces under /fonts/ in the resource table into application fonts and sets the
 * order in which families stand in for each other. registerAll drives it: an entry is read,
 * unpacked to TrueType, renamed if its path marks it as Cyrillic, then handed to Qt. The renaming
 * walks the font's big-endian tables by offset and appends a rebuilt naming table. A face that
 * fails at some step is skipped, and the substitutions are set regardless.
 */
#include "fontregistry.h"

#include "resourcetable.h"

#include <QFont>
#include <QFontDatabase>
#include <QtEndian>

#include <woff2/decode.h>

#include <string>
#include <vector>

namespace kovena::fonts {

namespace {

// No bounds check here, so callers test sizes first. Qt's endian helpers accept unaligned
// addresses, so an odd offset is fine.
quint16 read16(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint16>(data.constData() + at);
}

quint32 read32(const QByteArray &data, qsizetype at)
{
    return qFromBigEndian<quint32>(data.constData() + at);
}

// The non-const data() detaches a shared QByteArray, so the write never reaches another copy of
// it.
void write16(QByteArray &data, qsizetype at, quint16 value)
{
    qToBigEndian<quint16>(value, data.data() + at);
}

void write32(QByteArray &data, qsizetype at, quint32 value)
{
    qToBigEndian<quint32>(value, data.data() + at);
}

// Adds the table up as big-endian 32-bit words; the unsigned sum wraps modulo 2^32, as the font
// format defines it.
quint32 tableChecksum(const QByteArray &table)
{
    QByteArray padded = table;
    // A 10-byte table gains two zero bytes and counts as three words; the outer % 4 keeps an
    // 8-byte table from gaining four.
    padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += read32(padded, i);
    return sum;
}

// Name strings: UTF-16BE on the Unicode and Windows platforms, single bytes on the Macintosh one.
QString decodeName(quint16 platform, const QByteArray &bytes)
{
    if (platform == 1)
        return QString::fromLatin1(bytes);
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(QChar(read16(bytes, i)));
    return text;
}

// Must mirror decodeName. Latin-1 maps each byte to one character and back, so Macintosh bytes
// above 127 in the kept part of a name survive the round trip.
QByteArray encodeName(quint16 platform, const QString &text)
{
    if (platform == 1)
        return text.toLatin1();
    QByteArray bytes(text.size() * 2, '\0');
    for (qsizetype i = 0; i < text.size(); ++i)
        write16(bytes, i * 2, text.at(i).unicode());
    return bytes;
}

struct NameRecord {
    quint16 platform, encoding, language, nameId;
    QByteArray bytes;
};

QString removeSpaces(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

std::optional<QByteArray> decodeWoff2(const QByteArray &woff2)
{
    const auto *data = reinterpret_cast<const std::uint8_t *>(woff2.constData());
    const auto size = static_cast<std::size_t>(woff2.size());
    std::string out;
    // The declared size only guides the reservation, and the 64 MiB cap keeps a damaged header
    // from demanding a huge allocation.
    out.reserve(std::min<std::size_t>(woff2::ComputeWOFF2FinalSize(data, size), 64u * 1024u * 1024u));
    woff2::WOFF2StringOut sink(&out);
    if (!woff2::ConvertWOFF2ToTTF(data, size, &sink))
        return std::nullopt;
    out.resize(sink.Size());
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

std::optional<QByteArray> renameFamily(const QByteArray &ttf, const QString &from, const QString &to)
{
    if (ttf.size() < 12)
        return std::nullopt;
    const quint16 numTables = read16(ttf, 4);
    // The directory follows a 12-byte header with 16 bytes per table, so 10 tables need at least
    // 172 bytes.
    if (ttf.size() < 12 + numTables * 16)
        return std::nullopt;
    // Keeps the position of the directory entry, not of the table, because the entry's checksum
    // (+4), offset (+8) and length (+12) are overwritten at the end.
    qsizetype recordAt = -1;
    for (quint16 i = 0; i < numTables; ++i) {
        if (ttf.mid(12 + i * 16, 4) == "name")
            recordAt = 12 + i * 16;
    }
    if (recordAt < 0)
        return std::nullopt;
    const quint32 offset = read32(ttf, recordAt + 8);
    const quint32 length = read32(ttf, recordAt + 12);
    // Six bytes is the naming table's own header. The sum is widened to 64 bits, since two large
    // 32-bit values could wrap and pass the test.
    if (length < 6 || offset + quint64(length) > quint64(ttf.size()))
        return std::nullopt;
    const QByteArray name = ttf.mid(offset, length);
    const quint16 count = read16(name, 2);
    const quint16 storage = read16(name, 4);
    if (6 + count * 12 > name.size())
        return std::nullopt;

    std::vector<NameRecord> records;
    for (quint16 i = 0; i < count; ++i) {
        const qsizetype at = 6 + i * 12;
        NameRecord record{read16(name, at), read16(name, at + 2), read16(name, at + 4), read16(name, at + 6), {}};
        const quint16 size = read16(name, at + 8);
        const quint16 stringAt = read16(name, at + 10);
        // String offsets count from the storage area, not the table start: with storage at 42 and
        // an offset of 10, the text begins at byte 52 of the table.
        if (storage + stringAt + size > name.size())
            return std::nullopt;
        record.bytes = name.mid(storage + stringAt, size);
        // Family (1), full name (4), PostScript name (6), typographic family (16), WWS family (21).
        const QString text = decodeName(record.platform, record.bytes);
        QString renamed = text;
        // Only the leading family name is swapped, so "Inter Bold" becomes "Inter Cyr Bold"; names
        // that start otherwise stay as they are.
        if (record.nameId == 1 || record.nameId == 4 || record.nameId == 16 || record.nameId == 21) {
            if (text.startsWith(from))
                renamed = to + text.mid(from.size());
        } else if (record.nameId == 6) {
            // PostScript names contain no spaces, so both families are compacted first:
            // "InterTight-Bold" becomes "InterTightCyr-Bold".
            if (text.startsWith(removeSpaces(from)))
                renamed = removeSpaces(to) + text.mid(removeSpaces(from).size());
        }
        // Untouched records keep their original bytes, because decoding drops an odd trailing byte
        // and a re-encoded copy could differ.
        if (renamed != text)
            record.bytes = encodeName(record.platform, renamed);
        records.push_back(std::move(record));
    }

    // A fresh format-0 table appended at the end; only its directory entry changes, so no
    // other table moves.
    QByteArray table(6 + count * 12, '\0');
    QByteArray strings;
    write16(table, 0, 0);
    write16(table, 2, count);
    write16(table, 4, static_cast<quint16>(6 + count * 12));
    for (quint16 i = 0; i < count; ++i) {
        const NameRecord &record = records[i];
        const qsizetype at = 6 + i * 12;
        // Offsets and lengths are 16-bit fields, so the font is refused once the strings would
        // pass 65535 bytes, rather than letting a value wrap.
        if (strings.size() + record.bytes.size() > 0xFFFF)
            return std::nullopt;
        write16(table, at, record.platform);
        write16(table, at + 2, record.encoding);
        write16(table, at + 4, record.language);
        write16(table, at + 6, record.nameId);
        write16(table, at + 8, static_cast<quint16>(record.bytes.size()));
        write16(table, at + 10, static_cast<quint16>(strings.size()));
        strings.append(record.bytes);
    }
    table.append(strings);

    QByteArray out = ttf;
    // Tables must start on a four-byte boundary, so the offset is taken after padding: a 1001-byte
    // font gets three zeros and the table starts at 1004.
    out.append(QByteArray((4 - out.size() % 4) % 4, '\0'));
    const auto newOffset = static_cast<quint32>(out.size());
    out.append(table);
    out.append(QByteArray((4 - out.size() % 4) % 4, '\0'));
    write32(out, recordAt + 4, tableChecksum(table));
    write32(out, recordAt + 8, newOffset);
    // The length leaves out the padding. The old table's bytes remain in the file, but the
    // directory no longer points at them.
    write32(out, recordAt + 12, static_cast<quint32>(table.size()));
    return out;
}

QString cyrillicFamily(const QString &family)
{
    return family + QStringLiteral(" Cyr");
}

// Needs a QGuiApplication to exist already, as Qt's font database does.
QStringList registerAll(const ResourceTable &table)
{
    QStringList families;
    for (const auto &entry : table.entries()) {
        const QString path = QString::fromUtf8(entry.path.data(), static_cast<qsizetype>(entry.path.size()));
        if (!path.startsWith(QLatin1String("/fonts/")) || !path.endsWith(QLatin1String(".woff2")))
            continue;
        const auto woff2 = table.read(entry);
        if (!woff2)
            continue;
        auto ttf = decodeWoff2(*woff2);
        if (!ttf)
            continue;
        // The path alone decides which half a face is and which family it belongs to. The rename
        // must come before registration, since Qt takes the family from the naming table.
        if (path.contains(QLatin1String("-cyrillic-"))) {
            const QString family = QString::fromLatin1(path.startsWith(QLatin1String("/fonts/inter-tight-"))
                                                           ? displayFamily
                                                           : textFamily);
            ttf = renameFamily(*ttf, family, cyrillicFamily(family));
            if (!ttf)
                continue;
        }
        const int id = QFontDatabase::addApplicationFontFromData(*ttf);
        if (id < 0)
            continue;
        // Several weights of one family arrive as separate entries, so a name is listed just once.
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family))
                families.append(family);
        }
    }
    // Then the system's interface font, Roboto and any sans-serif, for characters neither half covers.
    const QStringList fallbacks{QStringLiteral("Segoe UI"), QStringLiteral("Roboto"), QStringLiteral("DejaVu Sans"),
                                QStringLiteral("Noto Color Emoji"), QStringLiteral("sans-serif")};
    const QString text = QString::fromLatin1(textFamily);
    const QString display = QString::fromLatin1(displayFamily);
    // Order matters: Qt tries substitutes from the front, so the matching Cyrillic half precedes
    // the system fonts. The display family next tries both text halves, staying with the embedded
    // faces before leaving them.
    QFont::insertSubstitutions(text, QStringList{cyrillicFamily(text)} + fallbacks);
    QFont::insertSubstitutions(display, QStringList{cyrillicFamily(display), text, cyrillicFamily(text)} + fallbacks);
    return families;
}

} // namespace kovena::fonts
