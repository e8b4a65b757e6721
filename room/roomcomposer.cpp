/*
 * Holds the answer being written, its text and attached photos, and keeps it as a draft. Changes
 * pass through setText() and setAttachments(), whose signals schedule a delayed save; take() hands
 * the answer out and drops the draft. Picked and pasted photos meet in offerPhotos(), go to the
 * preparer and come back to takePhotos(), which checks the limit again. Two devices call off work
 * already started: a generation number outdates pending saves, and replacing m_photoWork cuts off
 * preparations under way.
 */
#include "roomcomposer.h"

#include "composerdraft.h"
#include "filedialogcheck.h"
#include "roomlogging.h"
#include "roomtexts.h"

#include <algorithm>

namespace kovena {

namespace {

QString said(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString trayFull()
{
    return said(roomText::photosFullBefore) + QString::number(roomText::maxAttachments)
         + said(roomText::photosFullAfter);
}

// The engine of the view that shows the composer, which its owner was created by.
QQmlEngine *engineOf(const QObject *object)
{
    // The object itself may have no engine, so its parents are asked in turn; null when none has
    // one.
    for (; object; object = object->parent()) {
        if (QQmlEngine *engine = qmlEngine(object))
            return engine;
    }
    return nullptr;
}

} // namespace

RoomComposer::RoomComposer(QObject *parent)
    : QObject(parent)
    , m_photoWork(new QObject(this))
{
    // Restoring a draft or emptying the composer also emits these signals, and so schedules a save
    // too.
    connect(this, &RoomComposer::textChanged, this, &RoomComposer::keepDraftSoon);
    connect(this, &RoomComposer::attachmentsChanged, this, &RoomComposer::keepDraftSoon);
}

void RoomComposer::setPhotoPreparer(PhotoPreparer *preparer)
{
    if (m_photoPreparer == preparer)
        return;
    m_photoPreparer = preparer;
    Q_EMIT servicesChanged();
}

void RoomComposer::setText(const QString &text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

void RoomComposer::setAttachments(const QStringList &attachments)
{
    // Cut before the comparison, so a longer list whose first photos are the ones already attached
    // changes nothing and emits nothing.
    const QStringList kept = attachments.mid(0, roomText::maxAttachments);
    if (m_attachments == kept)
        return;
    m_attachments = kept;
    Q_EMIT attachmentsChanged();
}

RoomComposer::Answer RoomComposer::take()
{
    const Answer taken = answer();
    setText(QString());
    setAttachments({});
    // Has to come last: the two setters above have just scheduled saves, and dropDraft() outdates
    // them. Dropped earlier, the draft would be followed by a save of the empty composer.
    dropDraft();
    return taken;
}

// --- Draft ------------------------------------------------------------------------------------

void RoomComposer::setConversation(const QString &conversation)
{
    if (m_conversation == conversation)
        return;
    m_conversation = conversation;
    // What is being written now stays; a draft comes back only into an empty composer.
    if (!m_store || m_conversation.isEmpty() || !m_text.isEmpty() || !m_attachments.isEmpty())
        return;
    const std::optional<ComposerDraft::Draft> draft = ComposerDraft(*m_store).load(m_conversation);
    if (!draft)
        return;
    setText(draft->text);
    setAttachments(draft->photos.mid(0, roomText::maxAttachments));
}

void RoomComposer::keepDraftSoon()
{
    // Each change outdates the timers before it. Three changes within one pause start timers with
    // generations 1, 2 and 3, and only the third still matches and saves. The number rises even
    // without a conversation, so older timers are outdated there as well.
    const quint64 generation = ++m_draftGeneration;
    if (m_conversation.isEmpty())
        return;
    OneShotTimers::startOn(m_timers, std::chrono::milliseconds(roomText::draftPauseMs), this, [this, generation] {
        if (generation == m_draftGeneration)
            keepDraft();
    });
}

void RoomComposer::keepDraft()
{
    if (!m_store || m_conversation.isEmpty())
        return;
    // Saves what the composer holds when the timer fires, not what it held when the save was
    // scheduled.
    ComposerDraft(*m_store).save({m_conversation, m_text, m_attachments});
}

void RoomComposer::dropDraft()
{
    // Without this a pending timer could write the draft back after it was dropped.
    ++m_draftGeneration;
    if (m_store)
        ComposerDraft(*m_store).drop();
}

// --- Photos -----------------------------------------------------------------------------------

void RoomComposer::addPhotos(const QList<QUrl> &files)
{
    QList<PhotoSource> sources;
    for (const QUrl &file : files) {
        // Only local files can be read; anything else fails as unreadable.
        sources.append(PhotoSource::file(file.isLocalFile()        ? file.toLocalFile()
                                         : file.scheme().isEmpty() ? file.path()
                                                                   : QString()));
    }
    // Each URL has its source, even one with an empty path, so an unreadable file is not passed
    // over silently but can fail the list.
    offerPhotos(sources, int(files.size()));
}

bool RoomComposer::pastePhotos()
{
    if (!m_clipboard)
        return false;
    // Files win over a picture when the clipboard offers both. The result says that the paste was
    // taken up as photos, even if the tray then turns out to be full.
    const QList<QUrl> files = m_clipboard->pastedFiles();
    if (!files.isEmpty()) {
        addPhotos(files);
        return true;
    }
    const PastedPicture picture = m_clipboard->pastedPicture();
    if (picture.isNull())
        return false;
    // The file's own bytes are preferred; the decoded image serves only when there are none.
    offerPhotos({picture.bytes.isEmpty() ? PhotoSource::image(picture.image) : PhotoSource::encoded(picture.bytes)},
                1);
    return true;
}

void RoomComposer::offerPhotos(const QList<PhotoSource> &sources, int offered)
{
    if (sources.isEmpty())
        return;
    // Clears the last message first, so that it does not outlast a new offer and the same refusal
    // is announced again.
    setError(QString());
    const int room = roomText::maxAttachments - int(m_attachments.size());
    if (room <= 0) {
        setError(trayFull());
        return;
    }
    if (!m_photoPreparer) {
        qCWarning(lcRoom) << "photos offered to a composer without a photo preparer";
        return;
    }
    // Counted before the call, so that the answer, however soon it comes, lowers a count already
    // raised.
    setPhotoListsUnderWay(m_photoListsUnderWay + 1);
    // Only as many sources as fit now are prepared, while the full number offered travels along
    // for the message. m_photoWork is the context, whose deletion keeps this answer from arriving.
    m_photoPreparer->prepare(sources.mid(0, room), m_photoWork, [this, offered](const QList<PreparedPhoto> &photos) {
        setPhotoListsUnderWay(m_photoListsUnderWay - 1);
        takePhotos(photos, offered);
        // Emitted once the list is dealt with, whether its photos were attached or refused.
        Q_EMIT photosPrepared();
    });
}

void RoomComposer::takePhotos(const QList<PreparedPhoto> &photos, int offered)
{
    // One file that fails spoils its whole list.
    for (const PreparedPhoto &photo : photos) {
        if (!photo.ok()) {
            setError(photo.error);
            return;
        }
    }
    // Another list may have been attached while this one was prepared, taking the room this one
    // counted on: this one is cut to what is left now.
    const int room = roomText::maxAttachments - int(m_attachments.size());
    const int taken = std::min(room, int(photos.size()));
    if (taken <= 0) {
        setError(trayFull());
        return;
    }
    QStringList attachments = m_attachments;
    for (int i = 0; i < taken; ++i)
        attachments.append(photos.at(i).image);
    setAttachments(attachments);
    // Compared with the number offered, so it covers both cuts, the one before preparing and the
    // one here. Five offered with room for three: three are prepared and attached, and the message
    // says so.
    if (taken < offered) {
        setError(said(roomText::photosTakenBefore) + QString::number(taken) + said(roomText::photosTakenMiddle)
                 + QString::number(roomText::maxAttachments) + said(roomText::photosTakenAfter));
    }
}

void RoomComposer::removeAttachment(int index)
{
    // An index outside the list is ignored.
    if (index < 0 || index >= m_attachments.size())
        return;
    QStringList attachments = m_attachments;
    attachments.removeAt(index);
    setAttachments(attachments);
}

void RoomComposer::clearAttachments()
{
    setAttachments({});
}

void RoomComposer::dropPhotos()
{
    // Lists under way lose their context, so their answers no longer come and cannot lower the
    // count; it is therefore reset by hand. A fresh object must take its place for the next offer.
    delete m_photoWork;
    m_photoWork = new QObject(this);
    setPhotoListsUnderWay(0);
    setAttachments({});
}

bool RoomComposer::pickerCanOpen()
{
    if (fileDialogCanOpen(engineOf(this)))
        return true;
    // Said again each time, even when it is still the composer's last word.
    setError(QString());
    // setError() ignores an unchanged text, so the clearing above is what makes the signal go out
    // again.
    setError(said(roomText::pickerUnavailable));
    return false;
}

// --- Readings ---------------------------------------------------------------------------------

bool RoomComposer::canAddPhotos() const
{
    return m_attachments.size() < roomText::maxAttachments;
}

QString RoomComposer::photoButtonTip() const
{
    if (canAddPhotos())
        return said(roomText::photoButtonTip);
    return said(roomText::photoButtonFullBefore) + QString::number(roomText::maxAttachments)
         + said(roomText::photoButtonFullAfter);
}

QString RoomComposer::attachmentsCaption() const
{
    const int count = int(m_attachments.size());
    if (count == 0)
        return {};
    QString caption = count == 1 ? said(roomText::trayOnePhoto) : QString::number(count) + said(roomText::trayPhotos);
    caption += said(roomText::traySeen);
    // With a limit of 4 and three photos attached the number left is 1; a full tray leaves this
    // part out.
    if (count < roomText::maxAttachments)
        caption += said(roomText::trayRoomLeft) + QString::number(roomText::maxAttachments - count);
    return caption;
}

void RoomComposer::setPhotoListsUnderWay(int lists)
{
    if (m_photoListsUnderWay == lists)
        return;
    // Listeners follow whether photos are being prepared, not how many lists are, so a count that
    // changes without changing that answer emits nothing.
    const bool wasPreparing = isPreparingPhotos();
    m_photoListsUnderWay = lists;
    if (isPreparingPhotos() != wasPreparing)
        Q_EMIT preparingPhotosChanged();
}

void RoomComposer::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

} // namespace kovena
