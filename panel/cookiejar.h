#pragma once

#include <QNetworkCookieJar>
#include <QString>

struct sqlite3;

namespace kovena {

class SecretBox;

/**
 * The panel service's cookies, kept by the usual rules (domain, path, expiry, secure) and stored
 * in a SQLite file of the data folder, so persistent cookies outlive a run; session cookies end
 * with the run, as in a browser. A session cookie signs its holder in, so each is stored sealed
 * the way the token is; a cookie stored in clear by an older version is read once and sealed.
 */
class PersistentCookieJar : public QNetworkCookieJar
{
    Q_OBJECT

public:
    PersistentCookieJar(const QString &filePath, SecretBox &secrets, QObject *parent = nullptr);
    ~PersistentCookieJar() override;

    bool setCookiesFromUrl(const QList<QNetworkCookie> &cookies, const QUrl &url) override;
    bool insertCookie(const QNetworkCookie &cookie) override;
    bool updateCookie(const QNetworkCookie &cookie) override;
    bool deleteCookie(const QNetworkCookie &cookie) override;

private:
    void save();

    SecretBox &m_secrets;
    sqlite3 *m_db = nullptr;
};

} // namespace kovena
