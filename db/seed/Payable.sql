-- Payables: the settings of their journals, payments and screens (per workplace).
INSERT IGNORE INTO CRV_SYS_Configuration(szObjectId, szConfigId, szDefaultValue, szDataTypeId, szNote, isGeneral) VALUES
  ('TPayable', 'Transaction type id for payable', '', 'string', 'Transaction type of the purchase journal of a payable.', 0),
  ('TPayable', 'Account id for input Value Added Tax (VAT)', '', 'string', 'Account debited with the input VAT of a purchase.', 0),
  ('TPayable', 'Annotation for VAT journal entry', 'VAT @PoId @InvoiceId @PartyNickname', 'string', 'Annotation of the VAT line; @PoId, @InvoiceId and @PartyNickname are filled in.', 0),
  ('TPayable', 'Transaction type id for payable paid off in case of the less payment', '', 'string', 'Transaction type of the journal that writes off the rest of a payable paid off with less.', 0),
  ('TPayable', 'Account id for less payment', '', 'string', 'Account credited with what was paid a supplier less than owed.', 0),
  ('TPayable', 'Annotation for less payment', 'Less payment @InvoiceId @PartyName', 'string', 'Annotation of the pay-off journal; @PartyId, @PartyName, @PartyNickname and @InvoiceId are filled in.', 0),
  ('TPayable', 'Account id for overpayment', '', 'string', 'Account debited with what was paid a supplier more than owed.', 0),
  ('TPayable', 'Cash account id for payable payment', '', 'string', 'Default cash or bank account of the payable payment dialog.', 0),
  ('TPayable', 'Default annotation for payment', 'Payment @PoId', 'string', 'Default annotation of the payable payment dialog.', 0),
  ('TPayable', 'Activate the payment amount guard', 'False', 'boolean', 'True forbids paying more than is due in the payment dialog.', 0),
  ('TPayable', 'The users are allowed to view the entries that are older than the financial year', 'False', 'boolean', 'True lets the payable lists start before the current financial year.', 0);
