#include "localstore.h"

#include "privatefiles.h"
#include "sqlitefile.h"

#include <QDir>

#include <sqlite3.h>

namespace kovena {

namespace {

class Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
    {
        if (db && sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt *get() const { return m_stmt; }

    bool bind(int index, const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT)
            == SQLITE_OK;
    }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

} // namespace

LocalStore::LocalStore(const QString &folder)
{
    // The folder holds the token, the cookies and the drafts: the user's alone.
    if (!makePrivateFolder(folder))
        return;
    m_filePath = QDir(folder).filePath(QString::fromLatin1(fileName));
    // WAL keeps readers and writers of several processes apart and makes every committed
    // write survive a crash of the writer; NORMAL sync is enough against application crashes.
    m_db = openSqliteFile(m_filePath, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                                      "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) "
                                      "WITHOUT ROWID");
}

LocalStore::~LocalStore()
{
    sqlite3_close(m_db);
}

std::optional<QString> LocalStore::value(const QString &key) const
{
    Statement stmt(m_db, "SELECT value FROM kv WHERE key = ?1");
    if (!stmt || !stmt.bind(1, key))
        return std::nullopt;
    if (sqlite3_step(stmt.get()) != SQLITE_ROW)
        return std::nullopt;
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt.get(), 0));
    const int size = sqlite3_column_bytes(stmt.get(), 0);
    return QString::fromUtf8(text, size);
}

QString LocalStore::value(const QString &key, const QString &fallback) const
{
    return value(key).value_or(fallback);
}

void LocalStore::setValue(const QString &key, const QString &text)
{
    // One statement is one transaction: a concurrent writer can never lose this key.
    Statement stmt(m_db, "INSERT INTO kv (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    if (!stmt || !stmt.bind(1, key) || !stmt.bind(2, text))
        return;
    sqlite3_step(stmt.get());
}

void LocalStore::remove(const QString &key)
{
    Statement stmt(m_db, "DELETE FROM kv WHERE key = ?1");
    if (!stmt || !stmt.bind(1, key))
        return;
    sqlite3_step(stmt.get());
}

} // namespace kovena
