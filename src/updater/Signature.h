#pragma once

#include <QByteArray>

// Ed25519 detached signatures: the maker signs the whole updater file, and the 64 raw bytes of
// the signature travel in a file of their own beside it.

constexpr qsizetype SignatureBytes = 64;
constexpr qsizetype PublicKeyBytes = 32;

// True only when the signature is SignatureBytes long, the key PublicKeyBytes long, and the
// signature is the key owner's over exactly these bytes.
bool SignatureValid(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);
