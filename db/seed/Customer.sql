-- Customers, sales orders and delivery orders: the proposals a new one starts with (per workplace).
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TCustomer', 'Default account id for receivable', '', 'string', 'Receivable account a new customer proposes.', 0),
  ('TCustomer', 'Default account id for receivable opponent', '', 'string', 'Opponent account of the receivable journal a new customer proposes.', 0),
  ('TCustomer', 'Default account id for receivable payment discount', '', 'string', 'Early-payment discount account a new customer proposes.', 0),
  ('TCustomer', 'Default annotation for receivable payment discount', 'Payment discount @PartyName (@PartyNickname) @SoId', 'string', 'Annotation of an early-payment discount a new customer proposes; @PartyId, @PartyName, @PartyNickname and @SoId are filled in.', 0),
  ('TCustomer', 'Default journal annotation for receivable', 'Sale @PartyName (@PartyNickname) invoice @InvoiceId @SoId', 'string', 'Annotation of the receivable journal a new customer proposes; @PartyId, @PartyName, @PartyNickname, @InvoiceId and @SoId are filled in.', 0);

-- Sales and delivery orders: the proposals of a new order and whether the lists reach back before
-- the financial year.
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TSalesOrder', 'Free demurrage', '0', 'integer', 'Free demurrage days a new sales order proposes.', 0),
  ('TSalesOrder', 'Product uom type for the items', 'SMALLEST', 'string', 'Unit type of the lines of a new sales order: SMALLEST or the product''s own unit.', 0),
  ('TSalesOrder', 'Negotiation exchange rate tag for auto identification', '', 'string', 'Tag by which the sales invoice recognises a negotiation exchange rate.', 0),
  ('TSalesOrder', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the sales order list start before the current financial year.', 0),
  ('TDeliveryOrder', 'Free demurrage', '0', 'integer', 'Free demurrage days a new delivery order proposes.', 0),
  ('TDeliveryOrder', 'Product uom type for the items', 'SMALLEST', 'string', 'Unit type of the lines of a delivery order without a sales order.', 0),
  ('TDeliveryOrder', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the delivery order list start before the current financial year.', 0);
