/*
 * Builds the printed sales order from a sales-order record. LoadData reads the printout settings
 * for the user's workplace and fills the header with the order's terms, customer address and
 * exchange rate. It then writes one table row per order line while summing goods, VAT base and
 * discount, and adds the totals and two signature blocks. IsPrePrintedSetting is shared: the
 * invoice and shipping list printouts read their pre-printed-form setting through it.
 */
#include "selling/PrintOut_SalesOrder.h"

#include <QLocale>
#include <cmath>

#include "admin/InterfaceConfiguration.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "reference/InterfaceWorkplace.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceSalesOrder.h"
#include "ui/Helper.h"

namespace {
// Quantities print as they are, with two decimals and thousands separators.
QString QuantityText(double qty)
{
    // The English locale groups thousands with commas whatever the system locale, so 1234.5 prints
    // "1,234.50".
    return QLocale(QLocale::English).toString(qty, 'f', 2);
}
}  // namespace

TPrintOutSalesOrder::TPrintOutSalesOrder() : TPrintOutAncestor(QStringLiteral("PrintOutSalesOrder")) {}

// Example: " 1 " and "01" give true; "2", "1.0", "yes" and an empty text give false.
bool TPrintOutSalesOrder::IsPrePrintedSetting(const QString& value)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok);
    return ok && number == 1;
}

