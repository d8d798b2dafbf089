#pragma once

#include "ui/Dialog_Edit.h"

class TFrameDataBrowserAPPayment;
class TFrameDataBrowserPayablePaidOff;

// Every payment of a paid-off payable, read-only.
class TDialogEditPayablePaymentHistory : public TDialogEdit
{
    Q_OBJECT
public:
    TDialogEditPayablePaymentHistory(const QString& entryKey, const QString& title, int mode);

    // The paid-off list whose current payable is shown; found on the active page when not set.
    TFrameDataBrowserPayablePaidOff* PaidOffList = nullptr;
    TFrameDataBrowserAPPayment* FrameDataBrowserAPPayment;

protected:
    TRefusal Validate() override { return Accepted(); }
    void LoadEntry() override;
    void AddEntry() override {}
    void UpdateEntry() override {}
};
