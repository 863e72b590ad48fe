#pragma once

#include <memory>

#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/HandedAssistantInput.h"

// A real store with the clock pinned to 2026-06-15 in Mexico City, Spanish as the app
// language, MXN as the base currency, a peso and a dollar account; USD converts at 20 MXN.
class BudgetsAndRecurringFixture : public EditorFixture, protected HandedAssistantInput {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        cal = std::make_unique<Calendar>(Calendar::current());
        settings.setValue(AppSettings::Key::baseCurrencyCode, QStringLiteral("MXN"));
        engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
            if (from == to)
                return amount;
            return from == QLatin1String("USD") ? amount * 20 : amount / 20;
        });
        pesos = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
        dollars = add(new FinanceAccount(QStringLiteral("Dólares"), AccountType::debit));
        dollars->currencyCode = QStringLiteral("USD");
    }
    void TearDown() override
    {
        engine.setCurrencyConverter({});
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }

    Date at(int y, int m, int d, int h = 0, int min = 0) const { return *cal->date(y, m, d, h, min); }
    // The wall-clock hour of the pinned moment.
    int nowHour() const { return cal->component(CalendarComponent::Hour, Clock::now()); }

    std::unique_ptr<Calendar> cal;
    FinanceAccount* pesos = nullptr;
    FinanceAccount* dollars = nullptr;
};
