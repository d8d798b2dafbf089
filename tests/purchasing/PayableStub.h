/*
 * Gives a do-nothing implementation of the payable manager interface: each write-style operation
 * ignores its arguments, and each lookup answers "not found" or an empty value. Derived test
 * doubles override only the calls they need, so any call they leave alone has no effect and
 * reports nothing.
 */
#pragma once

#include "purchasing/InterfacePayable.h"

// A payable manager that answers nothing: test doubles derive from it and override the few
// operations their screen or manager uses.
struct TPayableStub : IPayable
{
    void AddEntry(TEntryPayable&, const QString&, bool) override {}
    void AddEntryPayment(TEntryPayablePayment&) override {}
    void UpdateEntry(TEntryPayable&, const QString&) override {}
    void UpdateEntryPayment(TEntryPayablePayment&) override {}
    void DeleteEntry(const QString&, const QString&, qint64) override {}
    void DeleteEntryPayment(const QString&, qint64, qint64) override {}
    void FetchPayment(TQuery&, qint64) override {}
    void CancelPayment(const QString&, qint64) override {}
    void ProcessGiro(const QString&, qint64) override {}
    void DirectPayOff(qint64, const QDate&) override {}
    void PrepareDataBrowserIssuedCheck(TQuery&, const TBrowseFilter&) override {}
    void PrepareDataBrowerPayableAging(TQuery&, const TBrowseFilter&) override {}
    // A null pointer here means the entry is missing, so a caller that reads an entry before
    // editing it takes its not-found path.
    std::unique_ptr<TEntryPayable> GetEntry(qint64) override { return nullptr; }
    std::unique_ptr<TEntryPayablePayment> GetEntryPayment(qint64) override { return nullptr; }
    std::unique_ptr<TEntryList<TEntryPayablePayment>> GetEntriesPayment(qint64) override { return nullptr; }
    // Any order id counts as having no payable yet.
    bool IsEntryExistByPOId(const QString&) override { return false; }
    // A default-constructed TAmount stands for each amount query below.
    TAmount GetOutstandingCredit(const QString&) override { return TAmount(); }
    TAmount GetTotalAllPaymentOccured(qint64) override { return TAmount(); }
    TAmount GetOutstandingPayable(qint64) override { return TAmount(); }
    TAmount GetAmountPayment(qint64) override { return TAmount(); }
    bool IsReturn(qint64) override { return false; }
    // An empty string, not a currency id.
    QString GetCurrencyId(qint64) override { return QString(); }
};
