/*
 * Builds a DashboardCalculation over this engine for each request and runs it.
 */
#include "Engine/FinanceManager.h"

#include "Engine/Dashboard/DashboardCalculation.h"

DashboardCalculationResult FinanceManager::calculateDashboardData(const DashboardRequest& request) const
{
    return DashboardCalculation(*this, request).run();
}
