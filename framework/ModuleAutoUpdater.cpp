/*
 * Checks an update host for a newer program version and installs it: NewVersionAvailable fetches
 * the small control file with libcurl and hands it to Verify, which accepts an offer only when its
 * Ed25519 signature matches the configured public key and its fields name a plain package file and
 * a SHA-256 digest. Verify stores the version, package name and raw digest, and DoUpdate depends
 * on them, so it must follow a successful check. DoUpdate downloads the package, compares its
 * digest, parses it with ReadPackage and installs it with InstallPackage, or saves the archive
 * when the program folder cannot take it.
 */
#include "framework/ModuleAutoUpdater.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>

#include "framework/Errors.h"
#include "framework/IniFile.h"
#include "framework/ModuleCipher.h"

namespace {
constexpr const char* kControlUrl = "http://%1/updates/%2/%3/updates.INF";
constexpr const char* kDirectory = "/updates/%1/%2/";
constexpr const char* kProductCode = "crv";
// Size caps passed to Fetch as its limit; a body that would grow past them makes WriteBody stop
// the transfer.
constexpr qint64 kMaxControlFile = 64 * 1024;
constexpr qint64 kMaxPackage = 256LL * 1024 * 1024;
// The ustar unit: every header and every file's data occupy whole blocks of this size.
constexpr int kTarBlock = 512;

struct TDownload
{
    QByteArray data;
    qint64 limit = 0;
};

// Curl's write callback: appends each chunk to the TDownload buffer; returning a count other than
// the chunk's size makes curl_easy_perform fail, which is how the size cap is enforced.
size_t WriteBody(char* bytes, size_t size, size_t count, void* target)
{
    auto* download = static_cast<TDownload*>(target);
    const size_t total = size * count;
    if (download->data.size() + qint64(total) > download->limit)
        return 0;  // too large: curl stops with a write error
    download->data.append(bytes, qsizetype(total));
    return total;
}

const char* const kPlainTransferPassword =
    "the transfer password is sent only over an encrypted (https) connection, and the update address is plain http.";

// A password must never travel in clear text (HTTP basic authentication only encodes it).
bool SendsPasswordInClear(const QString& url, const TUpdateSettings& settings)
{
    return !settings.password.isEmpty() && !url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// One blocking GET; false on any failure, HTTP errors (404 ...) included.
bool Fetch(const QString& url, const TUpdateSettings& settings, int timeoutSeconds, qint64 limit, QByteArray& body,
           QString* error = nullptr)
{
    // libcurl's global setup is not safe to race, so it runs once per process, whichever thread
    // fetches first.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return false;
    // Checked before any option is set, so no connection is attempted and the caller gets the
    // reason in error.
    if (SendsPasswordInClear(url, settings)) {
        if (error)
            *error = QString::fromLatin1(kPlainTransferPassword);
        return false;
    }
    const QByteArray address = url.toUtf8();
    const QByteArray user = settings.userName.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    TDownload download{QByteArray(), limit};
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, address.constData());
    // Only http and https are followed, so a URL with another scheme fails inside
    // curl_easy_perform.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Makes HTTP status 400 and above a failure, so a missing control file reads as "no newer
    // version" instead of an HTML error page being parsed.
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    // Stops curl from using signals for its timeouts, which matters when fetching outside the main
    // thread.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // Connecting gets at most 5 seconds even when the whole transfer may take longer; with
    // timeoutSeconds 300 the connect limit is 5 and the total limit 300.
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, long(std::min(timeoutSeconds, 5)));
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, long(timeoutSeconds));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &download);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, message);
    // Credentials are sent only when a user name is configured; a password without a user name is
    // not sent.
    if (!user.isEmpty()) {
        curl_easy_setopt(curl.get(), CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl.get(), CURLOPT_PASSWORD, password.constData());
    }
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK) {
        if (error)
            *error = QString::fromUtf8(message[0] ? message : curl_easy_strerror(result));
        return false;
    }
    body = std::move(download.data);
    return true;
}

