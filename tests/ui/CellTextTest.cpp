#include <gtest/gtest.h>

#include <optional>

#include "ui/CellText.h"

namespace {
struct CellCase
{
    const char* name;
    int row;
    const char* field;
    const char* text;
};

// The list frames build their group and key columns from these texts: a NULL, a column the
// statement does not return, or a row outside the result must read as empty, never throw.
const CellCase kCellCases[] = {
    {"by the column's name", 0, "szName", "Ann"},
    {"the name in another case", 0, "SZNAME", "Ann"},
    {"an empty text", 1, "szName", ""},
    {"NULL is empty", 2, "szName", ""},
    {"a missing column is empty", 0, "szWpName", ""},
    {"the last row", 2, "szId", "C3"},
    {"a row past the end is empty", 3, "szId", ""},
    {"no row is empty", -1, "szId", ""},
};
}  // namespace

TEST(CellText, ReadsByNameAndIsEmptyForNullOrMissing)
{
    const TQuery people({{"szId"}, {"szName"}}, {{QStringLiteral("A1"), QStringLiteral("Ann")},
                                                 {QStringLiteral("B2"), QString()},
                                                 {QStringLiteral("C3"), std::nullopt}});
    for (const auto& c : kCellCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CellText(people, c.row, QString::fromLatin1(c.field)).toStdString(), c.text);
    }
}
