#pragma once

#include "panelrecords.h"

#include <optional>

namespace kovena {

class LocalStore;

/**
 * Who was signed in at the last probe that reached the service, kept in the local store: a start
 * while the service cannot be reached shows the frame as it was, with no network needed. The
 * name, company, role and figures only; never the token, nor the conversation.
 */
class KnownSession
{
public:
    static constexpr char storeKey[] = "frame-session";

    explicit KnownSession(LocalStore &store)
        : m_store(store)
    {
    }

    /** Keeps @p session when it is signed in; a session signed out drops the one kept. */
    void keep(const SessionInfo &session);
    [[nodiscard]] std::optional<SessionInfo> load() const;
    void drop();

private:
    LocalStore &m_store;
};

} // namespace kovena
