// glib's headers use "signals" as a name; they must come before Qt defines it as a keyword.
#if defined(KOVENA_HAVE_LIBSECRET) && !defined(_WIN32)
#include <libsecret/secret.h>
#endif

#include "secretbox.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#if defined(Q_OS_WIN)
#include "identity.h"
#include "windows/userprotection.h"
#endif

namespace kovena {

namespace {

// Marks the layout of a sealed text: this prefix, then base64 of nonce, ciphertext and tag.
// Changing the prefix or either size below makes texts already stored unreadable.
constexpr char sealedPrefix[] = "kv1:";
constexpr int nonceSize = 12;
constexpr int tagSize = 16;

// Frees the OpenSSL context on every early return. Creation may give null, so users test the
// pointer first; the struct must not be copied, or the context would be freed twice.
struct CipherContext {
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    ~CipherContext() { EVP_CIPHER_CTX_free(ctx); }
};

std::optional<QByteArray> randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(bytes.data()), size) != 1)
        return std::nullopt;
    return bytes;
}

} // namespace

AesGcmSecretBox::AesGcmSecretBox(KeySource keySource)
    : m_keySource(std::move(keySource))
{
}

// Asks the source until it once gives a key of the right size, then keeps that key for the life of
// the object. A missing key or one of another size is not remembered, so the next call asks again.
std::optional<QByteArray> AesGcmSecretBox::key(bool create)
{
    if (m_key.size() == keySize)
        return m_key;
    auto found = m_keySource ? m_keySource(create) : std::nullopt;
    if (found && found->size() == keySize)
        m_key = *found;
    return m_key.size() == keySize ? std::optional(m_key) : std::nullopt;
}

std::optional<QString> AesGcmSecretBox::seal(const QByteArray &secret)
{
    const auto k = key(true);
    // A new nonce for each call: GCM loses its protection when a nonce repeats under one key.
    // Sealing the same secret twice therefore gives different texts.
    const auto nonce = randomBytes(nonceSize);
    if (!k || !nonce)
        return std::nullopt;
    CipherContext c;
    QByteArray out(secret.size() + 16, Qt::Uninitialized);
    int length = 0;
    int total = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    // The order matters: the cipher is chosen first, then the nonce length, and only then are key
    // and nonce set. A null context ends the chain before any call uses it.
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) != 1
        || EVP_EncryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(k->constData()),
                              reinterpret_cast<const unsigned char *>(nonce->constData()))
            != 1
        || EVP_EncryptUpdate(c.ctx, o, &length, reinterpret_cast<const unsigned char *>(secret.constData()),
                             int(secret.size()))
            != 1)
        return std::nullopt;
    total = length;
    if (EVP_EncryptFinal_ex(c.ctx, o + total, &length) != 1)
        return std::nullopt;
    total += length;
    out.resize(total);
    QByteArray tag(tagSize, Qt::Uninitialized);
    // The tag exists only after the final step has succeeded.
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, tagSize, tag.data()) != 1)
        return std::nullopt;
    // A secret of 5 bytes gives 12 + 5 + 16 = 33 bytes, which is 44 base64 characters and 48 with
    // the prefix.
    return QString::fromLatin1(sealedPrefix) + QString::fromLatin1((*nonce + out + tag).toBase64());
}

std::optional<QByteArray> AesGcmSecretBox::open(const QString &sealed)
{
    if (!sealed.startsWith(QLatin1String(sealedPrefix)))
        return std::nullopt;
    // The array's size counts its terminating zero, so 5 - 1 = 4 characters are skipped. Any
    // character outside base64 makes the decoding fail instead of being passed over.
    const auto decoded = QByteArray::fromBase64Encoding(sealed.mid(int(sizeof sealedPrefix) - 1).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // 28 bytes is the least a sealed text can hold: nonce and tag around an empty secret.
    if (!decoded || decoded.decoded.size() < nonceSize + tagSize)
        return std::nullopt;
    // No key is created here, since a new one could not open a text sealed earlier.
    const auto k = key(false);
    if (!k)
        return std::nullopt;
    const QByteArray &data = decoded.decoded;
    const QByteArray nonce = data.left(nonceSize);
    // What lies between nonce and tag; of 33 bytes, 33 - 12 - 16 = 5 remain.
    const QByteArray cipher = data.mid(nonceSize, data.size() - nonceSize - tagSize);
    QByteArray tag = data.right(tagSize);
    CipherContext c;
    QByteArray out(cipher.size() + 16, Qt::Uninitialized);
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    int length = 0;
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_IVLEN, nonceSize, nullptr) != 1
        || EVP_DecryptInit_ex(c.ctx, nullptr, nullptr, reinterpret_cast<const unsigned char *>(k->constData()),
                              reinterpret_cast<const unsigned char *>(nonce.constData()))
            != 1
        || EVP_DecryptUpdate(c.ctx, o, &length, reinterpret_cast<const unsigned char *>(cipher.constData()),
                             int(cipher.size()))
            != 1)
        return std::nullopt;
    int total = length;
    // The tag must be set before the final step, which compares it. Until that succeeds the
    // decrypted bytes are unverified, so a failure returns none of them.
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(c.ctx, o + total, &length) != 1)
        return std::nullopt;
    total += length;
    out.resize(total);
    return out;
}

