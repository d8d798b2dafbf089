/*
 * Tests TAutoUpdater against a local TTestUpdateServer that publishes a control file and a package
 * signed with a TTestSigningKey. NewVersionAvailable fetches only the control file, checks its
 * signature against the configured public key and compares versions; Refusal() reports a refused
 * check. DoUpdate then downloads the package, checks its SHA-256 and writes its entries into the
 * program folder. It reports Installed, Saved (the package kept) or Failed, with Message() giving
 * the key and detail. Further tests cover URL building, version comparison, timeouts, refusal of a
 * password over http, and ReadPackage's checks on tar archives.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "framework/Errors.h"
#include "framework/ModuleAutoUpdater.h"
#include "tests/support/UpdateServer.h"

namespace {
// A listening socket that never answers: connections complete, requests hang.
class TSilentServer
{
public:
    // Binds loopback with port 0 so the kernel picks a free port, then reads that port back with
    // getsockname. On any failure fPort stays 0, which the test checks. It never calls accept, so
    // the kernel completes connections but nothing is ever answered.
    TSilentServer()
    {
        fSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (bind(fSocket, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(fSocket, 4) == 0 &&
            getsockname(fSocket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            fPort = ntohs(address.sin_port);
    }
    ~TSilentServer() { close(fSocket); }
    int Port() const { return fPort; }

private:
    int fSocket = -1;
    int fPort = 0;
};

// Names the update folder in the URL and the directory. It is separate from the program versions
// 1.0.0.x that are compared.
const QString kFolderVersion = QStringLiteral("2.1.3");

// Gives an empty array when the file cannot be opened, so a missing file never matches expected
// content.
QByteArray ReadFile(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives ReadPackage's EAppError message, or an empty string when the archive is accepted. An
// accepted archive therefore fails every contains() check.
QString RefusalOf(const QByteArray& archive)
{
    try {
        ReadPackage(archive);
    } catch (const EAppError& e) {
        return e.Message();
    }
    return QString();
}

class Updater : public testing::Test
{
protected:
    // A failed ASSERT in SetUp skips the test body, with the server's log in the message.
    void SetUp() override { ASSERT_TRUE(server.Started()) << "python3 -m http.server did not start: " << server.Log().toStdString(); }
    // Configures the fixture key's public key, so control files that Publish signs with key pass
    // the signature check.
    TAutoUpdater Make(const QString& currentVersion = "1.0.0.1")
    {
        TUpdateSettings settings;
        settings.host = server.Host();
        settings.publicKey = key.PublicKeyBase64();
        return TAutoUpdater(TAutoUpdater::ControlFileUrl(settings.host, kFolderVersion),
                            TAutoUpdater::Directory(kFolderVersion), settings, currentVersion);
    }
    // In ustar, type '0' is a regular file and '5' a folder. The 0755 mode on "corvanta" is
    // checked later as the installed file being executable.
    QByteArray Package()
    {
        return MakeTestTar({{"corvanta", "#!/bin/sh\necho new\n", '0', 0755},
                            {"languages", {}, '5', 0755},
                            {"languages/English.lang", "[dmApp]\n", '0', 0644}});
    }

    TTestUpdateServer server;
    TTestSigningKey key;
    // The install target; each QTemporaryDir is removed with the fixture.
    QTemporaryDir program;
    // Where DoUpdate downloads the package and, if the install fails, keeps it.
    QTemporaryDir downloads;
};
}  // namespace

TEST(UpdaterPaths, ControlFileAndFolder)
{
    // The host is placed into an http URL with the fixed path /updates/crv/<folder>/updates.INF.
    EXPECT_EQ(TAutoUpdater::ControlFileUrl("updates.example.com", "2.1.3"),
              "http://updates.example.com/updates/crv/2.1.3/updates.INF");
    EXPECT_EQ(TAutoUpdater::ControlFileUrl("127.0.0.1:8080", "2.1.3"),
              "http://127.0.0.1:8080/updates/crv/2.1.3/updates.INF");
    EXPECT_EQ(TAutoUpdater::Directory("2.1.3"), "/updates/crv/2.1.3/");
    // Hosts that are empty, or that carry a path, query, user part or blank, give an empty URL.
    for (const char* host : {"", "evil.com/x?", "user@host", "a b"})
        EXPECT_EQ(TAutoUpdater::ControlFileUrl(host, "2.1.3"), QString()) << host;
    EXPECT_GT(TAutoUpdater::CompareVersions("1.0.0.10", "1.0.0.9"), 0);
    EXPECT_EQ(TAutoUpdater::CompareVersions("1.0", "1.0.0.0"), 0);
    EXPECT_LT(TAutoUpdater::CompareVersions("1.0.0.1", "1.0.1"), 0);
}

TEST_F(Updater, SignedNewerVersionIsOfferedAndInstalled)
{
    const QByteArray package = Package();
    server.Publish(kFolderVersion, "1.0.0.2", "corvanta-1.0.0.2.tar", package, key);
    // An old program file that the package must replace, and an unrelated file that must survive
    // the install.
    QFile old(program.filePath("corvanta"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old program");
    old.close();
    QFile other(program.filePath("keep.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    TAutoUpdater updater = Make();
    ASSERT_TRUE(updater.NewVersionAvailable()) << updater.Refusal().detail.toStdString();
    EXPECT_EQ(updater.OfferedVersion(), "1.0.0.2");
    EXPECT_FALSE(server.WasRequested("corvanta-1.0.0.2.tar")) << "the check downloads only the control file";
    EXPECT_EQ(updater.DoUpdate(program.path(), downloads.path()), TAutoUpdater::TOutcome::Installed);
    EXPECT_EQ(updater.Message().key, "Message__UpdateInstalled");
    EXPECT_EQ(ReadFile(program.filePath("corvanta")), "#!/bin/sh\necho new\n");
    // The entry's 0755 mode is applied to the written file.
    EXPECT_TRUE(QFileInfo(program.filePath("corvanta")).isExecutable());
    EXPECT_EQ(ReadFile(program.filePath("languages/English.lang")), "[dmApp]\n");
    EXPECT_TRUE(QFile::exists(program.filePath("keep.txt")));
    // No staging file is left under the program name, and the downloaded package is removed after
    // a successful install.
    EXPECT_FALSE(QFile::exists(program.filePath("corvanta.crv-new")));
    EXPECT_TRUE(QDir(downloads.path()).isEmpty());
}

TEST_F(Updater, SameOrOlderVersionIsNoUpdate)
{
    server.Publish(kFolderVersion, "1.0.0.1", "p.tar", Package(), key);
    EXPECT_FALSE(Make("1.0.0.1").NewVersionAvailable());
    TAutoUpdater newer = Make("1.0.0.5");
    EXPECT_FALSE(newer.NewVersionAvailable());
    // A newer local version is not a refusal: an empty Refusal tells "nothing newer" apart from
    // "refused".
    EXPECT_TRUE(newer.Refusal().IsEmpty());
}

TEST_F(Updater, BadSignaturesAreRefused)
{
    TTestSigningKey stranger;
    const QByteArray package = Package();
    const QByteArray sha = QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex();
    // Signs a control text of the same form (product, version, package name, SHA-256 of the
    // package) with a different key. This gives a well-formed signature that must still fail.
    const QByteArray forged =
        stranger.Sign("Product=crv\nVersion=1.0.0.2\nPackage=p.tar\nSHA256=" + sha + "\n").toBase64();
    // Three bad signatures: a non-signature word, a valid base64 of too few bytes, and the other
    // key's signature. Each one is passed to Publish in place of key's own.
    for (const QByteArray& signature : {QByteArray("none"), QByteArray("AAAA"), forged}) {
        server.Publish(kFolderVersion, "1.0.0.2", "p.tar", package, key, signature);
        TAutoUpdater updater = Make();
        EXPECT_FALSE(updater.NewVersionAvailable()) << signature.constData();
        EXPECT_EQ(updater.Refusal().key, "MessageError__UpdateRefused");
        // After a refused check, DoUpdate does nothing and reports Failed.
        EXPECT_EQ(updater.DoUpdate(program.path(), downloads.path()), TAutoUpdater::TOutcome::Failed);
    }
    // The package was never fetched and the program folder stays untouched.
    EXPECT_FALSE(server.WasRequested("p.tar"));
    EXPECT_TRUE(QDir(program.path()).isEmpty());
}

TEST_F(Updater, NoPublicKeyConfiguredRefuses)
{
    server.Publish(kFolderVersion, "1.0.0.2", "p.tar", Package(), key);
    // No publicKey is set, so even a correctly signed control file is refused.
    TUpdateSettings settings;
    settings.host = server.Host();
    TAutoUpdater updater(TAutoUpdater::ControlFileUrl(settings.host, kFolderVersion),
                         TAutoUpdater::Directory(kFolderVersion), settings, "1.0.0.1");
    EXPECT_FALSE(updater.NewVersionAvailable());
    EXPECT_EQ(updater.Refusal().key, "MessageError__UpdateRefused");
}

TEST_F(Updater, PackageNotMatchingItsSignedDigestIsNotInstalled)
{
    const QByteArray package = Package();
    // The signature is valid, but the published digest is 64 'a' characters, which does not match
    // the package. The check therefore passes, and the mismatch shows only once DoUpdate has
    // downloaded the package.
    server.Publish(kFolderVersion, "1.0.0.2", "p.tar", package, key, QByteArray(), QByteArray(64, 'a'));
    TAutoUpdater updater = Make();
    ASSERT_TRUE(updater.NewVersionAvailable());
    EXPECT_EQ(updater.DoUpdate(program.path(), downloads.path()), TAutoUpdater::TOutcome::Failed);
    EXPECT_EQ(updater.Message().key, "MessageError__UpdateRefused");
    EXPECT_TRUE(updater.Message().detail.contains("SHA-256"));
    // Neither the program folder nor the download folder keeps anything from the failed install.
    EXPECT_TRUE(QDir(program.path()).isEmpty());
    EXPECT_TRUE(QDir(downloads.path()).isEmpty());
}

TEST_F(Updater, ProgramFolderThatCannotTakeThePackageIsLeftAsItWasAndThePackageKept)
{
    const QByteArray package = Package();
    server.Publish(kFolderVersion, "1.0.0.2", "p.tar", package, key);
    // A file where the package needs a folder: the install fails half-way through writing
    // (this works also for a user who may write everywhere).
    QFile blocker(program.filePath("languages"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TAutoUpdater updater = Make();
    ASSERT_TRUE(updater.NewVersionAvailable());
    // The "updates" subfolder does not exist yet; the package must still end up there.
    const QString saved = downloads.filePath("updates/p.tar");
    EXPECT_EQ(updater.DoUpdate(program.path(), downloads.filePath("updates")), TAutoUpdater::TOutcome::Saved);
    EXPECT_EQ(updater.Message().key, "Message__UpdateSaved");
    EXPECT_EQ(updater.Message().detail, saved);
    EXPECT_EQ(ReadFile(saved), package);
    // "corvanta", written before the failure, is removed again, so only the blocking file remains.
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"languages"})
        << "no file of the package is left behind";
}

TEST_F(Updater, MissingProgramFolderKeepsThePackage)
{
    server.Publish(kFolderVersion, "1.0.0.2", "p.tar", Package(), key);
    TAutoUpdater updater = Make();
    ASSERT_TRUE(updater.NewVersionAvailable());
    // A missing program folder is not created; the package is kept in the downloads folder
    // instead.
    EXPECT_EQ(updater.DoUpdate(program.filePath("missing"), downloads.path()), TAutoUpdater::TOutcome::Saved);
    EXPECT_TRUE(QFile::exists(downloads.filePath("p.tar")));
    EXPECT_FALSE(QFile::exists(program.filePath("missing")));
}

TEST_F(Updater, UnreachableOrMissingIsNoNewVersionWithinSeconds)
{
    // A port that accepts nothing, a server without the file, and a server that never answers.
    TSilentServer silent;
    ASSERT_GT(silent.Port(), 0);
    const QString hosts[] = {QStringLiteral("127.0.0.1:1"), server.Host(),
                             QStringLiteral("127.0.0.1:%1").arg(silent.Port())};
    for (const QString& host : hosts) {
        TUpdateSettings settings;
        settings.host = host;
        settings.publicKey = key.PublicKeyBase64();
        TAutoUpdater updater(TAutoUpdater::ControlFileUrl(host, kFolderVersion),
                             TAutoUpdater::Directory(kFolderVersion), settings, "1.0.0.1");
        // Both limits are 2, so even the silent server's hang must end within the 5000 ms checked
        // below.
        updater.SetTimeouts(2, 2);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(updater.NewVersionAvailable()) << host.toStdString();
        // An unreachable server or a missing file counts as "no new version", not as a refusal.
        EXPECT_TRUE(updater.Refusal().IsEmpty());
        EXPECT_LT(timer.elapsed(), 5000) << host.toStdString();
    }
}

TEST(Package, UnsafeEntriesAreRefused)
{
    // Each case pairs an unsafe entry with a word that must appear in the refusal. Type '2' is a
    // ustar symlink. Each unsafe entry follows a harmless "ok" entry, so the refusal cannot come
    // from the archive being empty.
    const std::pair<TTestTarEntry, const char*> cases[] = {
        {{"../evil", "x"}, ".."},
        {{"a/../../evil", "x"}, ".."},
        {{"/etc/evil", "x"}, "absolute"},
        {{"link", "/etc/passwd", '2', 0777}, "not a file or a folder"},
    };
    for (const auto& [entry, reason] : cases)
        EXPECT_TRUE(RefusalOf(MakeTestTar({{"ok", "fine"}, entry})).contains(reason)) << entry.name.toStdString();
    // 1024 bytes of 'x' have no ustar header.
    EXPECT_TRUE(RefusalOf(QByteArray(1024, 'x')).contains("ustar"));
    // The 2000-byte entry needs a 512-byte header plus 2048 bytes of data blocks, so cutting the
    // archive at 1024 leaves its data short.
    QByteArray truncated = MakeTestTar({{"big", QByteArray(2000, 'b')}});
    truncated.truncate(1024);
    EXPECT_TRUE(RefusalOf(truncated).contains("damaged"));
}

TEST(Package, ReadsWhatTheTarCommandWrites)
{
    QTemporaryDir source;
    QDir().mkpath(source.filePath("bin/languages"));
    QFile file(source.filePath("bin/languages/English.lang"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(700, 'e'));
    file.close();
    QTemporaryDir scratch;
    const QString archive = scratch.filePath("p.tar");
    // Runs the system tar in ustar format, rooted at "." inside bin. The expected names below
    // carry no "./" prefix or trailing "/".
    ASSERT_EQ(QProcess::execute("tar", {"--format=ustar", "-cf", archive, "-C", source.filePath("bin"), "."}), 0);
    const auto entries = ReadPackage(ReadFile(archive));
    QStringList names;
    for (const auto& entry : entries)
        names << entry.name;
    EXPECT_TRUE(names.contains("languages"));
    ASSERT_TRUE(names.contains("languages/English.lang"));
    for (const auto& entry : entries) {
        if (entry.name == "languages/English.lang") {
            // 700 bytes span two 512-byte blocks, so the data must be read past the first block.
            EXPECT_EQ(entry.data, QByteArray(700, 'e'));
        }
    }
}

// A password over a plain http URL is refused before any request is made; the refusal detail names
// https.
TEST_F(Updater, ATransferPasswordIsNeverSentOverPlainHttp)
{
    server.Publish(kFolderVersion, "1.0.0.2", "p.tar", Package(), key);
    TUpdateSettings settings;
    settings.host = server.Host();
    settings.userName = "transfer";
    settings.password = "s3cret";
    settings.publicKey = key.PublicKeyBase64();
    TAutoUpdater updater(TAutoUpdater::ControlFileUrl(settings.host, kFolderVersion),
                         TAutoUpdater::Directory(kFolderVersion), settings, "1.0.0.1");
    EXPECT_FALSE(updater.NewVersionAvailable());
    EXPECT_EQ(updater.Refusal().key, "MessageError__UpdateRefused");
    EXPECT_TRUE(updater.Refusal().detail.contains("https")) << updater.Refusal().detail.toStdString();
    EXPECT_FALSE(server.WasRequested("updates.INF")) << "nothing was sent";

    settings.password.clear();  // an account without a password may go over http
    TAutoUpdater open(TAutoUpdater::ControlFileUrl(settings.host, kFolderVersion),
                      TAutoUpdater::Directory(kFolderVersion), settings, "1.0.0.1");
    EXPECT_TRUE(open.NewVersionAvailable()) << open.Refusal().detail.toStdString();
}
