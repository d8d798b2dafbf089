-- Payrolls: dated documents of one workplace listing what is paid to whom, and their lines. A
-- payroll is approved while intCashOutReferenceId holds the transaction id of its cash-out.

DROP VIEW IF EXISTS View_Payroll_Payroll;
DROP VIEW IF EXISTS View_Payroll_PayrollItem;

-- A payroll is identified by its workplace and its number.
CREATE TABLE IF NOT EXISTS CRV_PROL_Payroll (
  intOrderId BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szPayrollId VARCHAR(25) NOT NULL,
  dtmDate DATETIME NOT NULL,
  szNote TEXT NOT NULL,
  intCashOutReferenceId BIGINT NOT NULL DEFAULT 0,
  UNIQUE KEY UX_Payroll_Id (szWorkplaceId, szPayrollId),
  CONSTRAINT FK_Payroll_Workplace FOREIGN KEY (szWorkplaceId)
    REFERENCES CRV_GEN_Workplace (szWorkplaceId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The lines are part of their payroll; the employee, component and currency a line names cannot
-- be deleted while it does. The amount keeps the sign that was entered.
CREATE TABLE IF NOT EXISTS CRV_PROL_PayrollItem (
  intOrderId BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szPayrollId VARCHAR(25) NOT NULL,
  szEmployeeId VARCHAR(25) NOT NULL,
  szSalaryComponentId VARCHAR(25) NOT NULL,
  decAmount DECIMAL(19,4) NOT NULL DEFAULT 0,
  szCurrencyId VARCHAR(25) NOT NULL,
  decExchangeRate DECIMAL(28,10) NOT NULL DEFAULT 0,
  KEY IX_PayrollItem_Payroll (szWorkplaceId, szPayrollId),
  KEY IX_PayrollItem_Employee (szEmployeeId),
  KEY IX_PayrollItem_Component (szSalaryComponentId),
  KEY IX_PayrollItem_Currency (szCurrencyId),
  CONSTRAINT FK_PayrollItem_Payroll FOREIGN KEY (szWorkplaceId, szPayrollId)
    REFERENCES CRV_PROL_Payroll (szWorkplaceId, szPayrollId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_PayrollItem_Employee FOREIGN KEY (szEmployeeId)
    REFERENCES CRV_EMPL_Employee (szEmployeeId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PayrollItem_Component FOREIGN KEY (szSalaryComponentId)
    REFERENCES CRV_PROL_SalaryComponent (szSalaryComponentId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_PayrollItem_Currency FOREIGN KEY (szCurrencyId)
    REFERENCES CRV_GEN_Currency (szCurrencyId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_Payroll_Payroll AS
  SELECT p.intOrderId, p.szWorkplaceId, w.szWpName AS szWorkplaceName, p.szPayrollId, p.dtmDate, p.szNote,
         p.intCashOutReferenceId
  FROM CRV_PROL_Payroll p
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = p.szWorkplaceId;

-- The lines with their payroll's date, workplace name and approval, in the order they were written.
CREATE VIEW View_Payroll_PayrollItem AS
  SELECT i.intOrderId, i.szWorkplaceId, w.szWpName AS szWorkplaceName, i.szPayrollId, p.dtmDate,
         p.intCashOutReferenceId, i.szEmployeeId, e.szEmployeeName, i.szSalaryComponentId, i.decAmount,
         i.szCurrencyId, i.decExchangeRate
  FROM CRV_PROL_PayrollItem i
  JOIN CRV_PROL_Payroll p ON p.szWorkplaceId = i.szWorkplaceId AND p.szPayrollId = i.szPayrollId
  LEFT JOIN CRV_EMPL_Employee e ON e.szEmployeeId = i.szEmployeeId
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = i.szWorkplaceId
  ORDER BY i.intOrderId;

DROP PROCEDURE IF EXISTS Payroll_AddEntry;
DROP PROCEDURE IF EXISTS Payroll_UpdateEntry;
DROP PROCEDURE IF EXISTS Payroll_DeleteEntry;
DROP PROCEDURE IF EXISTS Payroll_AddEntryItem;
DROP PROCEDURE IF EXISTS Payroll_UpdateEntryItem;
DROP PROCEDURE IF EXISTS Payroll_DeleteEntryItem;
DROP PROCEDURE IF EXISTS Payroll_UpdateCashOutReferenceId;
DROP PROCEDURE IF EXISTS Payroll_LoadPayrollTemplate;
DROP FUNCTION IF EXISTS Payroll_CalculateTotalSalary;
DROP FUNCTION IF EXISTS Payroll_GetCashOutReferenceId;
DROP FUNCTION IF EXISTS Payroll_MiddleRate;
DROP FUNCTION IF EXISTS Payroll_RoundHalfEven;

DELIMITER //

CREATE PROCEDURE Payroll_AddEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szPayrollId VARCHAR(25),
                                  IN p_dtmDate DATETIME, IN p_szNote TEXT)
BEGIN
  INSERT INTO CRV_PROL_Payroll (szWorkplaceId, szPayrollId, dtmDate, szNote, intCashOutReferenceId)
  VALUES (p_szWorkplaceId, p_szPayrollId, p_dtmDate, p_szNote, 0);
END //

CREATE PROCEDURE Payroll_UpdateEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szPayrollId VARCHAR(25),
                                     IN p_dtmDate DATETIME, IN p_szNote TEXT)
BEGIN
  UPDATE CRV_PROL_Payroll SET dtmDate = p_dtmDate, szNote = p_szNote
   WHERE szWorkplaceId = p_szWorkplaceId AND szPayrollId = p_szPayrollId;
END //

-- The lines go with their payroll.
CREATE PROCEDURE Payroll_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szPayrollId VARCHAR(25))
BEGIN
  DELETE FROM CRV_PROL_Payroll WHERE szWorkplaceId = p_szWorkplaceId AND szPayrollId = p_szPayrollId;
END //

CREATE PROCEDURE Payroll_AddEntryItem(IN p_szWorkplaceId VARCHAR(25), IN p_szPayrollId VARCHAR(25),
                                      IN p_szEmployeeId VARCHAR(25), IN p_szSalaryComponentId VARCHAR(25),
                                      IN p_decAmount DECIMAL(19,4), IN p_szCurrencyId VARCHAR(25),
                                      IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  INSERT INTO CRV_PROL_PayrollItem (szWorkplaceId, szPayrollId, szEmployeeId, szSalaryComponentId, decAmount,
                                    szCurrencyId, decExchangeRate)
  VALUES (p_szWorkplaceId, p_szPayrollId, p_szEmployeeId, p_szSalaryComponentId, p_decAmount, p_szCurrencyId,
          p_decExchangeRate);
END //

CREATE PROCEDURE Payroll_UpdateEntryItem(IN p_intOrderId BIGINT, IN p_szEmployeeId VARCHAR(25),
                                         IN p_szSalaryComponentId VARCHAR(25), IN p_decAmount DECIMAL(19,4),
                                         IN p_szCurrencyId VARCHAR(25), IN p_decExchangeRate DECIMAL(28,10))
BEGIN
  UPDATE CRV_PROL_PayrollItem
     SET szEmployeeId = p_szEmployeeId, szSalaryComponentId = p_szSalaryComponentId, decAmount = p_decAmount,
         szCurrencyId = p_szCurrencyId, decExchangeRate = p_decExchangeRate
   WHERE intOrderId = p_intOrderId;
END //

CREATE PROCEDURE Payroll_DeleteEntryItem(IN p_intOrderId BIGINT)
BEGIN
  DELETE FROM CRV_PROL_PayrollItem WHERE intOrderId = p_intOrderId;
END //

CREATE PROCEDURE Payroll_UpdateCashOutReferenceId(IN p_szWorkplaceId VARCHAR(25), IN p_szPayrollId VARCHAR(25),
                                                  IN p_intCashOutReferenceId BIGINT)
BEGIN
  UPDATE CRV_PROL_Payroll SET intCashOutReferenceId = p_intCashOutReferenceId
   WHERE szWorkplaceId = p_szWorkplaceId AND szPayrollId = p_szPayrollId;
END //

-- A value at four decimals, a tie going to the even neighbour, as the client rounds amounts.
CREATE FUNCTION Payroll_RoundHalfEven(pValue DECIMAL(65,20))
  RETURNS DECIMAL(19,4)
  DETERMINISTIC
BEGIN
  DECLARE vScaled DECIMAL(65,20) DEFAULT pValue * 10000;
  DECLARE vWhole DECIMAL(65,0) DEFAULT TRUNCATE(vScaled, 0);
  IF ABS(vScaled - vWhole) = 0.5 AND MOD(vWhole, 2) = 0 THEN
    RETURN vWhole / 10000;
  END IF;
  RETURN ROUND(pValue, 4);
END //

-- The middle rate of a currency to the base currency on a day: 1 for the base currency, the latest
-- rate of the workplace dated on or before the day otherwise, NULL when there is none.
CREATE FUNCTION Payroll_MiddleRate(p_szWorkplaceId VARCHAR(25), p_szCurrencyId VARCHAR(25),
                                   p_szBaseCurrencyId VARCHAR(25), p_dtmDate DATE)
  RETURNS DECIMAL(28,10)
  READS SQL DATA
BEGIN
  IF p_szCurrencyId = p_szBaseCurrencyId THEN
    RETURN 1;
  END IF;
  RETURN (SELECT (decSellingRate + decBuyingRate) / 2 FROM CRV_GEN_ExchangeRate
           WHERE szWorkplaceId = p_szWorkplaceId AND szFromCurrencyId = p_szCurrencyId
             AND szToCurrencyId = p_szBaseCurrencyId AND dtmDate <= p_dtmDate
           ORDER BY dtmDate DESC LIMIT 1);
END //

-- What is paid: the lines as the line list shows them (the amount times the rate, negative for a
-- component holding the reduction qualifier in any slot), summed exactly and rounded once.
CREATE FUNCTION Payroll_CalculateTotalSalary(p_szWorkplaceId VARCHAR(25), p_szPayrollId VARCHAR(25),
                                             p_szQualifier VARCHAR(25))
  RETURNS DECIMAL(19,4)
  READS SQL DATA
BEGIN
  RETURN Payroll_RoundHalfEven((
    SELECT IFNULL(SUM(IF(c.szCategoryItemId_1 = p_szQualifier OR c.szCategoryItemId_2 = p_szQualifier
                         OR c.szCategoryItemId_3 = p_szQualifier OR c.szCategoryItemId_4 = p_szQualifier
                         OR c.szCategoryItemId_5 = p_szQualifier,
                         -1 * i.decAmount * i.decExchangeRate, i.decAmount * i.decExchangeRate)), 0)
      FROM CRV_PROL_PayrollItem i
      LEFT JOIN CRV_PROL_SalaryComponent c ON c.szSalaryComponentId = i.szSalaryComponentId
     WHERE i.szWorkplaceId = p_szWorkplaceId AND i.szPayrollId = p_szPayrollId));
END //

CREATE FUNCTION Payroll_GetCashOutReferenceId(p_szWorkplaceId VARCHAR(25), p_szPayrollId VARCHAR(25))
  RETURNS BIGINT
  READS SQL DATA
BEGIN
  RETURN IFNULL((SELECT intCashOutReferenceId FROM CRV_PROL_Payroll
                  WHERE szWorkplaceId = p_szWorkplaceId AND szPayrollId = p_szPayrollId), 0);
END //

-- Replaces the payroll's lines by one per employee of the payroll template and line of the
-- employee's salary templates, at the middle rate of the payroll's date. A line without a rate
-- stops the load (the caller checks first and gives the user's message).
CREATE PROCEDURE Payroll_LoadPayrollTemplate(IN p_szWorkplaceId VARCHAR(25), IN p_szPayrollTemplateId VARCHAR(25),
                                             IN p_szPayrollId VARCHAR(25), IN p_szBaseCurrencyId VARCHAR(25))
BEGIN
  DECLARE vDate DATE;
  SELECT DATE(dtmDate) INTO vDate FROM CRV_PROL_Payroll
   WHERE szWorkplaceId = p_szWorkplaceId AND szPayrollId = p_szPayrollId;
  IF EXISTS (SELECT 1 FROM CRV_PROL_PayrollTemplateItem t
               JOIN CRV_EMPL_EmployeeSalaryTemplate s ON s.szEmployeeId = t.szEmployeeId
               JOIN CRV_PROL_SalaryTemplateItem l ON l.intTemplateId = s.intTemplateId
              WHERE t.szWorkplaceId = p_szWorkplaceId AND t.szPayrollTemplateId = p_szPayrollTemplateId
                AND IFNULL(Payroll_MiddleRate(p_szWorkplaceId, l.szCurrencyId, p_szBaseCurrencyId, vDate), 0) <= 0)
  THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'A currency of the payroll template has no exchange rate.';
  END IF;
  DELETE FROM CRV_PROL_PayrollItem WHERE szWorkplaceId = p_szWorkplaceId AND szPayrollId = p_szPayrollId;
  INSERT INTO CRV_PROL_PayrollItem (szWorkplaceId, szPayrollId, szEmployeeId, szSalaryComponentId, decAmount,
                                    szCurrencyId, decExchangeRate)
  SELECT p_szWorkplaceId, p_szPayrollId, t.szEmployeeId, l.szSalaryComponentId, l.decAmount, l.szCurrencyId,
         Payroll_MiddleRate(p_szWorkplaceId, l.szCurrencyId, p_szBaseCurrencyId, vDate)
    FROM CRV_PROL_PayrollTemplateItem t
    JOIN CRV_EMPL_EmployeeSalaryTemplate s ON s.szEmployeeId = t.szEmployeeId
    JOIN CRV_PROL_SalaryTemplateItem l ON l.intTemplateId = s.intTemplateId
   WHERE t.szWorkplaceId = p_szWorkplaceId AND t.szPayrollTemplateId = p_szPayrollTemplateId
   ORDER BY t.intLineNumber, s.intTemplateId, l.intLineNumber;
END //

DELIMITER ;
