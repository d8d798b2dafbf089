#pragma once

#include "cash/Frame_DataBrowserCashChecks.h"

// The payments with a giro part, of the user's workplace and of any status, whatever their due
// date. A "PENDING" payment can be cleared here; its manager posts the payment and its cash
// document.
class TFrameDataBrowserPaymentChecks : public TFrameDataBrowserChecks
{
    Q_OBJECT
public:
    TFrameDataBrowserPaymentChecks(const QString& name, const QStringList& columns, QWidget* parent);

    void Refresh() override;
    void bApplyClick() override;

protected:
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;
    virtual void PrepareIssuedCheck(const TBrowseFilter& filter) = 0;
    virtual void ProcessGiro(const QString& status, qint64 paymentId) = 0;

private:
    void EnableApply();
};

class TFrameDataBrowserPayableChecks : public TFrameDataBrowserPaymentChecks
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserPayableChecks(QWidget* parent = nullptr);

protected:
    void PrepareIssuedCheck(const TBrowseFilter& filter) override;
    void ProcessGiro(const QString& status, qint64 paymentId) override;
};

class TFrameDataBrowserReceivableChecks : public TFrameDataBrowserPaymentChecks
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserReceivableChecks(QWidget* parent = nullptr);

protected:
    void PrepareIssuedCheck(const TBrowseFilter& filter) override;
    void ProcessGiro(const QString& status, qint64 paymentId) override;
};
