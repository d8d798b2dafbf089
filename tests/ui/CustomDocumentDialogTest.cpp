/*
 * Runs the custom document edit dialog end to end against real tables. A small document type of
 * the test's own is defined with a field map, a manager that reads and writes a header table and a
 * line table, a print-out, and a dialog subclass that plugs these into the base's hooks for
 * reading, showing and saving. The fixture creates both tables, empties them, logs on at one
 * workplace and sends every message box into a list, so a test can type as a user would, press a
 * button, and then check the stored rows, the dialog's state and the messages raised. The keyboard
 * helpers send keys to whatever widget has focus, so focus must be set before they are called.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <map>

#include "framework/FactoryObject.h"
#include "framework/InterfaceManager.h"
#include "reference/InterfaceEmployee.h"
#include "tests/support/PdfTools.h"
#include "tests/support/WindowTest.h"
#include "ui/ButtonEdit.h"
#include "ui/DateEdit.h"
#include "ui/Dialog_EditCustomDocument.h"
#include "ui/Dialogs.h"
#include "ui/LineGrid.h"
#include "ui/NamedControl.h"
#include "ui/PrintOut_Ancestor.h"

namespace {
// A small document of the test's own: the shared header, remarks, and lines of product, quantity
// and amount. The server refuses a line without a positive quantity.
class TEntryTestDocument : public TEntryCustomDocument
{
    CRV_ENTRY_CLASS(TEntryTestDocument)
};

// Lists the header columns in the table's own column order. AddDocument fills kAddHeader's eight
// positional placeholders from Values() of this map, so the two orders must agree.
const TFieldMap<TEntryTestDocument> kTestDocumentFields = {
    {"szDocumentId", &TEntryTestDocument::Key},          {"szWorkplaceId", &TEntryTestDocument::szWorkplaceId},
    {"dtmDate", &TEntryTestDocument::dtmDate},           {"szStatusId", &TEntryTestDocument::szStatusId},
    {"isReturn", &TEntryTestDocument::isReturn},         {"szReferenceId", &TEntryTestDocument::szReferenceId},
    {"szEmployeeId", &TEntryTestDocument::szEmployeeId}, {"szRemarks", &TEntryTestDocument::szRemarks},
};

// Holds only the line's own fields. AddItems puts the document id and the line number in front of
// them, so the five values follow the item table's column order.
const TFieldMap<TEntryDocumentItem> kTestDocumentItemFields = {
    {"szProductId", &TEntryDocumentItem::szProductId},
    {"decQty", &TEntryDocumentItem::decQty},
    {"decAmount", &TEntryDocumentItem::decAmount},
};

// Has no column list, so the values must follow the column order of CRV_TEST_Document as SetUp
// creates it.
constexpr const char* kAddHeader = "INSERT INTO CRV_TEST_Document VALUES (%s, %s, %s, %s, %s, %s, %s, %s)";
// An update rewrites only the remarks, employee and date. Workplace, status, return flag and
// reference keep their stored values, which the edit test checks through the unchanged status and
// reference.
constexpr const char* kUpdateHeader =
    "UPDATE CRV_TEST_Document SET szRemarks = %s, szEmployeeId = %s, dtmDate = %s WHERE szDocumentId = %s";
// Lines are replaced as a whole on update: all of them are deleted and then inserted again,
// numbered from 1.
constexpr const char* kDeleteItems = "DELETE FROM CRV_TEST_DocumentItem WHERE szDocumentId = %s";
constexpr const char* kAddItem = "INSERT INTO CRV_TEST_DocumentItem VALUES (%s, %s, %s, %s, %s)";

class TTestDocument : public IManager
{
public:
    // Gives 'D' followed by the row count plus one, left-padded to three digits. With no rows this
    // is D001; after one saved document it is D002, the id the second add in the tests expects.
    QString NextDocumentId()
    {
        return SelectValue("SELECT CONCAT('D', LPAD(COUNT(*) + 1, 3, '0')) AS szId FROM CRV_TEST_Document", "szId");
    }
    // Returns null when no header row has the id. Lines are appended in intOrderId order. When the
    // line read gives nothing, Items stays empty.
    std::unique_ptr<TEntryTestDocument> GetDocument(const QString& id)
    {
        auto document =
            ReadEntry(kTestDocumentFields,
                      TSql::Fill("SELECT * FROM CRV_TEST_Document WHERE szDocumentId = %s", {TSql::Text(id)}));
        if (!document)
            return nullptr;
        auto items =
            ReadList(kTestDocumentItemFields,
                     TSql::Fill("SELECT * FROM CRV_TEST_DocumentItem WHERE szDocumentId = %s ORDER BY intOrderId",
                                {TSql::Text(id)}));
        if (items)
            for (auto& item : *items)
                document->Items.push_back(std::move(item));
        return document;
    }
    void AddDocument(const TEntryCustomDocument& document)
    {
        // Header and lines go in one transaction. When the server refuses a line (the CHECK on
        // decQty), the header insert is rolled back as well, and the refusal test expects exactly
        // that with no rows left in either table.
        CommitOrRollback([&] {
            // The cast holds because this dialog's NewDocument and ReadDocument create only
            // TEntryTestDocument objects.
            ExecSQL(
                TSql::Fill(kAddHeader, kTestDocumentFields.Values(static_cast<const TEntryTestDocument&>(document))));
            AddItems(document);
        });
    }
    void UpdateDocument(const TEntryCustomDocument& document)
    {
        CommitOrRollback([&] {
            // Values are given in the placeholder order of kUpdateHeader, with the key last for
            // the WHERE clause.
            ExecSQL(TSql::Fill(kUpdateHeader, {TSql::Text(document.szRemarks), TSql::Text(document.szEmployeeId),
                                               TSql::DateTime(document.dtmDate), TSql::Text(document.Key)}));
            // The delete runs inside the same transaction. If a reinserted line is refused, the
            // old lines come back together with the old remarks.
            ExecSQL(TSql::Fill(kDeleteItems, {TSql::Text(document.Key)}));
            AddItems(document);
        });
    }

private:
    void AddItems(const TEntryCustomDocument& document)
    {
        // Numbering starts at 1 on every save and follows the order of Items. This makes
        // intOrderId 1..n, which is the order GetDocument reads the lines back in.
        int line = 0;
        for (const auto& item : document.Items) {
            // The document key and the line number come first, followed by the mapped fields, to
            // fill kAddItem's five placeholders.
            std::vector<TSqlValue> values = {TSql::Text(document.Key), TSql::Int(++line)};
            for (TSqlValue& v : kTestDocumentItemFields.Values(*item))
                values.push_back(v);
            ExecSQL(TSql::Fill(kAddItem, values));
        }
    }
};
// Registers the manager so that Documents() can find it under the name TTestDocument.
REGISTER_MANAGER(TTestDocument)

// Its printed form: a title and a frame the pre-printed paper carries, the id and the lines.
class TPrintOutTestDocument : public TPrintOutAncestor
{
public:
    // Parts whose names end in _cbh are the ones the pre-printed paper carries. The printing test
    // expects the title text in the PDF only when the form is not pre-printed.
    explicit TPrintOutTestDocument(bool prePrinted)
        : TPrintOutAncestor(QStringLiteral("PrintOutTestDocument")), fPrePrinted(prePrinted)
    {
        TReportBand& header = qrPrintOut.PageHeader();
        header.height = 30;
        header.AddShape("shpFrame_cbh", QRectF(5, 5, 205, 20), TReportShape::Rectangle);
        header.AddLabel("lblTitle_cbh", QRectF(10, 6, 100, 8), "TEST DELIVERY NOTE");
        header.AddLabel("lblDocument", QRectF(10, 16, 30, 6), "Document");
        header.AddLabel("lblColon_Document", QRectF(40, 16, 4, 6), "?");
        // The document id label is kept so LoadData can set its caption once the entry is known.
        lblDocumentId = header.AddLabel("lblDocumentId", QRectF(45, 16, 60, 6), QString());
        // The detail band repeats once for each row of tbmPrintOut and prints that row's
        // szProductId.
        qrPrintOut.Detail().height = 6;
        qrPrintOut.Detail().AddDataField("fldProductId", QRectF(10, 0, 80, 6), "szProductId");
    }
    // Copies the flag given at construction into PrintOnPrePrintedForm. It then fills the id label
    // from the document key and appends one print-table row per line, in the order of Items.
    void LoadData() override
    {
        PrintOnPrePrintedForm = fPrePrinted;
        const auto* document = dynamic_cast<const TEntryCustomDocument*>(Entry);
        lblDocumentId->caption = document->Key;
        tbmPrintOut.AddField("szProductId", TFieldType::String);
        for (const auto& item : document->Items) {
            tbmPrintOut.Append();
            tbmPrintOut.FieldByName("szProductId").SetAsString(item->szProductId);
        }
    }
    // Left empty because the dialog's PrintDocument exports to a PDF file, which the test then
    // reads back.
    void Print() override {}

private:
    bool fPrePrinted;
    TReportLabel* lblDocumentId;
};

// Adds a remarks edit and three line columns to the base dialog. Its public fields (employees,
// prePrinted, pdfFile) are there for tests to set before the dialog is shown or printed.
class TDialogEditTestDocument : public TDialogEditCustomDocument
{
public:
    // The tests pass mode 0 with an empty key to add a document, and mode 1 with a stored key to
    // edit it.
    TDialogEditTestDocument(const QString& key, int mode, bool printable = false)
        : TDialogEditCustomDocument(QStringLiteral("DialogEditTestDocument"), key, QStringLiteral("Test document"),
                                    mode)
    {
        edRemarks = NewNamed<QLineEdit>(this, "edRemarks");
        BodyLayout()->addWidget(edRemarks);
        // The line table's field names match kTestDocumentItemFields, so ReadLines and ShowLines
        // can move values between tbmLines and a document's items by name.
        tbmLines.AddField("szProductId", TFieldType::String);
        tbmLines.AddField("decQty", TFieldType::Float);
        tbmLines.AddField("decAmount", TFieldType::Decimal);
        // Each grid column is bound to a tbmLines field by name. Its column name (colProductId,
        // colQty) is the key for the header caption in the language section that SetUp writes.
        grdLines->AddColumn("colProductId", "szProductId", TLineColumnKind::Text);
        grdLines->AddColumn("colQty", "decQty", TLineColumnKind::Float);
        grdLines->AddColumn("colAmount", "decAmount", TLineColumnKind::Money);
        // The print button is hidden unless asked for. The first test checks that bvlSpacer is
        // hidden with it, and the printing test checks that it shows.
        bPrint->setVisible(printable);
        InitializeForm();
        resize(800, 500);
    }

    QLineEdit* edRemarks;
    std::map<QString, QString> employees;  // names the staff area would give; empty: the base's answer
    bool prePrinted = false;
    QString pdfFile;

    // Reads the document again from the database by the id shown, so the print-out holds what is
    // stored rather than unsaved input.
    void PrintDocument() override
    {
        auto document = Documents()->GetDocument(edDocumentId->text());
        auto printOut = TPrintOutAncestor::New<TPrintOutTestDocument>(document.get(), prePrinted);
        printOut->ExportToPdf(pdfFile);
    }

protected:
    std::unique_ptr<TEntryCustomDocument> NewDocument() override { return std::make_unique<TEntryTestDocument>(); }
    std::unique_ptr<TEntryCustomDocument> ReadDocument(const QString& key) override
    {
        return Documents()->GetDocument(key);
    }
    void SaveDocument(const TEntryCustomDocument& document) override
    {
        // Chooses between inserting a new header with its lines and rewriting a stored one.
        IsAddMode() ? Documents()->AddDocument(document) : Documents()->UpdateDocument(document);
    }
    void ReadBody(TEntryCustomDocument& document) override
    {
        // A new document gets its id only here, when the form is read for saving. Until then the
        // id field shows the placeholder text.
        if (IsAddMode())
            document.Key = Documents()->NextDocumentId();
        document.szRemarks = edRemarks->text().trimmed();
    }
    void ShowBody(const TEntryCustomDocument& document) override { edRemarks->setText(document.szRemarks); }
    void ReadItems(TEntryCustomDocument& document) override { ReadLines(kTestDocumentItemFields, document); }
    void ShowItems(const TEntryCustomDocument& document) override { ShowLines(kTestDocumentItemFields, document); }
    // When a test fills employees, the lookup uses only that map, and an unknown id gives an empty
    // name. An empty map hands the lookup to the base dialog.
    QString EmployeeName(const QString& id) override
    {
        if (employees.empty())
            return TDialogEditCustomDocument::EmployeeName(id);
        auto it = employees.find(id);
        return it == employees.end() ? QString() : it->second;
    }

private:
    static TTestDocument* Documents() { return Manager<TTestDocument>(QStringLiteral("TTestDocument")); }
};

// The keyboard helpers send keys to QApplication::focusWidget(), so the window must be shown and
// active before any typing. The expectation fails if activation does not happen in time.
void Activate(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
}

void Key(int key)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
}

// Sends each character as its Latin-1 code, so only Latin-1 text can be typed this way.
void Type(const QString& text)
{
    for (const QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

// Selecting everything first makes the typed text replace the field's content instead of adding to
// it.
void TypeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Lines typed as a user does: Down on the last row opens a new one, Tab moves along it.
void TypeLines(TDialogEditCustomDocument& dialog, const std::vector<QStringList>& lines)
{
    // Every line starts with Down, so in an empty grid the first Down opens the first row. Each
    // later Down opens a row below the last one.
    dialog.grdLines->View()->setFocus();
    for (const QStringList& line : lines) {
        Key(Qt::Key_Down);
        for (int i = 0; i < line.size(); ++i) {
            if (i > 0)
                Key(Qt::Key_Tab);
            Type(line[i]);
        }
    }
}
}  // namespace

class CustomDocumentDialog : public TWindowTest
{
protected:
    void SetUp() override
    {
        TWindowTest::SetUp();
        // Reads the English language file from the source tree and writes it back with a section
        // for this dialog. That section gives the Quantity caption the first test checks.
        QFile english(QStringLiteral(CRV_SOURCE_DIR "/languages/English.lang"));
        ASSERT_TRUE(english.open(QIODevice::ReadOnly));
        WriteLanguage(english.readAll() + "\n[DialogEditTestDocument]\ncolProductId=Product\ncolQty=Quantity\n");
        // The tables outlive a single test (IF NOT EXISTS). The CHECK on decQty is the server
        // refusal that the refused-line test depends on.
        Exec(
            "CREATE TABLE IF NOT EXISTS CRV_TEST_Document (szDocumentId VARCHAR(25) NOT NULL PRIMARY KEY, "
            "szWorkplaceId VARCHAR(25) NOT NULL, dtmDate DATETIME NOT NULL, szStatusId VARCHAR(25) NOT NULL, "
            "isReturn BOOLEAN NOT NULL, szReferenceId VARCHAR(25) NOT NULL, szEmployeeId VARCHAR(25) NOT NULL, "
            "szRemarks VARCHAR(100) NOT NULL) ENGINE=InnoDB");
        Exec(
            "CREATE TABLE IF NOT EXISTS CRV_TEST_DocumentItem (szDocumentId VARCHAR(25) NOT NULL, "
            "intOrderId INT NOT NULL, szProductId VARCHAR(25) NOT NULL, decQty DECIMAL(28,10) NOT NULL "
            "CHECK (decQty > 0), decAmount DECIMAL(19,4) NOT NULL, PRIMARY KEY (szDocumentId, intOrderId), "
            "FOREIGN KEY (szDocumentId) REFERENCES CRV_TEST_Document (szDocumentId) ON DELETE CASCADE) "
            "ENGINE=InnoDB");
        // Empties the documents before each test. ON DELETE CASCADE removes their lines as well,
        // so ids start again at D001.
        Exec("DELETE FROM CRV_TEST_Document");
        AddWorkplaces({"WP1"});
        // Logs on at WP1, the workplace that the add test expects in the stored header.
        LogOn("alice", "WP1");
        // Every message box is recorded and answered OK without blocking. Tests expect an empty
        // list when nothing went wrong, and exactly one entry when a save is refused.
        TDialogs::SetAnswerHook([this](TDialogKind, const QString& message) {
            boxes << message;
            return TModalResult::mrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is removed before the fixture is destroyed.
        TDialogs::SetAnswerHook(nullptr);
        TWindowTest::TearDown();
    }
    // A stored document with two lines.
    void AddDocument(const QString& id, const QString& status, bool isReturn = false)
    {
        // Stores a fixed header (reference SO-7, employee E02, remarks "fragile") with two lines:
        // P1 with quantity 2 and amount 10.5, and P2 with quantity 0.25 and amount 3. The tests
        // compare against these values.
        Exec(
            TSql::Fill("INSERT INTO CRV_TEST_Document VALUES (%s, 'WP1', '2026-03-14 00:00:00', %s, %s, 'SO-7', "
                       "'E02', 'fragile')",
                       {TSql::Text(id), TSql::Text(status), TSql::Bool(isReturn)}));
        Exec(TSql::Fill("INSERT INTO CRV_TEST_DocumentItem VALUES (%s, 1, 'P1', 2, 10.5), (%s, 2, 'P2', 0.25, 3)",
                        {TSql::Text(id), TSql::Text(id)}));
    }
    // Gives a document's lines as order:product:quantity:amount joined by '/'. The DOUBLE cast
    // drops the trailing zeros of DECIMAL(28,10), while decAmount keeps its four places. For
    // example, the first stored line reads "1:P1:2:10.5000".
    QString Lines(const QString& id)
    {
        return SelectText(
            TSql::Fill("SELECT GROUP_CONCAT(CONCAT(intOrderId, ':', szProductId, ':', CAST(decQty AS DOUBLE), ':', "
                       "decAmount) ORDER BY intOrderId SEPARATOR '/') FROM CRV_TEST_DocumentItem "
                       "WHERE szDocumentId = %s",
                       {TSql::Text(id)}));
    }

    QStringList boxes;
};

// Also checks that the base dialog's own texts reach a derived document, and that the return box
// can be changed while adding.
TEST_F(CustomDocumentDialog, ANewDocumentShowsQueueTodayAndTheNewIdCaption)
{
    TDialogEditTestDocument dialog(QString(), 0);
    Activate(&dialog);
    EXPECT_EQ(dialog.edDocumentStatus->text(), "Queue");
    EXPECT_EQ(dialog.dateDate->Date(), QDate::currentDate());
    EXPECT_EQ(dialog.edDocumentId->text(), "<New document>");
    EXPECT_EQ(dialog.NewDocumentIdText, "<New document>");
    EXPECT_EQ(dialog.lblDocumentId->text(), "Document id");  // the base's texts reach every document
    EXPECT_EQ(dialog.bAdd->text(), "Add");
    EXPECT_TRUE(dialog.checkIsReturn->isEnabled());
    EXPECT_TRUE(dialog.bPrint->isHidden());
    EXPECT_TRUE(dialog.bvlSpacer->isHidden());
    EXPECT_EQ(dialog.grdLines->Model()->headerData(1, Qt::Horizontal).toString(), "Quantity");

    // An emptied date becomes today again when the user leaves it.
    dialog.dateDate->setFocus();
    // The date is cleared while focused, and moving focus away restores today's date.
    dialog.dateDate->ClearDate();
    dialog.edReferenceId->setFocus();
    EXPECT_EQ(dialog.dateDate->Date(), QDate::currentDate());

    // The employee manager names the employee; an unknown id has no name.
    ASSERT_TRUE(dialog.EmployeeManager);
    TEntryEmployee clerk;
    clerk.szEmployeeId = "EMPDOC";
    clerk.szEmployeeName = "Sari Dewi";
    dialog.EmployeeManager->AddEntry(clerk);
    QString name;
    dialog.EmployeeManager->GetEmployeeName("EMPDOC", name);
    EXPECT_EQ(name, "Sari Dewi");
    // An unknown employee id leaves the name empty and raises no message box.
    TypeInto(dialog.edEmployeeId, "NOBODY");
    dialog.edReferenceId->setFocus();
    EXPECT_EQ(dialog.edEmployeeName->text(), "");
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(CustomDocumentDialog, TheNextAddKeepsEmployeeAndStatusButNotReferenceOrLines)
{
    TDialogEditTestDocument dialog(QString(), 0);
    dialog.employees = {{"E01", "Budi Santoso"}};
    Activate(&dialog);
    TypeInto(dialog.edReferenceId, "SO-1");
    // The padding around the id is trimmed: the header stores E01, and the name is found for the
    // trimmed id.
    TypeInto(dialog.edEmployeeId, " E01 ");
    TypeInto(dialog.edRemarks, "first");
    EXPECT_EQ(dialog.edEmployeeName->text(), "Budi Santoso");  // looked up on leaving the id
    TypeLines(dialog, {{"P1", "1.5", "12.3456"}, {"P2", "2", "0.0001"}});
    QTest::mouseClick(dialog.bAdd, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();

    // DATE(dtmDate) = CURDATE() gives 1 when the stored date is today, and isReturn gives 0 for an
    // unticked box.
    EXPECT_EQ(SelectText("SELECT CONCAT_WS('|', szWorkplaceId, DATE(dtmDate) = CURDATE(), szStatusId, isReturn, "
                         "szReferenceId, szEmployeeId, szRemarks) FROM CRV_TEST_Document WHERE szDocumentId = 'D001'"),
              "WP1|1|Queue|0|SO-1|E01|first");
    // Amounts keep the four places of DECIMAL(19,4), and quantities come back without trailing
    // zeros, as Lines casts them.
    EXPECT_EQ(Lines("D001"), "1:P1:1.5:12.3456/2:P2:2:0.0001");

    // After an add the dialog stays open as a fresh new document. The employee and status are
    // kept; the reference, id and lines are reset.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.edDocumentStatus->text(), "Queue");
    EXPECT_EQ(dialog.edEmployeeId->text(), "E01");
    EXPECT_EQ(dialog.edEmployeeName->text(), "Budi Santoso");
    EXPECT_EQ(dialog.edReferenceId->text(), "");
    EXPECT_EQ(dialog.edDocumentId->text(), "<New document>");
    EXPECT_EQ(dialog.dateDate->Date(), QDate::currentDate());
    EXPECT_EQ(dialog.grdLines->RowCount(), 0);
    EXPECT_EQ(dialog.tbmLines.RowCount(), 0);

    // The second document starts from the kept header.
    TypeInto(dialog.edReferenceId, "SO-2");
    TypeLines(dialog, {{"P3", "4", "1"}});
    QTest::mouseClick(dialog.bAdd, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(SelectText("SELECT CONCAT_WS('|', szStatusId, szReferenceId, szEmployeeId) FROM CRV_TEST_Document "
                         "WHERE szDocumentId = 'D002'"),
              "Queue|SO-2|E01");
    // One document already exists, so the count gives the second id, D002. Saving it leaves D001's
    // lines untouched.
    EXPECT_EQ(Lines("D002"), "1:P3:4:1.0000");
    EXPECT_EQ(Lines("D001"), "1:P1:1.5:12.3456/2:P2:2:0.0001");
}

TEST_F(CustomDocumentDialog, ClosedAndCanceledDocumentsOpenWithSaveDisabled)
{
    // The comparison ignores case: each spelling of canceled or closed disables Save, and Queue
    // leaves it enabled.
    const struct
    {
        const char* status;
        bool saveEnabled;
    } cases[] = {{"CANCELED", false}, {"closed", false}, {"Canceled", false}, {"Closed", false}, {"Queue", true}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // Documents pile up within the loop, because only SetUp empties the table, so each case
        // stores its own id X1..X5.
        const QString id = QStringLiteral("X%1").arg(++n);
        AddDocument(id, c.status, true);
        TDialogEditTestDocument dialog(id, 1);
        Activate(&dialog);
        EXPECT_EQ(dialog.bSave->isEnabled(), c.saveEnabled);
        EXPECT_EQ(dialog.edDocumentId->text(), id);
        EXPECT_EQ(dialog.edDocumentStatus->text(), c.status);
        EXPECT_EQ(dialog.dateDate->Date(), QDate(2026, 3, 14));
        EXPECT_EQ(dialog.edReferenceId->text(), "SO-7");
        EXPECT_EQ(dialog.edEmployeeId->text(), "E02");
        EXPECT_EQ(dialog.edRemarks->text(), "fragile");
        EXPECT_TRUE(dialog.checkIsReturn->isChecked());
        // The documents are stored as returns, so the box shows ticked. It is disabled when an
        // existing document is opened.
        EXPECT_FALSE(dialog.checkIsReturn->isEnabled());  // a return is decided when the document is made
        EXPECT_TRUE(dialog.dateDate->isReadOnly() && dialog.edReferenceId->isReadOnly());
        EXPECT_FALSE(dialog.edReferenceId->ButtonsVisible());
        EXPECT_EQ(dialog.grdLines->RowCount(), 2);
        EXPECT_EQ(dialog.grdLines->Model()->index(1, 0).data().toString(), "P2");
        // Closes the dialog before the next case opens another on the same table.
        dialog.bCancel->click();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(CustomDocumentDialog, AnEditSavesHeaderAndLinesTogether)
{
    AddDocument("D100", "Queue");
    TDialogEditTestDocument dialog("D100", 1);
    Activate(&dialog);
    TypeInto(dialog.edRemarks, "handle with care");
    // Typing into the current quantity cell replaces 2 with 7. Down on the last row then opens a
    // third line, as TypeLines does.
    ASSERT_TRUE(dialog.grdLines->SetCurrentCell(0, "colQty"));
    Type("7");
    dialog.grdLines->SetCurrentCell(1, "colProductId");
    Key(Qt::Key_Down);  // a third line
    Type("P9");
    Key(Qt::Key_Tab);
    Type("1");
    Key(Qt::Key_Tab);
    Type("5");
    QTest::mouseClick(dialog.bSave, Qt::LeftButton);
    ASSERT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    // A successful edit closes the dialog with mrYes. The date, status and reference stay as
    // stored because the update leaves them alone.
    EXPECT_EQ(dialog.result(), TModalResult::mrYes);
    EXPECT_EQ(SelectText("SELECT CONCAT_WS('|', szStatusId, szReferenceId, szRemarks, DATE(dtmDate)) "
                         "FROM CRV_TEST_Document WHERE szDocumentId = 'D100'"),
              "Queue|SO-7|handle with care|2026-03-14");
    EXPECT_EQ(Lines("D100"), "1:P1:7:10.5000/2:P2:0.25:3.0000/3:P9:1:5.0000");
}

TEST_F(CustomDocumentDialog, ALineTheServerRefusesLeavesTheWholeDocumentUnsaved)
{
    {
        TDialogEditTestDocument dialog(QString(), 0);
        Activate(&dialog);
        TypeInto(dialog.edReferenceId, "SO-1");
        TypeLines(dialog, {{"P1", "1", "10"}, {"P2", "0", "5"}});  // no quantity: the server refuses the line
        QTest::mouseClick(dialog.bAdd, Qt::LeftButton);
        // The one message is the server's refusal. The header was rolled back with the lines, so
        // both tables stay empty.
        EXPECT_EQ(boxes.size(), 1);
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_TEST_Document"), 0);
        EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_TEST_DocumentItem"), 0);
        // The user's input stays for the correction.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.edReferenceId->text(), "SO-1");
        EXPECT_EQ(dialog.grdLines->RowCount(), 2);
    }
    boxes.clear();
    AddDocument("D100", "Queue");
    TDialogEditTestDocument dialog("D100", 1);
    Activate(&dialog);
    TypeInto(dialog.edRemarks, "changed");
    ASSERT_TRUE(dialog.grdLines->SetCurrentCell(1, "colQty"));
    // Zero for P2's quantity makes the reinsert fail. The rollback also restores the deleted lines
    // and the old remarks.
    Type("0");
    QTest::mouseClick(dialog.bSave, Qt::LeftButton);
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(SelectText("SELECT szRemarks FROM CRV_TEST_Document WHERE szDocumentId = 'D100'"), "fragile");
    EXPECT_EQ(Lines("D100"), "1:P1:2:10.5000/2:P2:0.25:3.0000");
}

TEST_F(CustomDocumentDialog, PrintingLeavesTheDialogOpenAndPrePrintedPaperWithoutItsCbhParts)
{
    AddDocument("D100", "Closed");
    // Loops over both paper kinds. The PDF is removed first so that a file from the previous pass
    // cannot satisfy the checks.
    for (const bool prePrinted : {true, false}) {
        SCOPED_TRACE(prePrinted);
        TDialogEditTestDocument dialog("D100", 1, true);
        dialog.prePrinted = prePrinted;
        dialog.pdfFile = home.filePath(QStringLiteral("document.pdf"));
        QFile::remove(dialog.pdfFile);
        Activate(&dialog);
        EXPECT_FALSE(dialog.bvlSpacer->isHidden());
        QTest::mouseClick(dialog.bPrint, Qt::LeftButton);
        ASSERT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
        EXPECT_TRUE(dialog.isVisible());
        // Printing neither closes the dialog nor sets a result.
        EXPECT_EQ(dialog.result(), TModalResult::mrNone);
        const QString text = PdfText(dialog.pdfFile);
        EXPECT_EQ(text.contains("TEST DELIVERY NOTE"), !prePrinted) << text.toStdString();
        EXPECT_TRUE(text.contains(QRegularExpression("Document\\s*:\\s*D100"))) << text.toStdString();
        EXPECT_TRUE(text.contains("P1") && text.contains("P2")) << text.toStdString();
        dialog.bCancel->click();
    }
}

TEST_F(CustomDocumentDialog, ALineTheGridRefusesStopsTheSaveWithTheGridsMessageOnly)
{
    TDialogEditTestDocument dialog(QString(), 0);
    // The validator runs on the grid's line table before the save. An empty product is refused
    // with the column to focus.
    dialog.grdLines->SetRowValidator([](TMemTable& lines) -> std::optional<TLineRefusal> {
        if (lines.FieldByName("szProductId").AsString().trimmed().isEmpty())
            return TLineRefusal{"colProductId", "A line needs a product."};
        return std::nullopt;
    });
    Activate(&dialog);
    TypeInto(dialog.edReferenceId, "SO-1");
    TypeLines(dialog, {{"", "1", "2"}});
    QTest::mouseClick(dialog.bAdd, Qt::LeftButton);
    // Only the validator's message appears and no header is stored, so the save stopped before
    // reaching the server. The current cell moves to the column it named.
    EXPECT_EQ(boxes, QStringList{"A line needs a product."});
    EXPECT_EQ(dialog.grdLines->CurrentColumnName(), "colProductId");
    EXPECT_EQ(SelectCount("SELECT COUNT(*) FROM CRV_TEST_Document"), 0);
    EXPECT_EQ(dialog.edReferenceId->text(), "SO-1");
    EXPECT_EQ(dialog.grdLines->RowCount(), 1);
}
