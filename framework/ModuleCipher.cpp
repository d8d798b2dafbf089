/*
 * Protects the stored database password. NormaliseHexKey turns the key text into 16 bytes, EnCrypt
 * pads the UTF-8 bytes with blanks and runs them through OpenSSL's AES-128-CBC, and UrlEncode
 * makes the cipher bytes printable; DecodeStoredPassword reverses that chain. StoredPasswordKey
 * takes the key from the environment, from a key file, or from an MD5-family digest of the version
 * text. That digest comes from the hand-written MD5Init, MD5Update and MD5Final, which must be
 * called in that order on one context. MD5Final wipes the context, so it must be initialised again
 * before reuse.
 */
#include "framework/ModuleCipher.h"

#include <openssl/evp.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cctype>
#include <cstring>
#include <memory>

#include "framework/Errors.h"

namespace {
// Both the AES block size and the key length in bytes; plain text is padded to a multiple of it.
constexpr int kBlock = 16;
// MD5Hex feeds the text in pieces of this size. Since MD5Update buffers partial blocks, the piece
// size does not change the digest.
constexpr std::size_t kUpdatePiece = 16384;

std::uint32_t Rotl(std::uint32_t x, int n)
{
    // Only called with shift amounts from S, all between 4 and 23.
    return (x << n) | (x >> (32 - n));
}

std::uint32_t LoadLe(const std::uint8_t* p)
{
    // Reads four bytes as one word, lowest address least significant, which is the order of MD5's
    // message words.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

void StoreLe(std::uint32_t v, std::uint8_t* p)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

QByteArray KeyBytes(const QString& keyText)
{
    // NormaliseHexKey always yields 32 hexadecimal digits for 128 bits, so this gives 16 bytes
    // whatever the key text; RunCipher still checks the size.
    return QByteArray::fromHex(NormaliseHexKey(keyText, 128).toLatin1());
}

using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// AES-128-CBC with a zero IV and no padding of its own; the error texts are the callers'.
QByteArray RunCipher(const QByteArray& input, const QString& keyText, bool encrypt, const char* runError)
{
    const QByteArray key = KeyBytes(keyText);
    const unsigned char iv[kBlock] = {};
    TCipherContext context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // The unique_ptr frees the context on every path, including the throws below.
    if (!context || key.size() != kBlock ||
        EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                          reinterpret_cast<const unsigned char*>(key.constData()), iv, encrypt ? 1 : 0) != 1)
        throw EAppError(QStringLiteral("Key error."));
    // With padding off the output length equals the input length. Callers must pass a multiple of
    // 16 bytes, or the final call fails; EnCrypt ensures this with blank padding and DeCrypt by
    // checking the length.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    // One spare block of room, since OpenSSL's update may write up to a block more than its input.
    QByteArray output(input.size() + kBlock, '\0');
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.constData()),
                         int(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &last) != 1 || written + last < input.size())
        throw EAppError(QString::fromLatin1(runError));
    // Drops the spare block; with padding off, written + last equals the input size.
    output.truncate(written + last);
    return output;
}

bool IsHexText(const QString& text)
{
    // An empty text counts as not hexadecimal, so StoredPasswordKey rejects an empty key line.
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!std::isxdigit(c.unicode() < 128 ? c.toLatin1() : 'x'))
            return false;
    return true;
}
}  // namespace

const TMD5InitialWords& MD5OwnInitialWords()
{
    static const TMD5InitialWords words{0x3C6EF372u, 0xA54FF53Au, 0x510E527Fu, 0x9B05688Cu};
    return words;
}

const TMD5InitialWords& MD5StandardInitialWords()
{
    static const TMD5InitialWords words{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u};
    return words;
}

void MD5Init(TMD5Context& context, const TMD5InitialWords& initialWords)
{
    // Clearing first resets the bit count and the buffer, so a reused context starts a new
    // message.
    context = TMD5Context{};
    context.state = initialWords;
}

