#include "cookiejar.h"

#include "secretbox.h"
#include "sqlitefile.h"

#include <QDateTime>
#include <QNetworkCookie>

#include <sqlite3.h>

namespace kovena {

PersistentCookieJar::PersistentCookieJar(const QString &filePath, SecretBox &secrets, QObject *parent)
    : QNetworkCookieJar(parent)
    , m_secrets(secrets)
{
    if (filePath.isEmpty())
        return;
    // Deleted rows are overwritten, not merely freed: a cookie gone leaves nothing to read.
    m_db = openSqliteFile(filePath, "PRAGMA journal_mode=WAL; PRAGMA secure_delete=ON; "
                                    "CREATE TABLE IF NOT EXISTS cookies (raw TEXT NOT NULL)");
    if (!m_db)
        return;
    QList<QNetworkCookie> cookies;
    bool inClear = false;
    sqlite3_stmt *stmt = nullptr;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (sqlite3_prepare_v2(m_db, "SELECT raw FROM cookies", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QByteArray stored(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)),
                                    sqlite3_column_bytes(stmt, 0));
            // What does not open is an older version's cookie in clear, or no cookie at all: sealed
            // text read as a cookie has no expiry, and only cookies that expire are kept.
            const std::optional<QByteArray> opened = m_secrets.open(QString::fromLatin1(stored));
            for (const QNetworkCookie &cookie : QNetworkCookie::parseCookies(opened.value_or(stored))) {
                if (!cookie.isSessionCookie() && cookie.expirationDate() > now) {
                    cookies.append(cookie);
                    inClear = inClear || !opened;
                }
            }
        }
    }
    sqlite3_finalize(stmt);
    setAllCookies(cookies);
    if (inClear) {
        save();
        // The database file itself, not only its journal, then holds them sealed alone.
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
}

PersistentCookieJar::~PersistentCookieJar()
{
    sqlite3_close(m_db);
}

bool PersistentCookieJar::setCookiesFromUrl(const QList<QNetworkCookie> &cookies, const QUrl &url)
{
    const bool changed = QNetworkCookieJar::setCookiesFromUrl(cookies, url);
    if (changed)
        save();
    return changed;
}

bool PersistentCookieJar::insertCookie(const QNetworkCookie &cookie)
{
    const bool changed = QNetworkCookieJar::insertCookie(cookie);
    if (changed)
        save();
    return changed;
}

bool PersistentCookieJar::updateCookie(const QNetworkCookie &cookie)
{
    const bool changed = QNetworkCookieJar::updateCookie(cookie);
    if (changed)
        save();
    return changed;
}

bool PersistentCookieJar::deleteCookie(const QNetworkCookie &cookie)
{
    const bool changed = QNetworkCookieJar::deleteCookie(cookie);
    if (changed)
        save();
    return changed;
}

void PersistentCookieJar::save()
{
    if (!m_db)
        return;
    // The whole jar in one transaction: small, and never half written.
    sqlite3_exec(m_db, "BEGIN IMMEDIATE; DELETE FROM cookies", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, "INSERT INTO cookies (raw) VALUES (?1)", -1, &stmt, nullptr) == SQLITE_OK) {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const QNetworkCookie &cookie : allCookies()) {
            if (cookie.isSessionCookie() || cookie.expirationDate() <= now)
                continue;
            const std::optional<QString> sealed = m_secrets.seal(cookie.toRawForm(QNetworkCookie::Full));
            if (!sealed)
                continue;
            const QByteArray text = sealed->toLatin1();
            sqlite3_bind_text(stmt, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace kovena
