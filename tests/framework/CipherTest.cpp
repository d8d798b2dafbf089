/*
 * Checks the cipher helpers with GoogleTest: an MD5 digest run either with the standard initial
 * words or the module's own fixed ones, hex-key normalisation, AES-128 in CBC mode with blank
 * padding, a percent codec, and the stored-password scheme that chains them. The key for a stored
 * password comes from the CRV_PASSWORD_KEY environment variable, else from a key file in the given
 * folder, else from the MD5 digest of the version text. The StoredKey fixture clears and restores
 * that variable around each of its tests. Errors are compared as text through ErrorOf.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "framework/Errors.h"
#include "framework/ModuleCipher.h"

namespace {
// Runs the work and returns the message of an EAppError it throws, or an empty string when it
// returns normally; any other exception type propagates out of the test.
QString ErrorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const EAppError& e) {
        return e.Message();
    }
    return QString();
}

// Thirty-two upper-case hex digits, the exact form NormaliseHexKey returns for a 128-bit key, so
// results can be compared to it directly.
const QString kKey = QStringLiteral("000102030405060708090A0B0C0D0E0F");

// Clears CRV_PASSWORD_KEY for a test and puts it back afterwards.
class StoredKey : public testing::Test
{
protected:
    void SetUp() override
    {
        // Keeps the caller's value for TearDown; an unset and an empty variable both read as empty
        // here, so either is put back as unset.
        fOld = qgetenv("CRV_PASSWORD_KEY");
        qunsetenv("CRV_PASSWORD_KEY");
    }
    void TearDown() override
    {
        if (fOld.isEmpty())
            qunsetenv("CRV_PASSWORD_KEY");
        else
            qputenv("CRV_PASSWORD_KEY", fOld);
    }
    // ASSERT_TRUE in a void helper only returns from the helper on failure, and the calling test
    // goes on. Permissions are set after closing so a test can make the file owner-only or
    // readable by others.
    void WriteKeyFile(const QByteArray& content, QFileDevice::Permissions permissions)
    {
        QFile file(folder.filePath("corvanta.key"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        file.setPermissions(permissions);
    }
    // QTemporaryDir removes itself with its contents when the fixture is destroyed, so each test
    // starts with an empty key folder.
    QTemporaryDir folder;
    QByteArray fOld;
};
}  // namespace

TEST(Md5, WithTheStandardWordsItIsPlainMd5)
{
    // RFC 1321 test suite, including inputs that cross the 56- and 64-byte boundaries.
    const std::pair<const char*, const char*> cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    // Streaming the input makes a failure name the case that broke.
    for (const auto& [input, digest] : cases)
        EXPECT_EQ(MD5Hex(QString::fromLatin1(input), MD5StandardInitialWords()), QString::fromLatin1(digest)) << input;
}

// Without a second argument MD5Hex uses the module's own initial words, so for each of these
// inputs, the empty one included, its digest must differ from standard MD5.
TEST(Md5, OwnWordsDifferFromMd5AndStayFixed)
{
    for (const char* input : {"", "abc", "2.1.3"})
        EXPECT_NE(MD5Hex(input), MD5Hex(input, MD5StandardInitialWords())) << input;
    // Every stored password is enciphered under this digest: changing the initial words would
    // make the configuration files written so far unreadable.
    EXPECT_EQ(MD5Hex("2.1.3"), "3972E0F89C4E448C35C77BF5CE907E84");
}

TEST(Md5, InputFedInSmallPiecesGivesTheOneShotDigestAndWipesTheContext)
{
    // 40000 bytes is exactly 625 blocks of 64, and the loop feeds it 7 bytes at a time: the last
    // call starts at 39998 and passes min(7, 2) = 2 bytes, so most pieces end inside a block.
    const QByteArray bytes(40000, 'x');
    TMD5Context context;
    MD5Init(context, MD5StandardInitialWords());
    for (qsizetype i = 0; i < bytes.size(); i += 7)
        MD5Update(context, reinterpret_cast<const std::uint8_t*>(bytes.constData()) + i,
                  std::size_t(std::min<qsizetype>(7, bytes.size() - i)));
    TMD5Digest digest;
    MD5Final(context, digest);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(digest.data()), 16).toHex().toUpper(),
              MD5Hex(QString::fromLatin1(bytes), MD5StandardInitialWords()).toLatin1());
    // MD5Final must zero the whole context after writing the digest, both the four state words and
    // the two-word bit count.
    EXPECT_EQ(context.state, (std::array<std::uint32_t, 4>{}));
    EXPECT_EQ(context.count, (std::array<std::uint32_t, 2>{}));
}

TEST(Cipher, NormaliseHexKey)
{
    EXPECT_EQ(NormaliseHexKey("000102030405060708090a0b0c0d0e0f", 128), kKey);
    // A non-hexadecimal third pair stops the reading: two bytes kept, the rest "00".
    EXPECT_EQ(NormaliseHexKey("AABBzz11", 128), "AABB0000000000000000000000000000");
    // An odd-length input keeps its digits as they are and is padded on the right with zeros up to
    // 32.
    EXPECT_EQ(NormaliseHexKey("ABC", 128), "ABC00000000000000000000000000000");
    EXPECT_EQ(NormaliseHexKey("", 128), QString(32, QLatin1Char('0')));
    // Input longer than 32 digits is cut to 32 and upper-cased.
    EXPECT_EQ(NormaliseHexKey(QString(40, QLatin1Char('f')), 128), QString(32, QLatin1Char('F')));
}

TEST(Cipher, AesMatchesTheFips197KnownAnswer)
{
    // FIPS-197 C.1; one block, so CBC with a zero IV is the block cipher itself.
    EXPECT_EQ(EnCrypt(QByteArray::fromHex("00112233445566778899aabbccddeeff"), kKey).toHex(),
              "69c4e0d86a7b0430d8cdb78070b4c55a");
    // Second block chained on the first (CBC, not ECB).
    const QByteArray two = EnCrypt(QByteArray::fromHex("00112233445566778899aabbccddeeff"
                                                       "00112233445566778899aabbccddeeff"),
                                   kKey);
    EXPECT_EQ(two.left(16).toHex(), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_NE(two.mid(16).toHex(), "69c4e0d86a7b0430d8cdb78070b4c55a");
}

TEST(Cipher, BlankPaddingAndTrimming)
{
    // Sixteen characters fill one block exactly and add no padding block; one more takes the
    // length to the next multiple of 16, and empty text enciphers to nothing.
    EXPECT_EQ(EnCrypt(QStringLiteral("0123456789abcdef"), kKey).size(), 16);
    EXPECT_EQ(EnCrypt(QStringLiteral("0123456789abcdefg"), kKey).size(), 32);
    EXPECT_EQ(EnCrypt(QString(), kKey).size(), 0);
    // Deciphering strips trailing blanks, so blanks the caller put at the end are lost along with
    // the padding.
    EXPECT_EQ(DeCrypt(EnCrypt(QStringLiteral("secret  "), kKey), kKey), "secret");
    // Characters outside Latin-1, such as the euro sign, survive the round trip.
    EXPECT_EQ(DeCrypt(EnCrypt(QStringLiteral("p\u00e4ss w\u20acrd"), kKey), kKey),
              QStringLiteral("p\u00e4ss w\u20acrd"));
    // The padding is blanks: deciphered without trimming, the last block ends in spaces.
    EXPECT_EQ(EnCrypt(QStringLiteral("abc"), kKey), EnCrypt(QStringLiteral("abc             "), kKey));
}

TEST(Cipher, FixedErrorTexts)
{
    // A ciphertext that is empty or not a whole number of 16-byte blocks gets this fixed text; a
    // stored value whose escapes decode to two bytes fails the same way.
    EXPECT_EQ(ErrorOf([] { DeCrypt(QByteArray(), kKey); }), "Wrong message length.");
    EXPECT_EQ(ErrorOf([] { DeCrypt(QByteArray(17, 'x'), kKey); }), "Wrong message length.");
    EXPECT_EQ(ErrorOf([] { DecodeStoredPassword("%41%42", kKey); }), "Wrong message length.");
}

TEST(Cipher, PercentCodec)
{
    // Letters, digits and * - . @ _ pass unchanged; everything else, + and ~ included, becomes %XX
    // in upper-case hex.
    EXPECT_EQ(UrlEncode("a/b c"), "a%2Fb%20c");
    EXPECT_EQ(UrlEncode("Az09*-.@_+~"), "Az09*-.@_%2B%7E");
    EXPECT_EQ(UrlEncode(QByteArray::fromHex("00ff")), "%00%FF");
    // Malformed escapes, too short or not hex, stay as literal text instead of raising, + is not
    // turned into a blank, and both %2F and %2f decode.
    EXPECT_EQ(UrlDecode("%4"), "%4");
    EXPECT_EQ(UrlDecode("%zz"), "%zz");
    EXPECT_EQ(UrlDecode("a+b%2Fc%2f%"), "a+b/c/%");
    const QByteArray all = [] {
        QByteArray bytes;
        for (int i = 0; i < 256; ++i)
            bytes.append(char(i));
        return bytes;
    }();
    // All 256 byte values survive encoding and decoding, NUL and the high half included.
    EXPECT_EQ(UrlDecode(UrlEncode(all)), all);
}

TEST_F(StoredKey, RoundTripAndTheEmptyForms)
{
    // With neither the variable nor a key file in the empty folder, the key falls back to the
    // normalised 128-bit MD5 of the version text.
    const QString key = StoredPasswordKey("2.1.3", folder.path());
    EXPECT_EQ(key, NormaliseHexKey(MD5Hex("2.1.3"), 128));
    const QString stored = EncodeStoredPassword("s3cret/p@ss word", key);
    // The percent-encoded ciphertext shows neither the plaintext nor any blank.
    EXPECT_FALSE(stored.contains("s3cret"));
    EXPECT_FALSE(stored.contains(' '));
    EXPECT_EQ(DecodeStoredPassword(stored, key), "s3cret/p@ss word");
    // An empty password is stored as "*", and both "*" and an empty stored value decode to an
    // empty password.
    EXPECT_EQ(EncodeStoredPassword(QString(), key), "*");
    EXPECT_EQ(DecodeStoredPassword("*", key), QString());
    EXPECT_EQ(DecodeStoredPassword(QString(), key), QString());
    // A wrong key yields some other text instead of an error, because the length is still a whole
    // number of blocks.
    EXPECT_NE(DecodeStoredPassword(stored, NormaliseHexKey("01", 128)), "s3cret/p@ss word");
}

TEST_F(StoredKey, EnvironmentThenKeyFileOverrideTheDerivedKey)
{
    // The file holds lower-case hex and a newline; the key comes back upper-case and without the
    // line end.
    WriteKeyFile("00112233445566778899aabbccddeeff\n", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(StoredPasswordKey("2.1.3", folder.path()), "00112233445566778899AABBCCDDEEFF");
    // Set after the file exists, so the variable is shown to win over the file.
    qputenv("CRV_PASSWORD_KEY", "ffeeddccbbaa99887766554433221100");
    EXPECT_EQ(StoredPasswordKey("2.1.3", folder.path()), "FFEEDDCCBBAA99887766554433221100");
}

TEST_F(StoredKey, KeyFileReadableByOthersIsRefused)
{
    WriteKeyFile("00112233445566778899aabbccddeeff\n",
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // A key file others can read raises an error naming the owner-only rule instead of being used.
    EXPECT_TRUE(ErrorOf([&] { StoredPasswordKey("2.1.3", folder.path()); }).contains("readable only by its owner"));
}
