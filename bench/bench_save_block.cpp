// How long the window's GUI thread is blocked by a save, driven as a person saves: the app's
// real window, its buttons clicked and keys typed, on a small store with a monthly series with
// reminders, an instalment purchase, alerts and a conversation with proposals. For each save it
// reports the longest stretch in which a 1 ms timer on the GUI thread could not run, from the
// click on "Guardar" to the editor's sheet closing, and to the first frame swapped after that.
// Each save runs with no notification service on the session bus and with one that holds its
// replies until the run ends.
//
//   xvfb-run -a env QT_QPA_PLATFORM=xcb COFRELO_SAVE_RUNS=5 build/bench/bench_save_block
//
// Not a test: it prints figures and fails only when a save cannot be driven. Under
// `perf record -D -1 --control=fifo:CTL` with COFRELO_PERF_CONTROL=CTL, perf samples only from
// each click on "Guardar" to the frame after the sheet closed.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QScopeGuard>
#include <QQuickWindow>
#include <QTimer>

#include "Assistant/FastActions/FinanceAIParser.h"
#include "BenchMedian.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/AIProposedTransaction.h"
#include "Models/AppAlert.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Preferences.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/UserNotificationCenter.h"
#include "Support/TestLanguage.h"
#include "Support/DesktopNotificationService.h"
#include "Support/GuiDriver.h"

using testing_support::DesktopNotificationService;
using testing_support::GuiDriver;

namespace {

// Turns perf's sampling on or off through its control fifo, when one is given.
void perfControl(const char* command)
{
    static FILE* control = [] {
        const QByteArray path = qgetenv("COFRELO_PERF_CONTROL");
        return path.isEmpty() ? nullptr : std::fopen(path.constData(), "w");
    }();
    if (control) {
        std::fprintf(control, "%s\n", command);
        std::fflush(control);
    }
}

int runsPerSave()
{
    const int runs = qEnvironmentVariableIntValue("COFRELO_SAVE_RUNS");
    return runs > 0 ? runs : 5;
}

// Beats of a 1 ms timer on the GUI thread, and the frames the window swaps (on whichever thread
// swaps them), on one clock. A stretch between two beats longer than the interval is a block.
class GuiThreadWatch {
public:
    explicit GuiThreadWatch(QQuickWindow& window)
    {
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { beat(); });
        QObject::connect(&window, &QQuickWindow::frameSwapped, &m_timer, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            const qint64 closed = m_closedAt.load();
            qint64 none = -1;
            if (closed >= 0 && now > closed)
                m_frameAfterClose.compare_exchange_strong(none, now);
        }, Qt::DirectConnection);
        m_timer.start();
    }

    // From now on: the run starts, and ends once `shown` turns false and a frame follows.
    void startRun(QQuickItem* shown)
    {
        m_shown = shown;
        m_closedAt = -1;
        m_frameAfterClose = -1;
        m_beats.clear();
        m_start = m_clock.nsecsElapsed();
        m_beats.push_back(m_start);
    }
    // A reminder shown now: whether it came inside the run is reported with the figures.
    void noteDelivery() { m_deliveredAt = m_clock.nsecsElapsed(); }
    bool deliveredInRun() const
    {
        return m_deliveredAt >= m_start && m_frameAfterClose.load() >= 0 && m_deliveredAt <= m_frameAfterClose.load();
    }
    bool closed() const { return m_closedAt.load() >= 0; }
    bool framed() const { return m_frameAfterClose.load() >= 0; }

    // The longest block in ms between the run's start and `end` (ns on the watch's clock).
    double longestBlockUntil(qint64 end) const
    {
        qint64 longest = 0;
        for (size_t i = 1; i < m_beats.size(); ++i)
            if (m_beats[i] > m_start && m_beats[i - 1] < end)
                longest = std::max(longest, m_beats[i] - m_beats[i - 1]);
        return std::max(0.0, double(longest) / 1e6 - 1.0);
    }
    double toClose() const { return longestBlockUntil(m_closedAt.load()); }
    double toFrame() const { return longestBlockUntil(m_frameAfterClose.load()); }

