-- The routines suppliers and customers share, written once: the schema list loads this file after
-- each one's table, {Party} standing for Supplier or Customer ({party} in texts), {Table} for its
-- table, {IdType} for the type of its id and {Open} for Payable or Receivable, the open items its
-- ledger definitions are for. What only one of them has stays in its own file.

DROP PROCEDURE IF EXISTS {Party}_DeleteEntry;
DROP FUNCTION IF EXISTS {Party}_IsEntryExist;
DROP FUNCTION IF EXISTS {Party}_Get{Party}Name;
DROP FUNCTION IF EXISTS {Party}_GetNickname;
DROP FUNCTION IF EXISTS {Party}_Get{Party}Currency;
DROP FUNCTION IF EXISTS {Party}_Get{Open}ObjectId;
DROP FUNCTION IF EXISTS {Party}_Get{Open}AccountId;
DROP FUNCTION IF EXISTS {Party}_GetJournalAnnotation;
DROP FUNCTION IF EXISTS {Party}_GetOpponentAccountId;
DROP FUNCTION IF EXISTS {Party}_GetDiscountAnnotation;

DELIMITER //

-- A {party} that other records still name is kept by their foreign keys.
CREATE PROCEDURE {Party}_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_sz{Party}Id {IdType})
BEGIN
  DELETE FROM {Table} WHERE szWorkplaceId = p_szWorkplaceId AND sz{Party}Id = p_sz{Party}Id;
END //

CREATE FUNCTION {Party}_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_sz{Party}Id {IdType})
  RETURNS TINYINT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM {Table} WHERE szWorkplaceId = p_szWorkplaceId AND sz{Party}Id = p_sz{Party}Id);
END //

-- The getters give an empty text for a {party} the workplace does not have.
CREATE FUNCTION {Party}_Get{Party}Name(p_szWorkplaceId VARCHAR(25), p_sz{Party}Id {IdType})
  RETURNS VARCHAR(100)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT sz{Party}Name FROM {Table}
                   WHERE szWorkplaceId = p_szWorkplaceId AND sz{Party}Id = p_sz{Party}Id), '');
END //

CREATE FUNCTION {Party}_GetNickname(p_szWorkplaceId VARCHAR(25), p_sz{Party}Id {IdType})
  RETURNS VARCHAR(50)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szNickname FROM {Table}
                   WHERE szWorkplaceId = p_szWorkplaceId AND sz{Party}Id = p_sz{Party}Id), '');
END //

CREATE FUNCTION {Party}_Get{Party}Currency(p_szWorkplaceId VARCHAR(25), p_sz{Party}Id {IdType})
  RETURNS VARCHAR(25)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szCurrencyId FROM {Table}
                   WHERE szWorkplaceId = p_szWorkplaceId AND sz{Party}Id = p_sz{Party}Id), '');
END //

CREATE FUNCTION {Party}_Get{Open}ObjectId(p_szWorkplaceId VARCHAR(25), p_sz{Party}Id {IdType})
  RETURNS VARCHAR(25)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szObjectId FROM {Table}
                   WHERE szWorkplaceId = p_szWorkplaceId AND sz{Party}Id = p_sz{Party}Id), '');
END //

CREATE FUNCTION {Party}_Get{Open}AccountId(p_szWorkplaceId VARCHAR(25), p_sz{Party}Id {IdType})
  RETURNS VARCHAR(30)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szAccountId FROM {Table}
                   WHERE szWorkplaceId = p_szWorkplaceId AND sz{Party}Id = p_sz{Party}Id), '');
END //

CREATE FUNCTION {Party}_GetJournalAnnotation(p_szWorkplaceId VARCHAR(25), p_sz{Party}Id {IdType})
  RETURNS VARCHAR(255)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szJournalAnnotation FROM {Table}
                   WHERE szWorkplaceId = p_szWorkplaceId AND sz{Party}Id = p_sz{Party}Id), '');
END //

CREATE FUNCTION {Party}_GetOpponentAccountId(p_szWorkplaceId VARCHAR(25), p_sz{Party}Id {IdType})
  RETURNS VARCHAR(30)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szOpponentAccountId FROM {Table}
                   WHERE szWorkplaceId = p_szWorkplaceId AND sz{Party}Id = p_sz{Party}Id), '');
END //

CREATE FUNCTION {Party}_GetDiscountAnnotation(p_szWorkplaceId VARCHAR(25), p_sz{Party}Id {IdType})
  RETURNS VARCHAR(255)
  READS SQL DATA
BEGIN
  RETURN COALESCE((SELECT szDiscountAnnotation FROM {Table}
                   WHERE szWorkplaceId = p_szWorkplaceId AND sz{Party}Id = p_sz{Party}Id), '');
END //

DELIMITER ;
