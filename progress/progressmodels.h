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
    enum Role { DateRole = Qt::UserRole + 1, ActiveRole, LabelRole };

    using QAbstractListModel::QAbstractListModel;

    void setDays(const QList<DayActivity> &days);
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

/** A piece of a paragraph: a word with the spaces after it, set apart in colour or not. */
struct TextRun {
    QString text;
    bool marked = false;

    friend bool operator==(const TextRun &, const TextRun &) = default;
};

/**
 * Cuts a paragraph given as runs of plain and marked text into words, each keeping the spaces
 * that follow it. A word that changes from one run to the next mid-word is cut there too.
 */
[[nodiscard]] QList<TextRun> splitIntoWords(const QList<TextRun> &runs);

/**
 * A paragraph as words, so a view can lay them out one after another and wrap between them as
 * one text would, while a marked phrase keeps its own colour.
 */
class TextRunModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { WordRole = Qt::UserRole + 1, MarkedRole };

    using QAbstractListModel::QAbstractListModel;

    /** Takes the paragraph as runs and keeps it as words. */
    void setRuns(const QList<TextRun> &runs);
    [[nodiscard]] const QList<TextRun> &words() const { return m_words; }
    /** The whole paragraph as one text. */
    [[nodiscard]] QString text() const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    QList<TextRun> m_words;
};

} // namespace kovena
