#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kovena {

/** A client objection with its hidden search words and three ready answers. */
struct Objection {
    QString q;
    /** Lower-case search words; never shown. */
    QStringList tags;
    QStringList scripts;
};

/** The eight objections in the order of display. */
[[nodiscard]] const QList<Objection> &objectionTable();

/**
 * The rows of @p table that pass the search for @p query, in table order. The query is trimmed and
 * lower-cased; a row passes when its lower-cased objection, one of its tags as stored or one of its
 * lower-cased scripts holds it as a substring. Nothing else is folded: ё and е stay different.
 */
[[nodiscard]] QList<int> searchObjections(const QList<Objection> &table, const QString &query);

/** The name of a script for the copy mark: the objection followed by the script's index from 0. */
[[nodiscard]] QString scriptKey(const QString &q, int scriptIndex);

} // namespace kovena
