#pragma once

#include <memory>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "Engine/FinanceManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Support/EditorFixture.h"
#include "Support/HandedAssistantInput.h"
#include "Views/Home/DashboardSection.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Home/Header/DashboardHeaderFiguresController.h"
#include "Views/Home/Summary/VariableIncomePillController.h"
#include "Support/TestEnvironment.h"

// Lets queued work (observers, recomputes, zero-delay steps) run until nothing is left.
inline void settleHomeScreen(const FinanceDashboardViewModel* screen)
{
    QElapsedTimer timer;
    timer.start();
    int rounds = 0;
    while (rounds < 20 || timer.elapsed() < 30 || (screen && screen->hasQueuedWork() && timer.elapsed() < 5000)) {
        testing_support::serveDueEvents();
        ++rounds;
    }
}

// A real store with two accounts, a category, a movement and a fixed series, and the home
// screen over its main context. Delayed steps run at once; the home tutorial is marked as
// seen unless a test says otherwise.
class FinanceDashboardFixture : public EditorFixture, protected HandedAssistantInput {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        prefs().setValue(AppSettings::Key::hasSeenHomeTutorial, true);
        // The risk rules find nothing unless a test scripts them.
        dashboardServices.analyzeRisks = [](ModelContext&, const QString&) { return QList<LiquidityAlert> {}; };
        debit = add(new FinanceAccount(QStringLiteral("Débito"), AccountType::debit, 1234.5));
        cash = add(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 200));
        food = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        lunch = add(new FinanceTransaction(QStringLiteral("Comida"), 80, at(2026, 6, 10), TransactionType::expense, food, debit));
        rent = add(new FinanceTransaction(QStringLiteral("Renta"), 500, at(2026, 1, 3), TransactionType::expense, nullptr, debit));
        rent->isFixed = true;
        saveSetup();
        settle();
    }
    void TearDown() override
    {
        vm.reset();
        EditorFixture::TearDown();
    }

    AppSettings& prefs() { return settings; }
    static Date at(int y, int m, int d, int h = 12) { return Calendar::current().date(y, m, d, h).value(); }
    static Date monthStart() { return Calendar::current().startOfMonth(Date::now()); }

    FinanceDashboardViewModel& makeScreen()
    {
        vm = std::make_unique<FinanceDashboardViewModel>(engine, context(), board);
        vm->setServices(dashboardServices);
        vm->setAssistantInput(*assistantInput);
        vm->setDelayScale(0);
        ServicesLookup::hand(*vm, appLanguage);
        return *vm;
    }
    // The screen with one of its sections attached, after its first appearance.
    FinanceDashboardViewModel& showWith(DashboardSection& section)
    {
        FinanceDashboardViewModel& screen = makeScreen();
        section.setScreen(&screen);
        screen.appear();
        settle();
        return screen;
    }
    void settle() { settleHomeScreen(vm.get()); }
    // What the engine computes for the screen's records and period in the current basis,
    // without variable items or budgets.
    static DashboardCalculationResult engineResult(const FinanceDashboardViewModel& screen)
    {
        FinanceManager::DashboardRequest request;
        request.transactions = screen.allTransactions();
        request.accounts = screen.allAccounts();
        request.month = screen.selectedMonth();
        request.startDate = Calendar::current().startOfDay(screen.startDate());
        request.endDate = Calendar::current().startOfDay(screen.endDate());
        request.basis = screen.basis();
        request.baseCurrencyCode = screen.baseCurrencyCode();
        return screen.engine().calculateDashboardData(request);
    }
    // Saves the context and lets the screen notice.
    void saveAndSettle()
    {
        saveSetup();
        settle();
    }

    // The services the screen made by makeScreen() is handed.
    DashboardServices dashboardServices;
    std::unique_ptr<FinanceDashboardViewModel> vm;
    FinanceAccount* debit = nullptr;
    FinanceAccount* cash = nullptr;
    TransactionCategory* food = nullptr;
    FinanceTransaction* lunch = nullptr;
    FinanceTransaction* rent = nullptr;
};
