/*
 * Builds what update tests need: an Ed25519 key that signs control files, tar archives assembled
 * in memory, and a local python http.server that serves a temporary folder. Publish writes a
 * package and its control file into that folder. WasRequested searches the server's collected
 * output for the paths that were fetched. The constructor has to find the server's port before
 * Host gives a usable address; Started tells whether it did, and Log shows why not.
 */
#include "tests/support/UpdateServer.h"

#include <openssl/evp.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

// Each object makes a fresh key pair. It is held as void*, so every use casts it back to EVP_PKEY.
TTestSigningKey::TTestSigningKey() : fKey(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {}

TTestSigningKey::~TTestSigningKey()
{
    EVP_PKEY_free(static_cast<EVP_PKEY*>(fKey));
}

QString TTestSigningKey::PublicKeyBase64() const
{
    // An Ed25519 public key is 32 raw bytes; size is passed in as the buffer length and comes back
    // as the length written.
    unsigned char raw[32];
    size_t size = sizeof raw;
    EVP_PKEY_get_raw_public_key(static_cast<EVP_PKEY*>(fKey), raw, &size);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(raw), int(size)).toBase64());
}

QByteArray TTestSigningKey::Sign(const QByteArray& message) const
{
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // Ed25519 signatures are 64 bytes. The null digest in EVP_DigestSignInit is the one-shot form
    // Ed25519 requires, so the whole message goes to a single EVP_DigestSign call.
    unsigned char signature[64];
    size_t size = sizeof signature;
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, static_cast<EVP_PKEY*>(fKey));
    EVP_DigestSign(context, signature, &size, reinterpret_cast<const unsigned char*>(message.constData()),
                   message.size());
    EVP_MD_CTX_free(context);
    return QByteArray(reinterpret_cast<const char*>(signature), int(size));
}

// Each entry gets a 512-byte ustar header: the name (cut to 100 bytes), the mode as 7 octal
// digits, zero owner and time, the size as 11 octal digits, the type, and the link target for
// links. Only regular files are followed by a body.
QByteArray MakeTestTar(const std::vector<TTestTarEntry>& entries)
{
    QByteArray archive;
    for (const TTestTarEntry& entry : entries) {
        QByteArray header(512, '\0');
        auto put = [&header](int offset, const QByteArray& value) { header.replace(offset, value.size(), value); };
        put(0, entry.name.toUtf8().left(100));
        put(100, QByteArray::number(entry.mode, 8).rightJustified(7, '0'));
        put(108, "0000000");
        put(116, "0000000");
        // Only type '0' carries a size; folders and links have no body. For example, a 1300-byte
        // file is written as "00000002424", its size in octal.
        put(124, QByteArray::number(entry.type == '0' ? entry.data.size() : 0, 8).rightJustified(11, '0'));
        put(136, "00000000000");
        header[156] = entry.type;
        if (entry.type == '2')
            put(157, entry.data);
        put(257, QByteArray("ustar\0", 6));
        put(263, "00");
        // The checksum is summed with its own field set to eight spaces, as tar requires. It is
        // then stored as six octal digits, a NUL and a space.
        put(148, "        ");
        int sum = 0;
        for (char c : header)
            sum += static_cast<unsigned char>(c);
        put(148, QByteArray::number(sum, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
        archive += header;
        if (entry.type == '0') {
            archive += entry.data;
            // Pads the body to a whole block. A 1300-byte body leaves 1300 % 512 = 276, so 236
            // zero bytes follow. A 1024-byte body gets none, because the outer % 512 turns 512
            // into 0.
            archive += QByteArray((512 - entry.data.size() % 512) % 512, '\0');
        }
    }
    // Two zero blocks end the archive.
    archive += QByteArray(1024, '\0');
    return archive;
}

TTestUpdateServer::TTestUpdateServer()
{
    // Port 0 lets the system choose a free port. "-u" keeps python's output unbuffered, so the
    // line that names the port arrives while the loop below is waiting.
    fProcess.setProgram(QStringLiteral("python3"));
    fProcess.setArguments({QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                           QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                           QStringLiteral("--directory"), fRoot.path()});
    // Merged channels let the port line and the request lines be read from one stream, whichever
    // channel python writes them to.
    fProcess.setProcessChannelMode(QProcess::MergedChannels);
    fProcess.start();
    static const QRegularExpression served(QStringLiteral("port (\\d+)"));
    // Generous: on a loaded machine a cold python start takes seconds.
    QDeadlineTimer deadline(30000);
    // Reads until the "port N" text appears, the 30 seconds run out, or no more output comes (for
    // example, when python exits). In the last two cases fPort stays 0 and Started is false.
    while (!deadline.hasExpired() && fProcess.waitForReadyRead(int(deadline.remainingTime()))) {
        fLog += fProcess.readAll();
        const auto match = served.match(QString::fromUtf8(fLog));
        if (match.hasMatch()) {
            fPort = match.captured(1).toInt();
            break;
        }
    }
}

TTestUpdateServer::~TTestUpdateServer()
{
    // The server is killed and waited for here, before the members are destroyed, including the
    // folder it serves.
    if (fProcess.state() != QProcess::NotRunning) {
        fProcess.kill();
        fProcess.waitForFinished(5000);
    }
}

void TTestUpdateServer::Publish(const QString& folderVersion, const QString& newVersion, const QString& packageName,
                                const QByteArray& package, const TTestSigningKey& key, const QByteArray& signature,
                                const QByteArray& sha256Override)
{
    // The layout is <root>/updates/crv/<folderVersion>/; mkpath also creates the missing parent
    // folders.
    const QString folder = fRoot.path() + QStringLiteral("/updates/crv/") + folderVersion;
    QDir().mkpath(folder);
    QFile packageFile(folder + QLatin1Char('/') + packageName);
    packageFile.open(QIODevice::WriteOnly);
    packageFile.write(package);
    packageFile.close();
    // sha256Override lets a test publish a hash that does not match the package.
    const QByteArray sha256 = sha256Override.isEmpty()
                                  ? QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex()
                                  : sha256Override;
    // The signed message is exactly the four lines after [Update]. The Signature line is not part
    // of it, so the signature covers Product, Version, Package and SHA256 in this order.
    const QByteArray message = "Product=crv\nVersion=" + newVersion.toUtf8() + "\nPackage=" + packageName.toUtf8() +
                               "\nSHA256=" + sha256 + "\n";
    QByteArray control = "; update control file\n[Update]\n" + message;
    if (signature.isEmpty())
        control += "Signature=" + key.Sign(message).toBase64() + "\n";
    else if (signature != "none")
        control += "Signature=" + signature + "\n";
    QFile controlFile(folder + QStringLiteral("/updates.INF"));
    controlFile.open(QIODevice::WriteOnly);
    controlFile.write(control);
}

bool TTestUpdateServer::WasRequested(const QString& text)
{
    // Waits up to 200 ms for output still on its way, because the server may print its request
    // line only after the client has its answer. Request lines contain the quoted "GET <path>"
    // text.
    fProcess.waitForReadyRead(200);
    fLog += fProcess.readAll();
    for (const QString& line : QString::fromUtf8(fLog).split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("\"GET ")) && line.contains(text))
            return true;
    return false;
}