// The returned function holds its own copy of the path and touches the disk only when called. An
// empty path yields no key, even when creating.
AesGcmSecretBox::KeySource keyFileSource(const QString &path)
{
    return [path](bool create) -> std::optional<QByteArray> {
        if (path.isEmpty())
            return std::nullopt;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray key = file.readAll();
            if (key.size() == AesGcmSecretBox::keySize)
                return key;
        }
        if (!create)
            return std::nullopt;
        const auto key = randomBytes(AesGcmSecretBox::keySize);
        if (!key || !QDir().mkpath(QFileInfo(path).absolutePath()))
            return std::nullopt;
        // The bytes go to a temporary file that takes the final name at commit, so a failed write
        // leaves no partial key under that name.
        QSaveFile out(path);
        // Readable by the user alone, before a single key byte is written.
        if (!out.open(QIODevice::WriteOnly)
            || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || out.write(*key) != key->size()
            || !out.commit())
            return std::nullopt;
        return key;
    };
}

#if defined(KOVENA_HAVE_LIBSECRET) && !defined(Q_OS_WIN)
namespace {
// The schema and the "purpose" attribute together identify the stored key. Lookup and store must
// use the same values, or a stored key is never found again.
const SecretSchema *keySchema()
{
    static const SecretSchema schema = {"ru.kovena.desktop.TokenKey",
                                        SECRET_SCHEMA_NONE,
                                        {{"purpose", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SecretSchemaAttributeType(0)}},
                                        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}
} // namespace

AesGcmSecretBox::KeySource secretServiceSource()
{
    return [](bool create) -> std::optional<QByteArray> {
        GError *error = nullptr;
        gchar *found = secret_password_lookup_sync(keySchema(), nullptr, &error, "purpose", "room-auth", nullptr);
        // A failed lookup ends here even when creating: it does not tell whether a key exists, and
        // storing a new one could replace it.
        if (error) {
            g_error_free(error);
            return std::nullopt;
        }
        if (found) {
            // A stored text that does not decode to 32 bytes counts as no key.
            const auto key = QByteArray::fromBase64(QByteArray(found));
            secret_password_free(found);
            if (key.size() == AesGcmSecretBox::keySize)
                return key;
        }
        if (!create)
            return std::nullopt;
        const auto key = randomBytes(AesGcmSecretBox::keySize);
        if (!key)
            return std::nullopt;
        // The service takes zero-terminated text, and a raw key may contain zero bytes; its 32
        // bytes become 44 characters.
        const QByteArray text = key->toBase64();
        const gboolean stored = secret_password_store_sync(keySchema(), SECRET_COLLECTION_DEFAULT, "Kovena token key",
                                                           text.constData(), nullptr, &error, "purpose", "room-auth",
                                                           nullptr);
        if (error)
            g_error_free(error);
        // A key that could not be stored is not handed out, because nothing sealed with it could
        // be opened after a restart.
        return stored ? key : std::nullopt;
    };
}
#else
AesGcmSecretBox::KeySource secretServiceSource()
{
    // Without libsecret this source has no key and can keep none, so firstOf always moves on to
    // its other source.
    return [](bool) -> std::optional<QByteArray> { return std::nullopt; };
}
#endif

AesGcmSecretBox::KeySource firstOf(AesGcmSecretBox::KeySource primary, AesGcmSecretBox::KeySource fallback)
{
    // With no Secret Service and no key file, a creating call goes through all four steps and the
    // last one makes the file. Later calls then stop at the second step. Both sources must be
    // callable, as neither is tested for being empty.
    return [primary, fallback](bool create) -> std::optional<QByteArray> {
        // Find an existing key anywhere before making a new one, so a token sealed under the
        // fallback key still opens when the Secret Service appears later.
        if (auto key = primary(false))
            return key;
        if (auto key = fallback(false))
            return key;
        if (!create)
            return std::nullopt;
        if (auto key = primary(true))
            return key;
        return fallback(true);
    };
}

#if defined(Q_OS_WIN)
namespace {
/** DPAPI for the current user, bound to this program's identifier. */
class DpapiSecretBox : public SecretBox
{
public:
    std::optional<QString> seal(const QByteArray &secret) override
    {
        // The program's identifier goes into the protection as extra entropy, and open must pass
        // the same one. If it changes, earlier texts no longer open.
        const auto sealed =
            win::protectForUser(std::string_view(secret.constData(), std::size_t(secret.size())), identity::identifier);
        if (!sealed)
            return std::nullopt;
        return QString::fromLatin1(sealed->data(), qsizetype(sealed->size()));
    }
    std::optional<QByteArray> open(const QString &sealed) override
    {
        // A character outside Latin-1 becomes a question mark, which the base64 check in
        // unprotectForUser refuses.
        const QByteArray text = sealed.toLatin1();
        const auto secret =
            win::unprotectForUser(std::string_view(text.constData(), std::size_t(text.size())), identity::identifier);
        if (!secret)
            return std::nullopt;
        return QByteArray(secret->data(), qsizetype(secret->size()));
    }
};
} // namespace
#endif

std::unique_ptr<SecretBox> userSecretBox(const QString &dataFolder)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(dataFolder);
    return std::make_unique<DpapiSecretBox>();
#else
    // An empty folder must stay an empty path, or the key would land in the current directory. The
    // file source then gives nothing, and only the Secret Service can supply a key.
    const QString keyFile = dataFolder.isEmpty() ? QString() : QDir(dataFolder).filePath(QStringLiteral("token.key"));
    return std::make_unique<AesGcmSecretBox>(firstOf(secretServiceSource(), keyFileSource(keyFile)));
#endif
}

} // namespace kovena
