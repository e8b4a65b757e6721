#pragma once

// Image files built byte by byte, for the formats and defects Qt cannot write itself: an
// orientation tag in a JPEG, PNG headers that claim more than their data holds, animated GIFs.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace photofixture {

inline QByteArray bigEndian16(quint16 value)
{
    QByteArray out(2, '\0');
    qToBigEndian(value, out.data());
    return out;
}

inline QByteArray bigEndian32(quint32 value)
{
    QByteArray out(4, '\0');
    qToBigEndian(value, out.data());
    return out;
}

inline QByteArray littleEndian16(quint16 value)
{
    QByteArray out(2, '\0');
    qToLittleEndian(value, out.data());
    return out;
}

/** @p image as a JPEG file at @p quality. */
inline QByteArray jpeg(const QImage &image, int quality = 90)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

/** @p image as a PNG file, in whatever depth its format has. */
inline QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/**
 * @p jpegFile with an Exif segment that holds only the orientation tag (1 upright … 8), placed
 * right after the start marker as cameras write it.
 */
inline QByteArray withOrientation(const QByteArray &jpegFile, quint16 orientation)
{
    // Big-endian TIFF header, then one directory of one entry: tag 0x0112, type SHORT, count 1.
    QByteArray tiff = QByteArray("MM", 2) + bigEndian16(42) + bigEndian32(8);
    tiff += bigEndian16(1);
    tiff += bigEndian16(0x0112) + bigEndian16(3) + bigEndian32(1) + bigEndian16(orientation) + bigEndian16(0);
    tiff += bigEndian32(0);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + bigEndian16(quint16(payload.size() + 2)) + payload;
    return jpegFile.left(2) + segment + jpegFile.mid(2);
}

inline quint32 crc32(const QByteArray &data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    return bigEndian32(quint32(data.size())) + typed + bigEndian32(crc32(typed));
}

/**
 * A PNG whose header claims @p size in 8-bit RGBA while its data holds only @p rows rows of
 * transparent pixels: small on disk, enormous if a decoder believes the header.
 */
inline QByteArray claimingPng(QSize size, int rows)
{
    const QByteArray header = bigEndian32(quint32(size.width())) + bigEndian32(quint32(size.height()))
        + QByteArray("\x08\x06\x00\x00\x00", 5);
    // Each row: the filter byte, then four bytes a pixel; qCompress puts a length before the zlib stream.
    const QByteArray raw(qsizetype(rows) * (1 + qsizetype(size.width()) * 4), '\0');
    const QByteArray zlibStream = qCompress(raw, 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlibStream)
        + pngChunk("IEND", {});
}

/**
 * A zlib stream of @p length zero bytes, written directly: one literal zero, then matches of 258
 * bytes at distance 1 in fixed Huffman codes. Gigabytes of picture data cost megabytes and no
 * memory of their size.
 */
inline QByteArray zeroZlib(qint64 length)
{
    QByteArray out("\x78\x01", 2);
    quint64 bits = 0;
    int bitCount = 0;
    // Huffman codes go most significant bit first into a stream filled from the least significant bit.
    const auto putCode = [&](quint32 code, int width) {
        for (int i = width - 1; i >= 0; --i) {
            bits |= quint64((code >> i) & 1) << bitCount;
            if (++bitCount == 64) {
                char word[8];
                qToLittleEndian(bits, word);
                out.append(word, 8);
                bits = 0;
                bitCount = 0;
            }
        }
    };
    putCode(1, 1); // the last block
    putCode(0b10, 2); // fixed codes, type 01 sent low bit first
    qint64 left = length;
    if (left > 0) {
        putCode(0x30, 8); // literal 0
        --left;
    }
    for (; left >= 258; left -= 258) {
        putCode(0b11000101, 8); // length 258
        putCode(0, 5); // distance 1
    }
    for (; left > 0; --left)
        putCode(0x30, 8);
    putCode(0, 7); // end of block
    while (bitCount > 0) {
        out += char(bits & 0xFF);
        bits >>= 8;
        bitCount = std::max(0, bitCount - 8);
    }
    // Adler-32 of zeros: the low sum stays 1, the high sum counts the bytes.
    return out + bigEndian32(quint32(length % 65521) << 16 | 1);
}

