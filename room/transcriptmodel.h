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
    QML_ELEMENT
    QML_UNCREATABLE("The room owns its transcript.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        RoleRole = Qt::UserRole + 1, // "manager", "buyer" or "system"
        TextRole, // at most the length a bubble lays out
        CutRole, // the line is longer than its text role
        ImagesRole,
        HasImagesRole,
        ImageCountRole, // what the list needs of the photos: never the data URLs themselves
        PhotoSourcesRole, // where each photo is drawn from: the photo store, or its data URL without one
        DeliveryRole, // a Delivery: whether the manager's line has reached the service
    };
    Q_ENUM(Roles)

    /** A line of the manager on its way: the service's own lines are all Delivered. */
    enum Delivery {
        Delivered,
        Pending,
        Failed,
    };
    Q_ENUM(Delivery)

    using QAbstractListModel::QAbstractListModel;
    ~TranscriptModel() override;

    /** Where the lines' photos are kept for the message list; none leaves them as data URLs. */
    void setPhotoStore(PhotoStore *store);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const { return int(m_lines.size()); }
    /** The lines; the photos of the delivered ones are in the photo store, not in them (imagesAt). */
    [[nodiscard]] const QList<TranscriptLine> &lines() const { return m_lines; }
    /** @p text shortened to what a bubble lays out, never inside a character of two code units. */
    static QString shown(const QString &text);
    /** @p text in pages of the length a bubble lays out, ending at a space where one is near. */
    static QStringList pages(const QString &text);

    /** The photos of line @p row; none for a row that does not exist. */
    Q_INVOKABLE QStringList imagesAt(int row) const;

    /**
     * The service's transcript: lines that are not on their way yet keep their places among it.
     * When the lines on screen begin it, only the new ones are inserted; otherwise the list is
     * rebuilt.
     */
    void setLines(const QList<TranscriptLine> &lines);
    void append(const TranscriptLine &line);
    /** Forgets every line, those still on their way too. */
    void clear();

    /** Appends the manager's line on its way, with what was typed for it; gives its id. */
    quint64 appendPending(const TranscriptLine &line, const QString &answer);
    void setDelivery(quint64 id, Delivery delivery);
    /** Removes a line on its way; the service's lines stay. */
    void removeUndelivered(quint64 id);
    /** The id of the line at @p row that is not delivered; 0 for any other. */
    [[nodiscard]] quint64 undeliveredAt(int row) const;
    [[nodiscard]] Delivery delivery(quint64 id) const;
    /** What was typed for the line @p id, and the photos it carries. */
    [[nodiscard]] QString answerOf(quint64 id) const;
    [[nodiscard]] QStringList imagesOf(quint64 id) const;
    /** How many lines have reached the service. */
    [[nodiscard]] int deliveredCount() const;

Q_SIGNALS:
    void countChanged();

private:
    QStringList holdPhotos(const TranscriptLine &line);
    /** The store keeps the photos of a delivered line, so the line lets go of their text. */
    void shedPhotos(int row);
    /** The photos of line @p row as data URLs, those in the store written again from it. */
    [[nodiscard]] QStringList imagesOfRow(int row) const;
    void refused(const QString &image);
    void releasePhotos();

    // What the room knows of a line beside the service's record of it.
    struct Outgoing {
        Delivery delivery = Delivered;
        quint64 id = 0; // lines not delivered only
        QString answer; // what was typed, resent as it was
    };
    struct Row {
        TranscriptLine line;
        Outgoing outgoing;
    };
    [[nodiscard]] int rowOf(quint64 id) const;
    [[nodiscard]] bool sameRow(int row, const Row &other) const;
    void reset(const QList<Row> &rows);

    QList<TranscriptLine> m_lines;
    QList<QStringList> m_photoKeys; // beside m_lines, row for row
    QList<Outgoing> m_outgoing; // beside m_lines, row for row
    quint64 m_lastId = 0;
    QPointer<PhotoStore> m_photos;
    QSet<size_t> m_refused;
};

} // namespace kovena
