/*
 * Builds a read-only tips viewer on the edit-dialog base: an icon beside a memo, a show-again
 * check box and Previous and Next buttons, with the base's Add, Save and title panel hidden. The
 * constructor takes its tips as deep copies of a given list, or else from the tips manager found
 * through the factory, and starts at index 0. ShowTips sets the caption, shows the current tip and
 * the button states, runs the dialog modally and then passes the result and the check box to
 * OnClosed. Each move changes fIndex, then redraws the text through ShowTip and the enabled states
 * through SetButtons.
 */
#include "ui/Dialog_EditTips.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "framework/InterfaceFactoryObject.h"

namespace {
// Auto-default is off so that a new button does not take Enter; the constructor later chooses
// which buttons may.
QPushButton* NewButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}
}  // namespace

TDialogEditTips::TDialogEditTips(const TTipsList* tips, const QString& languageName, const QString& classId)
    : TDialogEdit(QStringLiteral("DialogEditTips"), QString(), QString(), 1), fLanguage(languageName)
{
    // Without a factory the manager stays null; with no list given, fTips then stays null too, and
    // the dialog shows blank text with both moves disabled.
    if (IFactoryObject* factory = Factory())
        fTipsManager = factory->Get<ITips>(TTipsConstants::ManagerClassName());
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    memoTips = new QPlainTextEdit(this);
    memoTips->setObjectName(QStringLiteral("memoTips"));
    memoTips->setReadOnly(true);
    bPreviousTips = NewButton(this, "bPreviousTips");
    bNextTips = NewButton(this, "bNextTips");
    checkFutureShow = new QCheckBox(this);
    checkFutureShow->setObjectName(QStringLiteral("checkFutureShow"));
    auto* text = new QHBoxLayout;
    text->addWidget(Image1, 0, Qt::AlignTop);
    text->addWidget(memoTips, 1);
    auto* moves = new QHBoxLayout;
    moves->addWidget(checkFutureShow);
    moves->addStretch();
    moves->addWidget(bPreviousTips);
    moves->addWidget(bNextTips);
    BodyLayout()->addLayout(text, 1);
    BodyLayout()->addLayout(moves);
    connect(bPreviousTips, &QPushButton::clicked, this, &TDialogEditTips::bPreviousTipsClick);
    connect(bNextTips, &QPushButton::clicked, this, &TDialogEditTips::bNextTipsClick);
    // InitializeForm hooks keys on every child that exists at that moment, so it runs only after
    // all the widgets above are created.
    InitializeForm();
    bAdd->hide();
    bSave->hide();
    pnlTitle->hide();
    // Enter closes the tips, or moves on while Previous or Next has the focus.
    for (QPushButton* button : {bPreviousTips, bNextTips, bCancel})
        button->setAutoDefault(true);
    bCancel->setDefault(true);
    // Both moves start disabled; SetButtons enables them from the list once ShowTips runs.
    bPreviousTips->setEnabled(false);
    bNextTips->setEnabled(false);
    // Checked by default, so closing without touching the box reports that the tips shall appear
    // again.
    checkFutureShow->setChecked(true);
    resize(460, 260);

    if (tips) {
        // Each tip is copied, so the dialog owns a list that is separate from the caller's.
        fTips = std::make_unique<TTipsList>();
        for (const auto& tip : *tips)
            fTips->push_back(std::make_unique<TEntryTips>(*tip));
    } else if (fTipsManager) {
        // The list the manager returns is owned by the dialog; every method checks for a null list
        // before using it.
        fTips = fTipsManager->FetchTips(QString(), classId, fLanguage);
    }
}

int TDialogEditTips::ShowTips()
{
    setWindowTitle(FormTexts().Value(QStringLiteral("Caption__Title")));
    ShowTip();
    SetButtons();
    // exec blocks until the dialog closes; the check box is read only afterwards, while the widget
    // still exists.
    const int result = exec();
    if (OnClosed)
        OnClosed(result, checkFutureShow->isChecked());
    return result;
}

void TDialogEditTips::ShowTip()
{
    if (!fTips)
        return;
    QString text;
    // An index out of range, as with an empty list, shows empty text.
    if (fIndex >= 0 && fIndex < static_cast<int>(fTips->size()))
        for (const auto& message : fTips->at(fIndex)->Messages)
            if (message->szLanguageId.compare(fLanguage, Qt::CaseInsensitive) == 0) {
                text = message->szMessage;
                break;
            }
    memoTips->setPlainText(text);
}

void TDialogEditTips::SetButtons()
{
    if (!fTips)
        return;
    const int count = static_cast<int>(fTips->size());
    // With 3 tips, index 0 enables only Next and index 2 only Previous; a single tip enables
    // neither.
    bPreviousTips->setEnabled(count > 0 && fIndex > 0);
    bNextTips->setEnabled(count > 0 && fIndex < count - 1);
}

void TDialogEditTips::bPreviousTipsClick()
{
    // The guards repeat SetButtons' rules, so the index stays within 0 to count - 1 even when the
    // slot is called directly.
    if (!fTips || fIndex <= 0)
        return;
    --fIndex;
    ShowTip();
    SetButtons();
}

void TDialogEditTips::bNextTipsClick()
{
    if (!fTips || fIndex >= static_cast<int>(fTips->size()) - 1)
        return;
    ++fIndex;
    ShowTip();
    SetButtons();
}
