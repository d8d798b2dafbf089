-- The demo company of a new installation made by scripts/run: one head office, which the first
-- administrator belongs to (the test databases stay without it).
INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName, szWpTypeId, szAddress, szCity, szState, szCountry,
                               szPostalCode, szPhoneNumber_1, szFaxNumber, szEmail)
VALUES ('HO', 'Corvanta Demo Company', 'HO', 'Jl. Sudirman 1', 'Jakarta', 'DKI Jakarta', 'Indonesia', '10220',
        '+62 21 555 0100', '+62 21 555 0101', 'office@example.com');
