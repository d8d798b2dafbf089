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

-- Every draw, reset and counter change writes the scheme row, even when nothing else of it changes:
-- a row lock orders them on one server, and on a cluster (where a lock holds only on its own node)
-- two writes of one row on two nodes fail certification instead of both committing.
CALL Schema_RunStep('FlexibleKey-01 a scheme has a version every counter change writes',
  'ALTER TABLE CRV_SYS_FlexibleKey ADD COLUMN intVersion BIGINT NOT NULL DEFAULT 0');

-- Every change of a scheme's format, prefix or counter width counts here (a draw does not): a draw
-- reads the scheme before it locks it, and finds out under the lock whether it read the last one.
CALL Schema_RunStep('FlexibleKey-02 a scheme counts the changes of its form',
  'ALTER TABLE CRV_SYS_FlexibleKey ADD COLUMN intSchemeVersion BIGINT NOT NULL DEFAULT 0');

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
         k.intLength, k.szLastPrefix, k.isReset, k.isLeadingZero, k.szDescription, k.intSchemeVersion
  FROM CRV_SYS_FlexibleKey k
  LEFT JOIN CRV_SYS_FlexibleKeyCounter c
    ON c.szWorkplaceId = k.szWorkplaceId AND c.szFlexibleKeyId = k.szFlexibleKeyId AND c.szPrefix = k.szLastPrefix;

DROP PROCEDURE IF EXISTS FlexibleKey_AddEntry;
DROP PROCEDURE IF EXISTS FlexibleKey_UpdateEntry;
DROP PROCEDURE IF EXISTS FlexibleKey_DeleteEntry;
DROP PROCEDURE IF EXISTS FlexibleKey_UpdateLastKey;
DROP PROCEDURE IF EXISTS FlexibleKey_Reset;
DROP FUNCTION IF EXISTS FlexibleKey_GetLastCounter;
DROP FUNCTION IF EXISTS FlexibleKey_DrawCounter;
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
         szDescription = p_szDescription, intVersion = intVersion + 1, intSchemeVersion = intSchemeVersion + 1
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
  UPDATE CRV_SYS_FlexibleKey SET szLastPrefix = COALESCE(p_szPrefix, ''), intVersion = intVersion + 1
   WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId;
  IF ROW_COUNT() = 0 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The document numbering does not exist.';
  END IF;
  INSERT INTO CRV_SYS_FlexibleKeyCounter (szWorkplaceId, szFlexibleKeyId, szPrefix, intCounter)
  VALUES (p_szWorkplaceId, p_szFlexibleKeyId, COALESCE(p_szPrefix, ''), p_intCounter)
  ON DUPLICATE KEY UPDATE intCounter = VALUES(intCounter);
END //

-- The next counter of the prefix, drawn in the caller's transaction (NULL when the scheme does not
-- exist; -1, drawing nothing, when the scheme's form is no longer the version the caller read). The
-- first statement writes the scheme row, so every later read of it and of its counters sees the last
-- committed draw and no other draw of the scheme can commit beside this one. With a reset, a prefix
-- runs on from its own counter; without, the counter of the last prefix carries on under the new one.
CREATE FUNCTION FlexibleKey_DrawCounter(
  p_szWorkplaceId VARCHAR(25), p_szFlexibleKeyId VARCHAR(25), p_szPrefix VARCHAR(255),
  p_intSchemeVersion BIGINT) RETURNS BIGINT
  NOT DETERMINISTIC MODIFIES SQL DATA
BEGIN
  DECLARE v_szLastPrefix VARCHAR(255);
  DECLARE v_isReset TINYINT;
  DECLARE v_intSchemeVersion BIGINT;
  DECLARE v_intCarried BIGINT DEFAULT NULL;
  DECLARE v_intCounter BIGINT;
  UPDATE CRV_SYS_FlexibleKey SET intVersion = intVersion + 1
   WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId;
  IF ROW_COUNT() = 0 THEN
    RETURN NULL;
  END IF;
  SELECT szLastPrefix, isReset, intSchemeVersion INTO v_szLastPrefix, v_isReset, v_intSchemeVersion
    FROM CRV_SYS_FlexibleKey
   WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId;
  IF v_intSchemeVersion <> p_intSchemeVersion THEN
    RETURN -1;
  END IF;
  IF v_isReset = 0 AND v_szLastPrefix <> COALESCE(p_szPrefix, '') THEN
    SET v_intCarried = COALESCE((SELECT intCounter FROM CRV_SYS_FlexibleKeyCounter
                                  WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId
                                    AND szPrefix = v_szLastPrefix), 0);
  END IF;
  INSERT INTO CRV_SYS_FlexibleKeyCounter (szWorkplaceId, szFlexibleKeyId, szPrefix, intCounter)
  VALUES (p_szWorkplaceId, p_szFlexibleKeyId, COALESCE(p_szPrefix, ''), COALESCE(v_intCarried, 0) + 1)
  ON DUPLICATE KEY UPDATE intCounter = COALESCE(v_intCarried, intCounter) + 1;
  UPDATE CRV_SYS_FlexibleKey SET szLastPrefix = COALESCE(p_szPrefix, '')
   WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId;
  SELECT intCounter INTO v_intCounter FROM CRV_SYS_FlexibleKeyCounter
   WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId
     AND szPrefix = COALESCE(p_szPrefix, '');
  RETURN v_intCounter;
END //

-- Restarts the counter of the prefix: the next number under it has the counter 1.
CREATE PROCEDURE FlexibleKey_Reset(
  IN p_szWorkplaceId VARCHAR(25), IN p_szFlexibleKeyId VARCHAR(25), IN p_szPrefix VARCHAR(255))
BEGIN
  UPDATE CRV_SYS_FlexibleKey SET intVersion = intVersion + 1
   WHERE szWorkplaceId = p_szWorkplaceId AND szFlexibleKeyId = p_szFlexibleKeyId;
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
