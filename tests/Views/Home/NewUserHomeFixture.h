#pragma once

#include <memory>

#include "Intents/InquiryIntents.h"
#include "Language/Currency.h"
#include "Support/NewUserFixture.h"
#include "Views/Home/FinanceDashboardFixture.h"

// The shared new user's first week under the home screen: the editors' follow-ups wired, the
// home tutorial seen, the risk rules finding nothing, haptics doing nothing, delayed steps at once.
class NewUserHomeFixture : public NewUserFixture {
protected:
    void SetUp() override
    {
        EditorFixture::wireFollowUps(notifications);
        NewUserFixture::SetUp();
        settings.setValue(AppSettings::Key::hasSeenHomeTutorial, true);
        dashboardServices.analyzeRisks = [](ModelContext&, const QString&) { return QList<LiquidityAlert> {}; };
        dashboardServices.lightImpact = [] {};
        dashboardServices.mediumImpact = [] {};
    }
    void TearDown() override
    {
        screen.reset();
        EditorFixture::unwireFollowUps();
        NewUserFixture::TearDown();
    }
    // A new home screen over the store (the app opened again), after its first appearance.
    FinanceDashboardViewModel& openHome()
    {
        screen = std::make_unique<FinanceDashboardViewModel>(engine, ctx(), board);
        screen->setServices(dashboardServices);
        screen->setDelayScale(0);
        screen->appear();
        settleHome();
        return *screen;
    }
    void settleHome() { settleHomeScreen(screen.get()); }
    // The engine's dashboard figures for the home's records, as the home asks for them.
    DashboardCalculationResult engineDashboard(Date month, AccountingBasis basis)
    {
        FinanceManager::DashboardRequest request;
        request.transactions = ctx().fetch<FinanceTransaction>();
        request.accounts = ctx().fetch<FinanceAccount>();
        request.budgets = ctx().fetch<Budget>();
        request.month = month;
        request.basis = basis;
        request.baseCurrencyCode = QStringLiteral("MXN");
        return engine.calculateDashboardData(request);
    }
    static QString money(double amount) { return Currency::format(amount, QStringLiteral("MXN")); }
    // The payment inquiry about Tarjeta Oro, as the intent host runs it.
    IntentOutcome paymentInquiry()
    {
        sharedStore.adopt(container.get());
        GetCreditCardPaymentIntent inquiry;
        inquiry.setStore(sharedStore);
        inquiry.setEngine(engine);
        inquiry.card = CreditCardEntity { tarjeta->id, {}, {}, {}, {}, {}, {} };
        const IntentOutcome outcome = inquiry.perform();
        sharedStore.adopt(nullptr);
        return outcome;
    }

    DashboardServices dashboardServices;
    std::unique_ptr<FinanceDashboardViewModel> screen;
};
