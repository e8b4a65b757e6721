#pragma once

#include <QString>

struct sb_stemmer;

namespace kovena {

/**
 * Snowball's Russian stemmer, so that the forms of one word ("цена", "цену", "ценой") meet. One
 * instance is not safe to share between threads: each thread keeps its own.
 */
class RussianStemmer
{
public:
    RussianStemmer();
    ~RussianStemmer();
    RussianStemmer(const RussianStemmer &) = delete;
    RussianStemmer &operator=(const RussianStemmer &) = delete;

    /** The stem of @p word, which must already be folded (see foldForSearch). */
    [[nodiscard]] QString stem(const QString &word) const;

private:
    sb_stemmer *m_stemmer;
};

/** Lower case with ё read as е: how the knowledge search compares letters. */
[[nodiscard]] QString foldForSearch(const QString &text);

} // namespace kovena
