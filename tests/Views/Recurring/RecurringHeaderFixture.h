#pragma once

#include <memory>

#include <QMetaObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>

#include "App/PrivacyManager.h"
#include "Language/Currency.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Support/BudgetsAndRecurringFixture.h"
#include "Views/Recurring/RecurringServices.h"
#include "Views/Recurring/RecurringTransactionsViewModel.h"
#include "Views/Styling/ServicesLookup.h"

// The recurring screen over the real store (see BudgetsAndRecurringFixture), with the header's
// haptics counted and the long-term inclusion on.
class RecurringHeaderFixture : public BudgetsAndRecurringFixture {
protected:
    void SetUp() override
    {
        BudgetsAndRecurringFixture::SetUp();
        settings.setIncludeLongTermInRecurringMonthly(true);
        recurringServices.lightImpact = [this] { ++lightImpacts; };
        recurringServices.mediumImpact = [this] { ++mediumImpacts; };
    }
    void TearDown() override
    {
        Currency::setPrivacyMaskingHook({});
        BudgetsAndRecurringFixture::TearDown();
    }
    FinanceTransaction* series(const char* title, double amount, RecurrenceFrequency frequency, TransactionType type = TransactionType::expense)
    {
        auto* t = add(new FinanceTransaction(QString::fromUtf8(title), amount, at(2026, 1, 5), type, nullptr, pesos));
        t->isFixed = true;
        t->setRecurrenceFrequency(frequency);
        return t;
    }
    std::unique_ptr<RecurringTransactionsViewModel> open()
    {
        saveSetup();
        auto screen = std::make_unique<RecurringTransactionsViewModel>(engine, ShownDonations(donations), context(), board);
        // As its builder would: its header plays the fixture's haptics.
        ServicesLookup::handArea(*screen, &recurringServices);
        handInput(*screen);
        ServicesLookup::hand(*screen, privacy);
        return screen;
    }
    // The masking the screen follows.
    PrivacyManager privacy { settings };
    // The pending auto-hide ends now, as if its 2.5 s had passed.
    static void fire(QTimer* timer)
    {
        ASSERT_TRUE(timer->isActive());
        timer->stop();
        QMetaObject::invokeMethod(timer, "timeout");
    }
    static QStringList texts(const QVariantList& items, const char* key = "text")
    {
        QStringList out;
        for (const QVariant& item : items)
            out.append(item.toMap().value(QString::fromLatin1(key)).toString());
        return out;
    }
    static QString checked(const QVariantList& items)
    {
        QStringList out;
        for (const QVariant& item : items)
            if (item.toMap().value(QStringLiteral("checked")).toBool())
                out.append(item.toMap().value(QStringLiteral("text")).toString());
        return out.join(u'|');
    }

    // The haptics the headers of the screens the fixture opens play.
    RecurringServices recurringServices;
    int lightImpacts = 0;
    int mediumImpacts = 0;
};
