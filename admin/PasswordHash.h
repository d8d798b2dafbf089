#pragma once

#include <QString>

// Salted, iterated password hashes (PBKDF2-HMAC-SHA256), computed and compared in the client so
// that a password never travels in an SQL statement. The stored form carries its own parameters:
// "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>".
class TPasswordHash
{
public:
    static constexpr int DefaultIterations = 600000;

    // A new hash of the password (UTF-8) with a fresh random salt and Iterations() rounds, or the
    // given number. Throws EAppError when the count is out of range or the random source or the
    // digest fails.
    static QString Make(const QString& password);
    static QString Make(const QString& password, int iterations);
    // True when the stored form is well made and was made from this password; compared in
    // constant time. Anything else (empty, foreign or damaged forms) is false.
    static bool Verify(const QString& password, const QString& stored);

    // The rounds of new hashes: DefaultIterations unless a test program lowered them.
    static int Iterations();
    // For test programs only, which hash hundreds of passwords: fewer rounds for new hashes.
    // Stored hashes keep the count they were made with. The program never calls this.
    static void SetIterationsForTests(int iterations);
};