void MD5Transform(std::array<std::uint32_t, 4>& state, const std::uint8_t* block)
{
    static const std::uint32_t K[64] = {
        0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
        0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
        0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
        0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
        0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
        0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
        0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
        0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
    // Shift amounts, four per round: step i of round r uses S[4r + i % 4].
    static const int S[16] = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};
    std::uint32_t x[16];
    for (int i = 0; i < 16; ++i)
        x[i] = LoadLe(block + 4 * i);
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        std::uint32_t f;
        int g;
        // The 64 steps form four rounds of 16, each with its own mixing function f and its own
        // order g of the 16 message words. For example, step 17 in round 1 reads word (5*17+1) %
        // 16 = 6.
        const int round = i / 16;
        if (round == 0) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (round == 1) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (round == 2) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // Each step mixes into a, rotates, adds b, then the four words move one place: a takes d,
        // d takes c, c takes b.
        const std::uint32_t next = b + Rotl(a + f + K[i] + x[g], S[round * 4 + i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // The block's result is added to the incoming state, so each block chains on the previous one.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    // Clears the message words off the stack after use.
    std::memset(x, 0, sizeof x);
}

void MD5Update(TMD5Context& context, const std::uint8_t* bytes, std::size_t count)
{
    // Counts the bytes already waiting in the buffer as the bit count over 8, modulo 64. For
    // example, 100 bytes so far is 800 bits, giving index 36.
    std::size_t index = (context.count[0] >> 3) & 0x3F;
    // The 64-bit count is updated before the bytes are copied and wraps as unsigned arithmetic
    // does.
    const std::uint64_t bits = (std::uint64_t(context.count[1]) << 32 | context.count[0]) + std::uint64_t(count) * 8;
    context.count[0] = std::uint32_t(bits);
    context.count[1] = std::uint32_t(bits >> 32);
    for (std::size_t i = 0; i < count; ++i) {
        context.buffer[index++] = bytes[i];
        // Each full 64-byte buffer is compressed at once; a remainder waits for the next call or
        // for MD5Final.
        if (index == 64) {
            MD5Transform(context.state, context.buffer.data());
            index = 0;
        }
    }
}

void MD5Final(TMD5Context& context, TMD5Digest& digest)
{
    std::uint8_t length[8];
    // The length is captured before padding, because the MD5Update calls below advance the count.
    StoreLe(context.count[0], length);
    StoreLe(context.count[1], length + 4);
    const std::size_t index = (context.count[0] >> 3) & 0x3F;
    // Pads so that 8 bytes remain in the block for the length. Index 50 gives 6 pad bytes to reach
    // 56; index 60 gives 60 to reach 120, so the length ends a second block.
    const std::size_t padding = index < 56 ? 56 - index : 120 - index;
    // The first pad byte is 0x80 and the rest are zero.
    std::uint8_t pad[64] = {0x80};
    MD5Update(context, pad, padding);
    MD5Update(context, length, 8);
    for (int i = 0; i < 4; ++i)
        StoreLe(context.state[i], digest.data() + 4 * i);
    context = TMD5Context{};  // wipe
}

QString MD5Hex(const QString& text, const TMD5InitialWords& initialWords)
{
    const QByteArray bytes = text.toUtf8();
    TMD5Context context;
    MD5Init(context, initialWords);
    for (qsizetype offset = 0; offset < bytes.size(); offset += kUpdatePiece) {
        const std::size_t piece = std::min<std::size_t>(kUpdatePiece, bytes.size() - offset);
        MD5Update(context, reinterpret_cast<const std::uint8_t*>(bytes.constData()) + offset, piece);
    }
    TMD5Digest digest;
    MD5Final(context, digest);
    // The 16 digest bytes become 32 upper-case hexadecimal digits.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest.data()), 16).toHex().toUpper());
}

QString NormaliseHexKey(const QString& keyText, int bits)
{
    const int size = bits / 8;
    // The buffer holds at least 16 bytes even for smaller bit counts; only the first bits/8 bytes
    // are returned.
    QByteArray buffer(std::max(size, kBlock), '\0');
    QString text = keyText;
    // An odd-length text gets a trailing '0', so "ABC" is read as the pairs AB and C0.
    if (text.size() % 2)
        text += QLatin1Char('0');
    // Pairs beyond bits/8 bytes are ignored. With 128 bits, "ABC" gives pairs = 2 and the result
    // "ABC0" followed by 28 zeros.
    const int pairs = std::min<int>(text.size() / 2, size);
    for (int i = 0; i < pairs; ++i) {
        bool ok = false;
        const QString pair = text.mid(2 * i, 2);
        const int value = IsHexText(pair) ? pair.toInt(&ok, 16) : 0;
        // At the first pair that is not hexadecimal the rest stays zero, so "12zz34" keeps only
        // the byte 12.
        if (!ok)
            break;
        buffer[i] = char(value);
    }
    return QString::fromLatin1(buffer.left(size).toHex().toUpper());
}

QByteArray EnCrypt(const QString& plainText, const QString& keyText)
{
    return EnCrypt(plainText.toUtf8(), keyText);
}

QByteArray EnCrypt(const QByteArray& plainBytes, const QString& keyText)
{
    QByteArray plain = plainBytes;
    // Pads with blanks up to the next multiple of 16: 20 bytes get 12 blanks to make 32. Aligned
    // input gets none, and empty input stays empty.
    if (plain.size() % kBlock)
        plain.append(kBlock - plain.size() % kBlock, ' ');
    return RunCipher(plain, keyText, true, "EnCrypt error.");
}

QString DeCrypt(const QByteArray& cipher, const QString& keyText)
{
    // An empty cipher, or one that is not a multiple of 16, cannot come from EnCrypt, so it is
    // refused before OpenSSL sees it.
    if (cipher.isEmpty() || cipher.size() % kBlock)
        throw EAppError(QStringLiteral("Wrong message length."));
    const QByteArray plain = RunCipher(cipher, keyText, false, "DeCrypt error.");
    qsizetype first = 0;
    qsizetype last = plain.size();
    // Strips the blank padding. Every other leading or trailing byte of code 32 or below goes too,
    // so a password that began or ended with a blank comes back without it.
    while (first < last && static_cast<unsigned char>(plain[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(plain[last - 1]) <= 32)
        --last;
    return QString::fromUtf8(plain.mid(first, last - first));
}

QString UrlEncode(const QByteArray& bytes)
{
    QString text;
    for (const char ch : bytes) {
        const unsigned char c = static_cast<unsigned char>(ch);
        // Unreserved bytes are kept; each other byte becomes '%' and two upper-case hexadecimal
        // digits, so a blank becomes "%20" and byte 0xE9 becomes "%E9".
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
            c == '.' || c == '@' || c == '_')
            text += QLatin1Char(ch);
        else
            text += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

QByteArray UrlDecode(const QString& text)
{
    // The text is taken as UTF-8, so non-ASCII characters pass through as their UTF-8 bytes.
    const QByteArray bytes = text.toUtf8();
    QByteArray result;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A '%' is decoded only when at least two characters follow and both are hexadecimal.
        // Otherwise it is kept as a literal byte, so "%4" at the end or "%zz" passes through
        // unchanged.
        if (bytes[i] == '%' && bytes.size() - i > 2) {
            const QByteArray pair = bytes.mid(i + 1, 2);
            if (IsHexText(QString::fromLatin1(pair))) {
                result.append(char(pair.toInt(nullptr, 16)));
                i += 2;
                continue;
            }
        }
        result.append(bytes[i]);
    }
    return result;
}

QString StoredPasswordKey(const QString& versionText, const QString& configFolder)
{
    // A non-empty environment value wins. It is not checked for hex, so NormaliseHexKey stops at
    // its first non-hexadecimal pair.
    const QString fromEnvironment = qEnvironmentVariable("CRV_PASSWORD_KEY").trimmed();
    if (!fromEnvironment.isEmpty())
        return NormaliseHexKey(fromEnvironment, 128);
    const QString keyFile = QDir(configFolder).filePath(QStringLiteral("corvanta.key"));
    QFileInfo info(keyFile);
    if (info.exists()) {
        const auto others =
            QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        // Read or write permission for group or others gets the file refused before it is opened.
        if (info.permissions() & others)
            throw EAppError(QStringLiteral("The key file %1 must be readable only by its owner.").arg(keyFile));
        QFile file(keyFile);
        if (!file.open(QIODevice::ReadOnly))
            throw EAppError(QStringLiteral("Cannot read the key file %1.").arg(keyFile));
        // Only the first line counts, without surrounding blanks, and it must be non-empty
        // hexadecimal.
        const QString key = QString::fromLatin1(file.readLine()).trimmed();
        if (!IsHexText(key))
            throw EAppError(QStringLiteral("Key error."));
        return NormaliseHexKey(key, 128);
    }
    // Without either source, the key is the digest of the version text with the own initial words,
    // already 32 hexadecimal digits.
    return NormaliseHexKey(MD5Hex(versionText), 128);
}

QString EncodeStoredPassword(const QString& password, const QString& key)
{
    // An empty password is stored as the marker "*", which DecodeStoredPassword turns back into
    // empty text.
    if (password.isEmpty())
        return QStringLiteral("*");
    return UrlEncode(EnCrypt(password, key));
}

QString DecodeStoredPassword(const QString& stored, const QString& key)
{
    if (stored.isEmpty() || stored == QLatin1String("*"))
        return QString();
    // UrlDecode must undo UrlEncode before DeCrypt runs; DeCrypt's errors pass up as EAppError.
    return DeCrypt(UrlDecode(stored), key);
}
