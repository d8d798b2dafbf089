/*
 * Builds the printed shipping list from a goods-delivery record, and registers a print function
 * for it with TPrintOutRegistry during static initialisation. LoadData reads the signer, tag and
 * form settings, follows the delivery order to its sales order for the customer's PO number, and
 * fetches the customer's address and contact. It then writes one row per delivery line, with the
 * quantity both in the line's unit and in the product's unit, and adds three signature blocks.
 * Print sends it to the default printer.
 */
#include "selling/PrintOut_ShippingList.h"

#include "admin/InterfaceConfiguration.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "reference/InterfaceWorkplace.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceDeliveryOrder.h"
#include "selling/InterfaceSalesOrder.h"
#include "selling/PrintOut_DeliveryOrder.h"
#include "selling/PrintOut_SalesOrder.h"
#include "ui/Helper.h"
#include "ui/PrintOutRegistry.h"

namespace {
// The delivery dialog prints through the registry: create, print, free; the caller keeps the record.
const bool shippingListRegistered =
    (TPrintOutRegistry::Register(TPrintOutShippingList::ClassName(),
                                 [](const TEntry& record) {
                                     // The comma expression only gives the static bool a value so
                                     // that Register runs at start-up; the record is passed by
                                     // address and has to stay valid while printing.
                                     auto printOut = TPrintOutAncestor::New<TPrintOutShippingList>(&record);
                                     printOut->Print();
                                 }),
     true);
}  // namespace

TPrintOutShippingList::TPrintOutShippingList() : TPrintOutAncestor(QStringLiteral("PrintOutShippingList")) {}

