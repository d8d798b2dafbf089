/*
 * Implements TEmployee over employee views and stored procedures, with each SQL template filled by
 * TSql::Fill before it reaches the inherited query helpers. An employee record carries a list of
 * salary templates. GetEntry reads them with a second query, and AddEntry and UpdateEntry write
 * them through AddSalaryTemplates inside the same CommitOrRollback call as the employee row. The
 * update procedure wants a different argument order than the field list, so UpdateValues reorders
 * the values before filling. Employees are not scoped to a workplace; only the mapping row and the
 * pair list bring one in.
 */
#include "reference/ManagerEmployee.h"

#include "framework/Errors.h"
#include "framework/FactoryObject.h"

namespace {
// One keyword fills all eight LIKE slots, the birth date included. The ninth %s takes the filter
// conditions, and results are sorted by name.
constexpr const char* kBrowse =
    "SELECT * FROM View_Employee_Employee WHERE (szEmployeeId LIKE %s OR szEmployeeName LIKE %s OR szAddress LIKE %s "
    "OR szCity LIKE %s OR szPhoneNumber_1 LIKE %s OR szPhoneNumber_2 LIKE %s OR szEmail LIKE %s OR dtmBirthDate LIKE "
    "%s) %s ORDER BY szEmployeeName";
constexpr const char* kGetEntry =
    "SELECT * FROM View_Employee_Employee WHERE szEmployeeId = %s ORDER BY szEmployeeName";
constexpr const char* kGetTemplates =
    "SELECT * FROM View_Employee_EmployeeSalaryTemplate WHERE szEmployeeId = %s ORDER BY szEmployeeName";
constexpr const char* kEmployeeName = "SELECT szEmployeeName FROM CRV_EMPL_Employee WHERE szEmployeeId = %s";
constexpr const char* kGetMapping = "SELECT * FROM View_Employee_EmployeeMapping WHERE szEmployeeId = %s";
constexpr const char* kIsExist = "SELECT Employee_IsEmployeeExist(%s) AS isExist";
// Only employees mapped to the given workplace and marked active appear in the pair list.
constexpr const char* kPairData =
    "SELECT szEmployeeId, szEmployeeName FROM View_Employee_EmployeeMapping WHERE szWorkplaceId = %s AND isActive = "
    "TRUE";
constexpr const char* kAddEntry =
    "CALL Employee_AddEmployee(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kUpdateEntry =
    "CALL Employee_UpdateEmployee(%s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s, %s)";
constexpr const char* kAddTemplate = "CALL Employee_AddEntryEmployeeSalaryTemplate(%s, %s)";
constexpr const char* kDeleteTemplates = "CALL Employee_DeleteEntryEmployeeSalaryTemplate(%s)";
constexpr const char* kDeleteEntry = "CALL Employee_DeleteEmployee(%s)";
constexpr const char* kDeleteAll = "CALL Employee_DeleteAllEmployee()";
constexpr const char* kUpdateMapping = "CALL Employee_UpdateEmployeeMap(%s, %s, %s, %s)";

// The update procedure takes the phone numbers before the e-mail, and the gender before the
// active flag.
const QStringList kUpdateOrder = {"szEmployeeId",    "szEmployeeName",  "szSupervisorId", "szAddress",
                                  "szCity",          "szState",         "szPostalCode",   "szCountry",
                                  "szPhoneNumber_1", "szPhoneNumber_2", "szEmail",        "szBirthPlace",
                                  "dtmBirthDate",    "isGenderMale",    "isActive"};

// Picks values in kUpdateOrder order by scanning kEmployeeFields once for each column name, so the
// first value pushed comes from the field whose column is szEmployeeId. A name with no matching
// field adds nothing. The result therefore fills the fifteen placeholders only when every name
// matches exactly one field.
std::vector<TSqlValue> UpdateValues(const TEntryEmployee& entry)
{
    std::vector<TSqlValue> values;
    for (const QString& column : kUpdateOrder)
        for (const auto& field : kEmployeeFields.Fields())
            if (field.Column() == column)
                values.push_back(field.Value(entry));
    return values;
}
}  // namespace
REGISTER_MANAGER(TEmployee)

