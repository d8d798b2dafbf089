/*
 * Runs the dialog that enters or edits one manual journal: a header of user, date, object and
 * transaction type above a grid of debit and credit lines held in tbmJournalItem. Grid callbacks
 * keep the totals, the balance colour and the account and subject summaries current, and each new
 * line is pre-filled with the amount that balances the others. Validate checks the header, then
 * each line's account and subject against the charts. The document hooks fill in keys before
 * saving. After a save in add mode the lines are cleared and the remembered header is restored for
 * the next journal. Save asks for confirmation before an unbalanced journal goes to the base save.
 */
#include "ledger/Dialog_EditJournal.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "admin/InterfaceConfiguration.h"
#include "framework/InterfaceCommon.h"
#include "ledger/InterfaceCoa.h"
#include "ledger/InterfaceCoo.h"
#include "ledger/InterfaceCos.h"
#include "ledger/InterfaceTransactionType.h"
#include "ui/ButtonEdit.h"
#include "ui/CurrencyEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialogs.h"
#include "ui/Frame_DataBrowser.h"
#include "ui/Helper.h"
#include "ui/LineGrid.h"
#include "ui/LineNavigator.h"
#include "ui/NamedControl.h"
#include "ui/PickEdit.h"

TDialogEditJournal::TDialogEditJournal(const QString& entryKey, const QString& title, int mode)
    : TDialogEditDocument(QStringLiteral("DialogEditJournal"), entryKey, title, mode, kJournalFields,
                          &kJournalItemFields)
{
    auto* header = new QFormLayout;
    edUserId = NewNamed<QLineEdit>(this, "edUserId");
    edUserId->setReadOnly(true);
    edDate = NewNamed<TDateEdit>(this, "edDate");
    edObjectId = NewNamed<TButtonEdit>(this, "edObjectId");
    edObjectName = NewNamed<QLineEdit>(this, "edObjectName");
    edObjectName->setReadOnly(true);
    cbTranscType = NewNamed<TPickEdit>(this, "cbTranscType");
    cbTranscType->SetDropDownList(true);
    AddCaptionedRow(header, edUserId);
    AddCaptionedRow(header, edDate);
    auto* object = new QHBoxLayout;
    object->addWidget(edObjectId);
    object->addWidget(edObjectName, 1);
    header->addRow(NewNamed<QLabel>(this, "lblObjectId"), object);
    AddCaptionedRow(header, cbTranscType);
    BodyLayout()->addLayout(header);

    // The grid edits tbmJournalItem directly, and SetLines ties that table to the document's
    // lines.
    dbgJournalItem = NewNamed<TLineGrid>(this, "dbgJournalItem");
    SetLines(dbgJournalItem, &tbmJournalItem);
    dbgJournalItem->SetDataSet(&tbmJournalItem);
    dbgJournalItem->AddColumn(QStringLiteral("szAccountId"), QStringLiteral("szAccountId"), TLineColumnKind::Button);
    dbgJournalItem->AddColumn(QStringLiteral("szSubjectId"), QStringLiteral("szSubjectId"), TLineColumnKind::Button);
    dbgJournalItem->AddColumn(QStringLiteral("szAnnotation"), QStringLiteral("szAnnotation"), TLineColumnKind::Text);
    dbgJournalItem->AddColumn(QStringLiteral("decDebit"), QStringLiteral("decDebit"), TLineColumnKind::Money);
    dbgJournalItem->AddColumn(QStringLiteral("decCredit"), QStringLiteral("decCredit"), TLineColumnKind::Money);
    BindColumn(QStringLiteral("szAccountId"), &TEntryJournalItem::szAccountId);
    BindColumn(QStringLiteral("szSubjectId"), &TEntryJournalItem::szSubjectId);
    BindColumn(QStringLiteral("szAnnotation"), &TEntryJournalItem::szAnnotation);
    BindColumn(QStringLiteral("decDebit"), &TEntryJournalItem::decDebit);
    BindColumn(QStringLiteral("decCredit"), &TEntryJournalItem::decCredit);
    dbgJournalItem->SetSummaries({{"decDebit", TSummaryKind::Sum}, {"decCredit", TSummaryKind::Sum}});
    // The trailing new-item row lets a line be added by typing. ConfirmDelete asks before a line
    // is removed.
    dbgJournalItem->SetNewItemRow(true);
    dbgJournalItem->ConfirmDelete = true;
    navJournalItem = NewNamed<TLineNavigator>(this, "navJournalItem");
    navJournalItem->SetGrid(dbgJournalItem);
    navJournalItem->SetVisibleButtons({TLineNavigator::nbFirst, TLineNavigator::nbPrior, TLineNavigator::nbNext,
                                       TLineNavigator::nbLast, TLineNavigator::nbDelete});
    BodyLayout()->addWidget(navJournalItem);
    BodyLayout()->addWidget(dbgJournalItem, 1);

    auto* summary = new QFormLayout;
    edDebitSummary_GridCurrFormat = NewNamed<TCurrencyEdit>(this, "edDebitSummary_GridCurrFormat");
    edCreditSummary_GridCurrFormat = NewNamed<TCurrencyEdit>(this, "edCreditSummary_GridCurrFormat");
    edDifference_GridCurrFormat = NewNamed<TCurrencyEdit>(this, "edDifference_GridCurrFormat");
    edAccount_Resume = NewNamed<QLineEdit>(this, "edAccount_Resume");
    edSubject_Resume = NewNamed<QLineEdit>(this, "edSubject_Resume");
    for (QLineEdit* e : {static_cast<QLineEdit*>(edDebitSummary_GridCurrFormat),
                         static_cast<QLineEdit*>(edCreditSummary_GridCurrFormat),
                         static_cast<QLineEdit*>(edDifference_GridCurrFormat), edAccount_Resume, edSubject_Resume}) {
        e->setReadOnly(true);
        AddCaptionedRow(summary, e);
    }
    BodyLayout()->addLayout(summary);
    resize(820, 560);
    Bind(edUserId, &TEntryJournal::szUserId);
    Bind(edDate, &TEntryJournal::dtmDate);
    Bind(edObjectId, &TEntryJournal::szObjectId);
    Bind(edObjectName, &TEntryJournal::szObjectName);
    Bind(cbTranscType, &TEntryJournal::szTranscTypeId);

    // Captions are set after InitializeForm, from the form texts it has loaded.
    InitializeForm();
    dbgJournalItem->SetCaptions(FormTexts());
    BrowserFrame = FindBrowserFrame();
    edObjectId->installEventFilter(this);

    // The table reports 1-based record numbers, and the handlers take 0-based rows. AfterPost and
    // AfterScroll run inside Attempt.
    dbgJournalItem->AfterPost = [this](TMemTable& t) { Attempt([&] { tbmJournalItemAfterPost(t.RecNo() - 1); }); };
    dbgJournalItem->OnNewRecord = [this](TMemTable& t) { tbmJournalItemNewRecord(t.RecNo() - 1); };
    dbgJournalItem->AfterDelete = [this] { tbmJournalItemAfterDelete(); };
    dbgJournalItem->AfterScroll = [this](TMemTable& t) { Attempt([&] { tbmJournalItemAfterScroll(t.RecNo() - 1); }); };

    // The defaults must be read before the header is filled, because the object id falls back to
    // fDefaultObjectId.
    Attempt([this] {
        ReadDefaults();
        THelper::FillPickEdit(cbTranscType, TransactionType()->GetEntryPairData().get(), false);
        if (IsAddMode()) {
            edUserId->setText(CurrentUser()->szUserId);
            edDate->SetDate(QDate::currentDate());
            edObjectId->setText(fDefaultObjectId);
            // Fills the object name at once; an empty default leaves both fields empty.
            edObjectIdExit();
            if (!fDefaultTranscTypeId.isEmpty())
                cbTranscType->setCurrentText(QStringLiteral("%1 ~ %2").arg(
                    fDefaultTranscTypeId, TransactionType()->GetTransactionTypeName(fDefaultTranscTypeId)));
            // Storing the starting header lets RestoreHeader bring the same values back after a
            // save.
            RememberHeader();
        }
    });
    UpdateTotals();
}

