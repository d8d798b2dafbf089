#pragma once

#include <QString>
#include <functional>

// The modal results of windows and message boxes; the numbers are the ones stored and compared
// throughout the system (a log-on answered Yes is 6).
namespace TModalResult {
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
}  // namespace TModalResult

enum class TDialogKind { Confirmation, Error, Information };

// The three message boxes of the system. Each returns the modal result of the button pressed.
class TDialogs
{
public:
    // Yes and No; gives mrYes or mrNo.
    static int Confirm(const QString& message);
    // OK; gives mrOk.
    static int Error(const QString& message);
    // OK; gives mrOk.
    static int Information(const QString& message);

    // When set, boxes are not shown: the hook gets the kind and the message and gives the
    // modal result (tests answer boxes this way). An empty function restores the boxes.
    using TAnswerHook = std::function<int(TDialogKind, const QString&)>;
    static void SetAnswerHook(TAnswerHook hook);

private:
    static int Show(TDialogKind kind, const QString& message);
};
