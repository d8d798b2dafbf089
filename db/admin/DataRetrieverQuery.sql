-- Lookup queries: the templates of every lookup control (form id = Name of the window or frame,
-- retriever id = Name of the control), their WHERE variants and the variant each lookup uses now.


CREATE TABLE IF NOT EXISTS CRV_SYS_DataRetrieverQueryTemplate (
  szFormId VARCHAR(100) NOT NULL,
  szRetrieverId VARCHAR(100) NOT NULL,
  szTemplateId VARCHAR(50) NOT NULL,
  szFields TEXT NOT NULL,
  szTables TEXT NOT NULL,
  szKeyField VARCHAR(50) NOT NULL,
  PRIMARY KEY (szFormId, szRetrieverId, szTemplateId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_SYS_DataRetrieverQueryWhere (
  szFormId VARCHAR(100) NOT NULL,
  szRetrieverId VARCHAR(100) NOT NULL,
  szTemplateId VARCHAR(50) NOT NULL,
  szWhereId VARCHAR(50) NOT NULL,
  szWhere TEXT NOT NULL,
  szAdditional TEXT NOT NULL,
  szOrderBy TEXT NOT NULL,
  -- a system variant (the "All" variant every template gets) cannot be deleted
  isSystemEntry TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (szFormId, szRetrieverId, szTemplateId, szWhereId),
  CONSTRAINT FK_DataRetrieverQueryWhere_Template FOREIGN KEY (szFormId, szRetrieverId, szTemplateId)
    REFERENCES CRV_SYS_DataRetrieverQueryTemplate (szFormId, szRetrieverId, szTemplateId)
    ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- No foreign key: a last-used row may name a variant that is gone (its joined columns read empty);
-- the routines below point it at a remaining variant whenever they delete one.
CREATE TABLE IF NOT EXISTS CRV_SYS_DataRetrieverQueryLastUsed (
  szFormId VARCHAR(100) NOT NULL,
  szRetrieverId VARCHAR(100) NOT NULL,
  szTemplateId VARCHAR(50) NOT NULL,
  szWhereId VARCHAR(50) NOT NULL,
  PRIMARY KEY (szFormId, szRetrieverId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP FUNCTION IF EXISTS DateRetrieverQuery_IsWhereIdExist;
DROP FUNCTION IF EXISTS DataRetrieverQuery_IsTemplateExist;
DROP FUNCTION IF EXISTS DataRetrieverQuery_IsQueryWhereSystemEntry;
DROP PROCEDURE IF EXISTS DataRetrieverQuery_RepairLastUsed;
DROP PROCEDURE IF EXISTS DataRetrieverQuery_AddQueryTemplate;
DROP PROCEDURE IF EXISTS DataRetrieverQuery_SeedQueryTemplate;
DROP PROCEDURE IF EXISTS DataRetrieverQuery_AddQueryWhere;
DROP PROCEDURE IF EXISTS DataRetrieverQuery_UpdateQueryTemplate;
DROP PROCEDURE IF EXISTS DataRetrieverQuery_UpdateQueryWhere;
DROP PROCEDURE IF EXISTS DataRetrieverQuery_DeleteQueryTemplate;
DROP PROCEDURE IF EXISTS DataRetrieverQuery_DeleteQueryWhere;
DROP PROCEDURE IF EXISTS DataRetrieverQuery_DeleteAllQueryTemplates;
DROP PROCEDURE IF EXISTS DataRetrieverQuery_DeleteAllQueryWhere;

DELIMITER //

CREATE FUNCTION DateRetrieverQuery_IsWhereIdExist(pFormId VARCHAR(100), pRetrieverId VARCHAR(100),
                                                  pTemplateId VARCHAR(50), pWhereId VARCHAR(50))
RETURNS INT READS SQL DATA
BEGIN
  RETURN (SELECT COUNT(*) FROM CRV_SYS_DataRetrieverQueryWhere
          WHERE szFormId = pFormId AND szRetrieverId = pRetrieverId AND szTemplateId = pTemplateId
            AND szWhereId = pWhereId);
END //

CREATE FUNCTION DataRetrieverQuery_IsTemplateExist(pFormId VARCHAR(100), pRetrieverId VARCHAR(100),
                                                   pTemplateId VARCHAR(50))
RETURNS INT READS SQL DATA
BEGIN
  RETURN (SELECT COUNT(*) FROM CRV_SYS_DataRetrieverQueryTemplate
          WHERE szFormId = pFormId AND szRetrieverId = pRetrieverId AND szTemplateId = pTemplateId);
END //

CREATE FUNCTION DataRetrieverQuery_IsQueryWhereSystemEntry(pFormId VARCHAR(100), pRetrieverId VARCHAR(100),
                                                           pTemplateId VARCHAR(50), pWhereId VARCHAR(50))
RETURNS INT READS SQL DATA
BEGIN
  RETURN (SELECT COUNT(*) FROM CRV_SYS_DataRetrieverQueryWhere
          WHERE szFormId = pFormId AND szRetrieverId = pRetrieverId AND szTemplateId = pTemplateId
            AND szWhereId = pWhereId AND isSystemEntry <> 0);
END //

-- After a deletion: a lookup whose last-used variant is gone uses another variant (of the same
-- template when one is left, a system variant first); a lookup without any variant loses its row,
-- so that the lookup dialog reports it instead of running an empty statement.
CREATE PROCEDURE DataRetrieverQuery_RepairLastUsed()
BEGIN
  DELETE FROM CRV_SYS_DataRetrieverQueryLastUsed
  WHERE NOT EXISTS (SELECT 1 FROM CRV_SYS_DataRetrieverQueryWhere w
                    WHERE w.szFormId = CRV_SYS_DataRetrieverQueryLastUsed.szFormId
                      AND w.szRetrieverId = CRV_SYS_DataRetrieverQueryLastUsed.szRetrieverId);
  -- The assignments run left to right: the where id is chosen within the template just chosen.
  UPDATE CRV_SYS_DataRetrieverQueryLastUsed
  SET szTemplateId = (SELECT w.szTemplateId FROM CRV_SYS_DataRetrieverQueryWhere w
                      WHERE w.szFormId = CRV_SYS_DataRetrieverQueryLastUsed.szFormId
                        AND w.szRetrieverId = CRV_SYS_DataRetrieverQueryLastUsed.szRetrieverId
                      ORDER BY w.szTemplateId = CRV_SYS_DataRetrieverQueryLastUsed.szTemplateId DESC,
                               w.isSystemEntry DESC, w.szTemplateId, w.szWhereId
                      LIMIT 1),
      szWhereId = (SELECT w.szWhereId FROM CRV_SYS_DataRetrieverQueryWhere w
                   WHERE w.szFormId = CRV_SYS_DataRetrieverQueryLastUsed.szFormId
                     AND w.szRetrieverId = CRV_SYS_DataRetrieverQueryLastUsed.szRetrieverId
                     AND w.szTemplateId = CRV_SYS_DataRetrieverQueryLastUsed.szTemplateId
                   ORDER BY w.isSystemEntry DESC, w.szWhereId
                   LIMIT 1)
  WHERE NOT EXISTS (SELECT 1 FROM CRV_SYS_DataRetrieverQueryWhere w
                    WHERE w.szFormId = CRV_SYS_DataRetrieverQueryLastUsed.szFormId
                      AND w.szRetrieverId = CRV_SYS_DataRetrieverQueryLastUsed.szRetrieverId
                      AND w.szTemplateId = CRV_SYS_DataRetrieverQueryLastUsed.szTemplateId
                      AND w.szWhereId = CRV_SYS_DataRetrieverQueryLastUsed.szWhereId);
END //

-- A template arrives with its first variant; the first template of a lookup becomes its last-used one.
CREATE PROCEDURE DataRetrieverQuery_AddQueryTemplate(pFormId VARCHAR(100), pRetrieverId VARCHAR(100),
    pTemplateId VARCHAR(50), pWhereId VARCHAR(50), pFields TEXT, pTables TEXT, pKeyField VARCHAR(50),
    pWhere TEXT, pAdditional TEXT, pOrderBy TEXT, pIsSystemEntry BOOLEAN)
BEGIN
  INSERT INTO CRV_SYS_DataRetrieverQueryTemplate (szFormId, szRetrieverId, szTemplateId, szFields, szTables,
                                                  szKeyField)
  VALUES (pFormId, pRetrieverId, pTemplateId, pFields, pTables, pKeyField);
  INSERT INTO CRV_SYS_DataRetrieverQueryWhere (szFormId, szRetrieverId, szTemplateId, szWhereId, szWhere,
                                               szAdditional, szOrderBy, isSystemEntry)
  VALUES (pFormId, pRetrieverId, pTemplateId, pWhereId, pWhere, pAdditional, pOrderBy, COALESCE(pIsSystemEntry, 0));
  INSERT IGNORE INTO CRV_SYS_DataRetrieverQueryLastUsed (szFormId, szRetrieverId, szTemplateId, szWhereId)
  VALUES (pFormId, pRetrieverId, pTemplateId, pWhereId);
END //

-- The seed's form of AddQueryTemplate: a template that exists already stays as the user left it.
CREATE PROCEDURE DataRetrieverQuery_SeedQueryTemplate(pFormId VARCHAR(100), pRetrieverId VARCHAR(100),
    pTemplateId VARCHAR(50), pWhereId VARCHAR(50), pFields TEXT, pTables TEXT, pKeyField VARCHAR(50),
    pWhere TEXT, pAdditional TEXT, pOrderBy TEXT, pIsSystemEntry BOOLEAN)
BEGIN
  IF NOT DataRetrieverQuery_IsTemplateExist(pFormId, pRetrieverId, pTemplateId) THEN
    CALL DataRetrieverQuery_AddQueryTemplate(pFormId, pRetrieverId, pTemplateId, pWhereId, pFields, pTables,
                                             pKeyField, pWhere, pAdditional, pOrderBy, pIsSystemEntry);
  END IF;
END //

CREATE PROCEDURE DataRetrieverQuery_AddQueryWhere(pFormId VARCHAR(100), pRetrieverId VARCHAR(100),
    pTemplateId VARCHAR(50), pWhereId VARCHAR(50), pWhere TEXT, pAdditional TEXT, pOrderBy TEXT)
BEGIN
  INSERT INTO CRV_SYS_DataRetrieverQueryWhere (szFormId, szRetrieverId, szTemplateId, szWhereId, szWhere,
                                               szAdditional, szOrderBy, isSystemEntry)
  VALUES (pFormId, pRetrieverId, pTemplateId, pWhereId, pWhere, pAdditional, pOrderBy, 0);
END //

CREATE PROCEDURE DataRetrieverQuery_UpdateQueryTemplate(pFormId VARCHAR(100), pRetrieverId VARCHAR(100),
    pTemplateId VARCHAR(50), pFields TEXT, pTables TEXT, pKeyField VARCHAR(50))
BEGIN
  UPDATE CRV_SYS_DataRetrieverQueryTemplate
  SET szFields = pFields, szTables = pTables, szKeyField = pKeyField
  WHERE szFormId = pFormId AND szRetrieverId = pRetrieverId AND szTemplateId = pTemplateId;
END //

CREATE PROCEDURE DataRetrieverQuery_UpdateQueryWhere(pFormId VARCHAR(100), pRetrieverId VARCHAR(100),
    pTemplateId VARCHAR(50), pWhereId VARCHAR(50), pWhere TEXT, pAdditional TEXT, pOrderBy TEXT)
BEGIN
  UPDATE CRV_SYS_DataRetrieverQueryWhere
  SET szWhere = pWhere, szAdditional = pAdditional, szOrderBy = pOrderBy
  WHERE szFormId = pFormId AND szRetrieverId = pRetrieverId AND szTemplateId = pTemplateId
    AND szWhereId = pWhereId;
END //

CREATE PROCEDURE DataRetrieverQuery_DeleteQueryTemplate(pFormId VARCHAR(100), pRetrieverId VARCHAR(100),
    pTemplateId VARCHAR(50))
BEGIN
  DELETE FROM CRV_SYS_DataRetrieverQueryTemplate
  WHERE szFormId = pFormId AND szRetrieverId = pRetrieverId AND szTemplateId = pTemplateId;
  CALL DataRetrieverQuery_RepairLastUsed();
END //

-- System variants are refused by the manager before the call, and kept here as well.
CREATE PROCEDURE DataRetrieverQuery_DeleteQueryWhere(pFormId VARCHAR(100), pRetrieverId VARCHAR(100),
    pTemplateId VARCHAR(50), pWhereId VARCHAR(50))
BEGIN
  DELETE FROM CRV_SYS_DataRetrieverQueryWhere
  WHERE szFormId = pFormId AND szRetrieverId = pRetrieverId AND szTemplateId = pTemplateId
    AND szWhereId = pWhereId AND isSystemEntry = 0;
  CALL DataRetrieverQuery_RepairLastUsed();
END //

CREATE PROCEDURE DataRetrieverQuery_DeleteAllQueryTemplates()
BEGIN
  DELETE FROM CRV_SYS_DataRetrieverQueryTemplate;
  CALL DataRetrieverQuery_RepairLastUsed();
END //

-- Every template keeps its system variants, so each lookup keeps a query it can run.
CREATE PROCEDURE DataRetrieverQuery_DeleteAllQueryWhere()
BEGIN
  DELETE FROM CRV_SYS_DataRetrieverQueryWhere WHERE isSystemEntry = 0;
  CALL DataRetrieverQuery_RepairLastUsed();
END //

DELIMITER ;
