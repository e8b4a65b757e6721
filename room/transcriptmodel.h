#pragma once

#include "panelrecords.h"
#include "photostore.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QQmlEngine>

namespace kovena {

/** The lines of the conversation on screen, oldest first, for the message list. */
class TranscriptModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        RoleRole = Qt::UserRole + 1, // "manager", "buyer" or "system"
        TextRole, // at most the length a bubble lays out
        CutRole, // the line is longer than its text role
        ImagesRole,
        HasImagesRole,
        PhotoSourcesRole, // where each photo is drawn from: the photo store, or its data URL without one
    };
    Q_ENUM(Roles)

    using QAbstractListModel::QAbstractListModel;
    ~TranscriptModel() override;

    /** Where the lines' photos are kept for the message list; none leaves them as data URLs. */
    void setPhotoStore(PhotoStore *store);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return int(m_lines.size()); }
    [[nodiscard]] const QList<TranscriptLine> &lines() const { return m_lines; }
    /** @p text shortened to what a bubble lays out, never inside a character of two code units. */
    static QString shown(const QString &text);
    /** @p text in pages of the length a bubble lays out, ending at a space where one is near. */
    static QStringList pages(const QString &text);

    /** The photos of line @p row; none for a row that does not exist. */
    Q_INVOKABLE QStringList imagesAt(int row) const;

    void setLines(const QList<TranscriptLine> &lines);
    void append(const TranscriptLine &line);
    void clear() { setLines({}); }

Q_SIGNALS:
    void countChanged();

private:
    QStringList holdPhotos(const TranscriptLine &line);
    void refused(const QString &image);
    void releasePhotos();

    QList<TranscriptLine> m_lines;
    QList<QStringList> m_photoKeys; // beside m_lines, row for row
    QPointer<PhotoStore> m_photos;
    QSet<size_t> m_refused;
};

} // namespace kovena
