/*
 * Serves the activity days and the achievements to views as two flat, read-only lists. Each setter
 * replaces the whole list inside a model reset, which tells attached views to read the rows again;
 * data() then picks one field of a row by its role.
 */
#include "progressmodels.h"

namespace kovena {

void DayActivityModel::setDays(const QList<DayActivity> &days)
{
    // An unchanged list causes no reset, so views need not rebuild their delegates.
    if (days == m_days)
        return;
    beginResetModel();
    m_days = days;
    endResetModel();
}

int DayActivityModel::rowCount(const QModelIndex &parent) const
{
    // A list row has no children, so a valid parent must report zero rows.
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant DayActivityModel::data(const QModelIndex &index, int role) const
{
    // Turns away an index that is out of range, has a parent or belongs to another model, so at()
    // gets a row within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const DayActivity &day = m_days.at(index.row());
    switch (role) {
    case DateRole:
        return day.date;
    case ActiveRole:
        return day.active;
    case LabelRole:
        return day.label;
    default:
        return {};
    }
}

QHash<int, QByteArray> DayActivityModel::roleNames() const
{
    return {{DateRole, "date"}, {ActiveRole, "active"}, {LabelRole, "label"}};
}

void AchievementModel::setAchievements(const QList<Achievement> &achievements)
{
    // Achievement defines no equality, so each call resets the model, even with the same contents.
    beginResetModel();
    m_achievements = achievements;
    endResetModel();
}

int AchievementModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_achievements.size());
}

QVariant AchievementModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Achievement &achievement = m_achievements.at(index.row());
    switch (role) {
    case IdRole:
        return achievement.id;
    case IconRole:
        return achievement.icon;
    case NameRole:
        return achievement.name;
    case OkRole:
        return achievement.ok;
    default:
        return {};
    }
}

QHash<int, QByteArray> AchievementModel::roleNames() const
{
    // The first role is achievementId because QML reserves the word id.
    return {{IdRole, "achievementId"}, {IconRole, "icon"}, {NameRole, "name"}, {OkRole, "ok"}};
}

} // namespace kovena
