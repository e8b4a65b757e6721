/*
 * Builds the key and certificate in memory with OpenSSL, then hands both to Qt as PEM text, so
 * nothing touches the disk. The certificate's fields are filled in first, the signature follows,
 * and only then is it exported.
 */
#pragma once

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

/**
 * A server configuration with a certificate for 127.0.0.1 that signs itself, made afresh by
 * the test: no authority vouches for it. Empty when the certificate could not be made.
 */
inline QSslConfiguration selfSignedServer()
{
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
    if (!key || !cert)
        return {};
    /* The field counts from zero: 2 means X.509 v3, the version that allows the extension added
       below. */
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    /* Offsets in seconds from now: valid from an hour ago until a day ahead. */
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME *name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1,
                               0);
    /* Copies the name, so the CN must already be in it; issuer equal to subject makes it
       self-issued. */
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert.get(), cert.get(), nullptr, nullptr, 0);
    if (X509_EXTENSION *names = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "IP:127.0.0.1")) {
        /* Adds a copy, so this one is still ours to free. */
        X509_add_ext(cert.get(), names, -1);
        X509_EXTENSION_free(names);
    }
    /* The signature covers every field set above; a later change would invalidate it. */
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        return {};

    const auto pem = [](auto write) {
        const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
        write(bio.get());
        char *data = nullptr;
        const long size = BIO_get_mem_data(bio.get(), &data);
        /* Copies the bytes out, since data points into the BIO, which is freed on return. */
        return QByteArray(data, int(size));
    };
    const QByteArray certPem = pem([&](BIO *bio) { PEM_write_bio_X509(bio, cert.get()); });
    const QByteArray keyPem =
        pem([&](BIO *bio) { PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(certPem));
    tls.setPrivateKey(QSslKey(keyPem, QSsl::Ec));
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}
