/*
 * Builds the printed sales invoice from a sales-invoice record. LoadData reads the workplace
 * settings and looks up the city, contact, shipping list and PO numbers. It then fills the header,
 * merges the invoice lines into fGroups and writes one table row per group, and sets the totals,
 * the words, the currency line, the signing place and the date. PrepareLayout needs those members
 * already filled, since it adds them as labels below the totals band that LayOutDocument builds.
 * Print sends the result to the default printer.
 */
#include "selling/PrintOut_SalesInvoice.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "admin/InterfaceConfiguration.h"
#include "framework/EntryUser.h"
#include "framework/FactoryObject.h"
#include "framework/InterfaceCommon.h"
#include "framework/Utils.h"
#include "inventory/InterfaceDeliveryGood.h"
#include "reference/InterfaceCurrency.h"
#include "reference/InterfaceWorkplace.h"
#include "selling/InterfaceCustomer.h"
#include "selling/InterfaceSalesInvoice.h"
#include "selling/PrintOut_DeliveryOrder.h"
#include "selling/PrintOut_SalesOrder.h"
#include "ui/Helper.h"

namespace {
// Inset from each side of the summary labels added in PrepareLayout, and the height of one text
// row there; the words label takes two rows.
constexpr double kInset = 8;
constexpr double kRow = 5;

// Product and unit class must match exactly, the unit id ignoring case, and the unit price
// exactly: lines in "PCS" and "pcs" of one product at 100 merge, while the same product at 100 and
// at 95 print as two rows.
bool SameGroup(const TEntrySalesInvoiceItem& group, const TEntrySalesInvoiceItem& item)
{
    return group.szProductId == item.szProductId && group.szUomClassId == item.szUomClassId &&
           group.szUomId.compare(item.szUomId, Qt::CaseInsensitive) == 0 && group.decUnitPrice == item.decUnitPrice;
}
}  // namespace

TPrintOutSalesInvoice::TPrintOutSalesInvoice() : TPrintOutAncestor(QStringLiteral("PrintOutSalesInvoice")) {}

// Defined here, where TEntrySalesInvoiceItem is complete, because the header only forward-declares
// it and destroying the unique_ptrs in fGroups needs the full type.
TPrintOutSalesInvoice::~TPrintOutSalesInvoice() = default;

