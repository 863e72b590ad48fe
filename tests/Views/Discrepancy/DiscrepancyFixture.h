/*
 * Prepares a store for the detector tests and builds the view-model over it. A test adds accounts
 * and movements through the helpers, then calls detector(), which saves them and hands over
 * haptics, styling and timings; adjustments() afterwards reads the booked movements from the same
 * context.
 */
#pragma once

#include <memory>

#include "Engine/FinanceManager.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Views/Discrepancy/BalanceDiscrepancyDetectorViewModel.h"
#include "Views/Discrepancy/DiscrepancyServices.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"

// A real store with a pinned clock (15 June 2026, Mexico City), the detector's haptics
// counted, short timers, and helpers for accounts and movements.
class DiscrepancyFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        // Both callbacks hold the fixture's address, so they may run only while it lives. A
        // detector kept local to the test body is gone before that.
        discrepancyServices.lightImpact = [this] { ++lightTaps; };
        discrepancyServices.successNotification = [this] { ++successHaptics; };
    }
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }

    FinanceAccount* account(const QString& name, AccountType type, double initialBalance = 0)
    {
        return add(new FinanceAccount(name, type, initialBalance));
    }
    // Expects a real calendar date, because the lookup's result is dereferenced directly.
    static Date on(int year, int month, int day) { return *Calendar::current().date(year, month, day); }
    FinanceTransaction* movement(const QString& title, double amount, Date date, TransactionType type, FinanceAccount* a)
    {
        return add(new FinanceTransaction(title, amount, date, type, nullptr, a));
    }
    FinanceTransaction* monthly(const QString& title, double amount, Date start, TransactionType type, FinanceAccount* a)
    {
        // Params carries the fixed flag and the frequency, which movement() leaves unset.
        FinanceTransaction::Params p;
        p.title = title;
        p.totalAmount = amount;
        p.date = start;
        p.type = type;
        p.account = a;
        p.isFixed = true;
        p.recurrenceFrequency = RecurrenceFrequency::monthly;
        return add(new FinanceTransaction(p));
    }
    // The detector over the saved store, with timers short enough for tests.
    std::unique_ptr<BalanceDiscrepancyDetectorViewModel> detector(FinanceAccount* a)
    {
        // Saving waits until here, so a test can still change a returned movement, such as its
        // requiresManualConfirmation, before the detector exists.
        saveSetup();
        auto vm = std::make_unique<BalanceDiscrepancyDetectorViewModel>(engine, context(), a);
        vm->setServices(discrepancyServices);
        AreaServicesHandle<Styling>(vm.get()).set(*styling);
        vm->setTimings({ 200, 60, 80 });
        return vm;
    }
    QList<FinanceTransaction*> adjustments(FinanceAccount* a)
    {
        // Matches on account and isAutomated alone, so an automated movement the test stored
        // itself would be counted too.
        QList<FinanceTransaction*> out;
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            if (t->account.get() == a && t->isAutomated)
                out.append(t);
        return out;
    }
    static QStringList titles(const QList<DiscrepancyCandidateItem>& items)
    {
        QStringList out;
        for (const auto& i : items)
            out << i.title;
        return out;
    }

    // The haptics every detector the fixture makes is handed.
    DiscrepancyServices discrepancyServices;
    // The appearance the detector colours its account for.
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    // Both counters start at 0 in each test, since GoogleTest builds a new fixture object per
    // test.
    int lightTaps = 0;
    int successHaptics = 0;
};
