/*
 * Implements TUom over units of measure grouped into classes, and over the conversions between
 * units of a class. Reads, writes and browses follow the pattern of TSql::Fill plus inherited
 * helpers, and inserting a unit also stores its conversion to itself. GetFromComposite turns a
 * slash-separated composite amount into one target unit by chaining GetConversion calls. Its three
 * error messages are cached by LoadTexts, so LoadTexts has to have run for those messages to be
 * set.
 */
#include "reference/ManagerUom.h"

#include <QRegularExpression>

#include "framework/FactoryObject.h"

namespace {
constexpr const char* kClassPairData = "SELECT szUomClassId FROM View_Uom_UomClass ORDER BY szUomClassId ASC";
constexpr const char* kUomPairData = "SELECT szUomId, szUomName FROM View_Uom_Uom WHERE szUomClassId = %s";
constexpr const char* kGetEntry = "SELECT * FROM View_Uom_Uom WHERE szUomClassId = %s AND szUomId = %s";
constexpr const char* kGetConversions =
    "SELECT * FROM View_Uom_UomConversion WHERE szUomClassId = %s AND szFromUomId = %s";
// The result is aliased decConversion, and GetConversion treats a missing row as 0.
constexpr const char* kGetConversion = "SELECT Uom_GetConversion(%s, %s, %s) AS decConversion";
constexpr const char* kIsExist = "SELECT Uom_IsEntryExist(%s, %s) AS isExist";
constexpr const char* kListUomId = "SELECT szUomId FROM CRV_GEN_Uom WHERE szUomClassId = %s";
constexpr const char* kAddEntry = "CALL Uom_AddEntry(%s, %s, %s, %s)";
constexpr const char* kAddConversion = "CALL Uom_AddEntryConversion(%s, %s, %s, %s)";
constexpr const char* kUpdateEntry = "CALL Uom_UpdateEntry(%s, %s, %s, %s)";
constexpr const char* kUpdateConversion = "CALL Uom_UpdateEntryConversion(%s, %s, %s, %s)";
constexpr const char* kDeleteEntry = "CALL Uom_DeleteEntry(%s, %s)";
constexpr const char* kDeleteConversion = "CALL Uom_DeleteEntryConversion(%s, %s, %s)";
constexpr const char* kBrowseConversion =
    "SELECT * FROM View_Uom_UomConversion WHERE (szUomClassId LIKE %s OR szFromUomId LIKE %s OR szToUomId LIKE %s OR "
    "szFromUomName LIKE %s OR szToUomName LIKE %s) %s";
constexpr const char* kBrowse =
    "SELECT * FROM View_Uom_Uom WHERE (szUomClassId LIKE %s OR szUomId LIKE %s OR szUomName LIKE %s) %s";

// A decimal number as typed: leading blanks, a sign, digits with an optional fraction, an exponent.
bool ReadCompositeValue(const QString& text, double& value)
{
    // The pattern is static so it is compiled once. It allows leading blanks but no trailing ones:
    // " -1.5e2", "1." and ".5" pass, while "1,5", "1.5 " and "" fail.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    // The pattern has already limited the input to those forms, so for example " -1.5e2" becomes
    // -150.
    value = text.trimmed().toDouble(&ok);
    return ok;
}
}  // namespace

REGISTER_MANAGER(TUom)

void TUom::LoadTexts()
{
    // The base texts load first, then the three messages that GetFromComposite throws.
    IUom::LoadTexts();
    fInvalidCompositeUomConversion = Text(TUomConstants::InvalidCompositeUomConversionKey());
    fInvalidCompositeUomId = Text(TUomConstants::InvalidCompositeUomIdKey());
    fInvalidCompositeValue = Text(TUomConstants::InvalidCompositeValueKey());
}

void TUom::PrepareDataBrowser(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    ReopenQuery(TSql::Fill(kBrowse, {k, k, k, filter.Conditions({})}), dataset);
}

void TUom::PrepareDataBrowserConversion(TQuery& dataset, const TBrowseFilter& filter)
{
    const TSqlValue k = filter.KeywordValue();
    // All five keyword slots get the same value, matching the class id, either unit id or either
    // unit name.
    ReopenQuery(TSql::Fill(kBrowseConversion, {k, k, k, k, k, filter.Conditions({})}), dataset);
}

std::unique_ptr<TPairList> TUom::GetUomClassPairData()
{
    return ReadPairs(kClassPairData, "szUomClassId");
}

std::unique_ptr<TPairList> TUom::GetUomPairData(const QString& uomClassId)
{
    return ReadPairs(TSql::Fill(kUomPairData, {TSql::Text(uomClassId)}), "szUomId", "szUomName");
}

std::unique_ptr<TEntryUom> TUom::GetEntryUom(const QString& uomClassId, const QString& uomId)
{
    // A missing unit row returns nullptr before the conversions are read.
    auto entry = ReadEntry(kUomFields, TSql::Fill(kGetEntry, {TSql::Text(uomClassId), TSql::Text(uomId)}));
    if (!entry)
        return nullptr;
    // Conversions from this unit are copied into the entry, and a null list leaves Conversions
    // empty.
    auto conversions =
        ReadList(kUomConversionFields, TSql::Fill(kGetConversions, {TSql::Text(uomClassId), TSql::Text(uomId)}));
    if (conversions)
        for (const auto& c : *conversions)
            entry->Conversions.push_back(*c);
    return entry;
}

