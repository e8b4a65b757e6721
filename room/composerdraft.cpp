/*
 * Keeps one unsent message as compact JSON under a single store key, so saving for one
 * conversation replaces the draft of another. Loading returns it only when the conversation name
 * inside matches the one asked for. That name is a hash of the first transcript line.
 */
#include "composerdraft.h"

#include "localstore.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kovena {

void ComposerDraft::save(const Draft &draft)
{
    // Trimming serves only this test: text beside a photo is stored with its spaces as typed.
    if (draft.text.trimmed().isEmpty() && draft.photos.isEmpty()) {
        drop();
        return;
    }
    const QJsonObject kept{{QStringLiteral("conversation"), draft.conversation},
                           {QStringLiteral("text"), draft.text},
                           {QStringLiteral("photos"), QJsonArray::fromStringList(draft.photos)}};
    m_store.setValue(QLatin1String(storeKey), QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
}

std::optional<ComposerDraft::Draft> ComposerDraft::load(const QString &conversation) const
{
    const std::optional<QString> text = m_store.value(QLatin1String(storeKey));
    if (!text)
        return std::nullopt;
    // Unparsable text becomes an empty object with empty fields, which ends as no draft, even for
    // an empty conversation name.
    const QJsonObject kept = QJsonDocument::fromJson(text->toUtf8()).object();
    if (kept.value(QLatin1String("conversation")).toString() != conversation)
        return std::nullopt;
    Draft draft{conversation, kept.value(QLatin1String("text")).toString(), {}};
    for (const QJsonValue &photo : kept.value(QLatin1String("photos")).toArray()) {
        if (photo.isString())
            draft.photos.append(photo.toString());
    }
    if (draft.text.isEmpty() && draft.photos.isEmpty())
        return std::nullopt;
    return draft;
}

void ComposerDraft::drop()
{
    m_store.remove(QLatin1String(storeKey));
}

QString ComposerDraft::conversationOf(const RoomSession &session)
{
    // The service answers the start and later questions with different parts of the card, but
    // always with the opening; a new client drops the draft, so openings alike never meet.
    const TranscriptLine first = session.transcript.value(0);
    // The separator keeps role and text apart: without it, "ab" + "c" and "a" + "bc" would hash
    // alike.
    return QString::fromLatin1(
        QCryptographicHash::hash((first.role + QChar(0x1F) + first.text).toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace kovena
