#pragma once

#include <QString>

// Salted, iterated password hashes (PBKDF2-HMAC-SHA256), computed and compared in the client so
// that a password never travels in an SQL statement. The stored form carries its own parameters:
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
class TPasswordHash
{
public:
    static constexpr int DefaultIterations = 600000;

    // A new hash of the password (UTF-8) with a fresh random salt. Throws EAppError when the
    // random source or the digest fails.
    static QString Make(const QString& password, int iterations = DefaultIterations);
    // True when the stored form is well made and was made from this password; compared in
    // constant time. Anything else (empty, foreign or damaged forms) is false.
    static bool Verify(const QString& password, const QString& stored);
};
