#include "russianstemmer.h"

#include <libstemmer.h>

namespace kovena {

RussianStemmer::RussianStemmer()
    : m_stemmer(sb_stemmer_new("russian", "UTF_8"))
{
}

RussianStemmer::~RussianStemmer()
{
    sb_stemmer_delete(m_stemmer);
}

QString RussianStemmer::stem(const QString &word) const
{
    // Only when the library lacks the language or memory ran out; the word then stands for itself.
    if (!m_stemmer)
        return word;
    const QByteArray utf8 = word.toUtf8();
    const sb_symbol *stemmed
        = sb_stemmer_stem(m_stemmer, reinterpret_cast<const sb_symbol *>(utf8.constData()), int(utf8.size()));
    if (!stemmed)
        return word;
    return QString::fromUtf8(reinterpret_cast<const char *>(stemmed), sb_stemmer_length(m_stemmer));
}

QString foldForSearch(const QString &text)
{
    QString folded = text.toLower();
    folded.replace(QChar(0x0451), QChar(0x0435));
    return folded;
}

} // namespace kovena
