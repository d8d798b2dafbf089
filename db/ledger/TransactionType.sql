-- Transaction types: the kind of a journal, one of the four parts of its key and reference. The
-- manager writes the table with plain statements (rows are inserted without a column list), so it
-- keeps exactly these two columns.
CREATE TABLE IF NOT EXISTS CRV_GL_TransactionType (
  szTranscTypeId VARCHAR(25) NOT NULL PRIMARY KEY,
  szTranscTypeName VARCHAR(100) NOT NULL DEFAULT ''
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
