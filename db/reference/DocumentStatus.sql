-- The statuses a document can have. "Queue", "Closed" and "Canceled" carry rules in the client.

CREATE TABLE IF NOT EXISTS CRV_GEN_DocumentStatus (
  szStatusId VARCHAR(20) NOT NULL,
  PRIMARY KEY (szStatusId)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
