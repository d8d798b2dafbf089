-- Groups of users and the rights granted to them, one row per grant. A grant needs its right in
-- the catalogue; deleting a group takes its grants and memberships with it.

CREATE TABLE IF NOT EXISTS CRV_SYS_Group (
  szGroupId VARCHAR(25) NOT NULL PRIMARY KEY,
  szDescription TEXT NULL,
  isDefault TINYINT(1) NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_SYS_GroupAccessRight (
  szGroupId VARCHAR(25) NOT NULL,
  szFormId VARCHAR(100) NOT NULL,
  szAccessRightId VARCHAR(100) NOT NULL,
  PRIMARY KEY (szGroupId, szFormId, szAccessRightId),
  KEY IX_GroupAccessRight_AccessRight (szFormId, szAccessRightId),
  CONSTRAINT FK_GroupAccessRight_Group FOREIGN KEY (szGroupId)
    REFERENCES CRV_SYS_Group (szGroupId) ON DELETE CASCADE ON UPDATE CASCADE,
  CONSTRAINT FK_GroupAccessRight_AccessRight FOREIGN KEY (szFormId, szAccessRightId)
    REFERENCES CRV_SYS_AccessRight (szFormId, szAccessRightId) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP PROCEDURE IF EXISTS Group_DeleteGroup;
DROP PROCEDURE IF EXISTS Group_ClearAllGroup;
DROP PROCEDURE IF EXISTS Group_DeleteGroupAccessRights;
DROP PROCEDURE IF EXISTS Group_AddGroupAccessRight;
DROP FUNCTION IF EXISTS Group_IsDefaultGroup;

DELIMITER //

-- The group with its grants and memberships (by the foreign keys).
CREATE PROCEDURE Group_DeleteGroup(pGroupId VARCHAR(25))
BEGIN
  DELETE FROM CRV_SYS_Group WHERE szGroupId = pGroupId;
END //

-- Every group except the default ones, which the program never deletes either.
CREATE PROCEDURE Group_ClearAllGroup()
BEGIN
  DELETE FROM CRV_SYS_Group WHERE isDefault = 0;
END //

CREATE PROCEDURE Group_DeleteGroupAccessRights(pGroupId VARCHAR(25), pFormId VARCHAR(100))
BEGIN
  DELETE FROM CRV_SYS_GroupAccessRight WHERE szGroupId = pGroupId AND szFormId = pFormId;
END //

-- A grant given twice stays one grant.
CREATE PROCEDURE Group_AddGroupAccessRight(pGroupId VARCHAR(25), pFormId VARCHAR(100), pAccessRightId VARCHAR(100))
BEGIN
  INSERT INTO CRV_SYS_GroupAccessRight(szGroupId, szFormId, szAccessRightId)
    VALUES(pGroupId, pFormId, pAccessRightId)
    ON DUPLICATE KEY UPDATE szAccessRightId = VALUES(szAccessRightId);
END //

CREATE FUNCTION Group_IsDefaultGroup(pGroupId VARCHAR(25))
RETURNS INT READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT isDefault FROM CRV_SYS_Group WHERE szGroupId = pGroupId), 0);
END //

DELIMITER ;