TDialogEditJournal::~TDialogEditJournal() = default;

IJournal* TDialogEditJournal::Journal() const
{
    return Manager<IJournal>(TJournalConstants::ManagerClassName());
}
ITransactionType* TDialogEditJournal::TransactionType() const
{
    return Manager<ITransactionType>(TTransactionTypeConstants::ManagerClassName());
}
ICoo* TDialogEditJournal::Coo() const
{
    return Manager<ICoo>(TCooConstants::ManagerClassName());
}
ICoa* TDialogEditJournal::Coa() const
{
    return Manager<ICoa>(TCoaConstants::ManagerClassName());
}
ICos* TDialogEditJournal::Cos() const
{
    return Manager<ICos>(TCosConstants::ManagerClassName());
}

void TDialogEditJournal::ReadDefaults()
{
    auto* config = Manager<IConfiguration>(TConfigurationConstants::ManagerClassName());
    const QString wp = CurrentUser()->szWorkplaceId;
    fDefaultObjectId =
        config->GetConfig(TCommonConstants::ConfigurationOwner(), wp, TCommonConstants::DefaultIdForTheObjectKey())
            .trimmed();
    fDefaultTranscTypeId =
        config->GetConfig(TJournalConstants::ManagerClassName(), wp, TJournalConstants::DefaultTransactionTypeKey())
            .trimmed();
}

