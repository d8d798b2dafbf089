/*
 * Sets up the common base of frames: an 11-pixel Tahoma font, and a zero-margin vertical layout
 * whose first item is a 41-pixel header holding a bold title. A property marks that the frame
 * applies its own texts. InitializeFrame applies texts, prepares controls and lookup buttons, and
 * applies number formats when the frame has any. The helpers it hands out route focus moves and
 * status names back through FocusNext and StatusName.
 */
#include "ui/Frame_Ancestor.h"

#include <QAbstractItemView>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/LanguageCaptions.h"

TFrameAncestor::TFrameAncestor(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setProperty(kOwnTextsProperty, true);
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);

    fLayout = new QVBoxLayout(this);
    fLayout->setContentsMargins(0, 0, 0, 0);
    pnlHeader = new QFrame(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    pnlHeader->setFixedHeight(41);
    pnlHeader->setFrameShape(QFrame::NoFrame);
    lblTitle = new QLabel(pnlHeader);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPixelSize(15);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    auto* header = new QVBoxLayout(pnlHeader);
    header->addWidget(lblTitle);
    fLayout->addWidget(pnlHeader);

    CreateBase(name);
}

void TFrameAncestor::InitializeFrame()
{
    // Later calls return at once, so texts, lookup buttons and formats are applied only one time.
    if (fInitialized)
        return;
    fInitialized = true;
    ApplyTexts(this, fTexts);
    PrepareControls(this, true);
    THelper::AssignLookupButtons(
        this, [this](QObject* control) { OpenLookup(control); }, this);
    if (HasFormats())
        THelper::ApplyNumberFormat(this, FormatNumber);
}

void TFrameAncestor::FocusNext(QWidget* control)
{
    QWidget* next = THelper::NextControlByTabOrder(control);
    if (next && next != control->parentWidget() && next->isEnabled() && next->isVisible())
        next->setFocus(Qt::TabFocusReason);
}

void TFrameAncestor::StatusName(QWidget* control)
{
    // For an item view with a parent, the parent's name goes to the status line rather than the
    // name of the inner view.
    const bool grid = qobject_cast<QAbstractItemView*>(control) && control->parentWidget();
    ShowStatusName(grid ? control->parentWidget()->objectName() : control->objectName());
}

void TFrameAncestor::PrepareControls(QObject* root, bool clear)
{
    THelper::PrepareControls(root, clear, FocusNext, StatusName);
}

void TFrameAncestor::OpenLookup(QObject* control)
{
    RunLookupOpener(this, control);
}
