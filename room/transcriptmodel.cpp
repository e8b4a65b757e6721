/*
 * Keeps the conversation's lines in three parallel lists, row for row: the line, its photo keys
 * and its delivery state. Photos are held in the store as a line comes in; once it is delivered
 * their text is emptied and written again from the store on demand. The service's transcript
 * enters through setLines, which weaves in the lines still on their way, then inserts at the end
 * or resets. The manager's lines enter through appendPending and are found by id until setDelivery
 * makes them delivered. Code that adds or removes rows must change all three lists and balance
 * holds with releases.
 */
#include "transcriptmodel.h"

#include "roomlogging.h"
#include "roomtexts.h"

#include <algorithm>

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
    // The old store is still needed here: emptied photos are written out from it before their
    // holds are released, because the new store can take its holds only from the text.
    for (int row = 0; row < count(); ++row)
        m_lines[row].images = imagesOfRow(row);
    releasePhotos();
    m_photos = store;
    m_photoKeys.clear();
    for (int row = 0; row < count(); ++row) {
        // Without a store this appends an empty list, so the keys still match the lines row for
        // row and the photos stay in the lines as text.
        m_photoKeys.append(holdPhotos(m_lines.at(row)));
        shedPhotos(row);
    }
    endResetModel();
}

void TranscriptModel::refused(const QString &image)
{
    // Said once per address: a poll brings the same lines again every few seconds.
    const size_t hash = qHash(image);
    if (m_refused.contains(hash))
        return;
    // Only the hash is kept, since an address can be as long as a whole picture.
    m_refused.insert(hash);
    // Logs the scheme and the length, not the content: "ftp:abc" gives "ftp:" and 7 characters.
    // Without a colon indexOf gives -1, so the prefix is empty.
    qCWarning(lcRoom) << "a photo that is not a picture's data was not shown:" << image.left(image.indexOf(QLatin1Char(':')) + 1)
                      << image.size() << "characters";
}

// Key i belongs to photo i: a photo the store does not take leaves an empty key in its place. With
// no store the list is empty, and callers read it with value(), which gives an empty key as well.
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

void TranscriptModel::shedPhotos(int row)
{
    // A line on its way keeps its photos' text to be sent again as it was.
    if (m_outgoing.value(row).delivery != Delivered)
        return;
    QStringList &images = m_lines[row].images;
    const QStringList &keys = m_photoKeys.at(row);
    for (qsizetype i = 0; i < images.size(); ++i) {
        // Emptied rather than removed, so the photo count and the pairing with the keys hold. A
        // photo without a key keeps its text, as nothing else could give it back.
        if (!keys.value(i).isEmpty())
            images[i] = QString();
    }
}

QStringList TranscriptModel::imagesOfRow(int row) const
{
    QStringList images = m_lines.at(row).images;
    const QStringList keys = m_photoKeys.value(row);
    for (qsizetype i = 0; i < images.size(); ++i) {
        if (images.at(i).isEmpty() && !keys.value(i).isEmpty() && m_photos)
            images[i] = m_photos->dataUrl(keys.at(i));
    }
    return images;
}