void TDialogEditJournal::RememberHeader()
{
    fRememberedDate = edDate->Date();
    fRememberedObjectId = edObjectId->text();
    fRememberedTranscType = cbTranscType->currentText();
}

void TDialogEditJournal::RestoreHeader()
{
    // The object id is set before its name is looked up again. The remembered subject and
    // annotation are dropped, so the next journal's first line starts without them.
    edUserId->setText(CurrentUser()->szUserId);
    edObjectId->setText(fRememberedObjectId);
    edObjectIdExit();
    edDate->SetDate(fRememberedDate);
    cbTranscType->setCurrentText(fRememberedTranscType);
    dbgJournalItem->setFocus();
    fRememberedSubjectId.clear();
    fRememberedAnnotation.clear();
}

void TDialogEditJournal::ClearLines()
{
    // The resumes are cleared by hand, because the scroll handler only sets them and never empties
    // them.
    tbmJournalItem.EmptyTable();
    dbgJournalItem->Reload();
    edAccount_Resume->clear();
    edSubject_Resume->clear();
    UpdateTotals();
}

void TDialogEditJournal::edObjectIdExit()
{
    const QString id = edObjectId->text().trimmed();
    // An empty id falls back to the default. When the default is empty too, both fields stay empty
    // and Validate refuses the journal.
    if (id.isEmpty()) {
        edObjectId->setText(fDefaultObjectId);
        edObjectName->setText(fDefaultObjectId.isEmpty()
                                  ? QString()
                                  : Coo()->GetObjectName(CurrentUser()->szWorkplaceId, fDefaultObjectId));
        return;
    }
    edObjectName->setText(Coo()->GetObjectName(CurrentUser()->szWorkplaceId, id));
}

bool TDialogEditJournal::eventFilter(QObject* watched, QEvent* event)
{
    // No lookup runs once DocumentLoaded has made the id read-only.
    if (watched == edObjectId && event->type() == QEvent::FocusOut && !edObjectId->isReadOnly())
        Attempt([this] { edObjectIdExit(); });
    return TDialogEditDocument::eventFilter(watched, event);
}

QString TDialogEditJournal::LineText(int row, const char* field)
{
    // MoveTo takes 1-based numbers and moves the table's current record. Every read through
    // LineText or LineAmount therefore leaves the cursor on that row.
    tbmJournalItem.MoveTo(row + 1);
    return tbmJournalItem.FieldByName(QString::fromLatin1(field)).AsString();
}

TAmount TDialogEditJournal::LineAmount(int row, const char* field)
{
    tbmJournalItem.MoveTo(row + 1);
    return tbmJournalItem.FieldByName(QString::fromLatin1(field)).AsAmount();
}

void TDialogEditJournal::UpdateTotals()
{
    // Each record is summed. The difference is never negative: debit 100 and credit 60 show 40,
    // with both sums in red. Equal sums turn blue.
    fDebit = fCredit = TAmount();
    for (int row = 0; row < tbmJournalItem.RecordCount(); ++row) {
        fDebit += LineAmount(row, "decDebit");
        fCredit += LineAmount(row, "decCredit");
    }
    edDebitSummary_GridCurrFormat->SetValue(fDebit);
    edCreditSummary_GridCurrFormat->SetValue(fCredit);
    edDifference_GridCurrFormat->SetValue(fDebit > fCredit ? fDebit - fCredit : fCredit - fDebit);
    const QString colour = fDebit == fCredit ? QStringLiteral("color: blue") : QStringLiteral("color: red");
    edDebitSummary_GridCurrFormat->setStyleSheet(colour);
    edCreditSummary_GridCurrFormat->setStyleSheet(colour);
}

void TDialogEditJournal::tbmJournalItemAfterPost(int row)
{
    // Rows outside the table are ignored.
    if (row < 0 || row >= tbmJournalItem.RecordCount())
        return;
    UpdateTotals();
    // The posted line's subject and annotation become the defaults for the next new line.
    fRememberedSubjectId = LineText(row, "szSubjectId");
    fRememberedAnnotation = LineText(row, "szAnnotation");
}

