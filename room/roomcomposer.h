#pragma once

#include "photopreparer.h"
#include "platformservices.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

namespace kovena {

class LocalStore;

/**
 * The answer being written: its text, the photos of its tray and their preparation, and the
 * draft that keeps both in the local store while a conversation is on screen. The room that owns
 * it hands it the services they share, takes the answer from it when it is sent, and shows its
 * error as its own.
 */
class RoomComposer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each training room has its own composer.")

    /** Prepares offered photos; none refuses them with a warning. */
    Q_PROPERTY(kovena::PhotoPreparer *photoPreparer READ photoPreparer WRITE setPhotoPreparer NOTIFY servicesChanged)

    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QStringList attachments READ attachments WRITE setAttachments NOTIFY attachmentsChanged)
    /** Whether another photo fits: the photo button refuses clicks otherwise. */
    Q_PROPERTY(bool canAddPhotos READ canAddPhotos NOTIFY attachmentsChanged)
    Q_PROPERTY(QString photoButtonTip READ photoButtonTip NOTIFY attachmentsChanged)
    /** The tray's caption: how many photos go with the answer and how many more fit. */
    Q_PROPERTY(QString attachmentsCaption READ attachmentsCaption NOTIFY attachmentsChanged)
    /** Whether offered photos are being prepared. */
    Q_PROPERTY(bool preparingPhotos READ isPreparingPhotos NOTIFY preparingPhotosChanged)
    /** Why the last offer of photos, or the picker, failed; empty once the next offer starts. */
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    /** What is sent: the text without the white space around it, and the photos. */
    struct Answer {
        QString text;
        QStringList photos;
        [[nodiscard]] bool isEmpty() const { return text.isEmpty() && photos.isEmpty(); }
    };

    explicit RoomComposer(QObject *parent = nullptr);

    [[nodiscard]] PhotoPreparer *photoPreparer() const { return m_photoPreparer; }
    void setPhotoPreparer(PhotoPreparer *preparer);
    /** Set by the owner: the clipboard a paste reads, the timers of the draft's pause, the draft's store. */
    void setClipboard(TextClipboard *clipboard) { m_clipboard = clipboard; }
    void setTimers(OneShotTimers *timers) { m_timers = timers; }
    void setStore(LocalStore *store) { m_store = store; }

    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString &text);
    [[nodiscard]] QStringList attachments() const { return m_attachments; }
    /** Keeps at most the first three. */
    void setAttachments(const QStringList &attachments);
    [[nodiscard]] bool canAddPhotos() const;
    [[nodiscard]] QString photoButtonTip() const;
    [[nodiscard]] QString attachmentsCaption() const;
    [[nodiscard]] bool isPreparingPhotos() const { return m_photoListsUnderWay > 0; }
    [[nodiscard]] QString error() const { return m_error; }

    /** The answer as it would be sent now. */
    [[nodiscard]] Answer answer() const { return {m_text.trimmed(), m_attachments}; }
    /** Takes the answer to send: the field and the tray empty, the draft goes; photos still being prepared still come. */
    Answer take();

    /**
     * The conversation on screen, by the draft's name for it; empty while none is. The draft is
     * kept only for a conversation on screen, and its draft comes back into an empty composer.
     */
    void setConversation(const QString &conversation);
    /** Keeps the draft now: the window hides, or the room goes. */
    void keepDraft();
    /** Drops the kept draft: its conversation ended, or its user signed out. */
    void dropDraft();
    /** Drops the tray and the photos still being prepared, which belong to a conversation that is over. */
    void dropPhotos();

    /**
     * Prepares the offered files (local file URLs, from the picker, a paste or a drop), as many
     * as there is room for, and attaches them all, or none when one fails.
     */
    Q_INVOKABLE void addPhotos(const QList<QUrl> &files);
    /**
     * Offers what the clipboard holds as photos: its files, or a picture (a screenshot), which is
     * decoded with the files' limits on the preparer's threads. Tells whether it held either; a
     * paste of anything else is the text field's.
     */
    Q_INVOKABLE bool pastePhotos();
    /** Whether the photo picker may open; when it cannot on this machine, the error says so instead. */
    Q_INVOKABLE bool pickerCanOpen();
    Q_INVOKABLE void removeAttachment(int index);
    Q_INVOKABLE void clearAttachments();

Q_SIGNALS:
    void servicesChanged();
    void textChanged();
    void attachmentsChanged();
    void preparingPhotosChanged();
    void errorChanged();
    /** The photos of one offer are prepared and attached, or their failure shown. */
    void photosPrepared();

private:
    void offerPhotos(const QList<PhotoSource> &sources, int offered);
    void takePhotos(const QList<PreparedPhoto> &photos, int offered);
    void setPhotoListsUnderWay(int lists);
    void setError(const QString &error);
    void keepDraftSoon();

    QPointer<PhotoPreparer> m_photoPreparer;
    QPointer<TextClipboard> m_clipboard;
    QPointer<OneShotTimers> m_timers;
    LocalStore *m_store = nullptr;

    QString m_text;
    QStringList m_attachments;
    QString m_error;
    // Context of the photo preparations under way: deleting it drops their results.
    QObject *m_photoWork = nullptr;
    int m_photoListsUnderWay = 0;
    // The conversation on screen, by ComposerDraft's name for it; empty outside a conversation.
    QString m_conversation;
    // Counts the changes of the composer; only the latest keeps the draft when typing stops.
    quint64 m_draftGeneration = 0;
};

} // namespace kovena
