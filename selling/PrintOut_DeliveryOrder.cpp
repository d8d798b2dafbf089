/*
 * Builds the printout of one delivery order. It reads print settings for the workplace of the
 * current user, or of the order when no user is known. It looks up the workplace city, the
 * customer's address and contact, the referenced sales order's reference id and the printing
 * employee's name. It then sets the header fields and fills tbmPrintOut with one row per line,
 * quantities in both units, and ends with the columns and two signature blocks.
 */
#include "selling/PrintOut_DeliveryOrder.h"

#include <QLocale>

#include "admin/InterfaceConfiguration.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "reference/InterfaceEmployee.h"
#include "reference/InterfaceWorkplace.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceDeliveryOrder.h"
#include "selling/InterfaceSalesOrder.h"
#include "selling/PrintOut_SalesOrder.h"
#include "ui/Helper.h"

TPrintOutDeliveryOrder::TPrintOutDeliveryOrder() : TPrintOutAncestor(QStringLiteral("PrintOutDeliveryOrder")) {}

QString TPrintOutDeliveryOrder::QuantityText(double qty)
{
    // An English locale gives a period as the decimal mark whatever the system locale, with two
    // decimals.
    return QLocale(QLocale::English).toString(qty, 'f', 2);
}

void TPrintOutDeliveryOrder::LoadData()
{
    const auto& order = static_cast<const TEntryDeliveryOrder&>(*Entry);
    IFactoryObject* factory = Factory();
    const TEntryUser* user = CurrentUser();
    // The settings come from the user's workplace when someone is signed in; the city and
    // WorkplaceId still come from the order's workplace.
    const QString wp = user ? user->szWorkplaceId : order.szWorkplaceId;
    QString city, address, contact, poId, employeeName;
    // Without a factory the settings keep their earlier values, and the city, address, contact, PO
    // id and signer stay empty.
    if (factory) {
        auto* config = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const QString common = TCommonConstants::ConfigurationOwner();
        DateFormat = config->GetConfig(common, wp, TCommonConstants::PrintOutDateFormatKey()).trimmed();
        KnownName = config->GetConfig(common, wp, TCommonConstants::PrintOutDeliveryOrderKnownNameKey());
        KnownByTag = config->GetConfig(common, wp, TCommonConstants::PrintOutDeliveryOrderKnownByTagKey());
        KnownByPosition = config->GetConfig(common, wp, TCommonConstants::PrintOutDeliveryOrderKnownByPositionKey());
        EmployeePosition = config->GetConfig(common, wp, TCommonConstants::PrintOutDeliveryOrderEmployeePositionKey());
        // Reads the pre-printed form setting through the sales order printout's own rule.
        PrintOnPrePrintedForm = TPrintOutSalesOrder::IsPrePrintedSetting(
            config->GetConfig(common, wp, TCommonConstants::PrintOutDeliveryOrderPrintOnPrePrintedFormKey()));
        factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName())->GetCity(order.szWorkplaceId, city);
        auto* customers = factory->Get<ICustomer>(TCustomerConstants::ManagerClassName());
        // An unknown customer leaves the address empty; the contact is still asked for.
        if (auto customer = customers->GetEntry(order.szCustomerId))
            address = THelper::CustomerAddressTextOf(*customer, true);
        contact = customers->GetContactPersonWithSalutation(order.szCustomerId);
        // The delivery order's reference is a sales order id; that order's own reference id is
        // printed as the customer PO.
        if (!order.szReferenceId.isEmpty())
            factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName())
                ->GetReferenceId(order.szWorkplaceId, order.szReferenceId, poId);
        // The person printing signs, not the order's employee.
        if (user && !user->szEmployeeId.isEmpty())
            factory->Get<IEmployee>(TEmployeeConstants::ManagerClassName())
                ->GetEmployeeName(user->szEmployeeId, employeeName);
    }
    WorkplaceId = order.szWorkplaceId;
    const TNameValueList& t = FormTexts();
    // Uses the form's text for a key, or the built-in caption when the form gives none.
    const auto text = [&t](const char* key, const char* design) {
        const QString value = t.Value(QString::fromLatin1(key));
        return value.isEmpty() ? QString::fromUtf8(design) : value;
    };
    // The document date follows the configured format, or dd/MM/yyyy when none is set, while the
    // delivery date is always yyyy-MM-dd.
    const QString date =
        order.dtmDate.date().toString(DateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : DateFormat);
    DocumentTitle = text("lblTitle_cbh", "Delivery Order");
    AddHeaderField("DoId", text("lblCaptionDoId_cbh", "DO #"), order.Key);
    AddHeaderField("PoId", text("lblCaptionPoId_cbh", "Customer PO #"), poId);
    AddHeaderField("Warehouse", text("lblCaptionWarehouse_cbh", "Gudang"),
                   QStringLiteral("%1 ~ %2").arg(order.szWarehouseId, order.szWarehouseName));
    AddHeaderField("DeliveryDate", text("lblCaptionDeliveryDate_cbh", "Tgl. Pengiriman"),
                   order.dtmDeliveryDate.date().toString(QStringLiteral("yyyy-MM-dd")));
    AddHeaderField("ShippingMethodId", text("lblCaptionShippingMethodId_cbh", "Cara Pengiriman"),
                   order.szShippingMethodId);
    AddHeaderField("CustomerName", text("lblCaptionCustomerName_cbh", "Dikirimkan Ke"), order.szCustomerName);
    AddHeaderField("ContactPerson", text("lblCaptionContactPerson_cbh", "U.P"), contact);
    // A multi-line address is joined with ", " to fit on one header line.
    AddHeaderField("Address", text("lblCaptionAddress_cbh", "Alamat Pengiriman"),
                   QString(address).replace(QLatin1Char('\n'), QLatin1String(", ")));
    // Puts the city, a comma and then the date, or the date alone when the workplace has no city.
    AddHeaderField("Date", text("lblCaptionDate_cbh", "Date"),
                   city.isEmpty() ? date : QStringLiteral("%1, %2").arg(city, date));

    // Fields are cleared and defined again on each load, so a second LoadData does not double
    // them; szRemark is defined but left unset here.
    tbmPrintOut.ClearFields();
    for (const char* field : {"szProductId", "szProduct", "szLotId"})
        tbmPrintOut.AddField(QString::fromLatin1(field), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("decQty"), TFieldType::Float);
    for (const char* field : {"szUomId", "szRemark", "szProductUomId", "szProductUomName", "szProductUomIdSmallest"})
        tbmPrintOut.AddField(QString::fromLatin1(field), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("decConversion"), TFieldType::Float);
    tbmPrintOut.AddField(QStringLiteral("decQty_2"), TFieldType::Float);
    tbmPrintOut.AddField(QStringLiteral("intLineNo"), TFieldType::Integer);
    tbmPrintOut.AddField(QStringLiteral("szQty"), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("szQty_2"), TFieldType::String);
    tbmPrintOut.Open();
    int lineNo = 0;
    for (const auto& item : order.Items) {
        const QString productUomName =
            item->szProductUomNickname.isEmpty() ? item->szProductUomId : item->szProductUomNickname;
        // Example: 3 of a unit with conversion 12 gives 36 in the product's unit.
        const double inProductUnit = item->decQty * item->decConversion;
        tbmPrintOut.Append();
        const auto set = [this](const char* field, const QString& value) {
            tbmPrintOut.FieldByName(QString::fromLatin1(field)).SetAsString(value);
        };
        // Line numbers start at 1 in the order of entry.Items.
        tbmPrintOut.FieldByName(QStringLiteral("intLineNo")).SetAsInteger(++lineNo);
        set("szProductId", item->szProductId);
        set("szProduct", QStringLiteral("%1 ~ %2").arg(item->szProductId, item->szProductName));
        set("szLotId", item->szLotId);
        tbmPrintOut.FieldByName(QStringLiteral("decQty")).SetAsFloat(item->decQty);
        set("szUomId", item->szUomId);
        set("szProductUomId", item->szProductUomId);
        set("szProductUomName", productUomName);
        set("szProductUomIdSmallest", item->szProductUomIdSmallest);
        tbmPrintOut.FieldByName(QStringLiteral("decConversion")).SetAsFloat(item->decConversion);
        tbmPrintOut.FieldByName(QStringLiteral("decQty_2")).SetAsFloat(inProductUnit);
        set("szQty", QStringLiteral("%1 %2").arg(QuantityText(item->decQty), item->szUomId));
        set("szQty_2", QStringLiteral("%1 %2").arg(QuantityText(inProductUnit), productUomName));
    }
    AddColumn(QStringLiteral("intLineNo"), text("lblColumnNo_cbh", "No."), 10, Qt::AlignRight,
              TReportFormat::AsInteger());
    AddColumn(QStringLiteral("szProduct"), text("lblColumnProduct_cbh", "Product Name"), 70);
    AddColumn(QStringLiteral("szLotId"), text("lblColumnLot_cbh", "Lot No."), 25);
    AddColumn(QStringLiteral("szQty"), text("lblColumnQty_cbh", "Quantity"), 30, Qt::AlignRight);
    // The second quantity column, in the product's unit, has no caption.
    AddColumn(QStringLiteral("szQty_2"), QString(), 30, Qt::AlignRight);
    AddColumn(QStringLiteral("szRemark"), text("lblColumnRemark_cbh", "Remark"), 30);
    RowSeparators = true;
    // The employee block signs with the printing user's name under the configured position; the
    // second block shows the configured known-by tag, name and position.
    AddSignature(QStringLiteral("Employee"), QString(), employeeName, EmployeePosition);
    AddSignature(QStringLiteral("KnownBy"), KnownByTag, KnownName, KnownByPosition);
}

void TPrintOutDeliveryOrder::Print()
{
    PrintToDefaultPrinter();
}
