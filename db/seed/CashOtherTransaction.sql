-- Other cash transactions: the two cash types the dialog offers, unless a user chose others.
CALL Schema_RunStep('CashOtherTransaction-01 offer deposits in transit and outstanding checks',
  'UPDATE CRV_SYS_Configuration SET szDefaultValue = ''DepositInTransit, OutstandingChecks''
     WHERE szObjectId = ''TCommon'' AND szConfigId = ''Common - cash type ids for other cash transaction''
       AND szDefaultValue = ''''');

CALL AccessRight_AddListFrameRights('FrameDataBrowserCashOtherTransaction');
