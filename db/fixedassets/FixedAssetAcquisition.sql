-- Acquisitions: an asset of a workplace taken into use, with its cost, book and accounts, and the
-- depreciation periods the runs book for it. The run figures (last run, accumulated depreciation,
-- book value, expired) live on the acquisition so that lists read them without summing periods;
-- before any run the book value is the cost.

DROP VIEW IF EXISTS FixedAsset_AssetAcquisition;

CREATE TABLE IF NOT EXISTS CRV_FA_AssetAcquisition (
  AcquisitionId INT NOT NULL AUTO_INCREMENT,
  AcquisitionDate DATE NOT NULL,
  StartUsageDate DATE NOT NULL,
  ReferenceNo VARCHAR(50) NOT NULL DEFAULT '',
  AssetId INT NOT NULL,
  AssetNo VARCHAR(50) NOT NULL,
  CurrencyId VARCHAR(25) NOT NULL,
  ExchangeRate DECIMAL(28,10) NOT NULL,
  AcquisitionCost DECIMAL(19,4) NOT NULL,
  UsefulLife INT NOT NULL,
  UomClassId VARCHAR(25) NOT NULL DEFAULT '',
  UomId VARCHAR(25) NOT NULL DEFAULT '',
  SalvageValue DECIMAL(19,4) NOT NULL DEFAULT 0,
  DepreciationMethodId INT NOT NULL,
  WorkplaceId VARCHAR(25) NOT NULL,
  DepartmentId VARCHAR(25) NOT NULL,
  DivisionId VARCHAR(25) NOT NULL,
  IsFiscal TINYINT(1) NOT NULL DEFAULT 0,
  IsTangiable TINYINT(1) NOT NULL DEFAULT 1,
  FixedAssetAccountId VARCHAR(30) NULL,
  FixedAssetOpponentAccountId VARCHAR(30) NULL,
  Notes TEXT NULL,
  CashOutReferenceId INT NULL,
  DisposedDate DATE NULL,
  LastDepreciationDate DATE NULL,
  DepreciationCost DECIMAL(19,4) NOT NULL DEFAULT 0,
  AccumulatedDepreciationCost DECIMAL(19,4) NOT NULL DEFAULT 0,
  BookValue DECIMAL(19,4) NOT NULL DEFAULT 0,
  IsExpired TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (AcquisitionId),
  UNIQUE KEY UX_FA_Acquisition_AssetNo (WorkplaceId, AssetNo),
  KEY IX_FA_Acquisition_Date (WorkplaceId, AcquisitionDate),
  CONSTRAINT FK_FA_Acquisition_Asset FOREIGN KEY (AssetId) REFERENCES CRV_FA_Asset (AssetId)
    ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_FA_Acquisition_Currency FOREIGN KEY (CurrencyId) REFERENCES CRV_GEN_Currency (szCurrencyId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_Acquisition_Method FOREIGN KEY (DepreciationMethodId)
    REFERENCES CRV_FA_DepreciationMethod (MethodId) ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_FA_Acquisition_Workplace FOREIGN KEY (WorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_Acquisition_Division FOREIGN KEY (WorkplaceId, DepartmentId, DivisionId)
    REFERENCES CRV_GEN_Division (szWorkplaceId, szDepartmentId, szDivisionId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_Acquisition_Account FOREIGN KEY (FixedAssetAccountId)
    REFERENCES CRV_GL_ChartOfAccount (szAccountId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_Acquisition_OpponentAccount FOREIGN KEY (FixedAssetOpponentAccountId)
    REFERENCES CRV_GL_ChartOfAccount (szAccountId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_Acquisition_CashOut FOREIGN KEY (CashOutReferenceId)
    REFERENCES CRV_CASH_CashOut (intTransactionId) ON DELETE SET NULL ON UPDATE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- One row per depreciation period of an acquisition; the journal reference is empty for the
-- periods of the book that is not booked.
CREATE TABLE IF NOT EXISTS CRV_FA_AssetDepreciation (
  DepreciationId INT NOT NULL AUTO_INCREMENT,
  AcquisitionId INT NOT NULL,
  DepreciationDate DATE NOT NULL,
  DayCount INT NOT NULL,
  DepreciationCost DECIMAL(19,4) NOT NULL DEFAULT 0,
  AccumulatedDepreciationCost DECIMAL(19,4) NOT NULL DEFAULT 0,
  BookValue DECIMAL(19,4) NOT NULL DEFAULT 0,
  JournalReferenceId VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (DepreciationId),
  UNIQUE KEY UX_FA_Depreciation_Period (AcquisitionId, DayCount),
  CONSTRAINT FK_FA_Depreciation_Acquisition FOREIGN KEY (AcquisitionId)
    REFERENCES CRV_FA_AssetAcquisition (AcquisitionId) ON DELETE RESTRICT ON UPDATE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The acquisition with the names of what it refers to and the category of its asset.
CREATE VIEW FixedAsset_AssetAcquisition AS
  SELECT q.IsTangiable, q.AcquisitionDate, q.SalvageValue, q.UsefulLife, q.FixedAssetOpponentAccountId,
         q.AssetId, q.DepartmentId, q.DivisionId, q.UomClassId, q.AcquisitionId, w.szWpName AS WorkplaceName,
         m.MethodName AS DepreciationMethodName, q.UomId, q.DepreciationMethodId,
         oa.szAccountName AS FixedAssetOpponentAccountName, q.WorkplaceId, q.ReferenceNo,
         d.szDepartmentName AS DepartmentName, v.szDivisionName AS DivisionName, q.AssetNo, q.Notes,
         q.StartUsageDate, q.DisposedDate, q.AcquisitionCost, fa.szAccountName AS FixedAssetAccountName,
         q.FixedAssetAccountId, q.ExchangeRate, q.CurrencyId, a.AssetName, q.IsFiscal, q.LastDepreciationDate,
         q.AccumulatedDepreciationCost, q.DepreciationCost, q.IsExpired, q.BookValue, a.CategoryId,
         c.CategoryName
  FROM CRV_FA_AssetAcquisition q
  JOIN CRV_FA_Asset a ON a.AssetId = q.AssetId
  JOIN CRV_FA_Category c ON c.CategoryId = a.CategoryId
  LEFT JOIN CRV_FA_DepreciationMethod m ON m.MethodId = q.DepreciationMethodId
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = q.WorkplaceId
  LEFT JOIN CRV_GEN_Department d ON d.szWorkplaceId = q.WorkplaceId AND d.szDepartmentId = q.DepartmentId
  LEFT JOIN CRV_GEN_Division v
    ON v.szWorkplaceId = q.WorkplaceId AND v.szDepartmentId = q.DepartmentId AND v.szDivisionId = q.DivisionId
  LEFT JOIN CRV_GL_ChartOfAccount fa ON fa.szAccountId = q.FixedAssetAccountId
  LEFT JOIN CRV_GL_ChartOfAccount oa ON oa.szAccountId = q.FixedAssetOpponentAccountId;

DROP PROCEDURE IF EXISTS FixedAssetAcquisition_AddEntry;
DROP PROCEDURE IF EXISTS FixedAssetAcquisition_UpdateEntry;
DROP PROCEDURE IF EXISTS FixedAssetAcquisition_UpdateNotes;
DROP PROCEDURE IF EXISTS FixedAssetAcquisition_DeleteEntry;
DROP PROCEDURE IF EXISTS FixedAssetAcquisition_UpdateCashOutReferenceId;
DROP PROCEDURE IF EXISTS FixedAssetAcquisition_UpdateDisposedDate;
DROP PROCEDURE IF EXISTS FixedAssetAcquisition_CheckAsset;
DROP FUNCTION IF EXISTS FixedAssetAcquisition_GetLastId;
DROP FUNCTION IF EXISTS FixedAssetAcquisition_GetCashOutReferenceId;
DROP FUNCTION IF EXISTS FixedAssetAcquisition_GetLastDepreciationDate;

DELIMITER //

-- An acquisition takes an asset of its own workplace, and its figures must make sense: a cost and
-- a rate above zero, a salvage value between zero and the cost.
CREATE PROCEDURE FixedAssetAcquisition_CheckAsset(IN p_AssetId INT, IN p_WorkplaceId VARCHAR(25),
                                                  IN p_ExchangeRate DECIMAL(28,10),
                                                  IN p_AcquisitionCost DECIMAL(19,4),
                                                  IN p_SalvageValue DECIMAL(19,4))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_FA_Asset WHERE AssetId = p_AssetId AND WorkplaceId = p_WorkplaceId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The asset does not exist in the workplace of the acquisition.';
  END IF;
  IF p_AcquisitionCost <= 0 OR p_ExchangeRate <= 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The cost and the exchange rate of an acquisition must be above zero.';
  END IF;
  IF p_SalvageValue < 0 OR p_SalvageValue > p_AcquisitionCost THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The salvage value must lie between zero and the cost.';
  END IF;
END //

-- Empty account ids become NULL: an acquisition of the book that is not booked names none.
CREATE PROCEDURE FixedAssetAcquisition_AddEntry(
  IN p_AcquisitionDate DATE, IN p_StartUsageDate DATE, IN p_ReferenceNo VARCHAR(50), IN p_AssetId INT,
  IN p_AssetNo VARCHAR(50), IN p_CurrencyId VARCHAR(25), IN p_ExchangeRate DECIMAL(28,10),
  IN p_AcquisitionCost DECIMAL(19,4), IN p_UsefulLife INT, IN p_UomClassId VARCHAR(25), IN p_UomId VARCHAR(25),
  IN p_SalvageValue DECIMAL(19,4), IN p_DepreciationMethodId INT, IN p_WorkplaceId VARCHAR(25),
  IN p_DepartmentId VARCHAR(25), IN p_DivisionId VARCHAR(25), IN p_IsFiscal TINYINT, IN p_IsTangiable TINYINT,
  IN p_FixedAssetAccountId VARCHAR(30), IN p_FixedAssetOpponentAccountId VARCHAR(30), IN p_Notes TEXT)
BEGIN
  SET @FixedAssetAcquisition_LastId = NULL;
  CALL FixedAssetAcquisition_CheckAsset(p_AssetId, p_WorkplaceId, p_ExchangeRate, p_AcquisitionCost, p_SalvageValue);
  INSERT INTO CRV_FA_AssetAcquisition (AcquisitionDate, StartUsageDate, ReferenceNo, AssetId, AssetNo, CurrencyId,
                                       ExchangeRate, AcquisitionCost, UsefulLife, UomClassId, UomId, SalvageValue,
                                       DepreciationMethodId, WorkplaceId, DepartmentId, DivisionId, IsFiscal,
                                       IsTangiable, FixedAssetAccountId, FixedAssetOpponentAccountId, Notes,
                                       BookValue)
  VALUES (p_AcquisitionDate, p_StartUsageDate, COALESCE(p_ReferenceNo, ''), p_AssetId, Text_Trim(p_AssetNo),
          Text_Trim(p_CurrencyId), p_ExchangeRate, p_AcquisitionCost, p_UsefulLife,
          COALESCE(p_UomClassId, ''), COALESCE(p_UomId, ''), p_SalvageValue, p_DepreciationMethodId, p_WorkplaceId,
          Text_Trim(p_DepartmentId), Text_Trim(p_DivisionId), p_IsFiscal, p_IsTangiable,
          Text_Trim(p_FixedAssetAccountId), Text_Trim(p_FixedAssetOpponentAccountId), p_Notes,
          p_AcquisitionCost);
  SET @FixedAssetAcquisition_LastId = LAST_INSERT_ID();
END //

-- A NULL asset number keeps the one drawn at add. The book value follows the cost while no period
-- has been booked.
CREATE PROCEDURE FixedAssetAcquisition_UpdateEntry(
  IN p_AcquisitionId INT, IN p_AcquisitionDate DATE, IN p_StartUsageDate DATE, IN p_ReferenceNo VARCHAR(50),
  IN p_AssetId INT, IN p_AssetNo VARCHAR(50), IN p_CurrencyId VARCHAR(25), IN p_ExchangeRate DECIMAL(28,10),
  IN p_AcquisitionCost DECIMAL(19,4), IN p_UsefulLife INT, IN p_UomClassId VARCHAR(25), IN p_UomId VARCHAR(25),
  IN p_SalvageValue DECIMAL(19,4), IN p_DepreciationMethodId INT, IN p_WorkplaceId VARCHAR(25),
  IN p_DepartmentId VARCHAR(25), IN p_DivisionId VARCHAR(25), IN p_IsFiscal TINYINT, IN p_IsTangiable TINYINT,
  IN p_FixedAssetAccountId VARCHAR(30), IN p_FixedAssetOpponentAccountId VARCHAR(30), IN p_Notes TEXT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_FA_AssetAcquisition WHERE AcquisitionId = p_AcquisitionId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The acquisition does not exist.';
  END IF;
  CALL FixedAssetAcquisition_CheckAsset(p_AssetId, p_WorkplaceId, p_ExchangeRate, p_AcquisitionCost, p_SalvageValue);
  UPDATE CRV_FA_AssetAcquisition
     SET AcquisitionDate = p_AcquisitionDate, StartUsageDate = p_StartUsageDate,
         ReferenceNo = COALESCE(p_ReferenceNo, ''), AssetId = p_AssetId,
         AssetNo = COALESCE(Text_Trim(p_AssetNo), AssetNo), CurrencyId = Text_Trim(p_CurrencyId),
         ExchangeRate = p_ExchangeRate, AcquisitionCost = p_AcquisitionCost, UsefulLife = p_UsefulLife,
         UomClassId = COALESCE(p_UomClassId, ''), UomId = COALESCE(p_UomId, ''), SalvageValue = p_SalvageValue,
         DepreciationMethodId = p_DepreciationMethodId, WorkplaceId = p_WorkplaceId,
         DepartmentId = Text_Trim(p_DepartmentId), DivisionId = Text_Trim(p_DivisionId),
         IsFiscal = p_IsFiscal, IsTangiable = p_IsTangiable,
         FixedAssetAccountId = Text_Trim(p_FixedAssetAccountId),
         FixedAssetOpponentAccountId = Text_Trim(p_FixedAssetOpponentAccountId), Notes = p_Notes,
         BookValue = IF(LastDepreciationDate IS NULL, p_AcquisitionCost, BookValue)
   WHERE AcquisitionId = p_AcquisitionId;
END //

CREATE PROCEDURE FixedAssetAcquisition_UpdateNotes(IN p_AcquisitionId INT, IN p_Notes TEXT)
BEGIN
  UPDATE CRV_FA_AssetAcquisition SET Notes = p_Notes WHERE AcquisitionId = p_AcquisitionId;
END //

-- The periods go with their acquisition; their journals and the cash-out the caller has removed.
CREATE PROCEDURE FixedAssetAcquisition_DeleteEntry(IN p_AcquisitionId INT)
BEGIN
  DELETE FROM CRV_FA_AssetDepreciation WHERE AcquisitionId = p_AcquisitionId;
  DELETE FROM CRV_FA_AssetAcquisition WHERE AcquisitionId = p_AcquisitionId;
END //

CREATE PROCEDURE FixedAssetAcquisition_UpdateCashOutReferenceId(IN p_AcquisitionId INT,
                                                                IN p_CashOutReferenceId INT)
BEGIN
  UPDATE CRV_FA_AssetAcquisition SET CashOutReferenceId = NULLIF(p_CashOutReferenceId, 0)
   WHERE AcquisitionId = p_AcquisitionId;
END //

CREATE PROCEDURE FixedAssetAcquisition_UpdateDisposedDate(IN p_AcquisitionId INT, IN p_DisposedDate DATE)
BEGIN
  UPDATE CRV_FA_AssetAcquisition SET DisposedDate = p_DisposedDate WHERE AcquisitionId = p_AcquisitionId;
END //

-- The id this connection's last add got; never the table's highest id, which another client's
-- add may have passed.
CREATE FUNCTION FixedAssetAcquisition_GetLastId() RETURNS INT
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN COALESCE(@FixedAssetAcquisition_LastId, 0);
END //

CREATE FUNCTION FixedAssetAcquisition_GetCashOutReferenceId(p_AcquisitionId INT) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN (SELECT COALESCE(CashOutReferenceId, 0) FROM CRV_FA_AssetAcquisition WHERE AcquisitionId = p_AcquisitionId);
END //

CREATE FUNCTION FixedAssetAcquisition_GetLastDepreciationDate() RETURNS DATE
  READS SQL DATA
BEGIN
  RETURN (SELECT MAX(LastDepreciationDate) FROM CRV_FA_AssetAcquisition);
END //

DELIMITER ;
