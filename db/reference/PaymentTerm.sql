-- Payment terms: when an invoice of a workplace is due and the cash discount for early payment.

DROP VIEW IF EXISTS View_PaymentTerm_PaymentTerm;

CREATE TABLE IF NOT EXISTS CRV_GEN_PaymentTerm (
  szWorkplaceId VARCHAR(25) NOT NULL,
  szPaymentTermId VARCHAR(50) NOT NULL,
  szDescription TEXT NULL,
  intDueDays INT NOT NULL DEFAULT 0,
  decDiscount DECIMAL(28,10) NOT NULL DEFAULT 0,
  intDiscountDays INT NOT NULL DEFAULT 0,
  PRIMARY KEY (szWorkplaceId, szPaymentTermId),
  CONSTRAINT FK_PaymentTerm_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE,
  CONSTRAINT CK_PaymentTerm_Discount CHECK (decDiscount BETWEEN 0 AND 1)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_PaymentTerm_PaymentTerm AS
  SELECT p.szWorkplaceId, w.szWpName, p.szPaymentTermId, p.szDescription, p.intDueDays, p.decDiscount,
         p.intDiscountDays
  FROM CRV_GEN_PaymentTerm p
  JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = p.szWorkplaceId;

DROP PROCEDURE IF EXISTS PaymentTerm_AddEntry;
DROP PROCEDURE IF EXISTS PaymentTerm_UpdateEntry;
DROP PROCEDURE IF EXISTS PaymentTerm_DeleteEntry;
DROP FUNCTION IF EXISTS PaymentTerm_IsEntryExist;

DELIMITER //

CREATE PROCEDURE PaymentTerm_AddEntry(
  IN p_szWorkplaceId VARCHAR(25), IN p_szPaymentTermId VARCHAR(50), IN p_szDescription TEXT,
  IN p_intDueDays INT, IN p_decDiscount DECIMAL(28,10), IN p_intDiscountDays INT)
BEGIN
  IF TRIM(COALESCE(p_szPaymentTermId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The payment term id must be filled.';
  END IF;
  IF EXISTS (SELECT 1 FROM CRV_GEN_PaymentTerm
              WHERE szWorkplaceId = p_szWorkplaceId AND szPaymentTermId = p_szPaymentTermId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The payment term already exists.';
  END IF;
  INSERT INTO CRV_GEN_PaymentTerm (szWorkplaceId, szPaymentTermId, szDescription, intDueDays, decDiscount,
                                   intDiscountDays)
  VALUES (p_szWorkplaceId, p_szPaymentTermId, p_szDescription, COALESCE(p_intDueDays, 0),
          COALESCE(p_decDiscount, 0), COALESCE(p_intDiscountDays, 0));
END //

-- The old key names the row as it was before the change.
CREATE PROCEDURE PaymentTerm_UpdateEntry(
  IN p_szWorkplaceId VARCHAR(25), IN p_szPaymentTermId VARCHAR(50), IN p_szDescription TEXT,
  IN p_intDueDays INT, IN p_decDiscount DECIMAL(28,10), IN p_intDiscountDays INT,
  IN p_szOldWorkplaceId VARCHAR(25), IN p_szOldPaymentTermId VARCHAR(50))
BEGIN
  IF NOT EXISTS (SELECT 1 FROM CRV_GEN_PaymentTerm
                  WHERE szWorkplaceId = p_szOldWorkplaceId AND szPaymentTermId = p_szOldPaymentTermId) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The payment term does not exist.';
  END IF;
  IF TRIM(COALESCE(p_szPaymentTermId, '')) = '' THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'The payment term id must be filled.';
  END IF;
  UPDATE CRV_GEN_PaymentTerm
     SET szWorkplaceId = p_szWorkplaceId, szPaymentTermId = p_szPaymentTermId, szDescription = p_szDescription,
         intDueDays = COALESCE(p_intDueDays, 0), decDiscount = COALESCE(p_decDiscount, 0),
         intDiscountDays = COALESCE(p_intDiscountDays, 0)
   WHERE szWorkplaceId = p_szOldWorkplaceId AND szPaymentTermId = p_szOldPaymentTermId;
END //

CREATE PROCEDURE PaymentTerm_DeleteEntry(IN p_szWorkplaceId VARCHAR(25), IN p_szPaymentTermId VARCHAR(50))
BEGIN
  DELETE FROM CRV_GEN_PaymentTerm WHERE szWorkplaceId = p_szWorkplaceId AND szPaymentTermId = p_szPaymentTermId;
END //

CREATE FUNCTION PaymentTerm_IsEntryExist(p_szWorkplaceId VARCHAR(25), p_szPaymentTermId VARCHAR(50)) RETURNS INT
  READS SQL DATA
BEGIN
  RETURN EXISTS (SELECT 1 FROM CRV_GEN_PaymentTerm
                  WHERE szWorkplaceId = p_szWorkplaceId AND szPaymentTermId = p_szPaymentTermId);
END //

DELIMITER ;