void TDialogEditJournal::tbmJournalItemAfterDelete()
{
    UpdateTotals();
    // The resumes keep the last scrolled line's text until no lines are left.
    if (tbmJournalItem.RecordCount() == 0) {
        edAccount_Resume->clear();
        edSubject_Resume->clear();
    }
}

void TDialogEditJournal::tbmJournalItemNewRecord(int row)
{
    // The sums without the new, still empty row: the new line takes what balances them.
    UpdateTotals();
    // The new row's amounts go on the smaller side: with debit 100 and credit 60, the new line
    // gets credit 40 and debit 0, and the journal balances at 100.
    tbmJournalItem.MoveTo(row + 1);
    const TAmount zero;
    tbmJournalItem.FieldByName(QStringLiteral("decDebit")).SetAsAmount(fCredit > fDebit ? fCredit - fDebit : zero);
    tbmJournalItem.FieldByName(QStringLiteral("decCredit")).SetAsAmount(fCredit < fDebit ? fDebit - fCredit : zero);
    tbmJournalItem.FieldByName(QStringLiteral("szSubjectId")).SetAsString(fRememberedSubjectId);
    tbmJournalItem.FieldByName(QStringLiteral("szAnnotation")).SetAsString(fRememberedAnnotation);
    // The totals are summed again so that they include the amounts just placed on the new row.
    UpdateTotals();
}

void TDialogEditJournal::tbmJournalItemAfterScroll(int row)
{
    if (row < 0 || row >= tbmJournalItem.RecordCount())
        return;
    // An empty account or subject leaves that resume showing the previous line's text.
    const QString account = LineText(row, "szAccountId").trimmed();
    const QString subject = LineText(row, "szSubjectId").trimmed();
    if (!account.isEmpty())
        edAccount_Resume->setText(QStringLiteral("%1 ~ %2").arg(account, Coa()->GetAccountName(account)));
    if (!subject.isEmpty())
        edSubject_Resume->setText(
            QStringLiteral("%1 ~ %2").arg(subject, Cos()->GetSubjectName(CurrentUser()->szWorkplaceId, subject)));
}

