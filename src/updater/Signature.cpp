/*
 * Checks an Ed25519 detached signature with libsodium and refuses wrong lengths before calling it.
 */
#include "updater/Signature.h"

#include <sodium.h>

bool SignatureValid(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey)
{
    static_assert(SignatureBytes == crypto_sign_BYTES && PublicKeyBytes == crypto_sign_PUBLICKEYBYTES);
    // sodium_init returns a negative value only on failure. A repeated call returns 1, which
    // passes this test.
    if (signature.size() != SignatureBytes || publicKey.size() != PublicKeyBytes || sodium_init() < 0)
        return false;
    // crypto_sign_verify_detached returns 0 only when the signature matches these exact bytes
    // under this key.
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(signature.constData()),
                                       reinterpret_cast<const unsigned char*>(data.constData()),
                                       static_cast<unsigned long long>(data.size()),
                                       reinterpret_cast<const unsigned char*>(publicKey.constData())) == 0;
}
