#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "CofreloWidget/FinanceCardTimelineProvider.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Support/FormatLocale.h"
#include "Support/TestEnvironment.h"
#include "Support/TestLanguage.h"
#include "Views/Styling/Styling.h"

// A store file written through one container and read by the widget through a read-only
// one, with a fresh home, a pinned clock (2026-06-15 12:00 Mexico City) and en_US formats.
class WidgetStoreTest : public ::testing::Test {
protected:
    // The language the app's texts are in.
    testing_support::TestLanguage appLanguage;
    WidgetStoreTest()
        : cal(QStringLiteral("America/Mexico_City"))
    {
        StoreError error;
        writer = ModelContainer::open(FinanceContainerProvider::schema(),
            ModelConfiguration { QStringLiteral("writer"), storePath() }, &error);
        EXPECT_TRUE(writer) << error.toString().toStdString();
    }

    // The engine the widget's providers are handed.
    AppSettings settings;
    ExchangeRateService rates { settings };
    FinanceManager engine { rates };

    QString storePath() const { return dir.filePath(QStringLiteral("Cofrelo.sqlite")); }
    ModelContext& ctx() { return writer->mainContext(); }
    Date at(int y, int m, int d, int h = 12) const { return *cal.date(y, m, d, h); }

    FinanceAccount* account(const QString& name, AccountType type = AccountType::debit, double initial = 0)
    {
        auto* a = ctx().insert(new FinanceAccount(name, type, initial));
        return a;
    }
    FinanceTransaction* movement(double amount, Date date, FinanceAccount* from, FinanceAccount* to = nullptr,
        TransactionType type = TransactionType::expense)
    {
        return ctx().insert(new FinanceTransaction(QStringLiteral("Movimiento"), amount, date, type, nullptr, from, to));
    }
    void save() { ASSERT_TRUE(ctx().save()); }

    // The widget's side: the same file opened read-only.
    ModelContainer* reader()
    {
        if (!m_reader) {
            ModelConfiguration configuration { QStringLiteral("widget"), storePath() };
            configuration.allowsSave = false;
            StoreError error;
            m_reader = ModelContainer::open(FinanceContainerProvider::schema(), configuration, &error);
            EXPECT_TRUE(m_reader) << error.toString().toStdString();
        }
        return m_reader.get();
    }

    testing_support::TempHome home;
    // What the widget's views draw with, as the widget program builds it.
    const std::unique_ptr<Styling> styling = Styling::make(settings);
    testing_support::PinnedClock clock;
    testing_support::FormatLocale formats { "en_US" };
    Calendar cal;
    QTemporaryDir dir;
    std::unique_ptr<ModelContainer> writer;

private:
    std::unique_ptr<ModelContainer> m_reader;
};
