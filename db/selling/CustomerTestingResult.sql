-- The delivered lines with the results the customer reported on them (empty when none yet). The
-- screens read through the delivery manager; this view gives the same rows to other readers.

DROP VIEW IF EXISTS View_CustomerTestingResult_CustomerTestingResult;

CREATE VIEW View_CustomerTestingResult_CustomerTestingResult AS
  SELECT v.szWorkplaceId, v.szWorkplaceName, v.szDeliveryId, v.intStockId, v.intOrderId, v.isSample,
         v.szSampleKindId, v.szCustomerId, v.szCustomerName, v.szProductId, v.szProductName, v.szLotId,
         COALESCE(r.szResult, '') AS szResult, COALESCE(r.szCounterType, '') AS szCounterType,
         COALESCE(r.szNotes, '') AS szNotes
  FROM View_DeliveryGood_CustomerTestingResult v
  LEFT JOIN CRV_INV_CustomerTestingResult r ON r.szWorkplaceId = v.szWorkplaceId
    AND r.szDeliveryId = v.szDeliveryId AND r.intStockId = v.intStockId;
