-- Stored lookup queries of the lookup controls, one template per control with its system variant
-- "All" (WHERE text "TRUE"). Each window that gets a lookup control adds its rows here, through
-- the routine so that the variant and the last-used row come with the template, and a template
-- the user changed stays as it is when the schema is loaded again:
--   CALL DataRetrieverQuery_SeedQueryTemplate('<form Name>', '<control Name>', '<template id>', 'All',
--        '<fields>', '<tables>', '<key field>', 'TRUE', '', '<order by>', True);
-- Further variants: INSERT IGNORE INTO CRV_SYS_DataRetrieverQueryWhere (...), for the same reason.
-- Placeholders the lookup dialog fills: %s (the keyword), @WorkplaceId, @Additional,
-- @AdditionalEx, @AdditionalEx_2, @GoodStockStockTypes.

-- The lookup grid takes its column headers from the query's columns: the seeded queries name theirs
-- in words. A database of the earlier version gets the new lists where its lists are still the seeded
-- ones; the lookup finds its key column under the alias.
CALL Schema_RunStep('DataRetrieverQuery-01 seeded lookup columns named in words',
  'UPDATE CRV_SYS_DataRetrieverQueryTemplate SET szFields = CASE szFields
     WHEN ''DISTINCT szPayeeId'' THEN ''DISTINCT szPayeeId AS `Payee`''
     WHEN ''DISTINCT szPayerId'' THEN ''DISTINCT szPayerId AS `Payer`''
     WHEN ''szAccountId, szAccountName'' THEN ''szAccountId AS `Account id`, szAccountName AS `Account name`''
     WHEN ''szCurrencyId, szCurrencyName, szSymbol'' THEN ''szCurrencyId AS `Currency id`, szCurrencyName AS `Currency name`, szSymbol AS `Symbol`''
     WHEN ''szCustomerId, szCustomerName'' THEN ''szCustomerId AS `Customer id`, szCustomerName AS `Customer name`''
     WHEN ''szDepartmentId, szDepartmentName'' THEN ''szDepartmentId AS `Department id`, szDepartmentName AS `Department name`''
     WHEN ''szDivisionId, szDivisionName'' THEN ''szDivisionId AS `Division id`, szDivisionName AS `Division name`''
     WHEN ''szEmployeeId, szEmployeeName'' THEN ''szEmployeeId AS `Employee id`, szEmployeeName AS `Employee name`''
     WHEN ''szObjectId, szObjectName'' THEN ''szObjectId AS `Object id`, szObjectName AS `Object name`''
     WHEN ''szSubjectId, szSubjectName'' THEN ''szSubjectId AS `Subject id`, szSubjectName AS `Subject name`''
     WHEN ''szUserId, szName'' THEN ''szUserId AS `User id`, szName AS `Name`''
     WHEN ''szWorkplaceId, szWpName'' THEN ''szWorkplaceId AS `Workplace id`, szWpName AS `Workplace name`''
     ELSE szFields END');
