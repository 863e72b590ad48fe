/*
 * Gives the account detail tests a store with two accounts, recording callbacks in place of the
 * yield pass and the card donation, and helpers that add rows and open a view model. A test adds
 * its accounts and movements first and then calls open(), which saves them before the view model
 * exists. What the screen triggers lands in yieldPasses and donations, which the test reads
 * afterwards.
 */
#pragma once

#include <memory>

#include <QList>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContext.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/HandedAssistantInput.h"
#include "Views/AccountDetail/AccountDetailFigures.h"
#include "Views/AccountDetail/AccountDetailServices.h"
#include "Views/AccountDetail/AccountDetailViewModel.h"

// A real store with the clock pinned in Mexico City, Spanish as the app language, a debit
// account "Nómina" and a second one "Ahorro"; the screen's engine pass and donation are fakes
// that record their calls.
class AccountDetailFixture : public EditorFixture, protected HandedAssistantInput {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        cal = std::make_unique<Calendar>(Calendar::current());
        // Each call appends one list of accounts, so yieldPasses.size() counts the passes and not
        // the accounts. The callbacks capture this and must not be called once the fixture is
        // gone.
        accountDetailServices.checkAndApplyPendingYields
            = [this](const QList<FinanceAccount*>& accounts, const QList<FinanceTransaction*>&, ModelContext&) {
                  yieldPasses.append(accounts);
              };
        accountDetailServices.donateCreditCard = [this](FinanceAccount& card) { donations.append(&card); };
        nomina = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 1000));
        ahorro = add(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::debit));
    }
    void TearDown() override
    {
        // Drops the language choice, including a switch to English made in the middle of a test.
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }

    // Dereferences the calendar's result unchecked, so the parts must name a real date. Without an
    // hour it means noon: at(2026, 6, 15) is 15 June at 12:00.
    Date at(int y, int m, int d, int h = 12, int min = 0) const { return *cal->date(y, m, d, h, min); }
    FinanceTransaction* movement(const QString& title, double amount, Date date, TransactionType type, FinanceAccount* origin,
        FinanceAccount* destination = nullptr, TransactionCategory* category = nullptr)
    {
        return add(new FinanceTransaction(title, amount, date, type, category, origin, destination));
    }
    TransactionCategory* category(const QString& name, const QString& color = QStringLiteral("#FF9F0A"),
        const QString& icon = QStringLiteral("cart.fill"))
    {
        return add(new TransactionCategory(name, TransactionType::expense, color, icon));
    }
    std::unique_ptr<AccountDetailViewModel> open(FinanceAccount* account, Date month)
    {
        // The services are handed over before the account and month are set, so the recording
        // callbacks are in place from the start.
        saveSetup();
        auto vm = std::make_unique<AccountDetailViewModel>(engine, context());
        vm->setServices(accountDetailServices);
        handInput(*vm);
        vm->setAccount(account);
        vm->setInitialMonth(month);
        return vm;
    }
    AccountDetail::MonthFigures figures(FinanceAccount* account, Date month)
    {
        return AccountDetail::compute(engine, account, context().fetch<FinanceTransaction>(), month);
    }
    static QString money(double amount) { return AccountDetail::formatCurrency(amount, QStringLiteral("MXN")); }

    std::unique_ptr<Calendar> cal;
    FinanceAccount* nomina = nullptr;
    FinanceAccount* ahorro = nullptr;
    QList<QList<FinanceAccount*>> yieldPasses;
    QList<FinanceAccount*> donations;
    // The services every screen the fixture opens is handed.
    AccountDetailServices accountDetailServices;
};
