#include "transcriptmodel.h"

namespace kovena {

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
    default:
        return {};
    }
}

QHash<int, QByteArray> TranscriptModel::roleNames() const
{
    return {{RoleRole, "role"}, {TextRole, "text"}, {ImagesRole, "images"}, {HasImagesRole, "hasImages"}};
}

void TranscriptModel::setLines(const QList<TranscriptLine> &lines)
{
    if (lines.isEmpty() && m_lines.isEmpty())
        return;
    const int before = count();
    beginResetModel();
    m_lines = lines;
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

void TranscriptModel::append(const TranscriptLine &line)
{
    beginInsertRows({}, count(), count());
    m_lines.append(line);
    endInsertRows();
    Q_EMIT countChanged();
}

QStringList TranscriptModel::imagesAt(int row) const
{
    return row >= 0 && row < m_lines.size() ? m_lines.at(row).images : QStringList();
}

} // namespace kovena
