-- The demo company can transfer funds: the type of the transfer journals (numbering CASHTRANSFER,
-- "CT-", comes with the other schemes).
INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CT', 'Cash transfer');
