#pragma once

#include "panelrecords.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kovena {

class LocalStore;

/**
 * What the manager was writing in a conversation, kept in the local store: leaving the room,
 * closing the program or a crash loses at most the moment of typing before it was kept. There
 * is one draft, of the conversation it names; its photos are kept prepared (at most three, small).
 */
class ComposerDraft
{
public:
    static constexpr char storeKey[] = "room-draft";

    struct Draft {
        QString conversation;
        QString text;
        QStringList photos;
    };

    explicit ComposerDraft(LocalStore &store)
        : m_store(store)
    {
    }

    /** Keeps @p draft in place of the one kept; a draft with neither text nor photos is dropped. */
    void save(const Draft &draft);
    /** The draft kept for @p conversation; none when the one kept belongs to another. */
    [[nodiscard]] std::optional<Draft> load(const QString &conversation) const;
    void drop();

    /** What names a conversation: its first line, which stays as it goes on. */
    [[nodiscard]] static QString conversationOf(const RoomSession &session);

private:
    LocalStore &m_store;
};

} // namespace kovena
