-- The demo company can receive: the type of the cash-in journals (numbering CASHIN comes with the
-- other schemes).
INSERT IGNORE INTO CRV_GL_TransactionType VALUES ('CI', 'Cash in');
