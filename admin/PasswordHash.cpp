/*
 * Makes and checks PBKDF2-HMAC-SHA256 password hashes through OpenSSL, keeping the scheme, the
 * round count, the salt and the hash together in one '$'-separated text. Make draws a 16-byte
 * random salt and derives a 32-byte hash. Verify splits a stored text, checks each field, and
 * derives again with the stored salt and rounds. The round count for new hashes lives in one
 * process-wide variable, and only SetIterationsForTests changes it, after the same range check
 * Make applies.
 */
#include "admin/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QByteArray>
#include <QStringList>

#include "framework/Errors.h"

namespace {
constexpr const char* kScheme = "pbkdf2-sha256";
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored form asking for more work than this is refused rather than run.
constexpr int kMaxIterations = 10000000;

// Only the one-argument Make reads this; a stored hash carries its own count, so changing it never
// changes what Verify accepts.
int gIterations = TPasswordHash::DefaultIterations;

void CheckIterations(int iterations)
{
    if (iterations < 1 || iterations > kMaxIterations)
        throw EAppError(QStringLiteral("Invalid number of password hash iterations: %1.").arg(iterations));
}

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations, int length)
{
    const QByteArray secret = password.toUtf8();
    // The caller picks the length: 32 bytes in Make, and the stored hash's length in Verify.
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), length, reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw EAppError(QStringLiteral("The password could not be hashed."));
    return out;
}
}  // namespace

QString TPasswordHash::Make(const QString& password)
{
    return Make(password, gIterations);
}

QString TPasswordHash::Make(const QString& password, int iterations)
{
    // A count Verify would refuse would lock the user out.
    CheckIterations(iterations);
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        throw EAppError(QStringLiteral("No random data for the password salt."));
    const QByteArray hash = Derive(password, salt, iterations, kHashBytes);
    // With 600000 rounds the text reads pbkdf2-sha256$600000$ followed by 24 base64 characters of
    // salt and 44 of hash.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool TPasswordHash::Verify(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // Base64 has no '$', so a well-made text splits into exactly four parts; any other count is
    // refused.
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > kMaxIterations)
        return false;
    const auto decode = [](const QString& text, QByteArray& out) {
        const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        out = *result;
        // An empty salt or an empty hash counts as damaged.
        return static_cast<bool>(result) && !out.isEmpty();
    };
    QByteArray salt, expected;
    if (!decode(parts[2], salt) || !decode(parts[3], expected))
        return false;
    const QByteArray actual = Derive(password, salt, iterations, static_cast<int>(expected.size()));
    // actual was derived at expected's length, so both buffers are compared over the same number
    // of bytes.
    return CRYPTO_memcmp(actual.constData(), expected.constData(), static_cast<size_t>(expected.size())) == 0;
}

int TPasswordHash::Iterations()
{
    return gIterations;
}

void TPasswordHash::SetIterationsForTests(int iterations)
{
    CheckIterations(iterations);
    gIterations = iterations;
}
