-- Disposals: the assets of one approved disposal request leave the workplace. Every item names
-- the cash-in that took in its value; an acquisition is disposed of once, and a request is carried
-- out by one disposal.

DROP VIEW IF EXISTS FixedAsset_AssetDisposal;
DROP VIEW IF EXISTS FixedAsset_AssetDisposalItem;

CREATE TABLE IF NOT EXISTS CRV_FA_Disposal (
  DisposalId INT NOT NULL AUTO_INCREMENT,
  DocumentId VARCHAR(50) NOT NULL,
  DisposedDate DATE NOT NULL,
  DisposedBy VARCHAR(25) NOT NULL DEFAULT '',
  ReferenceId VARCHAR(50) NOT NULL,
  WorkplaceId VARCHAR(25) NOT NULL,
  DepartmentId VARCHAR(25) NOT NULL,
  DivisionId VARCHAR(25) NOT NULL,
  DisposalMethodId VARCHAR(25) NOT NULL,
  ReceiverId INT NULL,
  DisposalValueTotal DECIMAL(19,4) NOT NULL DEFAULT 0,
  Notes TEXT NULL,
  PRIMARY KEY (DisposalId),
  UNIQUE KEY UX_FA_Disposal_DocumentId (WorkplaceId, DocumentId),
  UNIQUE KEY UX_FA_Disposal_Reference (WorkplaceId, ReferenceId),
  KEY IX_FA_Disposal_Date (WorkplaceId, DisposedDate),
  CONSTRAINT FK_FA_Disposal_Workplace FOREIGN KEY (WorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_Disposal_Department FOREIGN KEY (WorkplaceId, DepartmentId)
    REFERENCES CRV_GEN_Department (szWorkplaceId, szDepartmentId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_Disposal_Division FOREIGN KEY (WorkplaceId, DepartmentId, DivisionId)
    REFERENCES CRV_GEN_Division (szWorkplaceId, szDepartmentId, szDivisionId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_Disposal_Method FOREIGN KEY (DisposalMethodId)
    REFERENCES CRV_FA_DisposalMethod (DisposalMethodId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_Disposal_Receiver FOREIGN KEY (ReceiverId) REFERENCES CRV_FA_DisposalReceiver (ReceiverId)
    ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_FA_Disposal_Request FOREIGN KEY (WorkplaceId, ReferenceId)
    REFERENCES CRV_FA_DisposalRequest (WorkplaceId, DocumentNo) ON DELETE RESTRICT ON UPDATE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The cash-in reference is cleared when the cash-in goes: undoing a disposal deletes its cash-ins
-- before its items.
CREATE TABLE IF NOT EXISTS CRV_FA_DisposalItem (
  DisposalId INT NOT NULL,
  AcquisitionId INT NOT NULL,
  ReasonId VARCHAR(25) NOT NULL,
  ConditionId VARCHAR(25) NOT NULL,
  BookValue DECIMAL(19,4) NOT NULL DEFAULT 0,
  DisposalValue DECIMAL(19,4) NOT NULL DEFAULT 0,
  CashInReferenceId INT NULL,
  PRIMARY KEY (DisposalId, AcquisitionId),
  UNIQUE KEY UX_FA_DisposalItem_Acquisition (AcquisitionId),
  CONSTRAINT FK_FA_DisposalItem_Disposal FOREIGN KEY (DisposalId) REFERENCES CRV_FA_Disposal (DisposalId)
    ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_FA_DisposalItem_Acquisition FOREIGN KEY (AcquisitionId)
    REFERENCES CRV_FA_AssetAcquisition (AcquisitionId) ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_FA_DisposalItem_Reason FOREIGN KEY (ReasonId) REFERENCES CRV_FA_DisposalReason (ReasonId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_DisposalItem_Condition FOREIGN KEY (ConditionId) REFERENCES CRV_FA_Condition (ConditionId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_DisposalItem_CashIn FOREIGN KEY (CashInReferenceId)
    REFERENCES CRV_CASH_CashIn (intTransactionId) ON DELETE SET NULL ON UPDATE RESTRICT
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- No receiver reads as an empty id and name. The disposed-asset report joins this view to the
-- acquisitions: none of its columns but the shared ids may share a name with theirs.
CREATE VIEW FixedAsset_AssetDisposal AS
  SELECT d.DisposalId, d.DocumentId, d.ReferenceId, d.DisposedDate, d.DisposedBy, d.WorkplaceId,
         w.szWpName AS WorkplaceName, d.DepartmentId, p.szDepartmentName AS DepartmentName, d.DivisionId,
         v.szDivisionName AS DivisionName, d.DisposalMethodId, m.`DisposalMethod` AS DisposalMethodName,
         d.ReceiverId, r.ReceiverName, d.DisposalValueTotal, d.Notes
  FROM CRV_FA_Disposal d
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = d.WorkplaceId
  LEFT JOIN CRV_GEN_Department p ON p.szWorkplaceId = d.WorkplaceId AND p.szDepartmentId = d.DepartmentId
  LEFT JOIN CRV_GEN_Division v
    ON v.szWorkplaceId = d.WorkplaceId AND v.szDepartmentId = d.DepartmentId AND v.szDivisionId = d.DivisionId
  LEFT JOIN CRV_FA_DisposalMethod m ON m.DisposalMethodId = d.DisposalMethodId
  LEFT JOIN CRV_FA_DisposalReceiver r ON r.ReceiverId = d.ReceiverId;

CREATE VIEW FixedAsset_AssetDisposalItem AS
  SELECT i.DisposalId, i.AcquisitionId, q.AssetNo, a.AssetName, i.ReasonId, rs.Reason AS ReasonName, i.ConditionId,
         c.`Condition` AS ConditionName, i.BookValue, i.DisposalValue, i.CashInReferenceId
  FROM CRV_FA_DisposalItem i
  JOIN CRV_FA_AssetAcquisition q ON q.AcquisitionId = i.AcquisitionId
  LEFT JOIN CRV_FA_Asset a ON a.AssetId = q.AssetId
  LEFT JOIN CRV_FA_DisposalReason rs ON rs.ReasonId = i.ReasonId
  LEFT JOIN CRV_FA_Condition c ON c.ConditionId = i.ConditionId;

DROP PROCEDURE IF EXISTS FixedAssetDisposal_AddEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposal_UpdateEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposal_DeleteEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposalItem_AddEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposalItem_DeleteEntries;
DROP FUNCTION IF EXISTS FixedAssetDisposal_GetLastId;
DROP FUNCTION IF EXISTS FixedAssetDisposal_GetReferenceId;
DROP FUNCTION IF EXISTS FixedAssetDisposal_IsReferenceExist;

DELIMITER //

-- The receiver 0 is none.
CREATE PROCEDURE FixedAssetDisposal_AddEntry(
  IN p_DocumentId VARCHAR(50), IN p_DisposedDate DATE, IN p_DisposedBy VARCHAR(25), IN p_ReferenceId VARCHAR(50),
  IN p_WorkplaceId VARCHAR(25), IN p_DepartmentId VARCHAR(25), IN p_DivisionId VARCHAR(25),
  IN p_DisposalMethodId VARCHAR(25), IN p_ReceiverId INT, IN p_DisposalValueTotal DECIMAL(19,4), IN p_Notes TEXT)
BEGIN
  SET @FixedAssetDisposal_LastId = NULL;
  INSERT INTO CRV_FA_Disposal (DocumentId, DisposedDate, DisposedBy, ReferenceId, WorkplaceId, DepartmentId,
                               DivisionId, DisposalMethodId, ReceiverId, DisposalValueTotal, Notes)
  VALUES (Text_Trim(p_DocumentId), p_DisposedDate, COALESCE(p_DisposedBy, ''), Text_Trim(p_ReferenceId),
          p_WorkplaceId, Text_Trim(p_DepartmentId), Text_Trim(p_DivisionId),
          Text_Trim(p_DisposalMethodId), NULLIF(p_ReceiverId, 0), p_DisposalValueTotal, p_Notes);
  SET @FixedAssetDisposal_LastId = LAST_INSERT_ID();
END //

-- The document number stays.
CREATE PROCEDURE FixedAssetDisposal_UpdateEntry(
  IN p_DisposalId INT, IN p_DisposedDate DATE, IN p_DisposedBy VARCHAR(25), IN p_ReferenceId VARCHAR(50),
  IN p_WorkplaceId VARCHAR(25), IN p_DepartmentId VARCHAR(25), IN p_DivisionId VARCHAR(25),
  IN p_DisposalMethodId VARCHAR(25), IN p_ReceiverId INT, IN p_DisposalValueTotal DECIMAL(19,4), IN p_Notes TEXT)
BEGIN
  UPDATE CRV_FA_Disposal
     SET DisposedDate = p_DisposedDate, DisposedBy = COALESCE(p_DisposedBy, ''),
         ReferenceId = Text_Trim(p_ReferenceId), WorkplaceId = p_WorkplaceId,
         DepartmentId = Text_Trim(p_DepartmentId), DivisionId = Text_Trim(p_DivisionId),
         DisposalMethodId = Text_Trim(p_DisposalMethodId), ReceiverId = NULLIF(p_ReceiverId, 0),
         DisposalValueTotal = p_DisposalValueTotal, Notes = p_Notes
   WHERE DisposalId = p_DisposalId;
END //

-- The items go with their disposal; their cash-ins the caller has removed.
CREATE PROCEDURE FixedAssetDisposal_DeleteEntry(IN p_DisposalId INT)
BEGIN
  DELETE FROM CRV_FA_DisposalItem WHERE DisposalId = p_DisposalId;
  DELETE FROM CRV_FA_Disposal WHERE DisposalId = p_DisposalId;
END //

CREATE PROCEDURE FixedAssetDisposalItem_AddEntry(IN p_DisposalId INT, IN p_AcquisitionId INT,
                                                 IN p_ReasonId VARCHAR(25), IN p_ConditionId VARCHAR(25),
                                                 IN p_BookValue DECIMAL(19,4), IN p_DisposalValue DECIMAL(19,4),
                                                 IN p_CashInReferenceId INT)
BEGIN
  INSERT INTO CRV_FA_DisposalItem (DisposalId, AcquisitionId, ReasonId, ConditionId, BookValue, DisposalValue,
                                   CashInReferenceId)
  VALUES (p_DisposalId, p_AcquisitionId, Text_Trim(p_ReasonId), Text_Trim(p_ConditionId), p_BookValue,
          p_DisposalValue, NULLIF(p_CashInReferenceId, 0));
END //

CREATE PROCEDURE FixedAssetDisposalItem_DeleteEntries(IN p_DisposalId INT)
BEGIN
  DELETE FROM CRV_FA_DisposalItem WHERE DisposalId = p_DisposalId;
END //

-- The id this connection's last add got; never the table's highest id, which another client's
-- add may have passed.
CREATE FUNCTION FixedAssetDisposal_GetLastId() RETURNS INT
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN COALESCE(@FixedAssetDisposal_LastId, 0);
END //

CREATE FUNCTION FixedAssetDisposal_GetReferenceId(p_DisposalId INT) RETURNS VARCHAR(50)
  READS SQL DATA
BEGIN
  RETURN (SELECT ReferenceId FROM CRV_FA_Disposal WHERE DisposalId = p_DisposalId);
END //

CREATE FUNCTION FixedAssetDisposal_IsReferenceExist(p_WorkplaceId VARCHAR(25), p_ReferenceId VARCHAR(50))
  RETURNS INT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_FA_Disposal WHERE WorkplaceId = p_WorkplaceId AND ReferenceId = p_ReferenceId);
END //

DELIMITER ;