bool IsPlainFileName(const QString& name)
{
    // The first character must be a letter or digit, and no '/' is allowed, so the name cannot
    // start with a dot or reach into another folder; ".." is refused anywhere in it.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+-]*$"));
    return plain.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

bool IsUsableHost(const QString& host)
{
    // Letters, digits, dots and hyphens with an optional port of up to five digits; '/', '@' and
    // ':' without a port are rejected, so the host cannot change the path or carry credentials
    // inside the URL.
    static const QRegularExpression usable(QStringLiteral("^[A-Za-z0-9.-]+(:[0-9]{1,5})?$"));
    return usable.match(host).hasMatch();
}

bool VerifyEd25519(const QByteArray& publicKey, const QByteArray& message, const QByteArray& signature)
{
    // An Ed25519 key made from the raw 32 bytes; creation fails, and verification is refused, when
    // the bytes do not form a key.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()), publicKey.size()),
        EVP_PKEY_free);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 signs the whole message in one pass, so no digest is named in the init call and the
    // one-shot EVP_DigestVerify is used.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            signature.size(), reinterpret_cast<const unsigned char*>(message.constData()),
                            message.size()) == 1;
}

TUpdateMessage Refuse(const QString& detail)
{
    return TUpdateMessage{QStringLiteral("MessageError__UpdateRefused"), detail};
}

// Reads a tar numeric field: spaces are skipped and a NUL ends it, so "0000644 " gives 420; any
// other non-octal character gives -1, which callers treat as damage.
qint64 Octal(const char* field, int length)
{
    qint64 value = 0;
    for (int i = 0; i < length && field[i]; ++i) {
        if (field[i] == ' ')
            continue;
        if (field[i] < '0' || field[i] > '7')
            return -1;
        value = value * 8 + (field[i] - '0');
    }
    return value;
}

QString Field(const char* field, int length)
{
    // qstrnlen stops at the first NUL or at length, so a name field that fills all 100 bytes
    // without a terminator is still read within bounds.
    return QString::fromUtf8(field, qstrnlen(field, length));
}

// "a/./b/" -> "a/b"; empty for the archive's own folder; throws for names that leave it.
QString RelativeName(const QString& raw)
{
    if (raw.startsWith(QLatin1Char('/')))
        throw EAppError(QStringLiteral("The package holds an absolute path: %1").arg(raw));
    QStringList parts;
    // Empty parts from repeated or trailing slashes and "." parts are dropped, so "a//./b/"
    // becomes "a/b" and "./" becomes empty.
    for (const QString& part : raw.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".."))
            throw EAppError(QStringLiteral("The package holds a path with \"..\": %1").arg(raw));
        if (part != QLatin1String("."))
            parts << part;
    }
    return parts.join(QLatin1Char('/'));
}
}  // namespace

TUpdateSettings TUpdateSettings::FromList(const TNameValueList& list, const QString& passwordKey)
{
    TUpdateSettings settings;
    // Host and key are trimmed since stray spaces would make IsUsableHost fail or break the base64
    // decoding; the user name is kept as written.
    settings.host = list.Value(QStringLiteral("Host")).trimmed();
    settings.userName = list.Value(QStringLiteral("UserName"));
    settings.password = DecodeStoredPassword(list.Value(QStringLiteral("Password")), passwordKey);
    settings.publicKey = list.Value(QStringLiteral("PublicKey")).trimmed();
    return settings;
}

QString TUpdateMessage::DefaultText() const
{
    // Each "%s" is filled with the message's detail; an unknown key gives an empty text.
    if (key == QLatin1String("MessageError__UpdateRefused"))
        return QStringLiteral("The update was refused: %s");
    if (key == QLatin1String("MessageError__UpdateFailed"))
        return QStringLiteral("The update could not be completed: %s");
    if (key == QLatin1String("Message__UpdateInstalled"))
        return QStringLiteral("The update was installed. Please restart the program.");
    if (key == QLatin1String("Message__UpdateSaved"))
        return QStringLiteral("The program folder cannot be written; the update was saved as %s.");
    return QString();
}