void TEmployee::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // Employees are global: no workplace condition.
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, k, k, k, k, k, filter.Conditions({})}), dataset);
}

std::unique_ptr<TEntryEmployee> TEmployee::GetEntry(const QString& employeeId)
{
    // A missing employee returns nullptr before the template query runs.
    auto entry = ReadEntry(kEmployeeFields, TSql::Fill(kGetEntry, {TSql::Text(employeeId)}));
    if (!entry)
        return nullptr;
    // Templates are looked up by the id read back from the row. A null list leaves SalaryTemplates
    // empty; otherwise each template is copied into the entry.
    if (auto templates =
            ReadList(kEmployeeSalaryTemplateFields, TSql::Fill(kGetTemplates, {TSql::Text(entry->szEmployeeId)})))
        for (const auto& t : *templates)
            entry->SalaryTemplates.push_back(*t);
    return entry;
}

void TEmployee::GetEmployeeName(const QString& employeeId, QString& name)
{
    // The name is read straight from the employee table, not through a database function.
    name = SelectValue(TSql::Fill(kEmployeeName, {TSql::Text(employeeId)}), "szEmployeeName");
}

std::unique_ptr<TEntryEmployeeMap> TEmployee::GetEntryMapping(const QString& employeeId)
{
    return ReadEntry(kEmployeeMapFields, TSql::Fill(kGetMapping, {TSql::Text(employeeId)}));
}

bool TEmployee::IsEntryExist(const QString& employeeId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(employeeId)}), "isExist");
}

std::unique_ptr<TPairList> TEmployee::GetPairDataEntries(const QString& workplaceId)
{
    return ReadPairs(TSql::Fill(kPairData, {TSql::Text(workplaceId)}), "szEmployeeId", "szEmployeeName");
}

void TEmployee::AddSalaryTemplates(const TEntryEmployee& entry)
{
    for (const auto& t : entry.SalaryTemplates) {
        // The id travels as text; only a whole number may reach the statement.
        bool isNumber = false;
        // Example: " 42 " trims to "42" and becomes 42. "42a" or an empty id fails and throws
        // before this template's insert, after earlier templates have already been executed.
        const qint64 templateId = t.intTemplateId.trimmed().toLongLong(&isNumber);
        if (!isNumber)
            throw EAppError(Text(QStringLiteral("MessageError__SalaryTemplateNotFound")));
        // Each row is inserted with the template's own szEmployeeId rather than
        // entry.szEmployeeId, so every template must carry the employee's id.
        ExecSQL(TSql::Fill(kAddTemplate, {TSql::Text(t.szEmployeeId), TSql::Int(templateId)}));
    }
}

void TEmployee::AddEntry(const TEntryEmployee& entry)
{
    CommitOrRollback([&] {
        // The employee row goes in first, then its templates, all within one CommitOrRollback
        // call. Unlike UpdateEntry, this passes the values in kEmployeeFields order.
        ExecSQL(TSql::Fill(kAddEntry, kEmployeeFields.Values(entry)));
        AddSalaryTemplates(entry);
    });
}

void TEmployee::DeleteEntry(const QString& employeeId)
{
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(employeeId)})); });
}

void TEmployee::DeleteAllEntries()
{
    // The statement has no placeholders, so the text goes to ExecSQL without TSql::Fill.
    CommitOrRollback([&] { ExecSQL(QString::fromLatin1(kDeleteAll)); });
}

void TEmployee::UpdateEntry(const TEntryEmployee& entry)
{
    CommitOrRollback([&] {
        // Replaces the whole template set: after the row update, all of the employee's templates
        // are deleted and the entry's list is inserted again. Swapping the last two steps would
        // delete the templates just added.
        ExecSQL(TSql::Fill(kUpdateEntry, UpdateValues(entry)));
        ExecSQL(TSql::Fill(kDeleteTemplates, {TSql::Text(entry.szEmployeeId)}));
        AddSalaryTemplates(entry);
    });
}

void TEmployee::UpdateEntryMapping(const TEntryEmployeeMap& entry)
{
    // The mapping is written through WriteEntry by the four-argument map procedure.
    WriteEntry(kEmployeeMapFields, kUpdateMapping, entry);
}
