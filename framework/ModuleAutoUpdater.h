#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "framework/NameValueList.h"

// Where the updater looks and how it proves what it finds.
// Settings, section [Update] of the configuration file:
//   Host      update server, "name" or "name:port"; empty: no update check
//   UserName  transfer account (HTTP basic authentication), optional
//   Password  its password in the stored-password form (ModuleCipher.h), optional; sent only over
//             https: with a plain http address the check refuses and says why
//   PublicKey base64 of the raw 32-byte Ed25519 public key that signs the control files
struct TUpdateSettings
{
    QString host;
    QString userName;
    QString password;
    QString publicKey;

    // From the [Update] list; the password is deciphered with passwordKey.
    static TUpdateSettings FromList(const TNameValueList& list, const QString& passwordKey);
};

// What the updater has to tell the user: a "dmApp" language key and a detail for its "%s".
struct TUpdateMessage
{
    QString key;
    QString detail;
    bool IsEmpty() const { return key.isEmpty(); }
    // The English text used when the language file lacks the key.
    QString DefaultText() const;
};

// The update check of the start-up. The control file "updates.INF" lies in the folder
// "/updates/<product code>/<version text>/" of the update host and reads:
//   [Update]
//   Product=crv
//   Version=1.0.0.2                  four-number file version of the new program
//   Package=corvanta-1.0.0.2.tar     a file of the same folder: a ustar archive of regular files
//                                    and folders, unpacked over the program folder
//   SHA256=<64 hex digits of the package>
//   Signature=<base64 Ed25519 signature of the text
//              "Product=crv\nVersion=<Version>\nPackage=<Package>\nSHA256=<lower-case SHA256>\n">
// Nothing is downloaded or installed unless the signature verifies with the PublicKey setting and the
// package matches its digest. An unreachable server or a missing file means "no newer version".
class TAutoUpdater
{
public:
    enum class TOutcome { Failed, Installed, Saved };

    // url: the control file; directory: the folder of the package files ("/updates/crv/2.1.3/").
    TAutoUpdater(const QString& url, const QString& directory, TUpdateSettings settings, const QString& currentVersion);

    // Format("http://%s/updates/%s/%s/updates.INF", [host, product, version]); empty without a usable host.
    static QString ControlFileUrl(const QString& host, const QString& versionText);
    static QString Directory(const QString& versionText);
    // Compares dotted version numbers: <0, 0 or >0.
    static int CompareVersions(const QString& a, const QString& b);

    // True when the control file offers a newer, correctly signed version. An offer that fails the
    // verification gives false and leaves its reason in Refusal().
    bool NewVersionAvailable();
    const TUpdateMessage& Refusal() const { return fRefusal; }
    const QString& OfferedVersion() const { return fVersion; }

    // Downloads and verifies the package, unpacks it over programFolder when that folder is
    // writable, else keeps it in downloadFolder. Message() says what happened.
    TOutcome DoUpdate(const QString& programFolder, const QString& downloadFolder);
    const TUpdateMessage& Message() const { return fMessage; }

    // Whole seconds allowed for the control file and for the package.
    void SetTimeouts(int controlSeconds, int packageSeconds);

private:
    bool Verify(const QByteArray& controlFile);
    QString PackageUrl() const;

    QString fUrl;
    QString fDirectory;
    TUpdateSettings fSettings;
    QString fCurrentVersion;
    QString fVersion;
    QString fPackage;
    QByteArray fSha256;  // raw digest
    TUpdateMessage fRefusal;
    TUpdateMessage fMessage;
    int fControlSeconds = 5;
    int fPackageSeconds = 300;
};

// The files of a ustar archive: only regular files and folders, names relative and without "..".
// Throws EAppError describing the first entry that breaks these rules.
struct TPackageEntry
{
    QString name;  // relative, "/"-separated
    bool isFolder = false;
    bool executable = false;
    QByteArray data;
};
std::vector<TPackageEntry> ReadPackage(const QByteArray& archive);
// Writes the entries under folder; every file is written beside its target first and then renamed
// over it, so that an error before the renames leaves the folder as it was. Throws EAppError.
void InstallPackage(const std::vector<TPackageEntry>& entries, const QString& folder);