void TranscriptModel::releasePhotos()
{
    if (m_photos) {
        for (const QStringList &keys : std::as_const(m_photoKeys)) {
            // Keys are released once per hold, so a photo carried by two lines is released twice.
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
        return imagesOfRow(index.row());
    case HasImagesRole:
        return !line.images.isEmpty();
    case ImageCountRole:
        return int(line.images.size());
    case DeliveryRole:
        return int(m_outgoing.value(index.row()).delivery);
    case PhotoSourcesRole: {
        // Only pictures are drawn; any other address stays empty and is never loaded.
        QStringList sources;
        const QStringList keys = m_photoKeys.value(index.row());
        // Gives one source per photo, empty ones included, so positions match the line's photos.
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
            {ImageCountRole, "imageCount"}, {PhotoSourcesRole, "photoSources"}, {DeliveryRole, "delivery"}};
}

// Merges by counting delivered lines. With A, B, a pending P and C on screen, P has 2 delivered
// lines before it; when the service sends A, B, C, D, P is placed at k = 2 and the target is A, B,
// P, C, D. The first four rows match the screen, so only D is inserted.
void TranscriptModel::setLines(const QList<TranscriptLine> &lines)
{
    // Each line on its way goes before the service's line it was followed by, as on screen.
    QList<Row> undelivered;
    QList<int> before; // how many delivered lines came before each
    int delivered = 0;
    for (int row = 0; row < count(); ++row) {
        if (m_outgoing.at(row).delivery == Delivered) {
            ++delivered;
        } else {
            undelivered.append({m_lines.at(row), m_outgoing.at(row)});
            before.append(delivered);
        }
    }
    QList<Row> target;
    target.reserve(lines.size() + undelivered.size());
    qsizetype next = 0;
    for (qsizetype k = 0; k <= lines.size(); ++k) {
        // At the end of the service's lines all remaining undelivered ones are added, so a
        // transcript shorter than before does not lose them.
        while (next < undelivered.size() && (before.at(next) <= k || k == lines.size()))
            target.append(undelivered.at(next++));
        if (k < lines.size())
            target.append({lines.at(k), {}});
    }

    bool begins = target.size() >= count();
    // One differing row is enough to rebuild, since the insertion below can only add at the end.
    for (int row = 0; begins && row < count(); ++row)
        begins = sameRow(row, target.at(row));
    if (!begins) {
        reset(target);
        return;
    }
    if (target.size() == count())
        return;
    // The lines on screen stay as they are: the reader keeps their place and nothing is built again.
    const int first = count();
    beginInsertRows({}, first, int(target.size()) - 1);
    // All three lists get the row before shedPhotos, which reads them at that index. The target's
    // first rows match the screen, so index i is also the row number.
    for (qsizetype i = first; i < target.size(); ++i) {
        m_lines.append(target.at(i).line);
        m_outgoing.append(target.at(i).outgoing);
        m_photoKeys.append(holdPhotos(target.at(i).line));
        shedPhotos(int(i));
    }
    endInsertRows();
    Q_EMIT countChanged();
}

void TranscriptModel::clear()
{
    if (count() > 0)
        reset({});
}

// The rows must carry their photos' text, not lines already emptied, because the new holds are
// taken from it. Rows from setLines do: they are fresh from the service or not yet delivered.
void TranscriptModel::reset(const QList<Row> &rows)
{
    const int before = count();
    beginResetModel();
    // The new lines take their holds before the old ones give theirs back, so photos on both stay kept.
    QList<QStringList> keys;
    for (const Row &row : rows)
        keys.append(holdPhotos(row.line));
    releasePhotos();
    m_lines.clear();
    m_outgoing.clear();
    for (const Row &row : rows) {
        m_lines.append(row.line);
        m_outgoing.append(row.outgoing);
    }
    m_photoKeys = keys;
    for (int row = 0; row < count(); ++row)
        shedPhotos(row);
    endResetModel();
    if (count() != before)
        Q_EMIT countChanged();
}

bool TranscriptModel::sameRow(int row, const Row &other) const
{
    const Outgoing &mine = m_outgoing.at(row);
    // An undelivered line is matched by id alone. A delivered row has id 0 and ids start at 1, so
    // the two cannot be confused.
    if (other.outgoing.delivery != Delivered)
        return mine.id == other.outgoing.id;
    const TranscriptLine &line = m_lines.at(row);
    if (mine.delivery != Delivered || line.role != other.line.role || line.text != other.line.text
        || line.images.size() != other.line.images.size())
        return false;
    // A photo kept in the store is known by its key; the text of one that is not, by itself.
    const QStringList &keys = m_photoKeys.at(row);
    for (qsizetype i = 0; i < line.images.size(); ++i) {
        const QString &key = keys.value(i);
        // The row's own text may have been emptied, so the key is worked out from the incoming
        // photo and compared instead.
        if (key.isEmpty() ? line.images.at(i) != other.line.images.at(i) : PhotoStore::keyOf(other.line.images.at(i)) != key)
            return false;
    }
    return true;
}

void TranscriptModel::append(const TranscriptLine &line)
{
    beginInsertRows({}, count(), count());
    m_lines.append(line);
    m_outgoing.append(Outgoing{});
    m_photoKeys.append(holdPhotos(line));
    shedPhotos(count() - 1);
    endInsertRows();
    Q_EMIT countChanged();
}

// The photos are not shed here, since a retry needs their text. The id counter is not reset by
// clear(), so a late answer for a forgotten line finds no row instead of another line.
quint64 TranscriptModel::appendPending(const TranscriptLine &line, const QString &answer)
{
    const quint64 id = ++m_lastId;
    beginInsertRows({}, count(), count());
    m_lines.append(line);
    m_outgoing.append({Pending, id, answer});
    m_photoKeys.append(holdPhotos(line));
    endInsertRows();
    Q_EMIT countChanged();
    return id;
}

int TranscriptModel::rowOf(quint64 id) const
{
    // Delivered rows all have id 0; without this check a search for 0 would find one of them.
    if (id == 0)
        return -1;
    for (int row = count() - 1; row >= 0; --row) {
        if (m_outgoing.at(row).id == id)
            return row;
    }
    return -1;
}

void TranscriptModel::setDelivery(quint64 id, Delivery delivery)
{
    const int row = rowOf(id);
    if (row < 0 || m_outgoing.at(row).delivery == delivery)
        return;
    // Delivered, it is one of the service's lines like any other.
    m_outgoing[row] = delivery == Delivered ? Outgoing{} : Outgoing{delivery, id, m_outgoing.at(row).answer};
    if (delivery == Delivered)
        shedPhotos(row);
    // Photo sources come from the keys, which shedding leaves alone, so only the delivery role is
    // announced.
    Q_EMIT dataChanged(index(row), index(row), {DeliveryRole});
}

void TranscriptModel::removeUndelivered(quint64 id)
{
    const int row = rowOf(id);
    if (row < 0)
        return;
    beginRemoveRows({}, row, row);
    // Only this row's holds are given back; other lines with the same photo keep theirs.
    if (m_photos) {
        for (const QString &key : m_photoKeys.at(row))
            m_photos->release(key);
    }
    m_lines.removeAt(row);
    m_outgoing.removeAt(row);
    m_photoKeys.removeAt(row);
    endRemoveRows();
    Q_EMIT countChanged();
}

quint64 TranscriptModel::undeliveredAt(int row) const
{
    return row >= 0 && row < count() ? m_outgoing.at(row).id : 0;
}

// An unknown id counts as Delivered, because setDelivery drops the id on delivery. A removed line
// gives the same result.
TranscriptModel::Delivery TranscriptModel::delivery(quint64 id) const
{
    const int row = rowOf(id);
    return row < 0 ? Delivered : m_outgoing.at(row).delivery;
}

QString TranscriptModel::answerOf(quint64 id) const
{
    const int row = rowOf(id);
    return row < 0 ? QString() : m_outgoing.at(row).answer;
}

QStringList TranscriptModel::imagesOf(quint64 id) const
{
    const int row = rowOf(id);
    return row < 0 ? QStringList() : imagesOfRow(row);
}

int TranscriptModel::deliveredCount() const
{
    return int(std::count_if(m_outgoing.begin(), m_outgoing.end(),
                             [](const Outgoing &outgoing) { return outgoing.delivery == Delivered; }));
}

namespace {

// Where a piece of at most @p length code units from @p from ends: never between the two halves
// of one character, and after a space or a line break in the last tenth when there is one.
qsizetype pieceEnd(const QString &text, qsizetype from, qsizetype length)
{
    qsizetype end = from + length;
    if (end >= text.size())
        return text.size();
    // With length 100 and from 0, i runs from 100 down to 91. A space at index 94 ends the piece
    // at 95, so the space stays with it and the next piece starts on the following character.
    for (qsizetype i = end; i > end - length / 10; --i) {
        if (text.at(i - 1).isSpace())
            return i;
    }
    // Stepping back one unit moves the whole pair to the next piece. The length must be more than
    // 1, or a piece could be empty and pages() would not advance.
    if (text.at(end - 1).isHighSurrogate())
        --end;
    return end;
}

} // namespace

QString TranscriptModel::shown(const QString &text)
{
    if (text.size() <= roomText::shownTextLength)
        return text;
    // Cuts where pages() ends its first page, so the bubble shows exactly that page.
    return text.left(pieceEnd(text, 0, roomText::shownTextLength));
}

QStringList TranscriptModel::pages(const QString &text)
{
    QStringList out;
    // Pieces follow on without gaps or trimming, so joined they give the text back. An empty text
    // has no pages.
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = pieceEnd(text, from, roomText::shownTextLength);
        out.append(text.mid(from, end - from));
        from = end;
    }
    return out;
}

QStringList TranscriptModel::imagesAt(int row) const
{
    return row >= 0 && row < m_lines.size() ? imagesOfRow(row) : QStringList();
}

} // namespace kovena
