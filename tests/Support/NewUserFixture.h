#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/WidgetCenter.h"
#include "Support/FixtureServices.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceSyncManager.h"
#include "Platform/NotificationCenter.h"

// The records a new user makes in a first week, in a real store, with now pinned to
// 2026-12-19 12:00 in Mexico City, the app in Spanish and MXN as the base currency:
// - "Efectivo" (cash, 1,000) and "Banco Nómina" (debit, 10,000);
// - "Tarjeta Oro" (credit, limit 50,000, statement day 5, payment day 25);
// - "Súper" 300 from Banco Nómina on Dec 10 (Alimentos), "Sueldo" 2,000 into it on Dec 15,
//   "Retiro" 1,000 from it to Efectivo on Dec 12;
// - "Renta" 4,000 monthly from Banco Nómina from today, waiting for manual confirmation;
// - "Despensa anual" 6,000 in 6 instalments on Tarjeta Oro on Dec 8 (Alimentos);
// - a monthly budget of 5,000 for Alimentos;
// - a card payment of 500 from Banco Nómina to Tarjeta Oro on Dec 18;
// - two captured purchases waiting for review: "Café" 70 (no account) and "Kiosco" 50
//   (Efectivo, no category).
class NewUserFixture : public ::testing::Test, public EngineServices, public FixtureHome, public SaveServices {
protected:
    static constexpr double nowUnix = 1797703200.0; // 2026-12-19 18:00 UTC

    NewUserFixture()
        : FixtureHome(Date::fromTimeIntervalSince1970(nowUnix))
        , SaveServices(engine, settings)
        , cal(QStringLiteral("America/Mexico_City"))
    {
    }

    void SetUp() override
    {
        StoreError error;
        container = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("newuser"), home.path() + QStringLiteral("/Cofrelo.sqlite") }, &error);
        ASSERT_TRUE(container) << error.toString().toStdString();
        appLanguage.setLanguage(AppLanguage::Spanish);
        settings.setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("MXN"));
        build();
        ASSERT_TRUE(ctx().save());
    }
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::System);
        container.reset();
    }

    ModelContext& ctx() { return container->mainContext(); }
    Date at(int y, int m, int d, int h = 12, int min = 0) const { return *cal.date(y, m, d, h, min, 0); }
    Date thisMonth() const { return cal.startOfMonth(at(2026, 12, 19)); }
    Date nextMonth() const { return cal.startOfMonth(at(2027, 1, 10)); }

    void build() { build(ctx()); }
    // The same records in another store (the app's own, for a journey through the window).
    void build(ModelContext& store)
    {
        efectivo = store.insert(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 1000));
        banco = store.insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 10000));
        tarjeta = store.insert(new FinanceAccount({ .name = QStringLiteral("Tarjeta Oro"), .type = AccountType::credit,
            .creditLimit = 50000, .statementDay = 5, .paymentDay = 25 }));
        alimentos = store.insert(new TransactionCategory(QStringLiteral("Alimentos"), TransactionType::expense));
        vivienda = store.insert(new TransactionCategory(QStringLiteral("Vivienda"), TransactionType::expense));
        salario = store.insert(new TransactionCategory(QStringLiteral("Salario"), TransactionType::income));

        supermercado = store.insert(new FinanceTransaction(
            QStringLiteral("Súper"), 300, at(2026, 12, 10), TransactionType::expense, alimentos, banco));
        sueldo = store.insert(new FinanceTransaction(
            QStringLiteral("Sueldo"), 2000, at(2026, 12, 15), TransactionType::income, salario, banco));
        retiro = store.insert(new FinanceTransaction(
            QStringLiteral("Retiro"), 1000, at(2026, 12, 12), TransactionType::transfer, nullptr, banco, efectivo));

        renta = store.insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 4000,
            .date = at(2026, 12, 19, 0), .type = TransactionType::expense, .category = vivienda, .account = banco,
            .isFixed = true, .recurrenceFrequency = RecurrenceFrequency::monthly, .requiresManualConfirmation = true }));

        despensa = store.insert(new FinanceTransaction({ .title = QStringLiteral("Despensa anual"), .totalAmount = 6000,
            .date = at(2026, 12, 8), .type = TransactionType::expense, .category = alimentos, .account = tarjeta,
            .installments = 6 }));

        budget = store.insert(new Budget(alimentos, 5000));

        pago = engine.automation().recordCardPayment(tarjeta, 500, at(2026, 12, 18), banco, store);

        cafe = store.insert(new FinanceTransaction(
            QStringLiteral("Café"), 70, at(2026, 12, 19, 9), TransactionType::expense, alimentos, nullptr));
        cafe->needsAccountReview = true;
        cafe->isAutomated = true;
        kiosco = store.insert(new FinanceTransaction(
            QStringLiteral("Kiosco"), 50, at(2026, 12, 19, 10), TransactionType::expense, nullptr, efectivo));
        kiosco->needsCategoryReview = true;
        kiosco->isAutomated = true;
    }

    Calendar cal;
    std::unique_ptr<ModelContainer> container;
    // The store intents and screens created by QML are handed; a test hands it `container`.
    FinanceContainerProvider sharedStore;

    FinanceAccount* efectivo = nullptr;
    FinanceAccount* banco = nullptr;
    FinanceAccount* tarjeta = nullptr;
    TransactionCategory* alimentos = nullptr;
    TransactionCategory* vivienda = nullptr;
    TransactionCategory* salario = nullptr;
    FinanceTransaction* supermercado = nullptr;
    FinanceTransaction* sueldo = nullptr;
    FinanceTransaction* retiro = nullptr;
    FinanceTransaction* renta = nullptr;
    FinanceTransaction* despensa = nullptr;
    FinanceTransaction* pago = nullptr;
    FinanceTransaction* cafe = nullptr;
    FinanceTransaction* kiosco = nullptr;
    Budget* budget = nullptr;
};
