#pragma once

#include <memory>

#include "App/PrivacyManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/PowerState.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/FormatLocale.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/WalletCards/WalletCardsPreviewModel.h"
#include "Views/WalletCards/WalletCardsServices.h"

// A real store with a pinned clock, Spanish texts, US number formats, haptics counted and a
// power profile of its own; helpers for accounts and the stack over them.
class WalletCardsFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        walletCardsServices.mediumImpact = [this] { ++haptics; };
        settings.setEnableCardTiltEffect(true);
    }
    void TearDown() override
    {
        Currency::setPrivacyMaskingHook({});
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }

    FinanceAccount* account(const QString& name, AccountType type, double initialBalance = 0, const QString& code = QStringLiteral("MXN"))
    {
        auto* a = add(new FinanceAccount(name, type, initialBalance));
        a->currencyCode = code;
        accounts.append(a);
        return a;
    }
    // The stack over the accounts made so far, on screen.
    std::unique_ptr<WalletCardsPreviewModel> stack(double progress = 0)
    {
        saveSetup();
        auto m = std::make_unique<WalletCardsPreviewModel>();
        m->setServices(walletCardsServices);
        ServicesLookup::hand(*m, engine);
        m->setPowerState(power);
        ServicesLookup::hand(*m, privacy);
        m->setNow(Clock::now());
        m->setData(accounts, {}, Clock::now(), cached, 1);
        m->setCarouselProgress(progress);
        // The offscreen platform never reports an active application: the scene is made active.
        m->setScenePhaseActive(true);
        m->motionObserver()->applicationActiveChanged(true);
        m->motionObserver()->setDeviceMotionAvailable(true);
        m->appeared();
        return m;
    }

    testing_support::FormatLocale locale { "en_US" };
    AccountList accounts;
    QHash<QUuid, CardFinancialData> cached;
    // The haptics every stack the fixture makes is handed.
    WalletCardsServices walletCardsServices;
    int haptics = 0;
    // The power profile the stacks follow (none saving power unless a test sets one).
    PowerState power;
    // The masking the stack follows.
    PrivacyManager privacy { settings };
};
