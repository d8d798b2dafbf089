-- The rights of the payment term, tax, shipping method and warehouse lists (granted to
-- ADMINISTRATOR when new).
CALL AccessRight_AddListFrameRights('FrameDataBrowserPaymentTerm');
CALL AccessRight_AddListFrameRights('FrameDataBrowserTax');
CALL AccessRight_AddListFrameRights('FrameDataBrowserShippingMethod');
CALL AccessRight_AddListFrameRights('FrameDataBrowserWarehouse');
