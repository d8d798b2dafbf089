-- Depreciation methods: a fixed list the acquisitions pick from; the acquisition settings name
-- these ids.

CREATE TABLE IF NOT EXISTS CRV_FA_DepreciationMethod (
  MethodId INT NOT NULL,
  MethodName VARCHAR(100) NOT NULL,
  PRIMARY KEY (MethodId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT IGNORE INTO CRV_FA_DepreciationMethod (MethodId, MethodName) VALUES
  (1, 'Straight line'),
  (2, 'Declining balance');