TAutoUpdater::TAutoUpdater(const QString& url, const QString& directory, TUpdateSettings settings,
                           const QString& currentVersion)
    : fUrl(url), fDirectory(directory), fSettings(std::move(settings)), fCurrentVersion(currentVersion)
{
}

QString TAutoUpdater::ControlFileUrl(const QString& host, const QString& versionText)
{
    // An unusable host gives an empty URL, which NewVersionAvailable treats as "no update check".
    if (!IsUsableHost(host))
        return QString();
    return QString::fromLatin1(kControlUrl).arg(host, QLatin1String(kProductCode), versionText);
}

QString TAutoUpdater::Directory(const QString& versionText)
{
    return QString::fromLatin1(kDirectory).arg(QLatin1String(kProductCode), versionText);
}

int TAutoUpdater::CompareVersions(const QString& a, const QString& b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qint64 l = i < left.size() ? left[i].toLongLong() : 0;
        const qint64 r = i < right.size() ? right[i].toLongLong() : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

void TAutoUpdater::SetTimeouts(int controlSeconds, int packageSeconds)
{
    fControlSeconds = controlSeconds;
    fPackageSeconds = packageSeconds;
}

bool TAutoUpdater::NewVersionAvailable()
{
    // Cleared on each check so that Refusal() describes only this call; a fetch failure leaves it
    // empty, the "no newer version" case.
    fRefusal = TUpdateMessage();
    // Tested before fetching so that the reason reaches Refusal(); Fetch would refuse the same
    // address but without recording why.
    if (!fUrl.isEmpty() && SendsPasswordInClear(fUrl, fSettings)) {
        fRefusal = Refuse(QString::fromLatin1(kPlainTransferPassword));
        return false;
    }
    QByteArray controlFile;
    if (fUrl.isEmpty() || !Fetch(fUrl, fSettings, fControlSeconds, kMaxControlFile, controlFile))
        return false;
    return Verify(controlFile);
}

bool TAutoUpdater::Verify(const QByteArray& controlFile)
{
    TIniFile ini{QString()};
    if (!ini.LoadData(controlFile))
        return false;
    const QString section = QStringLiteral("Update");
    const QString product = ini.ReadString(section, QStringLiteral("Product"));
    const QString version = ini.ReadString(section, QStringLiteral("Version")).trimmed();
    // An offer that is not newer is ignored silently, before the signature is checked, and so
    // leaves no refusal.
    if (version.isEmpty() || CompareVersions(version, fCurrentVersion) <= 0)
        return false;
    const QString package = ini.ReadString(section, QStringLiteral("Package")).trimmed();
    // The digest is lower-cased before it enters the signed text, matching the lower-case form the
    // signature covers.
    const QString sha256 = ini.ReadString(section, QStringLiteral("SHA256")).trimmed().toLower();
    const QByteArray signature =
        QByteArray::fromBase64(ini.ReadString(section, QStringLiteral("Signature")).toLatin1());
    const QByteArray publicKey = QByteArray::fromBase64(fSettings.publicKey.toLatin1());
    // Raw Ed25519 public keys are exactly 32 bytes; an empty or wrongly decoded setting fails
    // here, before any verification is attempted.
    if (publicKey.size() != 32) {
        fRefusal = Refuse(QStringLiteral("no public key to verify it with is configured."));
        return false;
    }
    // The signed text is rebuilt from the parsed values in a fixed order with one newline after
    // each, so any changed field, or a different order, fails verification.
    const QByteArray message = QStringLiteral("Product=%1\nVersion=%2\nPackage=%3\nSHA256=%4\n")
                                   .arg(product, version, package, sha256)
                                   .toUtf8();
    if (signature.isEmpty() || !VerifyEd25519(publicKey, message, signature)) {
        fRefusal = Refuse(QStringLiteral("the control file is not signed with the configured key."));
        return false;
    }
    static const QRegularExpression hex64(QStringLiteral("^[0-9a-f]{64}$"));
    // Checked after the signature so that a signed offer for another product, a package name with
    // a path, or a malformed digest is still refused with its own reason.
    if (product != QLatin1String(kProductCode) || !IsPlainFileName(package) || !hex64.match(sha256).hasMatch()) {
        fRefusal = Refuse(QStringLiteral("the control file does not name a package of this program."));
        return false;
    }
    fVersion = version;
    fPackage = package;
    // Stored raw so DoUpdate can compare it directly with QCryptographicHash's output.
    fSha256 = QByteArray::fromHex(sha256.toLatin1());
    return true;
}

QString TAutoUpdater::PackageUrl() const
{
    // The package lies beside the control file.
    return fUrl.left(fUrl.lastIndexOf(QLatin1Char('/')) + 1) + fPackage;
}

TAutoUpdater::TOutcome TAutoUpdater::DoUpdate(const QString& programFolder, const QString& downloadFolder)
{
    fMessage = TUpdateMessage();
    // fPackage is set only by a successful Verify, so this refuses a DoUpdate that was not
    // preceded by an accepted offer.
    if (fPackage.isEmpty()) {
        fMessage = Refuse(QStringLiteral("no verified update is offered."));
        return TOutcome::Failed;
    }
    QByteArray archive;
    QString error;
    if (!Fetch(PackageUrl(), fSettings, fPackageSeconds, kMaxPackage, archive, &error)) {
        fMessage = TUpdateMessage{QStringLiteral("MessageError__UpdateFailed"), error};
        return TOutcome::Failed;
    }
    // The whole archive is hashed and compared with the signed digest before any of it is parsed
    // or written.
    if (QCryptographicHash::hash(archive, QCryptographicHash::Sha256) != fSha256) {
        fMessage = Refuse(QStringLiteral("the package %1 does not match its SHA-256 digest.").arg(fPackage));
        return TOutcome::Failed;
    }
    std::vector<TPackageEntry> entries;
    try {
        // Archive format errors become refusals, and nothing has been written yet when they occur.
        entries = ReadPackage(archive);
    } catch (const EAppError& e) {
        fMessage = Refuse(e.Message());
        return TOutcome::Failed;
    }
    // A folder that cannot be written or is missing skips straight to saving the package.
    if (QFileInfo(programFolder).isDir() && QFileInfo(programFolder).isWritable()) {
        try {
            InstallPackage(entries, programFolder);
            fMessage = TUpdateMessage{QStringLiteral("Message__UpdateInstalled"), QString()};
            return TOutcome::Installed;
        } catch (const EAppError&) {
            // Falls through: the folder stayed as it was, so keep the package for the user.
        }
    }
    const QString saved = QDir(downloadFolder).filePath(fPackage);
    QFile file(saved);
    // mkpath creates the download folder when needed; any failed step, including a short write,
    // reports the file's error text.
    if (!QDir().mkpath(downloadFolder) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(archive) != archive.size()) {
        fMessage = TUpdateMessage{QStringLiteral("MessageError__UpdateFailed"), file.errorString()};
        return TOutcome::Failed;
    }
    fMessage = TUpdateMessage{QStringLiteral("Message__UpdateSaved"), saved};
    return TOutcome::Saved;
}

std::vector<TPackageEntry> ReadPackage(const QByteArray& archive)
{
    std::vector<TPackageEntry> entries;
    qsizetype offset = 0;
    while (offset + kTarBlock <= archive.size()) {
        const char* header = archive.constData() + offset;
        // Standard tar ends with an all-zero block; archives that stop there return at once,
        // whatever follows.
        if (std::all_of(header, header + kTarBlock, [](char c) { return c == 0; }))
            return entries;  // end of the archive
        // Offsets follow the ustar header: magic at 257, size at 124, type at 156, name in the
        // first 100 bytes, prefix at 345 and mode at 100.
        if (QByteArray(header + 257, 5) != "ustar")
            throw EAppError(QStringLiteral("The package is not a ustar archive."));
        const qint64 size = Octal(header + 124, 12);
        const char type = header[156];
        QString name = Field(header, 100);
        const QString prefix = Field(header + 345, 155);
        if (!prefix.isEmpty())
            name = prefix + QLatin1Char('/') + name;
        // Rejects a size that is unreadable or that runs past the end of the archive, so the mid
        // below never reads beyond it.
        if (size < 0 || offset + kTarBlock + size > archive.size())
            throw EAppError(QStringLiteral("The package is damaged at %1.").arg(name));
        // Type '0' and the older NUL mark regular files and '5' a folder; links and special
        // entries are refused.
        if (type != '0' && type != '\0' && type != '5')
            throw EAppError(QStringLiteral("The package holds an entry that is not a file or a folder: %1").arg(name));
        TPackageEntry entry;
        entry.name = RelativeName(name);
        entry.isFolder = type == '5';
        // The entry counts as executable when any of the owner, group or other execute bits (octal
        // 111) is set.
        entry.executable = (Octal(header + 100, 8) & 0111) != 0;
        if (!entry.isFolder)
            entry.data = archive.mid(offset + kTarBlock, size);
        // An entry naming the archive's own folder, such as "./", is skipped.
        if (!entry.name.isEmpty())
            entries.push_back(std::move(entry));
        // Data is padded to whole blocks: a 700-byte file takes 1024 bytes, so the offset moves by
        // 512 plus 1024.
        offset += kTarBlock + (size + kTarBlock - 1) / kTarBlock * kTarBlock;
    }
    // Without a terminating zero block the entries must end exactly at the archive's end; a
    // trailing partial block is damage.
    if (offset != archive.size())
        throw EAppError(QStringLiteral("The package is damaged."));
    return entries;
}

void InstallPackage(const std::vector<TPackageEntry>& entries, const QString& folder)
{
    const QDir root(folder);
    std::vector<std::pair<QString, QString>> renames;  // written file -> target
    // Removes every temporary file written so far; targets have not yet been touched when it runs.
    auto discard = [&renames] {
        for (const auto& [written, target] : renames)
            QFile::remove(written);
    };
    for (const TPackageEntry& entry : entries) {
        const QString target = root.filePath(entry.name);
        if (entry.isFolder) {
            if (!root.mkpath(entry.name)) {
                discard();
                throw EAppError(QStringLiteral("Cannot create the folder %1.").arg(target));
            }
            continue;
        }
        // Each file goes to a temporary name beside its target, so the target is replaced only in
        // the second loop.
        const QString written = target + QStringLiteral(".crv-new");
        QFile file(written);
        // Creates the file's parent folder first, since a file may come before its folder's entry
        // in the archive.
        if (!root.mkpath(QFileInfo(entry.name).path()) || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(entry.data) != entry.data.size()) {
            discard();
            throw EAppError(QStringLiteral("Cannot write %1.").arg(written));
        }
        file.close();
        // Qt permission flags: 0x7755 gives owner and user read, write and execute, group and
        // others read and execute; 0x6644 is the same without execute.
        file.setPermissions(entry.executable ? QFileDevice::Permissions(0x7755) : QFileDevice::Permissions(0x6644));
        renames.emplace_back(written, target);
    }
    for (std::size_t i = 0; i < renames.size(); ++i) {
        const auto& [written, target] = renames[i];
        // std::rename replaces an existing target in one step on POSIX systems, so each target is
        // either old or new.
        if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(target).constData()) != 0) {
            // The temporary files not yet renamed, from this one on, are removed before the error
            // is thrown.
            for (std::size_t j = i; j < renames.size(); ++j)
                QFile::remove(renames[j].first);
            throw EAppError(QStringLiteral("Cannot replace %1.").arg(target));
        }
    }
}