double TUom::GetConversion(const QString& uomClassId, const QString& fromUomId, const QString& toUomId)
{
    auto q =
        OpenQuery(TSql::Fill(kGetConversion, {TSql::Text(uomClassId), TSql::Text(fromUomId), TSql::Text(toUomId)}));
    // A result of 0 marks a missing conversion, and GetFromComposite relies on that to reject a
    // chain.
    return q->Eof() ? 0 : q->FieldByName("decConversion").AsFloat();
}

bool TUom::IsEntryUomExist(const QString& uomClassId, const QString& uomId)
{
    return SelectFlag(TSql::Fill(kIsExist, {TSql::Text(uomClassId), TSql::Text(uomId)}), "isExist");
}

std::unique_ptr<TPairList> TUom::GetListUomId(const QString& uomClassId)
{
    return ReadPairs(TSql::Fill(kListUomId, {TSql::Text(uomClassId)}), "szUomId");
}

double TUom::GetFromComposite(const QString& uomClassId, const QString& compositeUomIds, const QString& targetUomId,
                              const QString& compositeValues)
{
    // The target must be non-empty and must occur in the unit text, compared case-insensitively as
    // a substring of the whole string.
    if (targetUomId.isEmpty() || !compositeUomIds.contains(targetUomId, Qt::CaseInsensitive))
        throw EAppError(fInvalidCompositeUomConversion);
    const QStringList units = compositeUomIds.split(QLatin1Char('/'));
    // Each neighbouring pair must be non-empty and convertible. "BOX//PCS" fails on the empty
    // part, and a pair with no conversion row fails as 0.
    for (int i = 0; i + 1 < units.size(); ++i)
        if (units[i].isEmpty() || units[i + 1].isEmpty() || GetConversion(uomClassId, units[i], units[i + 1]) == 0)
            throw EAppError(fInvalidCompositeUomId);
    const QStringList values = compositeValues.split(QLatin1Char('/'));
    // There must be one value per unit: "BOX/PCS" with "2/3" passes, while "BOX/PCS" with "2"
    // fails.
    if (values.size() != units.size())
        throw EAppError(fInvalidCompositeValue);
    // Exact: neither the multipliers nor the values are cut to whole numbers, and the sum stops at
    // the part in the target unit itself (a multiplier near 1 is a unit of its own).
    double result = 0;
    for (int i = 0; i < units.size(); ++i) {
        double value = 0;
        if (!ReadCompositeValue(values[i], value))
            throw EAppError(fInvalidCompositeValue);
        if (units[i].compare(targetUomId, Qt::CaseInsensitive) == 0)
            return result + value;
        // Each part before the target is converted straight to the target unit and added. Example:
        // if the database gives BOX to PCS as 12, then units "BOX/PCS", values "2/3" and target
        // PCS give 2 × 12 = 24, then 24 + 3 = 27 at the PCS part. Values after the target's part
        // are never parsed.
        result += value * GetConversion(uomClassId, units[i], targetUomId);
    }
    // Reached when no part equals the target case-insensitively, for example target "PC" in
    // "BOX/PCS". The sum then covers every part converted to the target.
    return result;
}

void TUom::InsertEntry(const TEntryUom& entry)
{
    // The unit row and its identity conversion are written in one CommitOrRollback call.
    CommitOrRollback([&] {
        ExecSQL(TSql::Fill(kAddEntry, kUomFields.Values(entry)));
        // Stores a conversion from the new unit to itself with multiplier 1, so the conversion
        // table holds an entry mapping the unit onto itself.
        TEntryUomConversion self;
        self.szUomClassId = entry.szUomClassId;
        self.szFromUomId = entry.szUomId;
        self.szToUomId = entry.szUomId;
        self.decMultiplier = 1;
        ExecSQL(TSql::Fill(kAddConversion, kUomConversionFields.Values(self)));
    });
}

void TUom::InsertEntryConversion(const TEntryUomConversion& entry)
{
    // A conversion added here gets no identity row; only InsertEntry writes that.
    WriteEntry(kUomConversionFields, kAddConversion, entry);
}

void TUom::UpdateEntry(const TEntryUom& entry)
{
    WriteEntry(kUomFields, kUpdateEntry, entry);
}

void TUom::UpdateEntryConversion(const TEntryUomConversion& entry)
{
    WriteEntry(kUomConversionFields, kUpdateConversion, entry);
}

void TUom::DeleteEntry(const QString& uomClassId, const QString& uomId)
{
    // Deletes by class id and unit id inside CommitOrRollback.
    CommitOrRollback([&] { ExecSQL(TSql::Fill(kDeleteEntry, {TSql::Text(uomClassId), TSql::Text(uomId)})); });
}

void TUom::DeleteEntryConversion(const QString& uomClassId, const QString& fromUomId, const QString& toUomId)
{
    CommitOrRollback([&] {
        // The conversion is addressed by class, from-unit and to-unit, in that order.
        ExecSQL(TSql::Fill(kDeleteConversion, {TSql::Text(uomClassId), TSql::Text(fromUomId), TSql::Text(toUomId)}));
    });
}
