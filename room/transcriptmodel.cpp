#include "transcriptmodel.h"

#include "roomlogging.h"
#include "roomtexts.h"

namespace kovena {

TranscriptModel::~TranscriptModel()
{
    releasePhotos();
}

void TranscriptModel::setPhotoStore(PhotoStore *store)
{
    if (m_photos == store)
        return;
    beginResetModel();
    releasePhotos();
    m_photos = store;
    m_photoKeys.clear();
    for (const TranscriptLine &line : std::as_const(m_lines))
        m_photoKeys.append(holdPhotos(line));
    endResetModel();
}

void TranscriptModel::refused(const QString &image)
{
    // Said once per address: a poll brings the same lines again every few seconds.
    const size_t hash = qHash(image);
    if (m_refused.contains(hash))
        return;
    m_refused.insert(hash);
    qCWarning(lcRoom) << "a photo that is not a picture's data was not shown:" << image.left(image.indexOf(QLatin1Char(':')) + 1)
                      << image.size() << "characters";
}

QStringList TranscriptModel::holdPhotos(const TranscriptLine &line)
{
    QStringList keys;
    if (!m_photos)
        return keys;
    for (const QString &image : line.images) {
        keys.append(m_photos->hold(image));
        if (keys.last().isEmpty())
            refused(image);
    }
    return keys;
}

void TranscriptModel::releasePhotos()
{
    if (m_photos) {
        for (const QStringList &keys : std::as_const(m_photoKeys)) {
            for (const QString &key : keys)
                m_photos->release(key);
        }
    }
    m_photoKeys.clear();
}

int TranscriptModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TranscriptModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TranscriptLine &line = m_lines.at(index.row());
    switch (role) {
    case RoleRole:
        return line.role;
    case TextRole:
        return shown(line.text);
    case CutRole:
        return line.text.size() > roomText::shownTextLength;
    case ImagesRole:
        return line.images;
    case HasImagesRole:
        return !line.images.isEmpty();
    case PhotoSourcesRole: {
        // Only pictures are drawn; any other address stays empty and is never loaded.
        QStringList sources;
        const QStringList keys = m_photoKeys.value(index.row());
        for (qsizetype i = 0; i < line.images.size(); ++i) {
            const QString key = keys.value(i);
            if (!key.isEmpty())
                sources.append(QStringLiteral("image://%1/%2").arg(QLatin1String(PhotoStore::providerId), key));
            else
                sources.append(PhotoStore::isPicture(line.images.at(i)) ? line.images.at(i) : QString());
        }
        return sources;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> TranscriptModel::roleNames() const
{
    return {{RoleRole, "role"}, {TextRole, "text"}, {CutRole, "cut"}, {ImagesRole, "images"}, {HasImagesRole, "hasImages"},
            {PhotoSourcesRole, "photoSources"}};
}

void TranscriptModel::setLines(const QList<TranscriptLine> &lines)
{
    if (lines.isEmpty() && m_lines.isEmpty())
        return;
    const int before = count();
    beginResetModel();
    // The new lines take their holds before the old ones give theirs back, so photos on both stay kept.
    QList<QStringList> keys;
    for (const TranscriptLine &line : lines)
        keys.append(holdPhotos(line));
    releasePhotos();
    m_lines = lines;
    m_photoKeys = keys;
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void TranscriptModel::append(const TranscriptLine &line)
{
    beginInsertRows({}, count(), count());
    m_lines.append(line);
    m_photoKeys.append(holdPhotos(line));
    endInsertRows();
    Q_EMIT countChanged();
}

namespace {

// Where a piece of at most @p length code units from @p from ends: never between the two halves
// of one character, and after a space or a line break in the last tenth when there is one.
qsizetype pieceEnd(const QString &text, qsizetype from, qsizetype length)
{
    qsizetype end = from + length;
    if (end >= text.size())
        return text.size();
    for (qsizetype i = end; i > end - length / 10; --i) {
        if (text.at(i - 1).isSpace())
            return i;
    }
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return end;
}

} // namespace

QString TranscriptModel::shown(const QString &text)
{
    if (text.size() <= roomText::shownTextLength)
        return text;
    return text.left(pieceEnd(text, 0, roomText::shownTextLength));
}

QStringList TranscriptModel::pages(const QString &text)
{
    QStringList out;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = pieceEnd(text, from, roomText::shownTextLength);
        out.append(text.mid(from, end - from));
        from = end;
    }
    return out;
}

QStringList TranscriptModel::imagesAt(int row) const
{
    return row >= 0 && row < m_lines.size() ? m_lines.at(row).images : QStringList();
}

} // namespace kovena
