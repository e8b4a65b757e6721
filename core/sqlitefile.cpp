#include "sqlitefile.h"

#include "corelogging.h"
#include "privatefiles.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <sqlite3.h>

namespace kovena {

namespace {

// Another copy of the program may hold the write lock for a moment; wait rather than give up.
constexpr int busyTimeoutMs = 5000;

enum class Outcome { Open, Damaged, Busy, Unavailable };

bool isDamage(int code)
{
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

Outcome tryOpen(const QByteArray &path, const char *schema, sqlite3 **out)
{
    *out = nullptr;
    sqlite3 *db = nullptr;
    int code = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                               nullptr);
    if (code == SQLITE_OK) {
        sqlite3_busy_timeout(db, busyTimeoutMs);
        code = sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
    }
    bool checked = false;
    if (code == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(stmt);
            checked =
                code == SQLITE_ROW && qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), "ok") == 0;
            if (code == SQLITE_ROW)
                code = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
    }
    if (code == SQLITE_OK && checked) {
        *out = db;
        return Outcome::Open;
    }
    qCDebug(lcCore) << "cannot open" << path << code << sqlite3_errstr(code);
    sqlite3_close(db);
    if (isDamage(code) || (code == SQLITE_OK && !checked))
        return Outcome::Damaged;
    const int primary = code & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? Outcome::Busy : Outcome::Unavailable;
}

// Switching a new file to WAL takes an exclusive lock and reports "busy" at once, without the
// busy timeout, when another copy of the program opens the same file at that moment: try again
// for as long as a write would wait.
Outcome openWaiting(const QByteArray &path, const char *schema, sqlite3 **out)
{
    QElapsedTimer waited;
    waited.start();
    Outcome outcome = tryOpen(path, schema, out);
    while (outcome == Outcome::Busy && waited.elapsed() < busyTimeoutMs) {
        QThread::msleep(20);
        outcome = tryOpen(path, schema, out);
    }
    return outcome;
}

} // namespace

sqlite3 *openSqliteFile(const QString &path, const char *schema)
{
    const QByteArray native = QDir::toNativeSeparators(path).toUtf8();
    sqlite3 *db = nullptr;
    createPrivateFile(path);
    if (openWaiting(native, schema, &db) != Outcome::Damaged)
        return db;
    const QString aside = path + QStringLiteral(".damaged-")
        + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QFile::rename(path, aside))
        return nullptr;
    // The journal files belong to the damaged database, not to the fresh one.
    for (const char *suffix : {"-wal", "-shm", "-journal"})
        QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
    qCWarning(lcCore).noquote() << "damaged database moved aside:" << QDir::toNativeSeparators(aside);
    createPrivateFile(path);
    return openWaiting(native, schema, &db) == Outcome::Open ? db : nullptr;
}

} // namespace kovena
