#pragma once

#include <memory>

#include <QCoreApplication>

#include "App/PrivacyManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Preferences.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/FormatLocale.h"
#include "Views/Accounts/AccountsListViewModel.h"
#include "Views/Discrepancy/DiscrepancyServices.h"
#include "Views/Styling/ServicesLookup.h"

// A real store with the clock pinned (Mexico City), Spanish texts, es_MX formatting and MXN as
// the base currency; the discrepancy sheet's haptics do nothing.
class AccountsListFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        PreferenceSuite::standard().setValue(QStringLiteral("baseCurrencyCode"), QStringLiteral("MXN"));
        discrepancyServices.lightImpact = [] {};
        discrepancyServices.successNotification = [] {};
    }
    void TearDown() override
    {
        Currency::setPrivacyMaskingHook({});
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }

    FinanceAccount* account(const QString& name, AccountType type, double initialBalance = 0)
    {
        return add(new FinanceAccount(name, type, initialBalance));
    }
    FinanceTransaction* movement(const QString& title, double amount, TransactionType type, FinanceAccount* from,
        FinanceAccount* to = nullptr, Date date = Clock::now())
    {
        return add(new FinanceTransaction(title, amount, date, type, nullptr, from, to));
    }
    static Date thisMonth() { return Calendar::current().startOfMonth(Clock::now()); }
    // The list over the saved store, for the current month.
    std::unique_ptr<AccountsListViewModel> list()
    {
        saveSetup();
        auto made = std::make_unique<AccountsListViewModel>(context(), thisMonth());
        // As its screen's builder would: the balance check it opens computes with this engine.
        ServicesLookup::hand(*made, engine);
        ServicesLookup::handArea(*made, &discrepancyServices);
        ServicesLookup::hand(*made, privacy);
        return made;
    }
    static void settle() { QCoreApplication::processEvents(); }
    static QString id(const FinanceAccount* a) { return Text::uuidString(a->id); }
    static QStringList names(const AccountSection& section)
    {
        QStringList out;
        for (const FinanceAccount* a : section.accounts)
            out << a->name;
        return out;
    }
    static QString money(double amount, const char* code = "MXN") { return Currency::format(amount, QString::fromLatin1(code)); }

    testing_support::FormatLocale locale { "es_MX" };
    // The haptics of the balance checks the lists open.
    DiscrepancyServices discrepancyServices;
    // The masking the lists follow.
    PrivacyManager privacy { settings };
};
