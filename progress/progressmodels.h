/*
 * Declares the list models that carry activity days and achievements to QML, and the record behind
 * an achievement row. C++ code fills a model through its setter, and views read it through named
 * roles. Both models are anonymous in QML: they can be reached through properties but not created
 * there.
 */
#pragma once

#include "trainingdaylog.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

namespace kovena {

/** The fourteen days of the activity strip, oldest first. */
class DayActivityModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    // Starts above Qt::UserRole to stay clear of Qt's own roles; a new role needs an entry in both
    // data() and roleNames().
    enum Role { DateRole = Qt::UserRole + 1, ActiveRole, LabelRole };

    using QAbstractListModel::QAbstractListModel;

    void setDays(const QList<DayActivity> &days);
    // Refers to the model's own list, so the contents change with the next setDays() that brings
    // different days.
    [[nodiscard]] const QList<DayActivity> &days() const { return m_days; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<DayActivity> m_days;
};

/** One achievement tile. */
struct Achievement {
    QString id;
    QString icon;
    QString name;
    bool ok = false;
};

/** The six achievements in display order, each unlocked or not. */
class AchievementModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { IdRole = Qt::UserRole + 1, IconRole, NameRole, OkRole };

    using QAbstractListModel::QAbstractListModel;

    void setAchievements(const QList<Achievement> &achievements);
    [[nodiscard]] const QList<Achievement> &achievements() const { return m_achievements; }

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<Achievement> m_achievements;
};

} // namespace kovena
