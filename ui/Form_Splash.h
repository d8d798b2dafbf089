#pragma once

#include <QDialog>

class QLabel;

// The splash window of the start-up, shown again as the About box. Its texts come from the
// language section "FormSplash"; the version line is the fixed "version %s" with the file version.
class TFormSplash : public QDialog
{
    Q_OBJECT
public:
    // Shows the program file's version (TUtils::GetFileVersion()).
    explicit TFormSplash(QWidget* owner = nullptr);
    // Shows the given version text (empty: a file without version information).
    TFormSplash(QWidget* owner, const QString& fileVersion);

    // The name the copyright line gives after the year.
    static QString OwnerName() { return QStringLiteral("Corvanta"); }

    QLabel* Image1;
    QLabel* lblVersionInfo;
    QLabel* Image2;
    QLabel* stCopyright;
};
