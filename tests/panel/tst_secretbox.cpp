/*
 * Checks that a secret sealed to text comes back only under the key that sealed it, and that
 * failure is an empty optional, not an error or plain text. Each test builds its boxes over key
 * files in a temporary folder of its own, so no key leaks from one test to another. Sealing makes
 * the key file when there is none, which is why the tests seal before they look at the file or
 * open with a second box.
 */
#include "secretbox.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kovena;

class TestSecretBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sealsAndOpens_data()
    {
        QTest::addColumn<QByteArray>("secret");
        QTest::newRow("token") << QByteArray("tok-3f9a1c0b77e24d5e9a3c");
        // An empty secret must open as an optional holding an empty array, which is not the same
        // as failing to open.
        QTest::newRow("empty") << QByteArray();
        // The length is given because the first byte is zero and would end a C string; 9 takes in
        // the literal's closing zero as well.
        QTest::newRow("binary") << QByteArray("\x00\xff\x10 zero", 9);
        QTest::newRow("long") << QByteArray(5000, 'q');
    }

    void sealsAndOpens()
    {
        QFETCH(QByteArray, secret);
        QTemporaryDir dir;
        AesGcmSecretBox box(keyFileSource(dir.filePath(QStringLiteral("token.key"))));
        const auto sealed = box.seal(secret);
        QVERIFY(sealed.has_value());
        // An empty array is contained in any text, so the search would fail for that row.
        if (secret.size() > 4)
            QVERIFY(!sealed->toUtf8().contains(secret));
        // Sealing twice never gives the same text (fresh nonce).
        QVERIFY(box.seal(secret) != sealed);
        QCOMPARE(box.open(*sealed), std::optional<QByteArray>(secret));
        // A second box over the same key file (a restart) opens it too.
        AesGcmSecretBox again(keyFileSource(dir.filePath(QStringLiteral("token.key"))));
        QCOMPARE(again.open(*sealed), std::optional<QByteArray>(secret));
    }

    void anythingElseDoesNotOpen()
    {
        QTemporaryDir dir, other;
        AesGcmSecretBox box(keyFileSource(dir.filePath(QStringLiteral("k"))));
        AesGcmSecretBox stranger(keyFileSource(other.filePath(QStringLiteral("k"))));
        const QString sealed = box.seal("secret").value();
        QString tampered = sealed;
        // Swapping to B when the character is already A makes sure the text really changes; GCM's
        // authentication tag must then reject it.
        tampered[10] = tampered[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        for (const QString &text : {tampered, QStringLiteral("secret"), QStringLiteral("kv1:"), QStringLiteral("kv1:!!!!"),
                                    sealed.left(20), QString()})
            QVERIFY2(!box.open(text).has_value(), qPrintable(text));
        QVERIFY(!stranger.open(sealed).has_value());
    }

    void keyFileIsTheUsersAlone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sub/token.key"));
        AesGcmSecretBox box(keyFileSource(path));
        // The folder sub does not exist yet, so the key source must create it. A failure at either
        // step ends as an empty array and fails here.
        QVERIFY(!box.open(box.seal("x").value_or(QString())).value_or(QByteArray()).isEmpty());
        QFile file(path);
        // 32 bytes are a 256-bit AES key.
        QCOMPARE(file.size(), 32);
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                       | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
    }

    void withoutAnyKeyNothingIsSealed()
    {
        AesGcmSecretBox box(keyFileSource(QString()));
        QVERIFY(!box.seal("x").has_value());
        QVERIFY(!box.open(QStringLiteral("kv1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")).has_value());
    }

    // An existing key wherever it lives wins over making a new one in the first source.
    void firstOfPrefersAnExistingKey()
    {
        QTemporaryDir dir;
        const QString fallbackPath = dir.filePath(QStringLiteral("fallback.key"));
        const QString primaryPath = dir.filePath(QStringLiteral("primary.key"));
        // This box has to seal first: that puts a key in the fallback file while the primary one
        // is still absent.
        AesGcmSecretBox onlyFallback(keyFileSource(fallbackPath));
        const QString sealed = onlyFallback.seal("token").value();
        AesGcmSecretBox both(firstOf(keyFileSource(primaryPath), keyFileSource(fallbackPath)));
        QCOMPARE(both.open(sealed), std::optional<QByteArray>("token"));
        QVERIFY(!QFile::exists(primaryPath));
    }
};

QTEST_GUILESS_MAIN(TestSecretBox)
#include "tst_secretbox.moc"
