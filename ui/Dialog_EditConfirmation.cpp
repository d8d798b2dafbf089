/*
 * A Yes/Cancel question built on the edit dialog in edit mode, with no entry and with the title
 * panel hidden. The Save button acts as Yes: Validate accepts and UpdateEntry does nothing, so the
 * base closes with mrYes. Execute sets the title and message, runs the dialog modally, then hands
 * the result and the check box state to OnResult.
 */
#include "ui/Dialog_EditConfirmation.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

TDialogEditConfirmation::TDialogEditConfirmation()
    : TDialogEdit(QStringLiteral("DialogEditConfirmation"), QString(), QString(), 1)
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    lblConfirmation = new QLabel(this);
    lblConfirmation->setObjectName(QStringLiteral("lblConfirmation"));
    lblConfirmation->setWordWrap(true);
    checkFutureShow = new QCheckBox(this);
    checkFutureShow->setObjectName(QStringLiteral("checkFutureShow"));
    auto* question = new QHBoxLayout;
    question->addWidget(Image1, 0, Qt::AlignTop);
    question->addWidget(lblConfirmation, 1);
    BodyLayout()->addLayout(question);
    BodyLayout()->addWidget(checkFutureShow);
    pnlTitle->hide();
    InitializeForm();
    // The box starts checked each time a dialog is built.
    checkFutureShow->setChecked(true);
    // Enter answers with the focused button, Yes at first.
    bSave->setAutoDefault(true);
    bCancel->setAutoDefault(true);
    bSave->setDefault(true);
}

void TDialogEditConfirmation::LoadTexts()
{
    TDialogEdit::LoadTexts();
    // LoadTexts runs during the base's CreateForm, so TitleText is ready before Execute uses it.
    TitleText = FormTexts().Value(QStringLiteral("Caption__Title"));
}

int TDialogEditConfirmation::Execute(const QString& message)
{
    setWindowTitle(TitleText);
    lblConfirmation->setText(message);
    const int result = exec();
    if (OnResult)
        OnResult(result, checkFutureShow->isChecked());
    return result;
}
