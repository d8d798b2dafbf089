-- Customers of the demo company, so that cash advances and deposit returns have someone to serve
-- until selling brings its own customer screens.
INSERT IGNORE INTO CRV_AR_Customer (szWorkplaceId, szCustomerId, szCustomerName, szNickname) VALUES
  ('HO', 'C001', 'Cahaya Trading', 'Cahaya'),
  ('HO', 'C002', 'Sinar Retail', 'Sinar');
