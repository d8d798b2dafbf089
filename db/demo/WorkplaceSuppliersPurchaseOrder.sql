-- A purchase order of the demo company: the buyer, the head office as its own delivery destination,
-- and an order of paint and pigment from the demo supplier. Its number lies outside the numbers the
-- scheme draws, so that no order added later meets it.
INSERT IGNORE INTO CRV_EMPL_Employee (szEmployeeId, szEmployeeName, szCity, szCountry) VALUES
  ('EMP-BUYER', 'Rina Wijaya', 'Jakarta', 'Indonesia');

INSERT INTO CRV_SYS_ConfigurationWorkplace (szWorkplaceId, szObjectId, szConfigId, szValue) VALUES
  ('HO', 'TPurchaseOrder', 'Workplace id for default delivery destination', 'HO')
ON DUPLICATE KEY UPDATE szValue = VALUES(szValue);

CALL PurchaseOrder_AddEntry('HO', 'PO-HO-DEMO', 'Queue', False, False, '', CURRENT_DATE, CURRENT_DATE + INTERVAL 14 DAY,
  'EMP-BUYER', 'SUP-HO-DEMO', 'Corvanta Demo Company', 'Jl. Sudirman 1, Jakarta', '', '', 'IDR', 1, 0.11, '',
  'NET30', 'TRUCK', '', 0, '', '', 'First order of the year', 0, 1650000, 'SMALLEST');
CALL PurchaseOrder_AddEntryItems('HO', 'PO-HO-DEMO', 'PT-RED-1L', 120, 'QUANTITY', 'PCS', 12500, 0, True,
  ',,,,,,,,,,,,,,,,,,,');
CALL PurchaseOrder_AddEntryItems('HO', 'PO-HO-DEMO', 'RM-PR254', 5000, 'WEIGHT', 'G', 30, 0, True,
  ',,,,,,,,,,,,,,,,,,,');
