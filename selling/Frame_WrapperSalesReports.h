/*
 * Declares the sales reports wrapper; the forward declarations keep the report frame headers out
 * of files that include it.
 */
#pragma once

#include "ui/Frame_Wrapper.h"

class TFrameReportSalesReportByCustomer;
class TFrameReportSalesReportBySupplier;
class TFrameReportSalesReportByCustomerDetail;

// The three sales reports of the user's workplace, each in its tab.
class TFrameWrapperSalesReports : public TFrameWrapper
{
    Q_OBJECT
public:
    explicit TFrameWrapperSalesReports(QWidget* parent = nullptr);

    // Each ts member is the tab page that holds the frame declared after it, and the constructor
    // sets both.
    QWidget* tsGroupedByCustomer;
    TFrameReportSalesReportByCustomer* FrameReportSalesReportByCustomer;
    QWidget* tsGroupedBySupplier;
    TFrameReportSalesReportBySupplier* FrameReportSalesReportBySupplier;
    QWidget* tsGroupedByCustomerDetail;
    TFrameReportSalesReportByCustomerDetail* FrameReportSalesReportByCustomerDetail;
};
