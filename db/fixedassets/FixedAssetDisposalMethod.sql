-- Disposal methods: a fixed list the disposal requests and disposals pick from.

CREATE TABLE IF NOT EXISTS CRV_FA_DisposalMethod (
  DisposalMethodId VARCHAR(25) NOT NULL,
  `DisposalMethod` VARCHAR(100) NOT NULL,
  PRIMARY KEY (DisposalMethodId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT IGNORE INTO CRV_FA_DisposalMethod (DisposalMethodId, `DisposalMethod`) VALUES
  ('SALE', 'Sale'),
  ('SCRAP', 'Scrap'),
  ('DONATION', 'Donation'),
  ('TRADEIN', 'Trade-in');
