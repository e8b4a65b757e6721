#include "cookiejar.h"

#include "sqlitefile.h"

#include <QDateTime>
#include <QNetworkCookie>

#include <sqlite3.h>

namespace kovena {

PersistentCookieJar::PersistentCookieJar(const QString &filePath, QObject *parent)
    : QNetworkCookieJar(parent)
{
    if (filePath.isEmpty())
        return;
    m_db = openSqliteFile(filePath, "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS cookies (raw TEXT NOT NULL)");
    if (!m_db)
        return;
    QList<QNetworkCookie> cookies;
    sqlite3_stmt *stmt = nullptr;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (sqlite3_prepare_v2(m_db, "SELECT raw FROM cookies", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const QByteArray raw(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)), sqlite3_column_bytes(stmt, 0));
            for (const QNetworkCookie &cookie : QNetworkCookie::parseCookies(raw)) {
                if (!cookie.isSessionCookie() && cookie.expirationDate() > now)
                    cookies.append(cookie);
            }
        }
    }
    sqlite3_finalize(stmt);
    setAllCookies(cookies);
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
            const QByteArray raw = cookie.toRawForm(QNetworkCookie::Full);
            sqlite3_bind_text(stmt, 1, raw.constData(), int(raw.size()), SQLITE_TRANSIENT);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace kovena
