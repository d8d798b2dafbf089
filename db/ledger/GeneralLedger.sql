-- The general ledger report: the inversion test of the account totals. It must read the list the
-- way the client does (TLedger::IsAccountInPrefixList), so that the totals on the screen and the
-- running balances of the printout agree.

DROP FUNCTION IF EXISTS Utils_IsSubString;

DELIMITER //

-- The list is split at ","; empty pieces are dropped and leading blanks skipped. True when the
-- account begins with a piece (compared as bytes: case and trailing blanks count).
CREATE FUNCTION Utils_IsSubString(pList TEXT, pAccountId VARCHAR(255)) RETURNS INT
DETERMINISTIC NO SQL
BEGIN
  DECLARE vRest TEXT DEFAULT COALESCE(pList, '');
  DECLARE vPiece TEXT;
  DECLARE vAt INT;
  IF pAccountId IS NULL THEN
    RETURN 0;
  END IF;
  WHILE CHAR_LENGTH(vRest) > 0 DO
    SET vAt = LOCATE(',', vRest);
    IF vAt = 0 THEN
      SET vPiece = vRest;
      SET vRest = '';
    ELSE
      SET vPiece = LEFT(vRest, vAt - 1);
      SET vRest = SUBSTRING(vRest, vAt + 1);
    END IF;
    SET vPiece = TRIM(LEADING ' ' FROM vPiece);
    IF CHAR_LENGTH(vPiece) > 0 AND CHAR_LENGTH(pAccountId) >= CHAR_LENGTH(vPiece)
       AND CAST(LEFT(pAccountId, CHAR_LENGTH(vPiece)) AS BINARY) = CAST(vPiece AS BINARY) THEN
      RETURN 1;
    END IF;
  END WHILE;
  RETURN 0;
END //

DELIMITER ;
