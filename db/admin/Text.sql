-- How stored texts are trimmed: the blanks at both ends go, as the program trims what is typed
-- (spaces, tabs, line ends and the other Unicode blanks), never only the spaces SQL's TRIM removes.
-- NULL when nothing is left, so that an empty text is stored as none.
DROP FUNCTION IF EXISTS Text_Trim;

DELIMITER //

CREATE FUNCTION Text_Trim(p_szText TEXT) RETURNS TEXT CHARSET utf8mb4
  DETERMINISTIC NO SQL
BEGIN
  DECLARE v_szBlank VARCHAR(40) DEFAULT CONCAT('[[:space:]', CHAR(0xC285 USING utf8mb4), ']');
  DECLARE v_szText TEXT CHARSET utf8mb4
    DEFAULT REGEXP_REPLACE(p_szText, CONCAT('(*UCP)^', v_szBlank, '+|', v_szBlank, '+$'), '');
  RETURN IF(CHAR_LENGTH(v_szText) = 0, NULL, v_szText);
END //

DELIMITER ;
