#pragma once

#include <QString>

#include "framework/Query.h"
#include "inventory/InterfaceStockOpname.h"
#include "ui/Dialog_EditCustomDocument.h"

class QTabWidget;
class QWidget;
class TLineGrid;
class TLineNavigator;
class TPickEdit;

// Enters a stock count of one warehouse of the user's workplace: the counted stock rows with what
// the ledger holds for each, and the stock found that no row holds, with its price. A count is
// saved only while it waits for approval; approved and closed counts can be looked at.
class TDialogEditStockOpname : public TDialogEditCustomDocument
{
    Q_OBJECT
public:
    TDialogEditStockOpname(const QString& entryKey, const QString& title, int mode);

    TPickEdit* edWarehouse_DropdownList;
    QTabWidget* PageControl;
    QWidget* tsExistingStock;
    TLineGrid* dbgResult;
    TLineNavigator* navResult;
    TMemTable tbmResult;
    QWidget* tsNewStock;
    TLineGrid* dbgResultNew;
    TLineNavigator* navResultNew;
    TMemTable tbmResultNew;

    // The waiting-for-approval status of the user's workplace.
    QString WaitingStatus;

protected:
    TRefusal Validate() override;
    void CreateForm() override;
    std::unique_ptr<TEntryCustomDocument> NewDocument() override;
    std::unique_ptr<TEntryCustomDocument> ReadDocument(const QString& key) override;
    void SaveDocument(const TEntryCustomDocument& document) override;
    void ReadBody(TEntryCustomDocument& document) override;
    void ShowBody(const TEntryCustomDocument& document) override;
    void ReadItems(TEntryCustomDocument& document) override;
    void ShowItems(const TEntryCustomDocument& document) override;
    bool IsReadOnlyDocument(const TEntryCustomDocument& document) const override;
    void SaveHeaderState() override;
    void RestoreHeaderState() override;

private:
    void BuildPages();
    void WarehouseChanged();
    void PageChanged();
    void StockIdChanged(int row);
    void NewProductChanged(int row);
    void CurrencyChanged(int row);
    void EmptyTables();
    QString WarehouseId() const;
    QString UserWorkplace() const;
    QString UnitOf(const QString& productUom, const QString& smallestUom) const;

    QString fDefaultStockTypeId;
    QString fKeptWarehouse;
    bool fFilling = false;
};
