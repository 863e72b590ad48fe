#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "Models/FinanceTransaction.h"
#include "Views/Home/Header/DashboardDarkHeaderController.h"
#include "Views/Home/NewUserHomeFixture.h"
#include "Views/Home/Pending/DashboardPendingController.h"
#include "Views/Home/Tutorial/DashboardTutorial.h"

// The home's basis is the person's choice: what they do with their movements, the month they
// look at and opening the app again leave it where they put it, in either basis, also while
// the pending section's one-time tour is still to come.
class DashboardBasisTest : public NewUserHomeFixture {
protected:
    void SetUp() override
    {
        NewUserHomeFixture::SetUp();
        settings.setValue(AppSettings::Key::hasSeenPendingSectionTutorial, false);
    }
    void TearDown() override
    {
        pending.reset();
        NewUserHomeFixture::TearDown();
    }
    FinanceDashboardViewModel& openWithPendingInView()
    {
        FinanceDashboardViewModel& home = openHome();
        pending = std::make_unique<DashboardPendingController>();
        pending->setScreen(&home);
        home.reportTutorialFrame(int(DashboardTutorialStep::keepMonthUpdated), QRectF(16, 600, 358, 180));
        settleHome();
        return home;
    }
    void runSteps(const QString& chosen);

    std::unique_ptr<DashboardPendingController> pending;
};

// Each step, then the stored basis, which must still be `chosen`; last, the person's own
// switch still takes.
void DashboardBasisTest::runSteps(const QString& chosen)
{
    struct Step {
        const char* name;
        std::function<void(DashboardBasisTest&)> run;
    };
    const Step steps[] = {
        { "confirm Renta", [](DashboardBasisTest& t) {
             const auto& list = t.screen->virtualTransactions();
             const auto rent = std::find_if(list.begin(), list.end(), [](const VirtualTransaction& v) { return v.title == QStringLiteral("Renta"); });
             ASSERT_NE(rent, list.end());
             ASSERT_TRUE(t.pending->confirmPendingTransaction(*rent, Date::now()));
         } },
        { "save a card expense", [](DashboardBasisTest& t) {
             t.ctx().insert(new FinanceTransaction(QStringLiteral("Farmacia"), 120, t.at(2026, 12, 19, 11),
                 TransactionType::expense, t.alimentos, t.tarjeta));
             ASSERT_TRUE(t.ctx().save());
         } },
        { "edit Súper", [](DashboardBasisTest& t) {
             t.supermercado->totalAmount = 350;
             ASSERT_TRUE(t.ctx().save());
         } },
        { "delete Sueldo", [](DashboardBasisTest& t) {
             t.ctx().remove(t.sueldo);
             ASSERT_TRUE(t.ctx().save());
         } },
        { "next month and back", [](DashboardBasisTest& t) {
             t.screen->goToNextMonth();
             t.settleHome();
             t.screen->goToPreviousMonth();
         } },
        { "open the app again", [](DashboardBasisTest& t) { t.openWithPendingInView(); } },
    };
    // The person's earlier choice; the pending section's tour comes up over it.
    settings.setDashboardAccountingBasis(chosen);
    openWithPendingInView();
    EXPECT_TRUE(screen->showingPendingSectionTutorial());
    EXPECT_EQ(screen->basisRaw(), chosen);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run(*this);
        settleHome();
        EXPECT_EQ(screen->basisRaw(), chosen);
        EXPECT_EQ(settings.dashboardAccountingBasis(), chosen);
    }
    const QString other = chosen == QStringLiteral("Caja") ? QStringLiteral("Devengado") : QStringLiteral("Caja");
    screen->setBasisRaw(other);
    settleHome();
    EXPECT_EQ(screen->basisRaw(), other);
}

TEST_F(DashboardBasisTest, DineroEnManoStaysAcrossConfirmSaveDeleteMonthAndReload) { runSteps(QStringLiteral("Caja")); }

TEST_F(DashboardBasisTest, CompromisosStaysAcrossConfirmSaveDeleteMonthAndReload) { runSteps(QStringLiteral("Devengado")); }
