#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kovena {

/** Protects small secrets (the bearer token) for the current user before they reach the store. */
class SecretBox
{
public:
    virtual ~SecretBox() = default;
    /** The protected, storable form of @p secret; none when protection is unavailable. */
    [[nodiscard]] virtual std::optional<QString> seal(const QByteArray &secret) = 0;
    /** The secret back; none for anything that does not decrypt (foreign, damaged, other user). */
    [[nodiscard]] virtual std::optional<QByteArray> open(const QString &sealed) = 0;
};

/**
 * AES-256-GCM under a random per-user key. The key comes from @p keySource, asked with
 * create = false to find an existing key and with create = true to make and keep a new one.
 */
class AesGcmSecretBox : public SecretBox
{
public:
    using KeySource = std::function<std::optional<QByteArray>(bool create)>;
    explicit AesGcmSecretBox(KeySource keySource);

    std::optional<QString> seal(const QByteArray &secret) override;
    std::optional<QByteArray> open(const QString &sealed) override;

    static constexpr int keySize = 32;

private:
    std::optional<QByteArray> key(bool create);

    KeySource m_keySource;
    QByteArray m_key;
};

/** A key kept in a file of the data folder that only the user may read (0600). */
[[nodiscard]] AesGcmSecretBox::KeySource keyFileSource(const QString &path);

/** The key kept in the Secret Service (libsecret); none when no Secret Service answers. */
[[nodiscard]] AesGcmSecretBox::KeySource secretServiceSource();

/** The first source that has (or, when creating, can keep) a key. */
[[nodiscard]] AesGcmSecretBox::KeySource firstOf(AesGcmSecretBox::KeySource primary, AesGcmSecretBox::KeySource fallback);

/**
 * The platform's protection for the current user: DPAPI on Windows; on Linux AES-256-GCM with the
 * key in the Secret Service, or in a user-only key file of @p dataFolder where none answers.
 */
[[nodiscard]] std::unique_ptr<SecretBox> userSecretBox(const QString &dataFolder);

} // namespace kovena