private:
    void beat()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_beats.push_back(now);
        if (m_closedAt.load() < 0 && m_start >= 0 && !(m_shown && testing_support::shownOnScreen(m_shown)))
            m_closedAt = now;
    }

    QElapsedTimer m_clock;
    QTimer m_timer;
    std::vector<qint64> m_beats;
    qint64 m_start = -1;
    qint64 m_deliveredAt = -1;
    QPointer<QQuickItem> m_shown;
    std::atomic<qint64> m_closedAt { -1 };
    std::atomic<qint64> m_frameAfterClose { -1 };
};

enum class Service { none, slow };
const char* serviceName(Service s) { return s == Service::none ? "no service" : "slow service"; }

struct Figures {
    std::vector<double> toClose;
    std::vector<double> toFrame;
};
std::map<std::pair<std::string, Service>, Figures>& results()
{
    static std::map<std::pair<std::string, Service>, Figures> all;
    return all;
}

using bench::median;
double worst(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

// The table, once every save has run.
class Table : public ::testing::Environment {
public:
    void TearDown() override
    {
        std::printf("\n%-26s %-13s %22s %22s\n", "save", "service", "to close: median/worst", "to frame: median/worst");
        for (const auto& [key, f] : results())
            std::printf("%-26s %-13s %12.1f / %7.1f %12.1f / %7.1f   (%zu runs, ms)\n", key.first.c_str(), serviceName(key.second),
                median(f.toClose), worst(f.toClose), median(f.toFrame), worst(f.toFrame), f.toClose.size());
        std::fflush(stdout);
    }
};
[[maybe_unused]] const auto* table = ::testing::AddGlobalTestEnvironment(new Table);

// The app on a private session bus, with or without a notification service there.
class SaveBlock : public testing_support::DesktopBusTest {
protected:
    testing_support::TestLanguage appLanguage;
    void SetUp() override
    {
        DesktopBusTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        appLanguage.setLanguage(AppLanguage::Spanish);
        // As the app runs: the preferences written on workers (the app's pending list, with its
        // services, where the app is made).
        PreferenceSuite::setWritesInBackground(true);
    }
    void TearDown() override
    {
        PreferenceSuite::setWritesInBackground(false);
        appLanguage.setLanguage(AppLanguage::System);
    }

    // Seeds the store: two accounts, about 25 movements, a monthly series with reminders due at
    // the reminders' hour today, a 6-instalment purchase, three alerts and a conversation whose
    // two replies carry proposals.
    static void seed(ModelContext& store, const Calendar& zone)
    {
        const auto day = [&zone](int month, int d, int h = 12) { return *zone.date(2026, month, d, h, 0, 0); };
        auto* banco = store.insert(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 30000));
        auto* tarjeta = store.insert(new FinanceAccount(
            { .name = QStringLiteral("Tarjeta Oro"), .type = AccountType::credit, .creditLimit = 50000, .statementDay = 5, .paymentDay = 25 }));
        tarjeta->notifyStatementAndPayment = true;
        const char* titles[] = { "Súper", "Gasolina", "Farmacia", "Cine", "Luz", "Agua", "Internet", "Comida", "Libros", "Regalo",
            "Taxi", "Panadería", "Ropa", "Gimnasio", "Papelería", "Mercado", "Veterinario", "Lavandería", "Cena", "Estacionamiento",
            "Helado" };
        int i = 0;
        for (const char* title : titles) {
            const int month = i < 9 ? 11 : 12;
            const int d = month == 11 ? 3 + 3 * i : 1 + (i - 9);
            store.insert(new FinanceTransaction(QString::fromUtf8(title), 120 + 35 * i, day(month, d), TransactionType::expense, nullptr,
                i % 3 == 0 ? tarjeta : banco));
            ++i;
        }
        store.insert(new FinanceTransaction(QStringLiteral("Nómina"), 25000, day(12, 15), TransactionType::income, nullptr, banco));
        store.insert(new FinanceTransaction(QStringLiteral("Café"), 60, day(12, 19, 8), TransactionType::expense, nullptr, banco));
        auto* renta = store.insert(new FinanceTransaction({ .title = QStringLiteral("Renta"), .totalAmount = 4000, .date = day(11, 19),
            .type = TransactionType::expense, .account = banco, .isFixed = true, .recurrenceFrequency = RecurrenceFrequency::monthly }));
        renta->hasReminders = true;
        auto* laptop = store.insert(new FinanceTransaction({ .title = QStringLiteral("Laptop"), .totalAmount = 18000, .date = day(12, 18),
            .type = TransactionType::expense, .account = tarjeta, .installments = 6 }));
        laptop->hasReminders = true;
        for (const char* title : { "Saldo bajo", "Fecha de corte", "Presupuesto excedido" })
            store.insert(new AppAlert(QString::fromUtf8(title), QStringLiteral("Revisa tus cuentas")));

        auto* session = store.insert(new AIChatSession(QStringLiteral("Gastos de diciembre")));
        for (int reply = 0; reply < 2; ++reply) {
            AIProposedTransaction proposed;
            proposed.title = reply ? QStringLiteral("Tacos") : QStringLiteral("Metro");
            proposed.amount = reply ? 90 : 30;
            proposed.type = QStringLiteral("Gasto");
            proposed.date = QStringLiteral("2026-12-18");
            proposed.accountName = QStringLiteral("Banco Nómina");
            FinanceAIParser::DecodedProposals proposals;
            proposals.transactions = { proposed };
            auto* message = store.insert(
                new AIChatMessage(QStringLiteral("Te propongo esto:\n\n") + FinanceAIParser::encodeProposalBlock(proposals), false));
            message->session = session;
            message->date = day(12, 18, 10 + reply);
        }
        ASSERT_TRUE(store.save());
    }

    // The first drawn item whose text begins with `title` (a row may add the instalment's count).
    static QQuickItem* rowText(const GuiDriver& gui, const QString& title)
    {
        for (QQuickItem* item : GuiDriver::drawnInside(gui.window()->contentItem())) {
            const QVariant text = item->property("text");
            if (text.isValid() && text.toString().startsWith(title) && testing_support::shownOnScreen(item))
                return item;
        }
        return nullptr;
    }

    // The movement's detail opened from its row in the home's list, then its editor.
    static void editFromHomeRow(GuiDriver& gui, const QString& title)
    {
        // The home's list lies below its figures: wheeled up until the row shows clear of the tab bar.
        GuiDriver::settle(600);
        const QPointF middle(gui.window()->width() / 2.0, gui.window()->height() / 2.0);
        QQuickItem* row = nullptr;
        for (int turn = 0; turn < 16; ++turn) {
            row = rowText(gui, title);
            if (row && testing_support::clearOfTabBar(gui, row) && GuiDriver::rect(row).bottom() < gui.window()->height() * 0.8)
                break;
            gui.wheel(middle, -120);
        }
        GuiDriver::settle(400);
        row = rowText(gui, title);
        ASSERT_NE(row, nullptr);
        gui.click(row);
        ASSERT_NE(gui.waitForItem(QStringLiteral("transactionDetailView"), 6000), nullptr);
        GuiDriver::settle(600);
        gui.click(gui.waitForItem(QStringLiteral("editButton")));
    }
    // The series or purchase opened from its row in the recurring tab, then its editor.
    static void editFromRecurringRow(GuiDriver& gui, const QString& title)
    {
        gui.click(gui.waitForItem(QStringLiteral("tabButton1")));
        ASSERT_NE(gui.waitForText(title, 6000), nullptr);
        GuiDriver::settle(800);
        gui.click(gui.waitForUncoveredText(title));
        QQuickItem* edit = gui.waitForItem(QStringLiteral("editButton"), 6000);
        ASSERT_NE(edit, nullptr);
        gui.click(edit);
    }
    static void appendToTitle(GuiDriver& gui)
    {
        QQuickItem* title = gui.waitForItem(QStringLiteral("titleField"), 6000);
        ASSERT_NE(title, nullptr);
        GuiDriver::settle(600);
        gui.click(title);
        gui.key(Qt::Key_End);
        gui.type(QStringLiteral(" x"));
    }
    static void typeAmount(GuiDriver& gui, const QString& amount)
    {
        QQuickItem* input = gui.waitForItem(QStringLiteral("amountInput"), 6000);
        ASSERT_NE(input, nullptr);
        gui.click(input);
        gui.type(amount);
    }

    // Drives `prepare` up to an editor ready to save, then clicks "Guardar" and records the
    // longest blocks; `saved` tells the save landed.
    void measure(const std::string& name, const std::function<void(GuiDriver&)>& prepare,
        const std::function<bool(ModelContext&)>& saved)
    {
        for (const Service mode : { Service::none, Service::slow }) {
            for (int run = 0; run < runsPerSave(); ++run) {
                SCOPED_TRACE(std::string(serviceName(mode)) + " run " + std::to_string(run));
                runOnce(name, mode, prepare, saved);
                if (HasFatalFailure())
                    return;
            }
        }
    }

    void runOnce(const std::string& name, Service mode, const std::function<void(GuiDriver&)>& prepare,
        const std::function<bool(ModelContext&)>& saved)
    {
        DesktopNotificationService service;
        if (mode == Service::slow) {
            service.capabilities = { QStringLiteral("body"), QStringLiteral("actions") };
            service.holdReplies = true;
            ASSERT_TRUE(service.serveOn(desktop));
        }
        {
            // Two seconds before the reminders' hour on the series' day: its reminder falls due
            // as the save runs.
            const Calendar zone(QString::fromLatin1(testing_support::defaultTimeZone));
            testing_support::PinnedClock clock(zone.date(2026, 12, 19, NotificationManager::reminderHour, 0, 0)->addingTimeInterval(-2));
            GuiDriver gui;
            UserNotificationCenter& center = gui.notificationCenter();
            center.setDesktopBus(app);
            // As the app runs: the pending list written on workers.
            center.setWritesInBackground(true);
            // Whatever is still held is answered before the app's centre goes.
            const auto endDelivery = qScopeGuard([&] { testing_support::endDesktopDelivery(service, center); });
            // As the app runs: reminder categories registered and full refreshes made on workers.
            gui.notifications().setupNotificationCategories();
            gui.notifications().setRefreshesInBackground(true);
            const auto foreground = qScopeGuard([&gui] { gui.notifications().setRefreshesInBackground(false); });
            seed(gui.store(), zone);
            if (HasFatalFailure())
                return;
            center.startDelivery();
            gui.open();
            GuiThreadWatch watch(*gui.window());
            const QMetaObject::Connection delivered
                = QObject::connect(&center, &UserNotificationCenter::delivered, gui.window(), [&watch] { watch.noteDelivery(); });
            prepare(gui);
            if (HasFatalFailure())
                return;
            QQuickItem* save = gui.waitForItem(QStringLiteral("saveButton"), 6000);
            ASSERT_NE(save, nullptr);
            GuiDriver::settle(500);
            QTimer::singleShot(0, [] { Clock::advance(5); });
            perfControl("enable");
            watch.startRun(save);
            gui.click(save);
            EXPECT_TRUE(GuiDriver::waitFor([&] { return watch.closed(); }, 10000)) << name << ": the sheet did not close";
            EXPECT_TRUE(GuiDriver::waitFor([&] { return watch.framed(); }, 3000)) << name << ": no frame after the sheet closed";
            perfControl("disable");
            EXPECT_TRUE(saved(gui.store())) << name << ": the save did not land";
            if (watch.closed() && watch.framed()) {
                Figures& f = results()[{ name, mode }];
                f.toClose.push_back(watch.toClose());
                f.toFrame.push_back(watch.toFrame());
                std::printf("%-26s %-13s run %d: to close %.1f ms, to frame %.1f ms%s\n", name.c_str(), serviceName(mode), run(name, mode),
                    watch.toClose(), watch.toFrame(), watch.deliveredInRun() ? ", a reminder delivered meanwhile" : "");
                std::fflush(stdout);
            }
            GuiDriver::settle(300);
            QObject::disconnect(delivered);
        }
        if (mode == Service::slow) {
            desktop.unregisterService(QString::fromLatin1(DesktopNotificationService::service));
            desktop.unregisterObject(QString::fromLatin1(DesktopNotificationService::path));
        }
    }

    static int run(const std::string& name, Service mode) { return int(results()[{ name, mode }].toClose.size()); }
};

