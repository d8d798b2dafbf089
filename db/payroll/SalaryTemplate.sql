-- Salary templates: the named salary structures of a workplace that employees are assigned to.
-- Payroll adds the template lines and the screens; this holds what employees rely on.

DROP VIEW IF EXISTS View_SalaryTemplate_SalaryTemplate;

CREATE TABLE IF NOT EXISTS CRV_PAY_SalaryTemplate (
  intTemplateId INT NOT NULL AUTO_INCREMENT,
  szWorkplaceId VARCHAR(25) NOT NULL,
  szTemplateName VARCHAR(100) NOT NULL,
  PRIMARY KEY (intTemplateId),
  UNIQUE KEY UX_SalaryTemplate_Name (szWorkplaceId, szTemplateName),
  CONSTRAINT FK_SalaryTemplate_Workplace FOREIGN KEY (szWorkplaceId) REFERENCES CRV_GEN_Workplace (szWorkplaceId)
    ON DELETE RESTRICT ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE VIEW View_SalaryTemplate_SalaryTemplate AS
  SELECT t.intTemplateId, t.szWorkplaceId, w.szWpName AS szWorkplaceName, t.szTemplateName
  FROM CRV_PAY_SalaryTemplate t
  LEFT JOIN CRV_GEN_Workplace w ON w.szWorkplaceId = t.szWorkplaceId;

DROP FUNCTION IF EXISTS SalaryTemplate_GetTemplateIdByName;

DELIMITER //

-- NULL when the workplace has no template of that name.
CREATE FUNCTION SalaryTemplate_GetTemplateIdByName(p_szWorkplaceId VARCHAR(25), p_szTemplateName VARCHAR(100))
  RETURNS INT READS SQL DATA
BEGIN
  RETURN (SELECT intTemplateId FROM CRV_PAY_SalaryTemplate
           WHERE szWorkplaceId = p_szWorkplaceId AND szTemplateName = p_szTemplateName);
END //

DELIMITER ;
