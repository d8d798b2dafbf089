#pragma once

#include "ui/Frame_DataBrowser.h"

class ICashIn;
class ICashOut;
class IGiroStatus;
class TPickEdit;

// What every issued-check tab shares: no add, edit or delete; one action button, bApply; the rows
// grouped by workplace; the position kept by the tab's key field.
class TFrameDataBrowserChecks : public TFrameDataBrowser
{
    Q_OBJECT
public:
    TFrameDataBrowserChecks(const QString& name, const QString& keyField, const QStringList& columns, QWidget* parent);

    void AddEntry() override {}
    void EditEntry() override {}
    void DeleteEntry() override {}
    void EmptyEntries() override {}
    virtual void bApplyClick() = 0;

    QPushButton* bApply;
    IGiroStatus* GiroStatusManager = nullptr;
};

// The giros of the plain cash documents of one kind whose due date lies in the date range. Any
// status may be chosen for the selected giro; the document's manager does what the change entails.
class TFrameDataBrowserCashChecks : public TFrameDataBrowserChecks
{
    Q_OBJECT
public:
    TFrameDataBrowserCashChecks(const QString& name, const QStringList& columns, QWidget* parent);

    void Refresh() override;
    void bApplyClick() override;

    TPickEdit* edGiroStatusId;

protected:
    void QueryAfterOpen() override;
    // The document manager's three operations.
    virtual void PrepareIssuedChecks(const TBrowseFilter& filter) = 0;
    virtual QString StoredStatus(qint64 transactionId) = 0;
    virtual void ProcessGiro(const QString& status, qint64 transactionId) = 0;
};

class TFrameDataBrowserCashInChecks : public TFrameDataBrowserCashChecks
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCashInChecks(QWidget* parent = nullptr);

protected:
    void PrepareIssuedChecks(const TBrowseFilter& filter) override;
    QString StoredStatus(qint64 transactionId) override;
    void ProcessGiro(const QString& status, qint64 transactionId) override;
};

class TFrameDataBrowserCashOutChecks : public TFrameDataBrowserCashChecks
{
    Q_OBJECT
public:
    explicit TFrameDataBrowserCashOutChecks(QWidget* parent = nullptr);

protected:
    void PrepareIssuedChecks(const TBrowseFilter& filter) override;
    QString StoredStatus(qint64 transactionId) override;
    void ProcessGiro(const QString& status, qint64 transactionId) override;
};
