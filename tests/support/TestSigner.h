#pragma once

#include <QByteArray>
#include <sodium.h>

// A throw-away Ed25519 key pair made for one test, standing in for the maker's: tests sign their
// own files with it and hand its public key to the code they test.
class TestSigner {
public:
    TestSigner()
    {
        if (sodium_init() >= 0)
            crypto_sign_keypair(publicKey_, secretKey_);
    }
    ~TestSigner() { sodium_memzero(secretKey_, sizeof secretKey_); }
    TestSigner(const TestSigner&) = delete;
    TestSigner& operator=(const TestSigner&) = delete;

    QByteArray publicKey() const
    {
        return QByteArray(reinterpret_cast<const char*>(publicKey_), sizeof publicKey_);
    }

    // The raw 64-byte detached signature of the data.
    QByteArray sign(const QByteArray& data) const
    {
        unsigned char signature[crypto_sign_BYTES];
        crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<unsigned long long>(data.size()), secretKey_);
        return QByteArray(reinterpret_cast<const char*>(signature), sizeof signature);
    }

private:
    unsigned char publicKey_[crypto_sign_PUBLICKEYBYTES] = {};
    unsigned char secretKey_[crypto_sign_SECRETKEYBYTES] = {};
};
