-- Tips for a new installation made by scripts/run (the test databases stay without tips).
INSERT INTO CRV_SYS_Tips(intTipsId, szClassId, szWorkplaceId) VALUES
  (1, 'BeforeLogon', ''), (2, 'BeforeLogon', ''), (3, 'AfterLogon', ''), (4, 'AfterLogon', '');

INSERT INTO CRV_SYS_TipsMessage(intTipsId, szLanguageId, szMessage) VALUES
  (1, 'English', 'A new installation has one user, "admin". Its password was shown once when the database was created; change it after your first log-on.'),
  (2, 'English', 'Three wrong passwords in a row lock a user id for 30 minutes.'),
  (3, 'English', 'Every button of the ribbon opens its list in a new page. Close a page with the button on its tab.'),
  (4, 'English', 'The last panel of the status bar shows the name of the window or control you are in: access rights are granted on these names.');
