-- The catalogue of rights that can be granted: a guarded component (access right id) of a window
-- or frame (form id). Read by the program, filled by the seed.
SET FOREIGN_KEY_CHECKS = 0;
DROP TABLE IF EXISTS CRV_SYS_AccessRight;
SET FOREIGN_KEY_CHECKS = 1;

CREATE TABLE CRV_SYS_AccessRight (
  szFormId VARCHAR(100) NOT NULL,
  szAccessRightId VARCHAR(100) NOT NULL,
  szAccessRightName VARCHAR(100) NOT NULL,
  PRIMARY KEY (szFormId, szAccessRightId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
