#pragma once

#include "purchasing/Frame_DataBrowserPayable.h"

class QPushButton;
class TFrameDataBrowserAPPayment;

// The open payables above the payment list: the current row decides the payments shown below.
class TFrameDataBrowserPayableViewer : public TFrameDataBrowserPayable
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserPayableViewer(QWidget* parent = nullptr);

    TFrameDataBrowserAPPayment* PaymentList = nullptr;

protected:
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    void ShowPayments();
};

// The payments of the viewer's current payable: added, edited and deleted here; bPayOff settles the
// rest of the payable on a chosen date.
class TFrameDataBrowserAPPayment : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserAPPayment(QWidget* parent = nullptr);

    // Reads the payments of the payable; 0 empties the list.
    void ShowPayable(qint64 payableId, const QString& poId);
    void Refresh() override;
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
    void EmptyEntries() override {}

    TFrameDataBrowserPayableViewer* Viewer = nullptr;
    qint64 PayableId = 0;
    // The order shown beside each payment ("-" without one).
    QString POId;
    QPushButton* bPayOff;

protected:
    void QueryAfterOpen() override;

private:
    void bPayOffClick();
};

// The payables paid in both parts: their payment history, and the newest payment cancelled.
class TFrameDataBrowserPayablePaidOff : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserPayablePaidOff(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override {}
    // Shows the payment history of the current payable.
    void EditEntry() override;
    // Asks "Confirmation__CancelPayment", then cancels the newest payment of the payable.
    void DeleteEntry() override;
    void EmptyEntries() override {}
};
