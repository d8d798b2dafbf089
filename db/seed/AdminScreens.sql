-- Rights of the administration screens that are not list buttons. Switching a lookup's query
-- changes it for every user, so only ADMINISTRATOR holds it at first.
CALL AccessRight_SeedRight('DialogDataRetriever', 'bShiftQuery', 'Switch the lookup query for every user');