void TPrintOutSalesInvoice::LoadData()
{
    // The cast is unchecked, so this printout may only be given a TEntrySalesInvoice.
    const auto& invoice = static_cast<const TEntrySalesInvoice&>(*Entry);
    IFactoryObject* factory = Factory();
    const TEntryUser* user = CurrentUser();
    // Settings are read for the logged-in user's workplace, or the invoice's when no user is set;
    // the city, the undersigned texts and the lookups use the invoice's own workplace.
    const QString wp = user ? user->szWorkplaceId : invoice.szWorkplaceId;
    QString city, contact, poId, shippingListId;
    // Without a factory every setting keeps its default and the looked-up fields stay empty, so
    // the invoice prints with design captions and dd/MM/yyyy dates.
    if (factory) {
        auto* config = factory->Get<IConfiguration>(TConfigurationConstants::ManagerClassName());
        const QString common = TCommonConstants::ConfigurationOwner();
        const auto setting = [&](const QString& key) { return config->GetConfig(common, wp, key); };
        RegularQualifier = setting(TCommonConstants::RegularProductQualifierKey()).trimmed();
        DiscountQualifier = setting(TCommonConstants::DiscountQualifierKey()).trimmed();
        DateFormat = setting(TCommonConstants::PrintOutDateFormatKey()).trimmed();
        // Not a Boolean text: the conversion error ends the printing with its message.
        ViewProductId = TUtils::ParseBoolean(setting(TCommonConstants::PrintOutViewProductIdInExternalDocumentsKey()));
        PrintOnPrePrintedForm = TPrintOutSalesOrder::IsPrePrintedSetting(
            setting(TCommonConstants::PrintOutSalesInvoicePrintOnPrePrintedFormKey()));
        CurrencyInfoQualifier = config
                                    ->GetConfig(TSalesInvoiceConstants::ManagerClassName(), wp,
                                                TSalesInvoiceConstants::CurrencyInfoQualifierKey())
                                    .trimmed();
        BaseCurrencyId =
            config->GetConfig(TCurrencyConstants::ManagerClassName(), wp, TCurrencyConstants::BaseCurrencyIdKey())
                .trimmed();
        UndersignedName = config->GetConfig(common, invoice.szWorkplaceId,
                                            TCommonConstants::PrintOutSalesInvoiceUndersignedNameKey());
        UndersignedPosition = config->GetConfig(common, invoice.szWorkplaceId,
                                                TCommonConstants::PrintOutSalesInvoiceUndersignedPositionKey());
        if (auto currency =
                factory->Get<ICurrency>(TCurrencyConstants::ManagerClassName())->GetEntry(invoice.szCurrencyId))
            CurrencySymbol = currency->szSymbol;
        factory->Get<IWorkplace>(TWorkplaceConstants::ManagerClassName())->GetCity(invoice.szWorkplaceId, city);
        if (!invoice.szCustomerId.isEmpty())
            contact = factory->Get<ICustomer>(TCustomerConstants::ManagerClassName())
                          ->GetContactPersonWithSalutation(invoice.szCustomerId);
        // The shipping list number comes from the goods delivery found by the invoice's DO number;
        // with none found the header field prints empty.
        if (!invoice.szReferenceId.isEmpty())
            if (auto delivery = factory->Get<IDeliveryGood>(TDeliveryGoodConstants::ManagerClassName())
                                    ->GetEntryByReferenceId(invoice.szWorkplaceId, invoice.szReferenceId))
                shippingListId = delivery->szShippingListId;
        if (!invoice.Key.isEmpty())
            poId = factory->Get<ISalesInvoice>(TSalesInvoiceConstants::ManagerClassName())
                       ->GetPOId(invoice.szWorkplaceId, invoice.Key);
    }
    WorkplaceId = invoice.szWorkplaceId;
    const TNameValueList& t = FormTexts();
    // A form text replaces the design caption only when it is non-empty, so a key missing from
    // FormTexts falls back to the text given here.
    const auto text = [&t](const char* key, const char* design) {
        const QString value = t.Value(QString::fromLatin1(key));
        return value.isEmpty() ? QString::fromUtf8(design) : value;
    };
    const auto printedDate = [this](const QDateTime& d) {
        return d.date().toString(DateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy") : DateFormat);
    };
    DocumentTitle = text("lblTitle_cbh", "Sales Invoice");
    AddHeaderField("InvoiceId", text("lblCaptionInvoiceId_cbh", "Invoice #"), invoice.Key);
    AddHeaderField("ShippingListId", text("lblCaptionShippingListId_cbh", "Shipping List #"), shippingListId);
    AddHeaderField("DOId", text("lblCaptionDOId_cbh", "DO #"), invoice.szReferenceId);
    AddHeaderField("POId", text("lblCaptionPOId_cbh", "PO #"), poId);
    AddHeaderField("PaymentTerm", text("lblCaptionPaymentTerm_cbh", "Payment term"), invoice.szPaymentTermId);
    AddHeaderField("DueDate", text("lblCaptionDueDate_cbh", "Due date"),
                   invoice.dtmDueDate.isValid() ? printedDate(invoice.dtmDueDate) : QString());
    AddHeaderField("CustomerName", text("lblCaptionCustomerName_cbh", "Bill to"), invoice.szDeliverTo);
    AddHeaderField("ContactPerson", text("lblCaptionContactPerson_cbh", "Attn."), contact);
    // A multi-line address is flattened onto one header line, "Street\nCity" becoming "Street,
    // City".
    AddHeaderField("Address", text("lblCaptionAddress_cbh", "Address"),
                   QString(invoice.szDeliveryAddress).replace(QLatin1Char('\n'), QLatin1String(", ")));
    AddHeaderField("Date", text("lblCaptionDate_cbh", "Date"),
                   city.isEmpty() ? printedDate(invoice.dtmDate)
                                  : QStringLiteral("%1, %2").arg(city, printedDate(invoice.dtmDate)));

    // Lines of the same product, unit and price print as one row.
    fGroups.clear();
    // fGroups was just cleared, so loading again starts from no rows. Each group copies the first
    // line of its kind, and later matches only add quantity and amount, so a row's names and VAT
    // flag are those of its first line. Lines that are not TEntrySalesInvoiceItem print nowhere.
    for (const auto& line : invoice.Items) {
        const auto* item = dynamic_cast<const TEntrySalesInvoiceItem*>(line.get());
        if (!item)
            continue;
        auto found =
            std::find_if(fGroups.begin(), fGroups.end(), [item](const auto& g) { return SameGroup(*g, *item); });
        if (found != fGroups.end()) {
            (*found)->decQty += item->decQty;
            (*found)->decAmount = ((*found)->decAmount + item->decAmount).Rounded(4);
            continue;
        }
        auto group = std::make_unique<TEntrySalesInvoiceItem>();
        group->szDocumentId = item->szDocumentId;
        group->szProductId = item->szProductId;
        group->szProductName = item->szProductName;
        group->szItemProductId = item->szItemProductId;
        group->szItemProductName = item->szItemProductName;
        group->isVATSubject = item->isVATSubject;
        group->szWorkplaceId = item->szWorkplaceId;
        group->decQty = item->decQty;
        group->szUomClassId = item->szUomClassId;
        group->szUomId = item->szUomId;
        group->decUnitPrice = item->decUnitPrice;
        group->decAmount = item->decAmount;
        group->szCategoryItemIdList = item->szCategoryItemIdList;
        group->szCurrencyId = item->szCurrencyId;
        fGroups.push_back(std::move(group));
    }

    // The field names are the keys AddColumn uses below; decQty and szUomId are filled but not
    // shown, szQty carrying both as text.
    tbmPrintOut.ClearFields();
    tbmPrintOut.AddField(QStringLiteral("intLineNo"), TFieldType::Integer);
    tbmPrintOut.AddField(QStringLiteral("Product"), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("decQty"), TFieldType::Float);
    tbmPrintOut.AddField(QStringLiteral("szQty"), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("decUnitPrice"), TFieldType::Decimal);
    tbmPrintOut.AddField(QStringLiteral("decAmount"), TFieldType::Decimal);
    tbmPrintOut.AddField(QStringLiteral("szUomId"), TFieldType::String);
    tbmPrintOut.AddField(QStringLiteral("szCurrencySymbol"), TFieldType::String);
    tbmPrintOut.Open();
    const double rate = invoice.decNegotiationExchangeRate;
    QStringList regularPrices;
    int lineNo = 0;
    for (const auto& g : fGroups) {
        // An empty qualifier never matches, so without the settings no row counts as regular or
        // discount.
        const bool isRegular = !RegularQualifier.isEmpty() && g->ContainsText(RegularQualifier);
        const bool isDiscount = !DiscountQualifier.isEmpty() && g->ContainsText(DiscountQualifier);
        // The stored amount already holds the negotiation rate; a discount row prints without it.
        TAmount unitPrice = g->decUnitPrice.MultipliedHalfEven(rate).Rounded(4);
        TAmount amount = g->decAmount.Rounded(4);
        QString product = g->szProductName;
        // Example: a stored unit price of 2 at rate 15000 becomes 30000, is divided back to 2, and
        // with quantity 3 the row's amount prints 6 rather than the stored amount.
        if (isDiscount) {
            product = QStringLiteral("%1 ~ %2").arg(g->szItemProductId, g->szItemProductName);
            // At rate zero the multiplied price is already zero, so skipping the division only
            // avoids dividing by zero.
            if (rate != 0)
                unitPrice = unitPrice.DividedHalfEven(rate).Rounded(4);
            amount = unitPrice.MultipliedHalfEven(g->decQty).Rounded(4);
        } else if (ViewProductId) {
            product = QStringLiteral("%1 ~ %2").arg(g->szProductId, g->szProductName);
        }
        // Regular prices are collected at their stored value, before the rate, rounded to the
        // grid's currency decimals, for the currency line below.
        if (isRegular)
            regularPrices << TUtils::RoundCurrencyToText(qrPrintOut.numberFormat.currencyFormat, GridCurrencyDecimals,
                                                         g->decUnitPrice);
        tbmPrintOut.Append();
        tbmPrintOut.FieldByName(QStringLiteral("intLineNo")).SetAsInteger(++lineNo);
        tbmPrintOut.FieldByName(QStringLiteral("Product")).SetAsString(product);
        tbmPrintOut.FieldByName(QStringLiteral("decQty")).SetAsFloat(g->decQty);
        tbmPrintOut.FieldByName(QStringLiteral("szQty"))
            .SetAsString(QStringLiteral("%1 %2").arg(TPrintOutDeliveryOrder::QuantityText(g->decQty), g->szUomId));
        tbmPrintOut.FieldByName(QStringLiteral("decUnitPrice")).SetAsAmount(unitPrice);
        tbmPrintOut.FieldByName(QStringLiteral("decAmount")).SetAsAmount(amount);
        tbmPrintOut.FieldByName(QStringLiteral("szUomId")).SetAsString(g->szUomId);
        tbmPrintOut.FieldByName(QStringLiteral("szCurrencySymbol")).SetAsString(CurrencySymbol);
    }
    // The five widths add up to 195, as in the sales order and shipping list printouts.
    AddColumn(QStringLiteral("intLineNo"), text("lblColumnNo_cbh", "No."), 10, Qt::AlignRight,
              TReportFormat::AsInteger());
    AddColumn(QStringLiteral("Product"), text("lblColumnProduct_cbh", "Product Name"), 80);
    AddColumn(QStringLiteral("szQty"), text("lblColumnQty_cbh", "Quantity"), 32, Qt::AlignRight);
    AddColumn(QStringLiteral("decUnitPrice"), text("lblColumnUnitPrice_cbh", "Unit Price"), 35, Qt::AlignRight);
    AddColumn(QStringLiteral("decAmount"), text("lblColumnAmount_cbh", "Amount"), 38, Qt::AlignRight);

    // The invoice's own figures: the goods less the discount, the VAT of its stored tax base at its
    // stored rate (a later VAT setting does not change an old invoice).
    const TAmount discount = invoice.decDiscount < TAmount() ? -invoice.decDiscount : invoice.decDiscount;
    // The discount counts by its absolute value, so a stored -50 or 50 both lower the amount by
    // 50; the printed rows are not summed.
    SubTotal = invoice.decAmount - discount;
    VAT = invoice.decTaxBase.MultipliedHalfEven(invoice.decTaxRate).Rounded(4);
    Total = SubTotal + VAT;
    const auto withSymbol = [this](const QString& caption) {
        return CurrencySymbol.isEmpty() ? caption : QStringLiteral("%1 %2").arg(caption, CurrencySymbol);
    };
    AddTotal(QStringLiteral("SubTotal"), withSymbol(text("lblSubTotal_cbh", "SUB-TOTAL")), SubTotal);
    // The rate prints as a truncated whole percent: 0.29 * 100 is 28.999999999999996 in double,
    // the added 1e-9 lifts it to 29 first; 0.125 prints as 12.
    AddTotal(QStringLiteral("VAT"),
             withSymbol(QStringLiteral("%1 (%2%)")
                            .arg(text("lblVAT_cbh", "VAT"),
                                 QString::number(static_cast<qint64>(std::trunc(invoice.decTaxRate * 100 + 1e-9))))),
             VAT);
    AddTotal(QStringLiteral("Total"), withSymbol(text("lblTotal_cbh", "TOTAL")), Total);

    // The words always from two decimals: more grid decimals could not be spelt.
    SayIt = QStringLiteral("# %1 #").arg(TUtils::SpellAmount(Total.ToFixed(2), invoice.szCurrencyId));

    QString info;
    // The stock currency is that of the first line, empty when there are no lines or the first is
    // not a sales invoice item.
    const QString stockCurrency = invoice.Items.empty() ? QString() : [&] {
        const auto* first = dynamic_cast<const TEntrySalesInvoiceItem*>(invoice.Items.front().get());
        return first ? first->szCurrencyId : QString();
    }();
    // With lines in currency B, an invoice in A and rate 2, the line reads like "Currency: A ~
    // B(10.00/12.00)*2.00", the regular prices then the rate. In base currency at rate exactly 1
    // with a qualifier set, the remarks supply the suffix; otherwise only the currency id prints.
    if (!stockCurrency.isEmpty() && invoice.szCurrencyId.compare(stockCurrency, Qt::CaseInsensitive) != 0 && rate > 1) {
        info = QStringLiteral(" ~ %1(%2)*%3")
                   .arg(stockCurrency, regularPrices.join(QLatin1Char('/')),
                        TQueryModel::FormatFloat(qrPrintOut.numberFormat.rateFormat,
                                                 qrPrintOut.numberFormat.rateDecimals, rate));
    } else if (invoice.szCurrencyId.compare(BaseCurrencyId, Qt::CaseInsensitive) == 0 && rate == 1 &&
               !CurrencyInfoQualifier.isEmpty()) {
        // With qualifier "Q", the first remarks line starting "q=" or "Q=" appends " ~ " and the
        // text after the equals sign; lines split on LF or CRLF.
        const QString prefix = CurrencyInfoQualifier + QLatin1Char('=');
        for (const QString& line : invoice.szRemarks.split(QRegularExpression(QStringLiteral("\r?\n"))))
            if (line.startsWith(prefix, Qt::CaseInsensitive)) {
                info = QStringLiteral(" ~ ") + line.mid(prefix.size());
                break;
            }
    }
    CurrencyInfo = QStringLiteral("%1: %2%3").arg(text("lblCurrency_cbh", "Currency"), invoice.szCurrencyId, info);
    // The place prints as "City," right-aligned before the date; without a city only the date
    // shows.
    fSignedPlace = city.isEmpty() ? QString() : city + QLatin1Char(',');
    fDate = printedDate(invoice.dtmDate);
}

void TPrintOutSalesInvoice::PrepareLayout()
{
    // The ancestor lays out header, table and totals first; the summary band's height at that
    // point is where the added labels start.
    LayOutDocument();
    // Below the totals: the words, the currency line, then the undersigned.
    TReportBand& summary = qrPrintOut.Summary();
    const double width = qrPrintOut.ContentWidth() - 2 * kInset;
    double top = summary.height;
    auto* sayIt = summary.AddLabel(QStringLiteral("lblSayIt"), QRectF(kInset, top, width, kRow * 2), SayIt);
    sayIt->font.setItalic(true);
    top += kRow * 2 + 1;
    summary.AddLabel(QStringLiteral("lblCurrencyInfo"), QRectF(kInset, top, width, kRow), CurrencyInfo);
    top += kRow + 3;
    // The signature block is a 70-wide column flush with the right inset. With the band starting
    // at h: words at h, currency line at h+11, place and date at h+19, name at h+42 underlined at
    // h+47, position at h+48, band height h+55.
    const double column = 70;
    const double left = kInset + width - column;
    auto* place = summary.AddLabel(QStringLiteral("lblSignedPlace_cbh"), QRectF(left, top, 30, kRow), fSignedPlace);
    place->alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The date starts 1 past the 30-wide place label and takes the rest of the column, 39.
    summary.AddLabel(QStringLiteral("lblDate"), QRectF(left + 31, top, column - 31, kRow), fDate);
    top += kRow + 18;
    auto* name = summary.AddLabel(QStringLiteral("lblEmployeeName"), QRectF(left, top, column, kRow), UndersignedName);
    name->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    // The signature line runs along the bottom of the name row, 4 short of the column on each
    // side.
    summary.AddLine(QStringLiteral("lnEmployee_cbh"), QLineF(left + 4, top + kRow, left + column - 4, top + kRow));
    top += kRow + 1;
    auto* position = summary.AddLabel(QStringLiteral("lblEmployeePosition_cbh"), QRectF(left, top, column, kRow),
                                      UndersignedPosition);
    position->alignment = Qt::AlignHCenter | Qt::AlignVCenter;
    summary.height = top + kRow + 2;
    SetColonLabels();
    EnableOptionalParts();
}

void TPrintOutSalesInvoice::Print()
{
    PrintToDefaultPrinter();
}
