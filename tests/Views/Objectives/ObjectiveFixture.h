#pragma once

#include <memory>

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceObjective.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Platform/Preferences.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/FormatLocale.h"
#include "Support/HandedAssistantInput.h"
#include "Support/QmlTesting.h"

// A real store with the clock pinned to 2026-06-15 in Mexico City, Spanish texts and es_MX
// formatting, MXN as the base currency; USD converts at 20 MXN.
class ObjectiveFixture : public EditorFixture, protected HandedAssistantInput {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        PreferenceSuite::standard().setValue(QStringLiteral("baseCurrencyCode"), QStringLiteral("MXN"));
        engine.setCurrencyConverter([](double amount, const QString& from, const QString& to) {
            if (from == to)
                return amount;
            return from == QLatin1String("USD") ? amount * 20 : amount / 20;
        });
    }
    void TearDown() override
    {
        Currency::setPrivacyMaskingHook({});
        engine.setCurrencyConverter({});
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }

    FinanceObjective* objective(const QString& title, double target, double current = 0, const QString& currency = QStringLiteral("MXN"),
        double createdDaysAgo = 0)
    {
        auto* o = add(new FinanceObjective(title, target, current, QStringLiteral("target"), QStringLiteral("#34C759"),
            Date::now().addingTimeInterval(-createdDaysAgo * 86400), std::nullopt, currency));
        return o;
    }
    // Objectives in the file, read through a new context.
    qsizetype storedCount() { return freshContext()->fetch<FinanceObjective>().size(); }

    // Shows a loaded QML item in a phone-sized window and saves a screenshot of it.
    static void showAndCapture(QQuickWindow& window, QQuickItem* item, const QString& name)
    {
        EXPECT_TRUE(testing_support::showAndCapture(window, item, name));
    }

    testing_support::FormatLocale locale { "es_MX" };
};
