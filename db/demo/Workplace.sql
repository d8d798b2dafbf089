-- The demo company of a new installation made by scripts/run: one head office, which the first
-- administrator belongs to (the test databases stay without it). Phone and fax numbers are digits
-- only, as the workplace dialog requires, so that the head office can be edited and saved.
INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName, szWpTypeId, szAddress, szCity, szState, szCountry,
                               szPostalCode, szPhoneNumber_1, szFaxNumber, szEmail)
VALUES ('HO', 'Corvanta Demo Company', 'HO', 'Jl. Sudirman 1', 'Jakarta', 'DKI Jakarta', 'Indonesia', '10220',
        '02155500100', '02155500101', 'office@example.com');
