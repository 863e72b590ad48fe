/*
 * Extends the wallet fixture with a store that already holds the container, fixed exchange rates,
 * a peso base currency and short builders for records. Tests insert records through the builders
 * and call save() before they query the shared store.
 */
#pragma once

#include "Engine/FinanceManager.h"
#include "Intents/WalletFixture.h"
#include "Language/Currency.h"
#include "Models/Budget.h"
#include "Models/FinanceObjective.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"

// The shared store of a fresh home for the inquiries, today 15 June 2026 at noon (Mexico
// City), with pinned rates: 1 EUR = 20 MXN, 1 USD = 17 MXN.
class InquiryFixture : public WalletFixture {
public:
    static Calendar calendar() { return Calendar(QStringLiteral("America/Mexico_City")); }
    // Noon by default, the same hour as the pinned now. The date must exist in the calendar,
    // because the result is dereferenced at once.
    static Date day(int year, int month, int d, int hour = 12) { return *calendar().date(year, month, d, hour); }

protected:
    InquiryFixture()
    {
        sharedStore.adopt(container.get());
        // Converts by way of pesos: 10 USD to MXN is 10 * 17 / 1 = 170. Any code other than EUR
        // and USD counts as a peso.
        engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
            const auto rate = [](const QString& code) { return code == QLatin1String("EUR") ? 20.0 : code == QLatin1String("USD") ? 17.0 : 1.0; };
            return amount * rate(from) / rate(to);
        });
        settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    }
    ~InquiryFixture() override
    {
        // Removes the fixture's converter and any masking hook a test has set; the hook is set
        // through a static function and would otherwise carry over into later tests.
        engine.setCurrencyConverter({});
        Currency::setPrivacyMaskingHook({});
    }
    static Date june(int d) { return day(2026, 6, d); }
    static QString mxn(double amount) { return Currency::format(amount, QStringLiteral("MXN")); }

    // A limit or day passed as absent stays absent on the account, which differs from zero.
    FinanceAccount* card(const QString& name, std::optional<double> limit, std::optional<int> statementDay, std::optional<int> paymentDay = {},
        const QString& currency = QStringLiteral("MXN"))
    {
        FinanceAccount* a = account(name, AccountType::credit, currency);
        a->creditLimit = limit;
        a->statementDay = statementDay;
        a->paymentDay = paymentDay;
        return a;
    }
    FinanceTransaction* expense(const QString& title, double amount, Date date, FinanceAccount* on = nullptr, TransactionCategory* category = nullptr)
    {
        return ctx().insert(new FinanceTransaction(title, amount, date, TransactionType::expense, category, on));
    }
    // The date is that of the first occurrence. The returned record can still be changed before
    // saving, for example to pause or end the series.
    FinanceTransaction* series(const QString& title, double amount, Date first, RecurrenceFrequency frequency, FinanceAccount* on = nullptr)
    {
        FinanceTransaction* t = expense(title, amount, first, on);
        t->isFixed = true;
        t->setRecurrenceFrequency(frequency);
        return t;
    }
    TransactionCategory* category(const QString& name) { return ctx().insert(new TransactionCategory(name, TransactionType::expense)); }
    // A failed assertion leaves only this helper, so the calling test is marked as failed but goes
    // on.
    void save() { ASSERT_TRUE(ctx().save()); }
};