/**
 * A valid PNG of @p size whose every sample is zero, for bit depth @p depth and PNG colour type
 * @p colourType (0 grey, 2 RGB, 6 RGBA): a bomb that decodes in full to the size it claims.
 * Interlaced, its rows come in the seven reduced pictures of Adam7.
 */
inline QByteArray zeroPng(QSize size, int depth, int colourType, bool interlaced = false)
{
    const int channels = colourType == 6 ? 4 : colourType == 2 ? 3 : 1;
    const auto dataBytes = [&](qint64 width, qint64 height) {
        return width == 0 || height == 0 ? 0 : height * (1 + (width * channels * depth + 7) / 8);
    };
    qint64 length = 0;
    if (!interlaced) {
        length = dataBytes(size.width(), size.height());
    } else {
        // Where each pass starts and how far apart its pixels are, across and down.
        static constexpr int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto &pass : passes) {
            const qint64 width = size.width() > pass[0] ? (size.width() - pass[0] + pass[2] - 1) / pass[2] : 0;
            const qint64 height = size.height() > pass[1] ? (size.height() - pass[1] + pass[3] - 1) / pass[3] : 0;
            length += dataBytes(width, height);
        }
    }
    QByteArray header = bigEndian32(quint32(size.width())) + bigEndian32(quint32(size.height()));
    header += char(depth);
    header += char(colourType);
    header += QByteArray(2, '\0');
    header += char(interlaced ? 1 : 0);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zeroZlib(length))
        + pngChunk("IEND", {});
}

/**
 * @p jpegFile with the size in its frame header replaced by @p size: the data then covers only
 * the first blocks and the decoder fills in the rest.
 */
inline QByteArray withClaimedSize(QByteArray jpegFile, QSize size)
{
    // Baseline (C0) or progressive (C2) frame: marker, length, precision, height, width.
    for (qsizetype at = 2; at + 9 < jpegFile.size(); ++at) {
        if (quint8(jpegFile[at]) == 0xFF && (quint8(jpegFile[at + 1]) == 0xC0 || quint8(jpegFile[at + 1]) == 0xC2)) {
            qToBigEndian(quint16(size.height()), jpegFile.data() + at + 5);
            qToBigEndian(quint16(size.width()), jpegFile.data() + at + 7);
            break;
        }
    }
    return jpegFile;
}

/**
 * An animated GIF of @p size and @p frames frames, frame i filled with colour i modulo the
 * palette of at most four colours. The
 * picture data is LZW with a clear code after every two pixels, so every code stays three bits
 * wide and no dictionary entry is ever used: valid for every decoder and trivial to write.
 */
inline QByteArray animatedGif(QSize size, const QList<QColor> &palette, int frames)
{
    Q_ASSERT(!palette.isEmpty() && palette.size() <= 4);
    QByteArray out("GIF89a");
    out += littleEndian16(quint16(size.width())) + littleEndian16(quint16(size.height()));
    out += char(0xF1); // a global table of four colours
    out += char(0);
    out += char(0);
    for (int i = 0; i < 4; ++i) {
        const QColor colour = palette.value(i, Qt::black);
        out += char(colour.red());
        out += char(colour.green());
        out += char(colour.blue());
    }
    // Loop for ever, as animations on the web do.
    out += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);

    const int pixels = size.width() * size.height();
    for (int frame = 0; frame < frames; ++frame) {
        const int colourIndex = frame % int(palette.size());
        out += QByteArray("\x21\xF9\x04\x04\x0A\x00\x00\x00", 8); // keep the frame, 100 ms
        out += char(0x2C);
        out += littleEndian16(0) + littleEndian16(0);
        out += littleEndian16(quint16(size.width())) + littleEndian16(quint16(size.height()));
        out += char(0);
        out += char(2); // minimum code size: codes 0-3 are colours, 4 clears, 5 ends

        QByteArray data;
        quint32 bits = 0;
        int bitCount = 0;
        const auto put = [&](int code) {
            bits |= quint32(code) << bitCount;
            bitCount += 3;
            while (bitCount >= 8) {
                data += char(bits & 0xFF);
                bits >>= 8;
                bitCount -= 8;
            }
        };
        for (int p = 0; p < pixels; ++p) {
            if (p % 2 == 0)
                put(4);
            put(colourIndex);
        }
        put(5);
        if (bitCount > 0)
            data += char(bits & 0xFF);
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            out += char(block.size());
            out += block;
        }
        out += char(0);
    }
    out += char(0x3B);
    return out;
}

} // namespace photofixture
