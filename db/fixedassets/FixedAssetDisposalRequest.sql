-- Disposal requests: a department asks to dispose of acquisitions, each with a reason and a
-- condition. A request waits for approval; an approved one is carried out by one disposal, which
-- closes it. Numbers are unique within the workplace, and an acquisition is named once per request.

DROP VIEW IF EXISTS FixedAsset_AssetDisposalRequest;
DROP VIEW IF EXISTS FixedAsset_AssetDisposalRequestItem;

CREATE TABLE IF NOT EXISTS CRV_FA_DisposalRequest (
  RequestId INT NOT NULL AUTO_INCREMENT,
  DocumentNo VARCHAR(50) NOT NULL,
  RequestedDate DATE NOT NULL,
  RequestedBy VARCHAR(25) NOT NULL DEFAULT '',
  WorkplaceId VARCHAR(25) NOT NULL,
  DepartmentId VARCHAR(25) NOT NULL,
  DivisionId VARCHAR(25) NOT NULL,
  DisposalMethodId VARCHAR(25) NOT NULL,
  Notes TEXT NULL,
  ApprovedDate DATE NULL,
  ApprovedBy VARCHAR(25) NULL,
  IsClosed TINYINT(1) NOT NULL DEFAULT 0,
  PRIMARY KEY (RequestId),
  UNIQUE KEY UX_FA_DisposalRequest_DocumentNo (WorkplaceId, DocumentNo),
  KEY IX_FA_DisposalRequest_Date (WorkplaceId, RequestedDate),
  CONSTRAINT FK_FA_DisposalRequest_Workplace FOREIGN KEY (WorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_DisposalRequest_Department FOREIGN KEY (WorkplaceId, DepartmentId)
    REFERENCES CRV_GEN_Department (szWorkplaceId, szDepartmentId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_DisposalRequest_Division FOREIGN KEY (WorkplaceId, DepartmentId, DivisionId)
    REFERENCES CRV_GEN_Division (szWorkplaceId, szDepartmentId, szDivisionId) ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_DisposalRequest_Method FOREIGN KEY (DisposalMethodId)
    REFERENCES CRV_FA_DisposalMethod (DisposalMethodId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_FA_DisposalRequestItem (
  RequestId INT NOT NULL,
  AcquisitionId INT NOT NULL,
  ReasonId VARCHAR(25) NOT NULL,
  ConditionId VARCHAR(25) NOT NULL,
  PRIMARY KEY (RequestId, AcquisitionId),
  KEY IX_FA_DisposalRequestItem_Acquisition (AcquisitionId),
  CONSTRAINT FK_FA_DisposalRequestItem_Request FOREIGN KEY (RequestId) REFERENCES CRV_FA_DisposalRequest (RequestId)
    ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_FA_DisposalRequestItem_Acquisition FOREIGN KEY (AcquisitionId)
    REFERENCES CRV_FA_AssetAcquisition (AcquisitionId) ON DELETE RESTRICT ON UPDATE RESTRICT,
  CONSTRAINT FK_FA_DisposalRequestItem_Reason FOREIGN KEY (ReasonId) REFERENCES CRV_FA_DisposalReason (ReasonId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT FK_FA_DisposalRequestItem_Condition FOREIGN KEY (ConditionId) REFERENCES CRV_FA_Condition (ConditionId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP FUNCTION IF EXISTS FixedAssetDisposalRequest_BaseAmount;

DELIMITER //

-- An amount of the acquisition's currency in the base currency: the exact product rounded to four
-- decimals, a tie to the even neighbour, as the disposal books it.
CREATE FUNCTION FixedAssetDisposalRequest_BaseAmount(p_Amount DECIMAL(19,4), p_Rate DECIMAL(28,10))
  RETURNS DECIMAL(19,4) DETERMINISTIC NO SQL
BEGIN
  DECLARE v_Scaled DECIMAL(65,14);
  DECLARE v_Floor DECIMAL(65,0);
  DECLARE v_Rest DECIMAL(65,14);
  SET v_Scaled = p_Amount * p_Rate * 10000;
  SET v_Floor = FLOOR(v_Scaled);
  SET v_Rest = v_Scaled - v_Floor;
  IF v_Rest > 0.5 OR (v_Rest = 0.5 AND MOD(v_Floor, 2) <> 0) THEN
    SET v_Floor = v_Floor + 1;
  END IF;
  RETURN v_Floor / 10000;
END //

DELIMITER ;

CREATE VIEW FixedAsset_AssetDisposalRequest AS
  SELECT r.RequestId, r.IsClosed, r.DocumentNo, r.RequestedDate, r.RequestedBy, r.WorkplaceId,
         w.szWpName AS WorkplaceName, r.DepartmentId, d.szDepartmentName AS DepartmentName, r.DivisionId,
         v.szDivisionName AS DivisionName, r.ApprovedDate, r.ApprovedBy, r.DisposalMethodId,
         m.`DisposalMethod` AS `DisposalMethod`, r.Notes
  FROM CRV_FA_DisposalRequest r
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = r.WorkplaceId
  LEFT JOIN CRV_GEN_Department d ON d.szWorkplaceId = r.WorkplaceId AND d.szDepartmentId = r.DepartmentId
  LEFT JOIN CRV_GEN_Division v
    ON v.szWorkplaceId = r.WorkplaceId AND v.szDepartmentId = r.DepartmentId AND v.szDivisionId = r.DivisionId
  LEFT JOIN CRV_FA_DisposalMethod m ON m.DisposalMethodId = r.DisposalMethodId;

-- The book value is the base cost less the base accumulated depreciation, each rounded alone: the
-- figure a disposal of the asset books.
CREATE VIEW FixedAsset_AssetDisposalRequestItem AS
  SELECT i.RequestId, i.AcquisitionId, q.AssetNo, a.AssetName, i.ReasonId, rs.Reason, i.ConditionId,
         c.`Condition`,
         FixedAssetDisposalRequest_BaseAmount(q.AcquisitionCost, q.ExchangeRate)
           - FixedAssetDisposalRequest_BaseAmount(q.AccumulatedDepreciationCost, q.ExchangeRate) AS BookValue
  FROM CRV_FA_DisposalRequestItem i
  JOIN CRV_FA_AssetAcquisition q ON q.AcquisitionId = i.AcquisitionId
  LEFT JOIN CRV_FA_Asset a ON a.AssetId = q.AssetId
  LEFT JOIN CRV_FA_DisposalReason rs ON rs.ReasonId = i.ReasonId
  LEFT JOIN CRV_FA_Condition c ON c.ConditionId = i.ConditionId;

DROP PROCEDURE IF EXISTS FixedAssetDisposalRequest_AddEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposalRequest_UpdateEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposalRequest_DeleteEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposalRequest_Approve;
DROP PROCEDURE IF EXISTS FixedAssetDisposalRequest_CanceApproval;
DROP PROCEDURE IF EXISTS FixedAssetDisposalRequest_Close;
DROP PROCEDURE IF EXISTS FixedAssetDisposalRequest_Disclose;
DROP PROCEDURE IF EXISTS FixedAssetDisposalRequestItem_AddEntry;
DROP PROCEDURE IF EXISTS FixedAssetDisposalRequestItem_DeleteEntries;
DROP FUNCTION IF EXISTS FixedAssetDisposalRequest_GetLastId;
DROP FUNCTION IF EXISTS FixedAssetDisposalRequest_GetId;
DROP FUNCTION IF EXISTS FixedAssetDisposalRequest_IsEntryExist;
DROP FUNCTION IF EXISTS FixedAssetDisposalRequest_IsApproved;
DROP FUNCTION IF EXISTS FixedAssetDisposalRequest_IsClosed;

DELIMITER //

CREATE PROCEDURE FixedAssetDisposalRequest_AddEntry(
  IN p_DocumentNo VARCHAR(50), IN p_RequestedDate DATE, IN p_RequestedBy VARCHAR(25), IN p_WorkplaceId VARCHAR(25),
  IN p_DepartmentId VARCHAR(25), IN p_DivisionId VARCHAR(25), IN p_DisposalMethodId VARCHAR(25), IN p_Notes TEXT)
BEGIN
  SET @FixedAssetDisposalRequest_LastId = NULL;
  INSERT INTO CRV_FA_DisposalRequest (DocumentNo, RequestedDate, RequestedBy, WorkplaceId, DepartmentId, DivisionId,
                                      DisposalMethodId, Notes)
  VALUES (Text_Trim(p_DocumentNo), p_RequestedDate, COALESCE(p_RequestedBy, ''), p_WorkplaceId,
          Text_Trim(p_DepartmentId), Text_Trim(p_DivisionId), Text_Trim(p_DisposalMethodId),
          p_Notes);
  SET @FixedAssetDisposalRequest_LastId = LAST_INSERT_ID();
END //

-- The document number, the approval and the closing stay as they are.
CREATE PROCEDURE FixedAssetDisposalRequest_UpdateEntry(
  IN p_RequestId INT, IN p_RequestedDate DATE, IN p_RequestedBy VARCHAR(25), IN p_WorkplaceId VARCHAR(25),
  IN p_DepartmentId VARCHAR(25), IN p_DivisionId VARCHAR(25), IN p_DisposalMethodId VARCHAR(25), IN p_Notes TEXT)
BEGIN
  UPDATE CRV_FA_DisposalRequest
     SET RequestedDate = p_RequestedDate, RequestedBy = COALESCE(p_RequestedBy, ''), WorkplaceId = p_WorkplaceId,
         DepartmentId = Text_Trim(p_DepartmentId), DivisionId = Text_Trim(p_DivisionId),
         DisposalMethodId = Text_Trim(p_DisposalMethodId), Notes = p_Notes
   WHERE RequestId = p_RequestId;
END //

-- The items go with their request.
CREATE PROCEDURE FixedAssetDisposalRequest_DeleteEntry(IN p_RequestId INT)
BEGIN
  DELETE FROM CRV_FA_DisposalRequestItem WHERE RequestId = p_RequestId;
  DELETE FROM CRV_FA_DisposalRequest WHERE RequestId = p_RequestId;
END //

CREATE PROCEDURE FixedAssetDisposalRequest_Approve(IN p_RequestId INT, IN p_ApprovedBy VARCHAR(25))
BEGIN
  UPDATE CRV_FA_DisposalRequest SET ApprovedDate = CURDATE(), ApprovedBy = COALESCE(p_ApprovedBy, '')
   WHERE RequestId = p_RequestId;
END //

CREATE PROCEDURE FixedAssetDisposalRequest_CanceApproval(IN p_RequestId INT)
BEGIN
  UPDATE CRV_FA_DisposalRequest SET ApprovedDate = NULL, ApprovedBy = NULL WHERE RequestId = p_RequestId;
END //

CREATE PROCEDURE FixedAssetDisposalRequest_Close(IN p_WorkplaceId VARCHAR(25), IN p_DocumentNo VARCHAR(50))
BEGIN
  UPDATE CRV_FA_DisposalRequest SET IsClosed = 1 WHERE WorkplaceId = p_WorkplaceId AND DocumentNo = p_DocumentNo;
END //

CREATE PROCEDURE FixedAssetDisposalRequest_Disclose(IN p_WorkplaceId VARCHAR(25), IN p_DocumentNo VARCHAR(50))
BEGIN
  UPDATE CRV_FA_DisposalRequest SET IsClosed = 0 WHERE WorkplaceId = p_WorkplaceId AND DocumentNo = p_DocumentNo;
END //

CREATE PROCEDURE FixedAssetDisposalRequestItem_AddEntry(IN p_RequestId INT, IN p_AcquisitionId INT,
                                                        IN p_ReasonId VARCHAR(25), IN p_ConditionId VARCHAR(25))
BEGIN
  INSERT INTO CRV_FA_DisposalRequestItem (RequestId, AcquisitionId, ReasonId, ConditionId)
  VALUES (p_RequestId, p_AcquisitionId, Text_Trim(p_ReasonId), Text_Trim(p_ConditionId));
END //

CREATE PROCEDURE FixedAssetDisposalRequestItem_DeleteEntries(IN p_RequestId INT)
BEGIN
  DELETE FROM CRV_FA_DisposalRequestItem WHERE RequestId = p_RequestId;
END //

-- The id this connection's last add got; never the table's highest id, which another client's
-- add may have passed.
CREATE FUNCTION FixedAssetDisposalRequest_GetLastId() RETURNS INT
  NOT DETERMINISTIC READS SQL DATA
BEGIN
  RETURN COALESCE(@FixedAssetDisposalRequest_LastId, 0);
END //

CREATE FUNCTION FixedAssetDisposalRequest_GetId(p_WorkplaceId VARCHAR(25), p_DocumentNo VARCHAR(50)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT RequestId FROM CRV_FA_DisposalRequest
                    WHERE WorkplaceId = p_WorkplaceId AND DocumentNo = p_DocumentNo), 0);
END //

CREATE FUNCTION FixedAssetDisposalRequest_IsEntryExist(p_WorkplaceId VARCHAR(25), p_DocumentNo VARCHAR(50))
  RETURNS INT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_FA_DisposalRequest WHERE WorkplaceId = p_WorkplaceId AND DocumentNo = p_DocumentNo);
END //

CREATE FUNCTION FixedAssetDisposalRequest_IsApproved(p_WorkplaceId VARCHAR(25), p_DocumentNo VARCHAR(50))
  RETURNS INT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_FA_DisposalRequest
                  WHERE WorkplaceId = p_WorkplaceId AND DocumentNo = p_DocumentNo AND ApprovedDate IS NOT NULL);
END //

CREATE FUNCTION FixedAssetDisposalRequest_IsClosed(p_WorkplaceId VARCHAR(25), p_DocumentNo VARCHAR(50))
  RETURNS INT READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_FA_DisposalRequest
                  WHERE WorkplaceId = p_WorkplaceId AND DocumentNo = p_DocumentNo AND IsClosed <> 0);
END //

DELIMITER ;
