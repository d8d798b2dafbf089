#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <vector>

// An Ed25519 key pair made for one test.
class TTestSigningKey
{
public:
    TTestSigningKey();
    ~TTestSigningKey();
    TTestSigningKey(const TTestSigningKey&) = delete;
    TTestSigningKey& operator=(const TTestSigningKey&) = delete;
    QString PublicKeyBase64() const;
    QByteArray Sign(const QByteArray& message) const;

private:
    void* fKey = nullptr;  // EVP_PKEY
};

// One entry of a test archive: type '0' file, '5' folder, '2' symbolic link.
struct TTestTarEntry
{
    QString name;
    QByteArray data;
    char type = '0';
    int mode = 0644;
};
QByteArray MakeTestTar(const std::vector<TTestTarEntry>& entries);

// python3 -m http.server on 127.0.0.1 over a scratch folder; stopped (killed) in the destructor.
class TTestUpdateServer
{
public:
    TTestUpdateServer();
    ~TTestUpdateServer();
    bool Started() const { return fPort > 0; }
    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(fPort); }
    QString Root() const { return fRoot.path(); }
    // What the server printed so far: why it did not start.
    QString Log() const { return QString::fromUtf8(fLog); }
    // Writes the package and a control file "updates.INF" into /updates/crv/<folderVersion>/.
    // signature: empty = sign correctly with key; "none" = no Signature line; anything else is used as is.
    void Publish(const QString& folderVersion, const QString& newVersion, const QString& packageName,
                 const QByteArray& package, const TTestSigningKey& key, const QByteArray& signature = QByteArray(),
                 const QByteArray& sha256Override = QByteArray());
    // True when the server has been asked for a path that contains this text.
    bool WasRequested(const QString& text);

private:
    QTemporaryDir fRoot;
    QProcess fProcess;
    QByteArray fLog;
    int fPort = 0;
};
