#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

// Protection of the database password stored in the configuration file:
//   stored text = UrlEncode(EnCrypt(password, key)), "*" for no password,
//   key = NormaliseHexKey(MD5Hex(program version text), 128) unless overridden (StoredPasswordKey).
// The digest is MD5 with our own four initial words; the cipher is AES-128-CBC with a zero IV and
// blank padding. Errors are EAppError with the fixed texts "Key error.", "EnCrypt error.",
// "DeCrypt error." and "Wrong message length.".

// The MD5-family digest state.
struct TMD5Context
{
    std::array<std::uint32_t, 4> state{};
    std::array<std::uint32_t, 2> count{};  // message length in bits: low word, high word
    std::array<std::uint8_t, 64> buffer{};
};
using TMD5Digest = std::array<std::uint8_t, 16>;
using TMD5InitialWords = std::array<std::uint32_t, 4>;

// Our four initial words (texts stored by one build are readable only by a build with the same words).
const TMD5InitialWords& MD5OwnInitialWords();
// RFC 1321's words: with them the routine is plain MD5.
const TMD5InitialWords& MD5StandardInitialWords();

void MD5Init(TMD5Context& context, const TMD5InitialWords& initialWords = MD5OwnInitialWords());
void MD5Update(TMD5Context& context, const std::uint8_t* bytes, std::size_t count);
void MD5Final(TMD5Context& context, TMD5Digest& digest);
void MD5Transform(std::array<std::uint32_t, 4>& state, const std::uint8_t* block);
// 32 upper-case hexadecimal digits of the digest of the text's UTF-8 bytes.
QString MD5Hex(const QString& text, const TMD5InitialWords& initialWords = MD5OwnInitialWords());

// Hexadecimal text of exactly bits/8 bytes: pairs read until the first non-hexadecimal one, the rest zero.
QString NormaliseHexKey(const QString& keyText, int bits);

// AES-128-CBC, zero IV; the plain text's UTF-8 bytes are padded with blanks to a multiple of 16.
QByteArray EnCrypt(const QString& plainText, const QString& keyText);
QByteArray EnCrypt(const QByteArray& plainBytes, const QString& keyText);
// The reverse; every leading and trailing character of code 32 or below is removed.
QString DeCrypt(const QByteArray& cipher, const QString& keyText);

// A-Z a-z 0-9 * - . @ _ stand for themselves; every other byte becomes "%XX".
QString UrlEncode(const QByteArray& bytes);
QByteArray UrlDecode(const QString& text);

// The key of the stored password. In this order: the environment variable CRV_PASSWORD_KEY
// (hexadecimal), the key file "corvanta.key" in configFolder (first line, hexadecimal; it must be
// readable only by its owner, else EAppError), else the key derived from the version text, so that
// files written before stay readable.
QString StoredPasswordKey(const QString& versionText, const QString& configFolder);
// "*" for an empty password, else the percent-encoded cipher text.
QString EncodeStoredPassword(const QString& password, const QString& key);
// Empty for "*" or an empty value; else the deciphered password (raises the cipher's errors).
QString DecodeStoredPassword(const QString& stored, const QString& key);
