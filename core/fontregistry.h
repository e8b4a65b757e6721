#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace kovena {

class ResourceTable;

/** Registers the embedded Inter and Inter Tight faces, decoded from WOFF2 in memory. */
namespace fonts {

inline constexpr char textFamily[] = "Inter";
inline constexpr char displayFamily[] = "Inter Tight";

/** WOFF2 → TrueType, in memory; none when the data is not a valid WOFF2 font. */
[[nodiscard]] std::optional<QByteArray> decodeWoff2(const QByteArray &woff2);

/**
 * Gives a TrueType font another family name by rewriting its naming table; none when the
 * font has no naming table. The Latin and Cyrillic halves of a face share one family name,
 * and two faces of one name and weight hide each other, so the Cyrillic half is renamed and
 * reached through a font substitution instead.
 */
[[nodiscard]] std::optional<QByteArray> renameFamily(const QByteArray &ttf, const QString &from, const QString &to);

/** The family the Cyrillic half of @p family is registered under. */
[[nodiscard]] QString cyrillicFamily(const QString &family);

/**
 * Registers every face of the table's font entries with the application and sets up the
 * substitutions so that "Inter" and "Inter Tight" draw Russian and Latin text alike.
 * Returns the families registered.
 */
QStringList registerAll(const ResourceTable &table);

} // namespace fonts

} // namespace kovena