bool hasTitle(ModelContext& store, const QString& title)
{
    const QList<FinanceTransaction*> all = store.fetch<FinanceTransaction>();
    return std::any_of(all.begin(), all.end(), [&](const FinanceTransaction* t) { return t->title == title; });
}

} // namespace

TEST_F(SaveBlock, EditOfAMovement)
{
    measure("edit of a movement", [](GuiDriver& gui) {
        editFromHomeRow(gui, QStringLiteral("Café"));
        appendToTitle(gui);
    }, [](ModelContext& store) { return hasTitle(store, QStringLiteral("Café x")); });
}

TEST_F(SaveBlock, EditOfASeries)
{
    measure("edit of a series", [](GuiDriver& gui) {
        editFromRecurringRow(gui, QStringLiteral("Renta"));
        appendToTitle(gui);
    }, [](ModelContext& store) { return hasTitle(store, QStringLiteral("Renta x")); });
}

TEST_F(SaveBlock, EditOfAnInstalmentPurchase)
{
    measure("edit of an instalment buy", [](GuiDriver& gui) {
        editFromRecurringRow(gui, QStringLiteral("Laptop"));
        appendToTitle(gui);
    }, [](ModelContext& store) { return hasTitle(store, QStringLiteral("Laptop x")); });
}

TEST_F(SaveBlock, CardPayment)
{
    measure("card payment", [](GuiDriver& gui) {
        gui.chooseHomeMenuEntry(QStringLiteral("menuTransfer"));
        QQuickItem* destination = gui.waitForItem(QStringLiteral("destinationPill"), 6000);
        ASSERT_NE(destination, nullptr);
        gui.click(destination);
        QQuickItem* card = gui.waitForUncoveredText(QStringLiteral("Tarjeta Oro"));
        ASSERT_NE(card, nullptr);
        gui.click(card);
        GuiDriver::settle(400);
        typeAmount(gui, QStringLiteral("500"));
        gui.click(gui.waitForItem(QStringLiteral("titleField")));
        gui.type(QStringLiteral("Pago Oro"));
    }, [](ModelContext& store) {
        const QList<FinanceTransaction*> all = store.fetch<FinanceTransaction>();
        return std::any_of(all.begin(), all.end(), [](const FinanceTransaction* t) {
            return t->type() == TransactionType::transfer && t->destinationAccount.get() && t->destinationAccount->name == QStringLiteral("Tarjeta Oro");
        });
    });
}

TEST_F(SaveBlock, NewExpense)
{
    measure("new expense", [](GuiDriver& gui) {
        gui.chooseHomeMenuEntry(QStringLiteral("menuExpense"));
        QQuickItem* title = gui.waitForItem(QStringLiteral("titleField"), 6000);
        ASSERT_NE(title, nullptr);
        gui.click(title);
        gui.type(QStringLiteral("Tacos"));
        typeAmount(gui, QStringLiteral("85"));
    }, [](ModelContext& store) { return hasTitle(store, QStringLiteral("Tacos")); });
}
