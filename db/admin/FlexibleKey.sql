-- Document numbering: the numbering schemes (flexible keys) of each workplace and their counters,
-- one counter per expanded prefix.

DROP VIEW IF EXISTS View_FlexibleKey_FlexibleKey;

CREATE TABLE IF NOT EXISTS CRV_SYS_FlexibleKey (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szFlexibleKeyId VARCHAR(25) NOT NULL,
  szFormat VARCHAR(255) NOT NULL DEFAULT '',
  szPrefix VARCHAR(255) NOT NULL DEFAULT '',
  szLastPrefix VARCHAR(255) NOT NULL DEFAULT '',
  intLength INT NOT NULL DEFAULT 1,
  isReset TINYINT NOT NULL DEFAULT 1,
  isLeadingZero TINYINT NOT NULL DEFAULT 0,
  szDescription TEXT NULL,
  PRIMARY KEY (szWorkplaceId, szFlexibleKeyId),
  CONSTRAINT FK_FlexibleKey_Workplace FOREIGN KEY (szWorkplaceId)
    REFERENCES CRV_GEN_Workplace (szWorkplaceId) ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The last number handed out under each expanded prefix. The collation ignores case, so prefixes
-- that differ only in letter case share their counter. Counters are part of their key.
CREATE TABLE IF NOT EXISTS CRV_SYS_FlexibleKeyCounter (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szFlexibleKeyId VARCHAR(25) NOT NULL,
  szPrefix VARCHAR(255) NOT NULL DEFAULT '',
  intCounter BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (szWorkplaceId, szFlexibleKeyId, szPrefix),
  CONSTRAINT FK_FlexibleKeyCounter_FlexibleKey FOREIGN KEY (szWorkplaceId, szFlexibleKeyId)
    REFERENCES CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- intCounter is the counter of the key's last prefix (0 when it has none yet).
CREATE VIEW View_FlexibleKey_FlexibleKey AS
  SELECT k.szWorkplaceId, k.szFlexibleKeyId, k.szFormat, k.szPrefix, COALESCE(c.intCounter, 0) AS intCounter,
         k.intLength, k.szLastPrefix, k.isReset, k.isLeadingZero, k.szDescription
  FROM CRV_SYS_FlexibleKey k
  LEFT JOIN CRV_SYS_FlexibleKeyCounter c
    ON c.szWorkplaceId = k.szWorkplaceId AND c.szFlexibleKeyId = k.szFlexibleKeyId AND c.szPrefix = k.szLastPrefix;

DROP PROCEDURE IF EXISTS FlexibleKey_AddEntry;
DROP PROCEDURE IF EXISTS FlexibleKey_UpdateEntry;
DROP PROCEDURE IF EXISTS FlexibleKey_DeleteEntry;
DROP PROCEDURE IF EXISTS FlexibleKey_UpdateLastKey;
DROP PROCEDURE IF EXISTS FlexibleKey_Reset;
DROP FUNCTION IF EXISTS FlexibleKey_GetLastCounter;
DROP FUNCTION IF EXISTS FlexibleKey_GetLastPrefix;
DROP FUNCTION IF EXISTS FlexibleKey_IsEntryExist;

DELIMITER //

CREATE PROCEDURE FlexibleKey_AddEntry(
  IN p_szWorkplaceId VARCHAR(25), IN p_szFlexibleKeyId VARCHAR(25), IN p_szFormat VARCHAR(255),
  IN p_szPrefix VARCHAR(255), IN p_intLength INT, IN p_isReset TINYINT, IN p_isLeadingZero TINYINT,
  IN p_szDescription TEXT)
BEGIN
  IF TRIM(COALESCE(p_szFlexibleKeyId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The document numbering id must be filled.';
  END IF;
  IF EXISTS (SELECT 1 FROM CRV_SYS_FlexibleKey
              WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The document numbering already exists.';
  END IF;
  INSERT INTO CRV_SYS_FlexibleKey (szWorkplaceId, szFlexibleKeyId, szFormat, szPrefix, szLastPrefix, intLength,
                                   isReset, isLeadingZero, szDescription)
  VALUES (p_szWorkplaceId, p_szFlexibleKeyId, COALESCE(p_szFormat, ''), COALESCE(p_szPrefix, ''), '',
          COALESCE(p_intLength, 1), COALESCE(p_isReset, 0) <> 0, COALESCE(p_isLeadingZero, 0) <> 0, p_szDescription);
END //

-- The counter given becomes the counter of the given last prefix.
CREATE PROCEDURE FlexibleKey_UpdateEntry(
  IN p_szWorkplaceId VARCHAR(25), IN p_szFlexibleKeyId VARCHAR(25), IN p_szFormat VARCHAR(255),
  IN p_szPrefix VARCHAR(255), IN p_szLastPrefix VARCHAR(255), IN p_intCounter BIGINT, IN p_intLength INT,
  IN p_isReset TINYINT, IN p_isLeadingZero TINYINT, IN p_szDescription TEXT)
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_SYS_FlexibleKey
                  WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId FOR UPDATE) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The document numbering does not exist.';
  END IF;
  UPDATE CRV_SYS_FlexibleKey
     SET szFormat = COALESCE(p_szFormat, ''), szPrefix = COALESCE(p_szPrefix, ''),
         szLastPrefix = COALESCE(p_szLastPrefix, ''), intLength = COALESCE(p_intLength, 1),
         isReset = COALESCE(p_isReset, 0) <> 0, isLeadingZero = COALESCE(p_isLeadingZero, 0) <> 0,
         szDescription = p_szDescription
   WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId;
  INSERT INTO CRV_SYS_FlexibleKeyCounter (szWorkplaceId, szFlexibleKeyId, szPrefix, intCounter)
  VALUES (p_szWorkplaceId, p_szFlexibleKeyId, COALESCE(p_szLastPrefix, ''), COALESCE(p_intCounter, 0))
  ON DUPLICATE KEY UPDATE intCounter = VALUES(intCounter);
END //

CREATE PROCEDURE FlexibleKey_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szFlexibleKeyId VARCHAR(25))
BEGIN
  DELETE FROM CRV_SYS_FlexibleKey WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId;
END //

-- Stores the counter under the prefix, which becomes the key's last prefix.
CREATE PROCEDURE FlexibleKey_UpdateLastKey(
  IN p_szWorkplaceId VARCHAR(25), IN p_szFlexibleKeyId VARCHAR(25), IN p_szPrefix VARCHAR(255),
  IN p_intCounter BIGINT)
BEGIN
  UPDATE CRV_SYS_FlexibleKey SET szLastPrefix = COALESCE(p_szPrefix, '')
   WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId;
  IF ROW_COUNT() = 0 AND NOT EXISTS (SELECT 1 FROM CRV_SYS_FlexibleKey
                                      WHERE szWorkplaceId = p_szWorkplaceId
                                        AND szFlexibleKeyId = p_szFlexibleKeyId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The document numbering does not exist.';
  END IF;
  INSERT INTO CRV_SYS_FlexibleKeyCounter (szWorkplaceId, szFlexibleKeyId, szPrefix, intCounter)
  VALUES (p_szWorkplaceId, p_szFlexibleKeyId, COALESCE(p_szPrefix, ''), p_intCounter)
  ON DUPLICATE KEY UPDATE intCounter = VALUES(intCounter);
END //

-- Restarts the counter of the prefix: the next number under it has the counter 1.
CREATE PROCEDURE FlexibleKey_Reset(
  IN p_szWorkplaceId VARCHAR(25), IN p_szFlexibleKeyId VARCHAR(25), IN p_szPrefix VARCHAR(255))
BEGIN
  UPDATE CRV_SYS_FlexibleKeyCounter SET intCounter = 0
   WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId
     AND szPrefix = COALESCE(p_szPrefix, '');
END //

-- NULL for a prefix never used.
CREATE FUNCTION FlexibleKey_GetLastCounter(
  p_szWorkplaceId VARCHAR(25), p_szFlexibleKeyId VARCHAR(25), p_szPrefix VARCHAR(255)) RETURNS BIGINT
  READS SQL DATA
BEGIN
  RETURN (SELECT intCounter FROM CRV_SYS_FlexibleKeyCounter
           WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId
             AND szPrefix = COALESCE(p_szPrefix, ''));
END //

CREATE FUNCTION FlexibleKey_GetLastPrefix(p_szWorkplaceId VARCHAR(25), p_szFlexibleKeyId VARCHAR(25))
  RETURNS VARCHAR(255)
  READS SQL DATA
BEGIN
  RETURN (SELECT szLastPrefix FROM CRV_SYS_FlexibleKey
           WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId);
END //

CREATE FUNCTION FlexibleKey_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szFlexibleKeyId VARCHAR(25)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_SYS_FlexibleKey
                  WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId);
END //

DELIMITER ;
