#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "purchasing/Dialog_EditPayOff.h"
#include "tests/support/WindowTest.h"
#include "ui/DateEdit.h"

namespace {
class PayOffDialogTest : public TWindowTest
{
};

// The user's steps inside the running dialog: what is typed into the date, and the button pressed.
struct Case
{
    const char* name;
    const char* typed;  // nullptr: the proposed date stays; "": the date is erased
    const char* button;
    QDate expected;
};
}  // namespace

TEST_F(PayOffDialogTest, GivesTheChosenDateOnlyWhenConfirmed)
{
    WriteShippedLanguage();
    const QDate today = QDate::currentDate();
    for (const Case& c :
         {Case{"proposed", nullptr, "bSave", today}, Case{"typed", "20032026", "bSave", QDate(2026, 3, 20)},
          Case{"erased then left", "", "bSave", today}, Case{"cancelled", "20032026", "bCancel", QDate()}}) {
        SCOPED_TRACE(c.name);
        TDialogEditPayOff dialog(QStringLiteral("Pay off"), 1);
        EXPECT_EQ(dialog.datePayOffDate->Date(), today);
        EXPECT_EQ(dialog.lblPayOffDate->text(), QStringLiteral("Pay-off date"));
        QTimer::singleShot(5000, &dialog, [&] { dialog.done(-1); });
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            dialog.datePayOffDate->setFocus();
            if (c.typed) {
                dialog.datePayOffDate->selectAll();
                QTest::keyClick(dialog.datePayOffDate, Qt::Key_Delete);
                QTest::keyClicks(dialog.datePayOffDate, c.typed);
            }
            // Leaving the date runs its exit, as a click on a button does for a user.
            dialog.findChild<QPushButton*>(c.button)->setFocus();
            QTest::mouseClick(dialog.findChild<QPushButton*>(c.button), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.GetPayOffDate(), c.expected);
        if (c.typed && !*c.typed)
            EXPECT_EQ(dialog.datePayOffDate->Date(), today);
    }
}
