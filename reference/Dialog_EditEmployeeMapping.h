#pragma once

#include "reference/InterfaceEmployee.h"
#include "ui/Dialog_EditEntry.h"

class QLineEdit;
class TButtonEdit;

// Maps the list's current employee to one workplace, department and division (edit mode only).
class TDialogEditEmployeeMapping : public TDialogEditEntry<TEntryEmployeeMap>
{
    Q_OBJECT
public:
    TDialogEditEmployeeMapping(const QString& entryKey, const QString& title, int mode);

    QLineEdit* edEmployeeId;
    QLineEdit* edEmployeeName;
    TButtonEdit* edWorkplaceId;
    QLineEdit* edWorkplaceName;
    TButtonEdit* edDepartmentId;
    QLineEdit* edDepartmentName;
    TButtonEdit* edDivisionId;
    QLineEdit* edDivisionName;

public slots:
    // Leaving one of the three ids: its name and the names below it are looked up again.
    void edWorkplaceIdExit(QLineEdit* left);

protected:
    TRefusal Validate() override;
    std::unique_ptr<TEntryEmployeeMap> ReadEntry(const QString& key) override;
    void SaveEntry(const TEntryEmployeeMap& entry) override;
    void EntryLoaded(const TEntryEmployeeMap& entry) override;

private:
    // The chosen workplace and department narrow the department and division lookups.
    void SetLookupValues();
};
