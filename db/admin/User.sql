-- Users, their password history (the highest sequence number is the current password), the
-- wrong-password count and lock, their groups, and the log of log-ons, log-offs and guarded actions.
-- Deleting a user removes its history, info and groups; the log stays as a record of what happened.

-- The column order is the one the user manager's insert relies on.
CREATE TABLE IF NOT EXISTS CRV_SYS_User (
  szUserId VARCHAR(25) NOT NULL PRIMARY KEY,
  szName VARCHAR(100) NOT NULL DEFAULT '',
  szWorkplaceId VARCHAR(25) NOT NULL DEFAULT '',
  dtmExpired DATETIME NULL,
  szEmployeeId VARCHAR(25) NOT NULL DEFAULT '',
  isDefault TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- szHash holds the client's salted hash with its parameters ("pbkdf2-sha256$iterations$salt$hash").
CREATE TABLE IF NOT EXISTS CRV_SYS_UserPasswordHistory (
  intSequenceNumber BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szUserId VARCHAR(25) NOT NULL,
  szHash VARCHAR(255) NOT NULL,
  dtmDate DATETIME NULL,
  KEY IX_UserPasswordHistory_User (szUserId, intSequenceNumber),
  CONSTRAINT FK_UserPasswordHistory_User FOREIGN KEY (szUserId)
    REFERENCES CRV_SYS_User (szUserId) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_SYS_UserInfo (
  szUserId VARCHAR(25) NOT NULL PRIMARY KEY,
  dtmLocked DATETIME NULL,
  intWrongPassword INT NOT NULL DEFAULT 0,
  dtmLastLogon DATETIME NULL,
  dtmLastLogoff DATETIME NULL,
  CONSTRAINT FK_UserInfo_User FOREIGN KEY (szUserId)
    REFERENCES CRV_SYS_User (szUserId) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The column order is the one the user manager's insert relies on.
CREATE TABLE IF NOT EXISTS CRV_SYS_UserGroup (
  szUserId VARCHAR(25) NOT NULL,
  szGroupId VARCHAR(25) NOT NULL,
  PRIMARY KEY (szUserId, szGroupId),
  KEY IX_UserGroup_Group (szGroupId),
  CONSTRAINT FK_UserGroup_User FOREIGN KEY (szUserId)
    REFERENCES CRV_SYS_User (szUserId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_UserGroup_Group FOREIGN KEY (szGroupId)
    REFERENCES CRV_SYS_Group (szGroupId) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_SYS_UserLog (
  intLogId BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szUserId VARCHAR(25) NOT NULL,
  dtmDate DATETIME NOT NULL,
  szAction VARCHAR(10) NOT NULL,
  szFormId VARCHAR(100) NOT NULL DEFAULT '',
  szComponentId VARCHAR(100) NOT NULL DEFAULT '',
  KEY IX_UserLog_User (szUserId, dtmDate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Rows of a database of an earlier version that name a workplace which is gone get that workplace
-- back (its id as the name), so that the foreign key can be added and no row is lost.
CALL Schema_RunStep('User-01 restore the workplaces users belong to',
  'INSERT INTO CRV_GEN_Workplace (szWorkplaceId, szWpName)
     SELECT DISTINCT r.szWorkplaceId, r.szWorkplaceId FROM CRV_SYS_User r
     WHERE NOT EXISTS (SELECT 1 FROM CRV_GEN_Workplace w WHERE w.szWorkplaceId = r.szWorkplaceId)');
CALL Schema_RunStep('User-02 a user belongs to a workplace',
  'ALTER TABLE CRV_SYS_User ADD CONSTRAINT FK_User_Workplace FOREIGN KEY (szWorkplaceId)
     REFERENCES CRV_GEN_Workplace (szWorkplaceId) ON DELETE RESTRICT ON UPDATE CASCADE');

-- The first administrator that scripts/run creates ("admin" in ADMINISTRATOR) is a default user:
-- deleting it, or "delete all", would leave nobody able to log on.
CALL Schema_RunStep('User-03 the first administrator is a default user',
  'UPDATE CRV_SYS_User u SET u.isDefault = 1 WHERE u.szUserId = ''admin''
     AND EXISTS (SELECT 1 FROM CRV_SYS_UserGroup g WHERE g.szUserId = u.szUserId AND g.szGroupId = ''ADMINISTRATOR'')');

-- A user's passwords in the order they were set. The auto-increment id does not give it: on a
-- cluster each node hands out ids from its own offset, so a later row can have a lower id. Rows of
-- an earlier version were written on one server, where the id order was the order they were set.
CALL Schema_RunStep('User-04 a password row has its place in the user''s history',
  'ALTER TABLE CRV_SYS_UserPasswordHistory ADD COLUMN intUserSequence BIGINT NOT NULL DEFAULT 0');
CALL Schema_RunStep('User-05 number the password history of every user',
  'UPDATE CRV_SYS_UserPasswordHistory h
     JOIN (SELECT intSequenceNumber,
                  ROW_NUMBER() OVER (PARTITION BY szUserId ORDER BY intSequenceNumber) AS intPlace
             FROM CRV_SYS_UserPasswordHistory) r ON r.intSequenceNumber = h.intSequenceNumber
      SET h.intUserSequence = r.intPlace');
CALL Schema_RunStep('User-06 one password row per place in the history',
  'ALTER TABLE CRV_SYS_UserPasswordHistory
     ADD UNIQUE KEY UX_UserPasswordHistory_Sequence (szUserId, intUserSequence)');

DROP PROCEDURE IF EXISTS User_ClearAllUser;
DROP PROCEDURE IF EXISTS User_IncrementWrongPassword;
DROP PROCEDURE IF EXISTS User_TakeLogonTry;
DROP PROCEDURE IF EXISTS User_Logon;
DROP PROCEDURE IF EXISTS User_Logoff;
DROP PROCEDURE IF EXISTS User_RecordAction;
DROP FUNCTION IF EXISTS User_GetWrongPasswordNumber;
DROP FUNCTION IF EXISTS User_IsDefaultUser;

DELIMITER //

-- Every user except the default ones, which the program never deletes either.
CREATE PROCEDURE User_ClearAllUser()
BEGIN
  DELETE FROM CRV_SYS_User WHERE isDefault = 0;
END //

-- Adds pStep to the count in one statement (the row is locked while it grows), so that wrong
-- passwords typed at the same moment on several machines all count; nothing for an unknown user.
CREATE PROCEDURE User_IncrementWrongPassword(pUserId VARCHAR(25), pStep INT)
BEGIN
  INSERT INTO CRV_SYS_UserInfo(szUserId, intWrongPassword)
    SELECT szUserId, pStep FROM CRV_SYS_User WHERE szUserId = pUserId
    ON DUPLICATE KEY UPDATE intWrongPassword = intWrongPassword + VALUES(intWrongPassword);
END //

-- Counts one log-on try before its password is checked and tells in one row what the try may do:
-- isLocked (the lock lasts, intMinutesLeft of it; the count stays), isLastTry (this try reaches
-- pLimit: the user is locked for pMinutes now and the count starts again, whatever its password).
-- The user's row stays locked until the caller commits, so tries at the same moment count one by
-- one. An unknown user is counted nowhere.
CREATE PROCEDURE User_TakeLogonTry(pUserId VARCHAR(25), pLimit INT, pMinutes INT)
BEGIN
  DECLARE vFound INT DEFAULT 0;
  DECLARE vLocked DATETIME DEFAULT NULL;
  DECLARE vCount INT DEFAULT 0;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET vFound = 0;
  INSERT INTO CRV_SYS_UserInfo(szUserId, intWrongPassword)
    SELECT szUserId, 0 FROM CRV_SYS_User WHERE szUserId = pUserId
    ON DUPLICATE KEY UPDATE intWrongPassword = intWrongPassword;
  SELECT 1, dtmLocked, intWrongPassword INTO vFound, vLocked, vCount
    FROM CRV_SYS_UserInfo WHERE szUserId = pUserId FOR UPDATE;
  IF vFound = 0 THEN
    SELECT 0 AS isLocked, 0 AS intMinutesLeft, 0 AS isLastTry;
  ELSEIF vLocked IS NOT NULL AND vLocked >= NOW() THEN
    SELECT 1 AS isLocked, TIMESTAMPDIFF(MINUTE, NOW(), vLocked) AS intMinutesLeft, 0 AS isLastTry;
  ELSEIF vCount + 1 >= pLimit THEN
    UPDATE CRV_SYS_UserInfo SET dtmLocked = DATE_ADD(NOW(), INTERVAL pMinutes MINUTE), intWrongPassword = 0
      WHERE szUserId = pUserId;
    SELECT 0 AS isLocked, 0 AS intMinutesLeft, 1 AS isLastTry;
  ELSE
    UPDATE CRV_SYS_UserInfo SET intWrongPassword = vCount + 1 WHERE szUserId = pUserId;
    SELECT 0 AS isLocked, 0 AS intMinutesLeft, 0 AS isLastTry;
  END IF;
END //

-- A successful log-on ends a run of wrong passwords.
CREATE PROCEDURE User_Logon(pUserId VARCHAR(25))
BEGIN
  UPDATE CRV_SYS_UserInfo SET intWrongPassword = 0, dtmLastLogon = NOW() WHERE szUserId = pUserId;
  INSERT INTO CRV_SYS_UserLog(szUserId, dtmDate, szAction) VALUES(pUserId, NOW(), 'Logon');
END //

CREATE PROCEDURE User_Logoff(pUserId VARCHAR(25))
BEGIN
  UPDATE CRV_SYS_UserInfo SET dtmLastLogoff = NOW() WHERE szUserId = pUserId;
  INSERT INTO CRV_SYS_UserLog(szUserId, dtmDate, szAction) VALUES(pUserId, NOW(), 'Logoff');
END //

CREATE PROCEDURE User_RecordAction(pUserId VARCHAR(25), pFormId VARCHAR(100), pComponentId VARCHAR(100))
BEGIN
  INSERT INTO CRV_SYS_UserLog(szUserId, dtmDate, szAction, szFormId, szComponentId)
    VALUES(pUserId, NOW(), 'Action', pFormId, pComponentId);
END //

-- 0 for an unknown user.
CREATE FUNCTION User_GetWrongPasswordNumber(pUserId VARCHAR(25))
RETURNS INT READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT intWrongPassword FROM CRV_SYS_UserInfo WHERE szUserId = pUserId), 0);
END //

CREATE FUNCTION User_IsDefaultUser(pUserId VARCHAR(25))
RETURNS INT READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT isDefault FROM CRV_SYS_User WHERE szUserId = pUserId), 0);
END //

DELIMITER ;
