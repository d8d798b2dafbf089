-- Tips by class and workplace, with one text per language (the language file's name).

CREATE TABLE IF NOT EXISTS CRV_SYS_Tips (
  intTipsId BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  szClassId VARCHAR(25) NOT NULL DEFAULT '',
  szWorkplaceId VARCHAR(25) NOT NULL DEFAULT '',
  KEY IX_Tips_Workplace (szWorkplaceId, szClassId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS CRV_SYS_TipsMessage (
  intTipsId BIGINT NOT NULL,
  szLanguageId VARCHAR(50) NOT NULL,
  szMessage TEXT NOT NULL,
  PRIMARY KEY (intTipsId, szLanguageId),
  CONSTRAINT FK_TipsMessage_Tips FOREIGN KEY (intTipsId)
    REFERENCES CRV_SYS_Tips (intTipsId) ON DELETE CASCADE ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