void TPrintOutShippingList::LoadData()
{
    // The cast is unchecked, so only a TEntryDeliveryGood may be printed here.
    const auto& delivery = static_cast<const TEntryDeliveryGood&>(*Entry);
    IFactoryObject* factory = Factory();
    const TEntryUser* user = CurrentUser();
    // Settings follow the user's workplace, or the delivery's when no user is set; the city and
    // the lookups use the delivery's own.
    const QString wp = user ? user->szWorkplaceId : delivery.szWorkplaceId;
    QString city, address, contact, poId;
    if (factory) {
        auto* config = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const QString common = TCommonConstants::ConfigurationOwner();
        const auto setting = [&](const QString& key) { return config->GetConfig(common, wp, key); };
        SecurityPerson = setting(TCommonConstants::PrintOutShippingListSecurityResponsiblePersonKey());
        SecurityPosition = setting(TCommonConstants::PrintOutShippingListSecurityResponsiblePersonPositionKey());
        WarehousePerson = setting(TCommonConstants::PrintOutShippingListWarehouseResponsiblePersonKey());
        WarehousePosition = setting(TCommonConstants::PrintOutShippingListWarehouseResponsiblePersonPositionKey());
        DateFormat = setting(TCommonConstants::PrintOutDateFormatKey()).trimmed();
        // Not a Boolean text: the conversion error ends the printing with its message.
        ViewProductId = TUtils::ParseBoolean(setting(TCommonConstants::PrintOutViewProductIdInExternalDocumentsKey()));
        PrintOnPrePrintedForm = TPrintOutSalesOrder::IsPrePrintedSetting(
            setting(TCommonConstants::PrintOutShippingListPrintOnPrePrintedFormKey()));
        KnownByTag = setting(TCommonConstants::PrintOutShippingListKnownByTagKey());

        factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName())->GetCity(delivery.szWorkplaceId, city);
        // The customer's purchase order: the delivery order's sales order's reference.
        if (!delivery.szReferenceId.isEmpty()) {
            // Two steps: the delivery's reference finds its delivery order, and that order's
            // reference finds the sales order whose reference fills poId. An empty reference or a
            // missing order at either step leaves PO # empty.
            auto* orders = factory->Get<IDeliveryOrder>(TDeliveryOrderConstants::ManagerClassName());
            if (auto order = orders->GetEntry(delivery.szWorkplaceId, delivery.szReferenceId);
                order && !order->szReferenceId.isEmpty())
                factory->Get<ISalesOrder>(TSalesOrderConstants::ManagerClassName())
                    ->GetReferenceId(order->szWorkplaceId, order->szReferenceId, poId);
        }
        auto* customers = factory->Get<ICustomer>(TCustomerConstants::ManagerClassName());
        // Without a customer id neither address nor contact is looked up, and both print empty.
        if (!delivery.szCustomerId.isEmpty()) {
            if (auto customer = customers->GetEntry(delivery.szCustomerId))
                address = THelper::CustomerAddressTextOf(*customer, true);
            contact = customers->GetContactPersonWithSalutation(delivery.szCustomerId);
        }
    }
    WorkplaceId = delivery.szWorkplaceId;
    const TNameValueList& t = FormTexts();
    const auto text = [&t](const char* key, const char* design) {
        const QString value = t.Value(QString::fromLatin1(key));
        return value.isEmpty() ? QString::fromUtf8(design) : value;
    };
    // An empty DateFormat gives dd/MM/yyyy; only the date part prints.
    const QString date =
        delivery.dtmDate.date().toString(DateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : DateFormat);
    DocumentTitle = text("lblTitle_cbh", "Shipping List");
    AddHeaderField("ShippingListId", text("lblCaptionShippingListId_cbh", "Shipping List #"),
                   delivery.szShippingListId);
    AddHeaderField("DoId", text("lblCaptionDoId_cbh", "DO #"), delivery.szReferenceId);
    AddHeaderField("PoId", text("lblCaptionPoId_cbh", "PO #"), poId);
    AddHeaderField("ShippingMethodId", text("lblCaptionShippingMethodId_cbh", "Shipping method"),
                   delivery.szShippingMethodId);
    AddHeaderField("VehicleId", text("lblCaptionVehicleId_cbh", "Vehicle"), delivery.szVehicleId);
    AddHeaderField("CustomerName", text("lblCaptionCustomerName_cbh", "Deliver to"), delivery.szCustomerName);
    AddHeaderField("ContactPerson", text("lblCaptionContactPerson_cbh", "Attn."), contact);
    AddHeaderField("Address", text("lblCaptionAddress_cbh", "Address"),
                   QString(address).replace(QLatin1Char('\n'), QLatin1String(", ")));
    AddHeaderField("Date", text("lblCaptionDate_cbh", "Date"),
                   city.isEmpty() ? date : QStringLiteral("%1, %2").arg(city, date));

    tbmPrintOut.ClearFields();
    // Fields are declared in groups by type; only their names matter to the AddColumn calls below.
    for (const char* field : {"szProduct", "szLotId"})
        tbmPrintOut.AddField(QString::fromLatin1(field), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("decQty"), TFieldType::Float);
    for (const char* field :
         {"szUomId", "szRemarks", "szProductUomId", "szProductUomNickname", "szProductUomIdSmallest"})
        tbmPrintOut.AddField(QString::fromLatin1(field), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("decConversion"), TFieldType::Float);
    tbmPrintOut.AddField(QStringLiteral("decQty_2"), TFieldType::Float);
    tbmPrintOut.AddField(QStringLiteral("intLineNo"), TFieldType::Integer);
    tbmPrintOut.AddField(QStringLiteral("szQty"), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("szQty_2"), TFieldType::String);
    tbmPrintOut.Open();
    int lineNo = 0;
    for (const auto& item : delivery.Items) {
        // The product unit's nickname is preferred, falling back to its id.
        const QString nickname =
            item->szProductUomNickname.isEmpty() ? item->szProductUomId : item->szProductUomNickname;
        // Example: 3 BOX at conversion 12 gives 36, so szQty prints "3.00 BOX" and szQty_2 "36.00"
        // followed by the product unit's nickname.
        const double inProductUnit = item->decQty * item->decConversion;
        tbmPrintOut.Append();
        // Writes a string field by its Latin-1 name into the row just appended.
        const auto set = [this](const char* field, const QString& value) {
            tbmPrintOut.FieldByName(QString::fromLatin1(field)).SetAsString(value);
        };
        tbmPrintOut.FieldByName(QStringLiteral("intLineNo")).SetAsInteger(++lineNo);
        set("szProduct", ViewProductId ? QStringLiteral("%1 ~ %2").arg(item->szProductId, item->szProductName)
                                       : item->szProductName);
        set("szLotId", item->szLotId);
        tbmPrintOut.FieldByName(QStringLiteral("decQty")).SetAsFloat(item->decQty);
        set("szUomId", item->szUomId);
        set("szProductUomId", item->szProductUomId);
        set("szProductUomNickname", nickname);
        set("szProductUomIdSmallest", item->szProductUomIdSmallest);
        tbmPrintOut.FieldByName(QStringLiteral("decConversion")).SetAsFloat(item->decConversion);
        tbmPrintOut.FieldByName(QStringLiteral("decQty_2")).SetAsFloat(inProductUnit);
        set("szQty", QStringLiteral("%1 %2").arg(TPrintOutDeliveryOrder::QuantityText(item->decQty), item->szUomId));
        set("szQty_2", QStringLiteral("%1 %2").arg(TPrintOutDeliveryOrder::QuantityText(inProductUnit), nickname));
    }
    AddColumn(QStringLiteral("intLineNo"), text("lblColumnNo_cbh", "No."), 10, Qt::AlignRight,
              TReportFormat::AsInteger());
    AddColumn(QStringLiteral("szProduct"), text("lblColumnProduct_cbh", "Product Name"), 70);
    AddColumn(QStringLiteral("szLotId"), text("lblColumnLot_cbh", "Lot No."), 25);
    AddColumn(QStringLiteral("szQty"), text("lblColumnQty_cbh", "Quantity"), 30, Qt::AlignRight);
    // The empty caption makes this second quantity column read as part of Quantity; the six widths
    // add up to 195.
    AddColumn(QStringLiteral("szQty_2"), QString(), 30, Qt::AlignRight);
    AddColumn(QStringLiteral("szRemarks"), text("lblColumnRemarks_cbh", "Remarks"), 30);
    // Example: "Name" with position " Head " gives "Name (Head)"; a blank position gives the name
    // alone, and only the position is trimmed.
    const auto signed_ = [](const QString& name, const QString& position) {
        return position.trimmed().isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, position.trimmed());
    };
    // The known-by block carries only the trimmed tag, with no name.
    AddSignature(QStringLiteral("KnownBy"), KnownByTag.trimmed());
    AddSignature(QStringLiteral("Security"), signed_(SecurityPerson, SecurityPosition));
    AddSignature(QStringLiteral("Warehouse"), signed_(WarehousePerson, WarehousePosition));
}

void TPrintOutShippingList::Print()
{
    PrintToDefaultPrinter();
}
