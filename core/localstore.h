#pragma once

#include <QString>

#include <optional>

struct sqlite3;

namespace kovena {

/**
 * Persistent per-user store of text values under text keys, on SQLite in the data folder.
 * Every failure is swallowed: a read that fails yields the default, a write that fails is
 * ignored, and a store that cannot be opened behaves as an empty one that keeps nothing.
 */
class LocalStore
{
public:
    /** Opens (or creates) the store file inside @p folder. */
    explicit LocalStore(const QString &folder);
    ~LocalStore();
    LocalStore(const LocalStore &) = delete;
    LocalStore &operator=(const LocalStore &) = delete;

    [[nodiscard]] bool isOpen() const { return m_db != nullptr; }
    [[nodiscard]] QString filePath() const { return m_filePath; }

    /** The text under @p key, or none when there is none or it cannot be read. */
    [[nodiscard]] std::optional<QString> value(const QString &key) const;
    [[nodiscard]] QString value(const QString &key, const QString &fallback) const;

    void setValue(const QString &key, const QString &text);
    void remove(const QString &key);

    static constexpr char fileName[] = "kovena.sqlite";

private:
    sqlite3 *m_db = nullptr;
    QString m_filePath;
};

} // namespace kovena
