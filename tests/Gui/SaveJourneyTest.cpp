#include <gtest/gtest.h>

#include <QQuickItem>
#include <QScopeGuard>

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/UserNotificationCenter.h"
#include "Support/DesktopNotificationService.h"
#include "Support/GuiDriver.h"
#include "Support/TestLanguage.h"

using testing_support::DesktopNotificationService;
using testing_support::GuiDriver;

namespace {

// The app delivering its notices to a notification service of the test's own, on a private
// bus, that holds every reply until the test releases it.
class SaveJourney : public testing_support::DesktopBusTest {
protected:
    testing_support::TestLanguage appLanguage;
    void SetUp() override
    {
        DesktopBusTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        service.capabilities = { QStringLiteral("body"), QStringLiteral("actions") };
        service.holdReplies = true;
        ASSERT_TRUE(service.serveOn(desktop));
        appLanguage.setLanguage(AppLanguage::Spanish);
    }
    void TearDown() override { appLanguage.setLanguage(AppLanguage::System); }

    DesktopNotificationService service;
};

} // namespace

// An edit of a monthly series whose reminder falls due as it is saved: the sheet closes and
// the next click is answered while the notification service still holds its reply; the
// reminder reaches the service once it answers.
TEST_F(SaveJourney, SavingASeriesWhoseReminderIsDueWaitsForNoService)
{
    // 19 December 2026, two seconds before the reminders' hour.
    const Calendar zone(QString::fromLatin1(testing_support::defaultTimeZone));
    testing_support::PinnedClock clock(zone.date(2026, 12, 19, NotificationManager::reminderHour, 0, 0)->addingTimeInterval(-2));
    GuiDriver gui;
    UserNotificationCenter& center = gui.notificationCenter();
    center.setDesktopBus(app);
    // Whatever is still held is answered, so that nothing of the app waits on this bus.
    const auto endDelivery = qScopeGuard([&] { testing_support::endDesktopDelivery(service, center); });
    ModelContext& store = gui.store();
    auto* banco = store.insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 10000));
    auto* renta = store.insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 4000,
        .date = *zone.date(2026, 11, 19, 12, 0, 0), .type = TransactionType::expense, .account = banco, .isFixed = true,
        .recurrenceFrequency = RecurrenceFrequency::monthly }));
    renta->hasReminders = true;
    ASSERT_TRUE(store.save());
    center.startDelivery();
    gui.open();

    gui.click(gui.waitForItem(QStringLiteral("tabButton1")));
    QQuickItem* row = gui.waitForText(QStringLiteral("Renta"), 6000);
    ASSERT_NE(row, nullptr);
    GuiDriver::settle(800);
    gui.click(gui.waitForUncoveredText(QStringLiteral("Renta")));
    QQuickItem* edit = gui.waitForItem(QStringLiteral("editButton"), 6000);
    ASSERT_NE(edit, nullptr);
    gui.click(edit);
    QQuickItem* title = gui.waitForItem(QStringLiteral("titleField"), 6000);
    ASSERT_NE(title, nullptr);
    gui.click(title);
    gui.key(Qt::Key_End);
    gui.type(QStringLiteral(" depa"));
    QQuickItem* save = gui.waitForItem(QStringLiteral("saveButton"));
    ASSERT_NE(save, nullptr);
    gui.click(save);
    // The reminder's minute comes while the app goes on.
    Clock::advance(5);

    ASSERT_TRUE(GuiDriver::waitFor([&] { return !service.held().isEmpty(); }, 6000)) << "the due reminder went to the service";
    EXPECT_EQ(store.fetch<FinanceTransaction>().value(0)->title, QStringLiteral("Renta depa"));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return !GuiDriver::shownNow(gui.object(QStringLiteral("editorSheet"))); }));
    gui.screenshot(QStringLiteral("save-journey-sheet-closed"));

    // The next click, closing the movement's detail, is answered while the service holds its reply.
    ASSERT_NE(gui.itemWithText(QStringLiteral("Detalle de Movimiento")), nullptr);
    gui.click(gui.waitForUncoveredText(QStringLiteral("Cerrar")));
    EXPECT_TRUE(GuiDriver::waitFor([&] { return gui.itemWithText(QStringLiteral("Detalle de Movimiento")) == nullptr; }));
    EXPECT_FALSE(service.held().isEmpty()) << "still held";
    EXPECT_TRUE(service.shown.isEmpty() || service.held().contains(QStringLiteral("Notify")));

    // Released, the reminder is shown with its buttons.
    service.releaseReplies();
    ASSERT_TRUE(GuiDriver::waitFor([&] { return !service.shown.isEmpty(); }));
    EXPECT_EQ(service.shown[0].summary, QStringLiteral("Recordatorio de Pago - Banco Nómina"));
    EXPECT_TRUE(service.shown[0].body.contains(QStringLiteral("Renta depa")));
    EXPECT_TRUE(service.shown[0].actions.contains(NotificationActions::confirmPayment));
    EXPECT_TRUE(gui.warnings().isEmpty()) << gui.warnings().join('\n').toStdString();
}
