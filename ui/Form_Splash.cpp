#include "ui/Form_Splash.h"

#include <QDate>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "framework/DataModule.h"
#include "framework/Utils.h"
#include "ui/LanguageCaptions.h"

namespace {
constexpr int kWidth = 450;
constexpr int kHeight = 250;

// Paints a 450 by 250 pixmap with a diagonal gradient from the top-left corner to the bottom-right
// corner. The product name is left-aligned in a 60-pixel band that starts 80 pixels down, inset 16
// pixels from each side.
QPixmap Background()
{
    QPixmap pixmap(kWidth, kHeight);
    QPainter painter(&pixmap);
    QLinearGradient gradient(0, 0, kWidth, kHeight);
    gradient.setColorAt(0, QColor(31, 58, 104));
    gradient.setColorAt(1, QColor(12, 24, 48));
    painter.fillRect(pixmap.rect(), gradient);
    // The product's name is part of the picture, as on a printed logo; no language text.
    QFont name(QStringLiteral("DejaVu Sans"));
    name.setPixelSize(30);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(Qt::white);
    painter.drawText(QRect(16, 80, kWidth - 32, 60), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Corvanta Enterprise"));
    return pixmap;
}

QPixmap Emblem()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(129, 154, 197));
    painter.setPen(Qt::white);
    painter.drawEllipse(2, 2, 28, 28);
    return pixmap;
}

QLabel* WhiteLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}
}  // namespace

TFormSplash::TFormSplash(QWidget* owner) : TFormSplash(owner, TUtils::GetFileVersion()) {}

TFormSplash::TFormSplash(QWidget* owner, const QString& fileVersion) : QDialog(owner, Qt::SplashScreen)
{
    setObjectName(QStringLiteral("FormSplash"));
    setWindowFlag(Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kWidth, kHeight);
    Image1->setPixmap(Background());
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(16, 16, 32, 32);
    Image2->setPixmap(Emblem());
    stCopyright = WhiteLabel(this, "stCopyright");
    stCopyright->setGeometry(16, kHeight - 32, 260, 20);
    lblVersionInfo = WhiteLabel(this, "lblVersionInfo");
    lblVersionInfo->setGeometry(kWidth - 176, kHeight - 32, 160, 20);
    lblVersionInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    if (const TdmApp* dm = TdmApp::Instance())
        ApplyTexts(this, dm->SectionTexts(objectName()));
    lblVersionInfo->setText(QStringLiteral("version %1").arg(fileVersion));
    stCopyright->setText(
        FormatText(stCopyright->text(), {QDate::currentDate().toString(QStringLiteral("yyyy")), OwnerName()}));
}
