-- A table whose rows the windows keep for the session (or whose deletions and renames cascade into
-- such rows, which fires no trigger of their own): each write of it moves the session facts' stamp.
DROP TRIGGER IF EXISTS {Name}_AfterInsert_SessionFacts;
DROP TRIGGER IF EXISTS {Name}_AfterUpdate_SessionFacts;
DROP TRIGGER IF EXISTS {Name}_AfterDelete_SessionFacts;

CREATE TRIGGER {Name}_AfterInsert_SessionFacts AFTER INSERT ON {Table} FOR EACH ROW CALL SessionFacts_Changed();
CREATE TRIGGER {Name}_AfterUpdate_SessionFacts AFTER UPDATE ON {Table} FOR EACH ROW CALL SessionFacts_Changed();
CREATE TRIGGER {Name}_AfterDelete_SessionFacts AFTER DELETE ON {Table} FOR EACH ROW CALL SessionFacts_Changed();
