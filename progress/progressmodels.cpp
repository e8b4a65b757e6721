#include "progressmodels.h"

namespace kovena {

void DayActivityModel::setDays(const QList<DayActivity> &days)
{
    if (days == m_days)
        return;
    beginResetModel();
    m_days = days;
    endResetModel();
}

int DayActivityModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_days.size());
}

QVariant DayActivityModel::data(const QModelIndex &index, int role) const
{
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
    return {{IdRole, "achievementId"}, {IconRole, "icon"}, {NameRole, "name"}, {OkRole, "ok"}};
}

QList<TextRun> splitIntoWords(const QList<TextRun> &runs)
{
    QList<TextRun> words;
    bool afterSpace = true; // a new word starts after a space, and at the start
    for (const TextRun &run : runs) {
        bool runStart = true;
        for (const QChar c : run.text) {
            if (c.isSpace()) {
                // Spaces belong to the word before them, whatever its colour.
                if (words.isEmpty())
                    words.append({QString(), run.marked});
                words.last().text.append(c);
                afterSpace = true;
            } else {
                if (afterSpace || runStart)
                    words.append({QString(), run.marked});
                words.last().text.append(c);
                afterSpace = false;
            }
            runStart = false;
        }
    }
    return words;
}

void TextRunModel::setRuns(const QList<TextRun> &runs)
{
    QList<TextRun> words = splitIntoWords(runs);
    if (words == m_words)
        return;
    beginResetModel();
    m_words = std::move(words);
    endResetModel();
}

QString TextRunModel::text() const
{
    QString text;
    for (const TextRun &word : m_words)
        text += word.text;
    return text;
}

int TextRunModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_words.size());
}

QVariant TextRunModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TextRun &word = m_words.at(index.row());
    switch (role) {
    case WordRole:
        return word.text;
    case MarkedRole:
        return word.marked;
    default:
        return {};
    }
}

QHash<int, QByteArray> TextRunModel::roleNames() const
{
    return {{WordRole, "word"}, {MarkedRole, "marked"}};
}

} // namespace kovena
