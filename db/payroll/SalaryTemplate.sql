-- Salary templates: the named salary structures of a workplace that employees are assigned to,
-- and their lines (a salary component, an amount and its currency each).

DROP VIEW IF EXISTS View_SalaryTemplate_SalaryTemplate;
DROP VIEW IF EXISTS View_SalaryTemplateItem_SalaryTemplateItem;

CREATE TABLE IF NOT EXISTS CRV_PAY_SalaryTemplate (
  intTemplateId INT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szTemplateName VARCHAR(100) NOT NULL,
  PRIMARY KEY (intTemplateId),
  UNIQUE KEY UX_SalaryTemplate_Name (szWorkplaceId, szTemplateName),
  CONSTRAINT FK_SalaryTemplate_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The header table shipped with the employees' assignments naming it; the payroll columns join it
-- by steps, so that templates and assignments of an earlier database stay as they are.
CALL Schema_RunStep('SalaryTemplate-01 a template has a description',
  'ALTER TABLE CRV_PAY_SalaryTemplate ADD COLUMN szDescription TEXT NULL');
CALL Schema_RunStep('SalaryTemplate-02 a template records when it was written',
  'ALTER TABLE CRV_PAY_SalaryTemplate ADD COLUMN dtmTimestamp DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP');

-- The lines are part of their template; the component and currency a line names cannot be
-- deleted while it does. intLineNumber keeps the order the lines were written in.
CREATE TABLE IF NOT EXISTS CRV_PROL_SalaryTemplateItem (
  intItemId INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  intTemplateId INT NOT NULL,
  intLineNumber INT NOT NULL,
  szSalaryComponentId VARCHAR(25) NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  szCurrencyId VARCHAR(25) NOT NULL,
  UNIQUE KEY UX_SalaryTemplateItem_Line (intTemplateId, intLineNumber),
  KEY IX_SalaryTemplateItem_Component (szSalaryComponentId),
  KEY IX_SalaryTemplateItem_Currency (szCurrencyId),
  CONSTRAINT FK_SalaryTemplateItem_Template FOREIGN KEY (intTemplateId)
    REFERENCES CRV_PAY_SalaryTemplate (intTemplateId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_SalaryTemplateItem_Component FOREIGN KEY (szSalaryComponentId)
    REFERENCES CRV_PROL_SalaryComponent (szSalaryComponentId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_SalaryTemplateItem_Currency FOREIGN KEY (szCurrencyId)
    REFERENCES CRV_GEN_Currency (szCurrencyId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_SalaryTemplate_SalaryTemplate AS
  SELECT t.intTemplateId, t.szTemplateName, t.szWorkplaceId, w.szWpName AS szWorkplaceName,
         COALESCE(t.szDescription, '') AS szDescription,
         t.dtmTimestamp
  FROM CRV_PAY_SalaryTemplate t
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = t.szWorkplaceId;

-- The lines of a template come in the order they were written.
CREATE VIEW View_SalaryTemplateItem_SalaryTemplateItem AS
  SELECT i.intTemplateId, t.szTemplateName, i.szSalaryComponentId, i.decAmount, i.szCurrencyId, i.intLineNumber
  FROM CRV_PROL_SalaryTemplateItem i
  JOIN CRV_PAY_SalaryTemplate t ON t.intTemplateId = i.intTemplateId
  ORDER BY i.intTemplateId, i.intLineNumber;

DROP PROCEDURE IF EXISTS SalaryTemplate_AddEntry;
DROP PROCEDURE IF EXISTS SalaryTemplate_AddEntryItem;
DROP PROCEDURE IF EXISTS SalaryTemplate_UpdateEntry;
DROP PROCEDURE IF EXISTS SalaryTemplate_DeleteEntry;
DROP PROCEDURE IF EXISTS SalaryTemplate_DeleteEntryItems;
DROP FUNCTION IF EXISTS SalaryTemplate_GetLastId;
DROP FUNCTION IF EXISTS SalaryTemplate_IsEntryExist;
DROP FUNCTION IF EXISTS SalaryTemplate_GetTemplateIdByName;

DELIMITER //

-- The new id is kept in a session variable: SalaryTemplate_GetLastId returns this connection's
-- own insert, whatever other connections inserted meanwhile.
CREATE PROCEDURE SalaryTemplate_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szTemplateName VARCHAR(100),
                                         IN p_szDescription TEXT)
BEGIN
  INSERT INTO CRV_PAY_SalaryTemplate (szWorkplaceId, szTemplateName, szDescription, dtmTimestamp)
  VALUES (p_szWorkplaceId, p_szTemplateName, COALESCE(p_szDescription, ''), NOW());
  SET @SalaryTemplate_LastId = LAST_INSERT_ID();
END //

-- Each line goes after the template's last one.
CREATE PROCEDURE SalaryTemplate_AddEntryItem(IN p_intTemplateId INT, IN p_szSalaryComponentId VARCHAR(25),
                                             IN p_decAmount DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25))
BEGIN
  INSERT INTO CRV_PROL_SalaryTemplateItem (intTemplateId, intLineNumber, szSalaryComponentId, decAmount, szCurrencyId)
  SELECT p_intTemplateId, COALESCE(MAX(intLineNumber), 0) + 1, p_szSalaryComponentId, COALESCE(p_decAmount, 0),
         p_szCurrencyId
  FROM CRV_PROL_SalaryTemplateItem WHERE intTemplateId = p_intTemplateId;
END //

-- The template is found by its workplace and name, which do not change.
CREATE PROCEDURE SalaryTemplate_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szTemplateName VARCHAR(100),
                                            IN p_szDescription TEXT)
BEGIN
  UPDATE CRV_PAY_SalaryTemplate SET szDescription = COALESCE(p_szDescription, ''), dtmTimestamp = NOW()
   WHERE szWorkplaceId = p_szWorkplaceId AND szTemplateName = p_szTemplateName;
END //

-- The lines go with the template; a template employees are assigned to is refused by the
-- assignments' foreign key.
CREATE PROCEDURE SalaryTemplate_DeleteEntry(IN p_intTemplateId INT)
BEGIN
  DELETE FROM CRV_PAY_SalaryTemplate WHERE intTemplateId = p_intTemplateId;
END //

CREATE PROCEDURE SalaryTemplate_DeleteEntryItems(IN p_intTemplateId INT)
BEGIN
  DELETE FROM CRV_PROL_SalaryTemplateItem WHERE intTemplateId = p_intTemplateId;
END //

CREATE FUNCTION SalaryTemplate_GetLastId() RETURNS INT
NOT DETERMINISTIC NO SQL
BEGIN
  RETURN @SalaryTemplate_LastId;
END //

CREATE FUNCTION SalaryTemplate_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szTemplateName VARCHAR(100)) RETURNS INT
READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_PAY_SalaryTemplate
                  WHERE szWorkplaceId = p_szWorkplaceId AND szTemplateName = p_szTemplateName);
END //

-- NULL when the workplace has no template of that name.
CREATE FUNCTION SalaryTemplate_GetTemplateIdByName(p_szWorkplaceId VARCHAR(25), p_szTemplateName VARCHAR(100))
  RETURNS INT READS SQL DATA
BEGIN
  RETURN (SELECT intTemplateId FROM CRV_PAY_SalaryTemplate
           WHERE szWorkplaceId = p_szWorkplaceId AND szTemplateName = p_szTemplateName);
END //

DELIMITER ;
