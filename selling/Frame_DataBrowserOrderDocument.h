#pragma once

#include "ui/Frame_DataBrowser.h"

class QPushButton;
class TPickEdit;

// The order documents of the user's workplace in a date range, return orders marked; the status
// of the current order can be changed here, and the order printed. A descendant names its order
// (id column, grid columns, dialog, manager) and does the three writes through its own manager.
class TFrameDataBrowserOrderDocument : public TFrameDataBrowser
{
    Q_OBJECT
public:
    void Refresh() override;
    // Asks "Confirmation__DeleteEntry", deletes the order and searches again.
    void DeleteEntry() override;
    // A list of documents: "Delete all" is not offered.
    void EmptyEntries() override {}
    void PrintEntry() override;
    // Gives the current order the picked status (guarded by its right), then searches again.
    void bChangeStatusClick();

    TPickEdit* edDocumentStatus;
    QPushButton* bChangeStatus;

protected:
    struct TOrderList
    {
        QString frameName;         // "FrameDataBrowserSalesOrder"
        QString idField;           // "szSOId"
        QStringList columns;       // the grid's columns, in order
        TEditDialogOpener dialog;  // EditDialog<TDialogEditSalesOrder>()
        QString managerClassName;  // the manager, also the owner of the older-entries setting
        QString viewOlderEntriesKey;
        bool skipSameStatus = false;  // picking the status the order has writes nothing
    };
    TFrameDataBrowserOrderDocument(const TOrderList& list, QWidget* parent);

    virtual void DeleteOrder(const QString& workplaceId, const QString& id) = 0;
    virtual void SetOrderStatus(const QString& workplaceId, const QString& id, const QString& statusId) = 0;
    // Prints the order when it can be read; nothing otherwise.
    virtual void PrintOrder(const QString& workplaceId, const QString& id) = 0;

    void DeleteRecord() override;
    void QueryAfterOpen() override;
    void QueryAfterScroll() override;

private:
    void ShowRowStatus();
    QString UserWorkplace() const;

    QString fIdField;
    QString fManagerClassName;
    bool fSkipSameStatus;
};