void TPrintOutSalesOrder::LoadData()
{
    // The cast is unchecked, so only a TEntrySalesOrder may be printed here.
    const auto& order = static_cast<const TEntrySalesOrder&>(*Entry);
    IFactoryObject* factory = Factory();
    // Settings follow the user's workplace, or the order's when no user is set; the city below
    // uses the order's workplace.
    const QString wp = CurrentUser() ? CurrentUser()->szWorkplaceId : order.szWorkplaceId;
    if (factory) {
        auto* config = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const QString common = TCommonConstants::ConfigurationOwner();
        DiscountQualifier = config->GetConfig(common, wp, TCommonConstants::DiscountQualifierKey()).trimmed();
        DateFormat = config->GetConfig(common, wp, TCommonConstants::PrintOutDateFormatKey()).trimmed();
        ApprovedBy = config->GetConfig(common, wp, TCommonConstants::PrintOutSalesOrderApprovedByKey());
        ApprovedByTag = config->GetConfig(common, wp, TCommonConstants::PrintOutSalesOrderApprovedByTagKey());
        ApprovedByPosition = config->GetConfig(common, wp, TCommonConstants::PrintOutSalesOrderApprovedByPositionKey());
        SalesmanPosition = config->GetConfig(common, wp, TCommonConstants::PrintOutSalesOrderSalesmanPositionKey());
        PrintOnPrePrintedForm = IsPrePrintedSetting(
            config->GetConfig(common, wp, TCommonConstants::PrintOutSalesOrderPrintOnPrePrintedFormKey()));
    }
    // Computed after the settings so DateFormat applies; an empty format gives dd/MM/yyyy.
    const QString date =
        order.dtmDate.date().toString(DateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : DateFormat);
    QString city;
    QString address;
    if (factory) {
        factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName())->GetCity(order.szWorkplaceId, city);
        // An unknown customer leaves the address empty.
        if (auto customer =
                factory->Get<ICustomer>(TCustomerConstants::ManagerClassName())->GetEntry(order.szCustomerId))
            address = THelper::CustomerAddressTextOf(*customer, true);
    }
    WorkplaceId = order.szWorkplaceId;
    const TNameValueList& t = FormTexts();
    const auto text = [&t](const char* key, const char* design) {
        const QString value = t.Value(QString::fromLatin1(key));
        return value.isEmpty() ? QString::fromUtf8(design) : value;
    };
    DocumentTitle = text("lblTitle_cbh", "Sales Order");
    AddHeaderField("SoId", text("lblCaptionSoId_cbh", "SO #"), order.Key);
    AddHeaderField("PoId", text("lblCaptionPoId_cbh", "PO #"), order.szReferenceId);
    AddHeaderField("PaymentTermId", text("lblCaptionPaymentTermId_cbh", "Payment Term"), order.szPaymentTermId);
    // The delivery date ignores DateFormat and always prints as yyyy-MM-dd.
    AddHeaderField("DeliveryDate", text("lblCaptionDeliveryDate_cbh", "Delivery Date"),
                   order.dtmDeliveryDate.date().toString(QStringLiteral("yyyy-MM-dd")));
    AddHeaderField("CustomerName", text("lblCaptionCustomerName_cbh", "Dikirimkan Ke"), order.szCustomerName);
    AddHeaderField("Address", text("lblCaptionAddress_cbh", "Alamat Pengiriman"),
                   QString(address).replace(QLatin1Char('\n'), QLatin1String(", ")));
    AddHeaderField("Date", text("lblCaptionDate_cbh", "Date"),
                   city.isEmpty() ? date : QStringLiteral("%1, %2").arg(city, date));
    // Prints the currency id with the exchange rate in brackets, formatted by the grid's rate
    // format.
    AddHeaderField(
        "CurrencyInfo", text("lblCaptionCurrencyInfo_cbh", "Currency"),
        QStringLiteral("%1 (%2)").arg(
            order.szCurrencyId, TQueryModel::FormatFloat(qrPrintOut.numberFormat.rateFormat,
                                                         qrPrintOut.numberFormat.rateDecimals, order.decExchangeRate)));

    tbmPrintOut.ClearFields();
    tbmPrintOut.AddField(QStringLiteral("intLineNo"), TFieldType::Integer);
    tbmPrintOut.AddField(QStringLiteral("szProduct"), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("szQty"), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("decQty"), TFieldType::Float);
    tbmPrintOut.AddField(QStringLiteral("szUomId"), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("decUnitPrice"), TFieldType::Decimal);
    tbmPrintOut.AddField(QStringLiteral("decAmount"), TFieldType::Decimal);
    tbmPrintOut.Open();
    // The totals as the order dialog shows them: the discount comes off the amount and off the VAT
    // base, the VAT at the order's stored rate.
    TAmount amount, vatBase, discount;
    int lineNo = 0;
    // Every line prints. A discount line adds only to the discount, never to the VAT base even if
    // VAT-subject; any other line adds to the amount, and to the VAT base only when it is a
    // TEntryOrderDocumentItem marked isVATSubject.
    for (const auto& item : order.Items) {
        const bool isDiscount = item->ContainsText(DiscountQualifier);
        const auto* line = dynamic_cast<const TEntryOrderDocumentItem*>(item.get());
        if (isDiscount) {
            discount += item->decAmount;
        } else {
            amount += item->decAmount;
            if (line && line->isVATSubject)
                vatBase += item->decAmount;
        }
        tbmPrintOut.Append();
        tbmPrintOut.FieldByName(QStringLiteral("intLineNo")).SetAsInteger(++lineNo);
        tbmPrintOut.FieldByName(QStringLiteral("szProduct"))
            .SetAsString(QStringLiteral("%1 ~ %2").arg(item->szProductId, item->szProductName));
        tbmPrintOut.FieldByName(QStringLiteral("decQty")).SetAsFloat(item->decQty);
        tbmPrintOut.FieldByName(QStringLiteral("szUomId")).SetAsString(item->szUomId);
        tbmPrintOut.FieldByName(QStringLiteral("szQty"))
            .SetAsString(QStringLiteral("%1 %2").arg(QuantityText(item->decQty), item->szUomId));
        // Discount rows print price and amount with the stored sign flipped.
        tbmPrintOut.FieldByName(QStringLiteral("decUnitPrice"))
            .SetAsAmount(isDiscount ? -item->decUnitPrice : item->decUnitPrice);
        tbmPrintOut.FieldByName(QStringLiteral("decAmount"))
            .SetAsAmount(isDiscount ? -item->decAmount : item->decAmount);
    }
    AddColumn(QStringLiteral("intLineNo"), text("lblColumnNo_cbh", "No."), 10, Qt::AlignRight,
              TReportFormat::AsInteger());
    AddColumn(QStringLiteral("szProduct"), text("lblColumnProduct_cbh", "Product Name"), 80);
    AddColumn(QStringLiteral("szQty"), text("lblColumnQty_cbh", "Quantity"), 32, Qt::AlignRight);
    AddColumn(QStringLiteral("decUnitPrice"), text("lblColumnUnitPrice_cbh", "Unit Price"), 35, Qt::AlignRight);
    AddColumn(QStringLiteral("decAmount"), text("lblColumnAmount_cbh", "Amount"), 38, Qt::AlignRight);

    // Example: lines of 100 with VAT and 50 without, discount stored as -10: amount 150, VAT base
    // 100, discount 10, sub-total 140, VAT at 0.11 on 90 is 9.9, total 149.9. Unlike the invoice,
    // this VAT is not rounded.
    const TAmount shownDiscount = discount < TAmount() ? -discount : discount;
    const TAmount subTotal = amount - shownDiscount;
    const TAmount vat = (vatBase - shownDiscount).MultipliedHalfEven(order.decTaxRate);
    AddTotal(QStringLiteral("SubTotal"), text("lblSubTotal_cbh", "SUB-TOTAL"), subTotal);
    // The rate prints as a percent to two decimals at most: 0.11 gives "11", 0.125 gives "12.5".
    AddTotal(QStringLiteral("VAT"),
             QStringLiteral("%1 (%2%)")
                 .arg(text("lblVAT_cbh", "VAT"), QString::number(std::round(order.decTaxRate * 10000) / 100, 'g', 6)),
             vat);
    AddTotal(QStringLiteral("Total"), text("lblTotal_cbh", "TOTAL"), subTotal + vat);
    // The salesman block has no tag and takes the order's employee name; the approver's tag, name
    // and position all come from the settings.
    AddSignature(QStringLiteral("Salesman"), QString(), order.szEmployeeName, SalesmanPosition);
    AddSignature(QStringLiteral("ApprovedBy"), ApprovedByTag, ApprovedBy, ApprovedByPosition);
}

void TPrintOutSalesOrder::Print()
{
    PrintToDefaultPrinter();
}
