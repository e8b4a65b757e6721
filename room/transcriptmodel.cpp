#include "transcriptmodel.h"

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

QStringList TranscriptModel::holdPhotos(const TranscriptLine &line)
{
    QStringList keys;
    if (!m_photos)
        return keys;
    for (const QString &image : line.images)
        keys.append(m_photos->hold(image));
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
        return line.text;
    case ImagesRole:
        return line.images;
    case HasImagesRole:
        return !line.images.isEmpty();
    case PhotoSourcesRole: {
        QStringList sources = line.images;
        const QStringList keys = m_photoKeys.value(index.row());
        for (qsizetype i = 0; i < keys.size() && i < sources.size(); ++i) {
            if (!keys.at(i).isEmpty())
                sources[i] = QStringLiteral("image://%1/%2").arg(QLatin1String(PhotoStore::providerId), keys.at(i));
        }
        return sources;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> TranscriptModel::roleNames() const
{
    return {{RoleRole, "role"}, {TextRole, "text"}, {ImagesRole, "images"}, {HasImagesRole, "hasImages"},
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

QStringList TranscriptModel::imagesAt(int row) const
{
    return row >= 0 && row < m_lines.size() ? m_lines.at(row).images : QStringList();
}

} // namespace kovena
