#pragma once

#include "selling/Frame_DataBrowserReceivable.h"

class TFrameDataBrowserARPayment;

// The open receivables above the payment list: the current row decides the payments shown below.
class TFrameDataBrowserReceivableViewer : public TFrameDataBrowserReceivable
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserReceivableViewer(QWidget* parent = nullptr);

    TFrameDataBrowserARPayment* PaymentList = nullptr;

protected:
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    void ShowPayments();
};

// The payments of the viewer's current receivable: added, edited and deleted here. The viewer's
// receivable can be paid off from here with a date of its own.
class TFrameDataBrowserARPayment : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserARPayment(QWidget* parent = nullptr);

    // Reads the payments of the receivable; 0 empties the list.
    void ShowReceivable(qint64 receivableId, const QString& invoiceId);
    void Refresh() override;
    void AddEntry() override;
    void EditEntry() override;
    void DeleteEntry() override;
    void EmptyEntries() override {}
    // Asks "Confirmation__PayOff", then the pay-off date; a confirmed date pays the viewer's
    // receivable off on that day and the viewer searches again.
    void PayOff();

    TFrameDataBrowserReceivableViewer* Viewer = nullptr;
    qint64 ReceivableId = 0;
    QString InvoiceId;

    QPushButton* bPayOff;

protected:
    void QueryAfterOpen() override;

private:
    void OpenDialog(const QString& key, const QString& titleKey, int mode);
};

// The receivables paid in both parts: the newest payment of one can be cancelled.
class TFrameDataBrowserReceivablePaidOff : public TFrameDataBrowser
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserReceivablePaidOff(QWidget* parent = nullptr);

    void Refresh() override;
    void AddEntry() override {}
    // Shows the payments of the receivable (TDialogEditReceivablePaymentHistory).
    void EditEntry() override;
    // Asks "Confirmation__CancelPayment", then cancels the newest payment of the receivable.
    void DeleteEntry() override;
    void EmptyEntries() override {}
};
