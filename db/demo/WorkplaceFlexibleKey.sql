-- The demo company's numbering schemes: one per document setting of the settings catalogue.
CREATE TEMPORARY TABLE tmp_FlexibleKeySeed (
  szObjectId VARCHAR(50) NOT NULL, szConfigId VARCHAR(100) NOT NULL, szFlexibleKeyId VARCHAR(25) NOT NULL,
  szFormat VARCHAR(255) NOT NULL, szDescription VARCHAR(100) NOT NULL
);
INSERT INTO tmp_FlexibleKeySeed VALUES
  ('TCashOut', 'Flexible key id for cash out', 'CASHOUT', 'CO-@year_yy@month-@counter', 'Cash out'),
  ('TCashIn', 'Flexible key id for cash in', 'CASHIN', 'CI-@year_yy@month-@counter', 'Cash in'),
  ('TCashTransfer', 'Flexible key id for cash transfer', 'CASHTRANSFER', 'CT-@year_yy@month-@counter', 'Funds transfer'),
  ('TCashAdvance', 'Flexible key id for cash advance', 'CASHADVANCE', 'CA-@year_yy@month-@counter', 'Cash advance'),
  ('TDepositReturn', 'Flexible key id for deposit return', 'DEPOSITRETURN', 'DR-@year_yy@month-@counter', 'Deposit return'),
  ('TReceiptGood', 'Flexible key id for receipt good', 'RECEIPTGOOD', 'RG-@year_yy@month-@counter', 'Receipt of goods'),
  ('TReceiptGood', 'Flexible key id for receipt good return', 'RECEIPTGOODRETURN', 'RGR-@year_yy@month-@counter', 'Return of received goods'),
  ('TReceiptGood', 'Flexible key id for receipt good sample', 'RECEIPTGOODSAMPLE', 'RGS-@year_yy@month-@counter', 'Receipt of samples'),
  ('TDeliveryGood', 'Flexible key id for delivery good', 'DELIVERYGOOD', 'DG-@year_yy@month-@counter', 'Delivery of goods'),
  ('TDeliveryGood', 'Flexible key id for shipping list', 'SHIPPINGLIST', 'SL-@year_yy@month-@counter', 'Shipping list'),
  ('TDeliveryGood', 'Flexible key id for shipping list sample', 'SHIPPINGLISTSAMPLE', 'SLS-@year_yy@month-@counter', 'Shipping list of samples'),
  ('TDeliveryGood', 'Flexible key id for delivery good return', 'DELIVERYGOODRETURN', 'DGR-@year_yy@month-@counter', 'Return of delivered goods'),
  ('TDeliveryGood', 'Flexible key id for delivery good sample', 'DELIVERYGOODSAMPLE', 'DGS-@year_yy@month-@counter', 'Delivery of samples'),
  ('TStockMutation', 'Flexible key id for stock mutation', 'STOCKMUTATION', 'SM-@year_yy@month-@counter', 'Stock mutation'),
  ('TStockOpname', 'Flexible key id for stock opname', 'STOCKOPNAME', 'OP-@year_yy@month-@counter', 'Stock opname'),
  ('TSupplier', 'Flexible key id for supplier', 'SUPPLIER', 'SUP-@workplace-@counter', 'Supplier ids'),
  ('TCustomer', 'Flexible key id for customer', 'CUSTOMER', 'CUS-@counter', 'Customer ids'),
  ('TPurchaseOrder', 'Flexible key id for purchase order', 'PURCHASEORDER', 'PO-@workplace-@year_yy@month-@counter', 'Purchase order'),
  ('TPurchaseOrder', 'Flexible key id for purchase order return', 'PURCHASEORDERRETURN', 'POR-@workplace-@year_yy@month-@counter', 'Purchase return order'),
  ('TSalesOrder', 'Flexible key id for sales order', 'SALESORDER', 'SO-@year_yy@month-@counter', 'Sales order'),
  ('TSalesOrder', 'Flexible key id for sales order return', 'SALESORDERRETURN', 'SOR-@year_yy@month-@counter', 'Sales return order'),
  ('TDeliveryOrder', 'Flexible key id for delivery order', 'DELIVERYORDER', 'DO-@year_yy@month-@counter', 'Delivery order'),
  ('TDeliveryOrder', 'Flexible key id for delivery order return', 'DELIVERYORDERRETURN', 'DOR-@year_yy@month-@counter', 'Return delivery order'),
  ('TSalesInvoice', 'Flexible key id for sales invoice', 'SALESINVOICE', 'INV-@year_yy@month-@counter', 'Sales invoice'),
  ('TSalesInvoice', 'Flexible key id for sales invoice return', 'SALESINVOICERETURN', 'INR-@year_yy@month-@counter', 'Sales return invoice'),
  ('TSalesInvoice', 'Flexible key id for tax invoice', 'TAXINVOICE', 'TAX-@year_yy@month-@counter', 'Tax invoice'),
  ('TPayroll', 'Flexible key id for payroll', 'PAYROLL', 'PAY-@year_yy@month-@counter', 'Payroll'),
  ('TFixedAssetDisposalRequest', 'Flexible key id', 'DISPOSALREQUEST', 'FDR-@year_yy@month-@counter', 'Fixed-asset disposal request'),
  ('TFixedAssetDisposal', 'Disposal - flexible key id', 'DISPOSAL', 'FDS-@year_yy@month-@counter', 'Fixed-asset disposal'),
  ('TFixedAssetAcquisition', 'Acquisition - flexible key id', 'ASSET', 'FA-@year_yy@month-@counter', 'Fixed-asset acquisition');

-- Dated numbers restart each year; ids of suppliers and customers run on. Supplier ids carry the
-- workplace: payables ask for a supplier's outstanding credit by its id alone.
INSERT IGNORE INTO CRV_SYS_FlexibleKey(szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, szLastPrefix, intLength,
                                       isReset, isLeadingZero, szDescription)
  SELECT w.szWorkplaceId, s.szFlexibleKeyId, s.szFormat, IF(s.szFormat LIKE '%@year%', '@year', ''), '', 5, 1, 1,
         s.szDescription
    FROM CRV_GEN_Workplace w CROSS JOIN tmp_FlexibleKeySeed s;

DROP TEMPORARY TABLE tmp_FlexibleKeySeed;