TRefusal TDialogEditJournal::Validate()
{
    if (edObjectId->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__ObjectIdMustBeDefined"), edObjectId);
    // An empty name means the object lookup found nothing for the id.
    if (edObjectName->text().isEmpty())
        return Refuse(QStringLiteral("MessageError__ObjectIdDoesNotExist"), edObjectId);
    if (!edDate->Date().isValid())
        return Refuse(QStringLiteral("MessageError__TransactionDateMustBeFilled"), edDate);
    if (cbTranscType->currentText().trimmed().isEmpty())
        return Refuse(QStringLiteral("MessageError__TransactionTypeMustBeDefined"), cbTranscType);
    if (tbmJournalItem.RecordCount() == 0)
        return Refuse(QStringLiteral("MessageError__JournalHasNoTransaction"), dbgJournalItem);
    const QString wp = CurrentUser()->szWorkplaceId;
    for (int row = 0; row < tbmJournalItem.RecordCount(); ++row) {
        const QString account = LineText(row, "szAccountId").trimmed();
        const QString subject = LineText(row, "szSubjectId").trimmed();
        QString key;
        // The account is checked first; only a line whose account passes has its subject checked.
        // The first failing line gets the current cell on the failing column.
        const char* column = "szAccountId";
        if (account.isEmpty())
            key = QStringLiteral("MessageError__AccountIdMustBeDefined");
        else if (!Coa()->IsAccountExist(account))
            key = QStringLiteral("MessageError__AccountIdDoesNotExist");
        else if (Coa()->IsHasChild(account))
            key = QStringLiteral("MessageError__CanNotUseParentAccount");
        else {
            column = "szSubjectId";
            if (subject.isEmpty())
                key = QStringLiteral("MessageError__SubjectIdMustBeDefined");
            else if (!Cos()->IsSubjectExist(wp, subject))
                key = QStringLiteral("MessageError__SubjectIdDoesNotExist");
            else if (Cos()->IsHasChild(wp, subject))
                key = QStringLiteral("MessageError__CanNotUseParentSubject");
        }
        if (!key.isEmpty()) {
            dbgJournalItem->SetCurrentCell(row, QString::fromLatin1(column));
            return Refuse(key, dbgJournalItem);
        }
    }
    return Accepted();
}

std::unique_ptr<TEntryJournal> TDialogEditJournal::ReadDocument(const QString&)
{
    // When the list stands on a row, the key comes from that row; otherwise EditKey keeps whatever
    // it already holds.
    auto* browser = qobject_cast<TFrameDataBrowser*>(BrowserFrame);
    if (browser && !browser->qryBrowser->Eof()) {
        TQuery& row = *browser->qryBrowser;
        EditKey = {row.FieldByName("szWorkplaceId").AsString(), row.FieldByName("dtmDate").AsDate(),
                   row.FieldByName("szObjectId").AsString(), row.FieldByName("szTranscTypeId").AsString(),
                   row.FieldByName("intSequence").AsInteger()};
    }
    auto entry = Journal()->GetEntry(EditKey);
    // The owner is kept so that an update stores the journal under its original user, not under
    // the user editing it.
    if (entry)
        EditOwnerId = entry->szUserId;
    return entry;
}

void TDialogEditJournal::DocumentLoaded(const TEntryJournal&)
{
    // The journal's key cannot change: only its lines do.
    edObjectId->setReadOnly(true);
    edObjectId->SetButtonsVisible(false);
    edDate->setReadOnly(true);
    cbTranscType->SetReadOnly(true);
    // The first line is selected and its resumes are filled without waiting for a scroll.
    if (tbmJournalItem.RecordCount() > 0) {
        dbgJournalItem->SetCurrentCell(0, QStringLiteral("szAccountId"));
        tbmJournalItemAfterScroll(0);
    }
}

void TDialogEditJournal::CompleteDocument(TEntryJournal& entry)
{
    // A new journal takes the current workplace and user, with sequence 0. An edited journal keeps
    // its key's workplace and sequence and its original owner.
    if (IsAddMode()) {
        entry.szWorkplaceId = CurrentUser()->szWorkplaceId;
        entry.szUserId = CurrentUser()->szUserId;
        entry.intSequence = 0;
    } else {
        entry.szWorkplaceId = EditKey.szWorkplaceId;
        entry.szUserId = EditOwnerId;
        entry.intSequence = EditKey.intSequence;
    }
    // The object is always taken from the journal's own workplace.
    entry.szObjectWpId = entry.szWorkplaceId;
    entry.szObjectId = entry.szObjectId.trimmed();
    entry.isManual = true;
}

void TDialogEditJournal::CompleteLine(TEntryJournalItem& item, const TEntryJournal& entry)
{
    item.szWorkplaceId = entry.szWorkplaceId;
    item.dtmDate = entry.dtmDate;
    item.szObjectWpId = entry.szObjectWpId;
    item.szObjectId = entry.szObjectId;
    item.szTranscTypeId = entry.szTranscTypeId;
    item.intSequence = entry.intSequence;
    // Ids are stored trimmed in both modes: a padded id is found by no balance.
    item.szAccountId = item.szAccountId.trimmed();
    item.szSubjectId = item.szSubjectId.trimmed();
    // Subjects are likewise looked up only in the journal's workplace.
    item.szSubjectWpId = entry.szWorkplaceId;
    // The line number is one more than the number of lines already in entry.Items: with two there,
    // the next gets 3.
    item.intItemSequence = static_cast<int>(entry.Items.size()) + 1;
}

void TDialogEditJournal::SaveDocument(TEntryJournal& entry)
{
    if (!IsAddMode()) {
        // An update returns at once, so the header is remembered only after an add.
        Journal()->UpdateEntry(entry, CurrentUser()->szUserId);
        return;
    }
    Journal()->AddEntry(entry, CurrentUser()->szUserId);
    RememberHeader();  // before the base clears the inputs
}

void TDialogEditJournal::PrepareNext(const TEntryJournal&)
{
    // Lines are cleared before the header is restored, which leaves the totals at zero for the
    // next journal.
    ClearLines();
    RestoreHeader();
}

void TDialogEditJournal::Save()
{
    // The sums are recomputed so that the check uses every posted line.
    UpdateTotals();
    if (fDebit != fCredit) {
        const QString key = IsAddMode() ? QStringLiteral("Confirmation__UnbalaceJournalEntry")
                                        : QStringLiteral("Confirmation__SavingUnbalaceJournalEntry");
        // The add and edit modes ask with different texts. Any answer other than mrYes resets the
        // result to mrNone and returns before the base save.
        if (TDialogs::Confirm(FormTexts().Value(key)) != TModalResult::mrYes) {
            setResult(TModalResult::mrNone);
            return;  // nothing saved: header and lines stay as they are
        }
    }
    TDialogEditDocument::Save();
}
