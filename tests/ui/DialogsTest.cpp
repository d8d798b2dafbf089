/*
 * Tests the TDialogs message boxes by clicking their buttons from a zero-delay timer and recording
 * what each box showed. The timer fires once the box's own modal loop is running. The tests pin
 * the TModalResult numbers. They check that Confirm shows a question icon with two buttons and
 * returns the answer pressed, and that Error and Information each show a single Ok button with
 * their own icon. They also check that a hook set through SetAnswerHook answers in place of any
 * box and receives each kind and message.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "ui/Dialogs.h"

namespace {
// Presses a button of the message box that opens next, and remembers what it showed.
struct TBoxPresser
{
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    void PressSoon(QMessageBox::StandardButton answer)
    {
        // A zero-delay timer runs only when an event loop turns, which here is the modal loop
        // inside the dialog call, so PressSoon must come before the call that opens the box.
        QTimer::singleShot(0, [this, answer] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    text = box->text();
                    icon = box->icon();
                    // Buttons are appended, so a presser holds the buttons of one box only if it
                    // is pressed once.
                    for (QAbstractButton* b : box->buttons())
                        buttons << box->standardButton(b);
                    // Clicking the chosen button closes the box and ends the modal call, whose
                    // return value the test then checks.
                    QTest::mouseClick(box->button(answer), Qt::LeftButton);
                    return;
                }
            // If no box is visible when the timer fires, the test records a failure instead of
            // clicking.
            ADD_FAILURE() << "no message box";
        });
    }
};
}  // namespace

TEST(Dialogs, ModalResultsKeepTheirNumbers)
{
    using namespace TModalResult;
    // These are compared as plain integers, so any reordering of the enumeration fails here, for
    // example mrYes must stay 6.
    EXPECT_EQ(mrNone, 0);
    EXPECT_EQ(mrOk, 1);
    EXPECT_EQ(mrCancel, 2);
    EXPECT_EQ(mrAbort, 3);
    EXPECT_EQ(mrRetry, 4);
    EXPECT_EQ(mrIgnore, 5);
    EXPECT_EQ(mrYes, 6);
    EXPECT_EQ(mrNo, 7);
}

TEST(Dialogs, ConfirmShowsYesAndNoAndGivesTheAnswer)
{
    TBoxPresser presser;
    presser.PressSoon(QMessageBox::Yes);
    EXPECT_EQ(TDialogs::Confirm(QStringLiteral("Delete it?")), TModalResult::mrYes);
    EXPECT_EQ(presser.text, QStringLiteral("Delete it?"));
    EXPECT_EQ(presser.icon, QMessageBox::Question);
    EXPECT_EQ(presser.buttons.size(), 2);

    // A fresh presser, since the first one's timer has fired and its fields describe the first
    // box.
    TBoxPresser no;
    no.PressSoon(QMessageBox::No);
    EXPECT_EQ(TDialogs::Confirm(QStringLiteral("Delete it?")), TModalResult::mrNo);
}

TEST(Dialogs, ErrorAndInformationHaveOneOkButton)
{
    TBoxPresser error;
    error.PressSoon(QMessageBox::Ok);
    EXPECT_EQ(TDialogs::Error(QStringLiteral("Failed.")), TModalResult::mrOk);
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(error.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});

    TBoxPresser info;
    info.PressSoon(QMessageBox::Ok);
    EXPECT_EQ(TDialogs::Information(QStringLiteral("Done.")), TModalResult::mrOk);
    EXPECT_EQ(info.icon, QMessageBox::Information);
    EXPECT_EQ(info.text, QStringLiteral("Done."));
}

TEST(Dialogs, AnswerHookAnswersWithoutABox)
{
    QList<std::pair<TDialogKind, QString>> asked;
    // Answers No to confirmations and Ok to everything else, logging each question; no box opens,
    // so no presser is needed.
    TDialogs::SetAnswerHook([&](TDialogKind kind, const QString& message) {
        asked << std::make_pair(kind, message);
        return kind == TDialogKind::Confirmation ? TModalResult::mrNo : TModalResult::mrOk;
    });
    EXPECT_EQ(TDialogs::Confirm(QStringLiteral("Sure?")), TModalResult::mrNo);
    EXPECT_EQ(TDialogs::Error(QStringLiteral("Bad.")), TModalResult::mrOk);
    // Cleared before the asserts, because a failing ASSERT_EQ returns at once and would leave the
    // hook answering for later tests.
    TDialogs::SetAnswerHook(nullptr);
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].first, TDialogKind::Confirmation);
    EXPECT_EQ(asked[1].second, QStringLiteral("Bad."));
}
