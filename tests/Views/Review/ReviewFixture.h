#pragma once

#include <memory>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/ParsedTicketResult.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Views/Review/TicketPreviewView/TicketPreviewViewModel.h"
#include "Views/Styling/ServicesLookup.h"

// A real store with a pinned clock (Mexico City), Spanish texts, and helpers for accounts,
// categories, receipt lines and the review sheet over them.
class ReviewFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
    }
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }

    // An empty store again, for the next case of a table.
    void clearStore()
    {
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            context().remove(t);
        for (FinanceAccount* a : context().fetch<FinanceAccount>())
            context().remove(a);
        for (TransactionCategory* c : context().fetch<TransactionCategory>())
            context().remove(c);
        saveSetup();
    }
    FinanceAccount* account(const QString& name, AccountType type, bool isDefault = false, const QString& currency = QStringLiteral("MXN"))
    {
        auto* a = add(new FinanceAccount(name, type));
        a->isDefault = isDefault;
        a->currencyCode = currency;
        return a;
    }
    // The Wallet review placeholder as the capture makes it: known by its symbol, whatever its name.
    FinanceAccount* reviewPlaceholder(const QString& name = QStringLiteral("Por Revisar"))
    {
        FinanceAccount* a = account(name, AccountType::cash);
        a->icon = QString::fromLatin1(FinanceAccount::reviewPlaceholderIcon);
        return a;
    }
    TransactionCategory* category(const QString& name, TransactionType type = TransactionType::expense)
    {
        return add(new TransactionCategory(name, type));
    }
    static Date on(int year, int month, int day) { return *Calendar::current().date(year, month, day); }
    static ParsedTransaction line(const QString& title, double amount, TransactionType type = TransactionType::expense,
        std::optional<QString> categoryName = std::nullopt, std::optional<QString> linkedAccountName = std::nullopt)
    {
        ParsedTransaction t;
        t.title = title;
        t.amount = amount;
        t.date = on(2026, 6, 3);
        t.type = type;
        t.categoryName = categoryName;
        t.linkedAccountName = linkedAccountName;
        return t;
    }
    // The sheet over the saved store, shown once.
    std::unique_ptr<TicketPreviewViewModel> sheet(const QList<ParsedTransaction>& lines, const QString& store = QStringLiteral("Soriana"),
        bool shown = true)
    {
        saveSetup();
        auto vm = std::make_unique<TicketPreviewViewModel>(context(), lines, store);
        ServicesLookup::hand(*vm, engine);
        if (shown)
            vm->appear();
        return vm;
    }
    static QString idOf(const FinanceAccount* a) { return a->id.toString(QUuid::WithoutBraces).toUpper(); }
    static QString idOf(const TransactionCategory* c) { return c->id.toString(QUuid::WithoutBraces).toUpper(); }
    static QString idOf(const ReceiptLine& l) { return l.id.toString(QUuid::WithoutBraces).toUpper(); }
    // The movements a save wrote, as a fresh context reads them from the file.
    QList<FinanceTransaction*> stored(ModelContext& fresh) { return fresh.fetch<FinanceTransaction>(); }
};
