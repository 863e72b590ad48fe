#pragma once

#include <memory>

#include "Engine/SimulationEnvironment.h"
#include "Views/Movements/DashboardDerivedFixture.h"
#include "Views/Simulation/PaymentSimulationSheetModel.h"
#include "Views/Simulation/SimulationServices.h"
#include "Views/Simulation/SimulationSliderTracker.h"

// Two cards in a real store (now is 15 June 2026): "Oro" with a 1,000 purchase in its June
// statement, "Azul" with none; the sheet's haptics counted.
class SimulationSheetFixture : public DashboardDerivedFixture {
protected:
    void SetUp() override
    {
        SimulationServices& haptics = simulationServices;
        haptics.lightImpact = [this] { ++light; };
        haptics.mediumImpact = [this] { ++medium; };
        haptics.heavyImpact = [this] { ++heavy; };
        haptics.selectionChanged = [this] { ++ticks; };
        oro = card(QStringLiteral("Oro"), 20000, 5, 25);
        azul = card(QStringLiteral("Azul"), 20000, 10, 30);
        movement(QStringLiteral("Tele"), 1000, at(2026, 6, 1, 10), TransactionType::expense, oro);
        save();
    }
    FinanceAccount* card(const QString& name, std::optional<double> limit, std::optional<int> statementDay, std::optional<int> paymentDay)
    {
        auto* a = account(name, AccountType::credit);
        a->creditLimit = limit;
        a->statementDay = statementDay;
        a->paymentDay = paymentDay;
        return a;
    }
    // A sheet opened on `month` over the store's cards and movements, shown once.
    std::unique_ptr<PaymentSimulationSheetModel> openSheet(Date month, AccountList cards = {})
    {
        auto sheet = std::make_unique<PaymentSimulationSheetModel>();
        ServicesLookup::hand(*sheet, settings);
        sheet->setServices(simulationServices);
        sheet->open(&simulation, cards.isEmpty() ? AccountList { oro, azul } : cards, ctx().fetch<FinanceTransaction>(), month);
        sheet->appear();
        return sheet;
    }
    static QString idOf(const FinanceAccount* a) { return a->id.toString(QUuid::WithoutBraces); }
    static double amount(const SimulatedAmount& value) { return value.convert_to<double>(); }
    static SimulationKey key(const FinanceAccount* a, int year, int month) { return { a->id, year, month }; }

    FinanceAccount* oro = nullptr;
    FinanceAccount* azul = nullptr;
    SimulationEnvironment simulation;
    // The haptics every sheet and slider the fixture makes is handed.
    SimulationServices simulationServices;
    int light = 0;
    int medium = 0;
    int heavy = 0;
    int ticks = 0;
};
