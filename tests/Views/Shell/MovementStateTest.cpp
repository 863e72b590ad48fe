#include <optional>

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "Notifications/NotificationManager.h"
#include "Platform/Clock.h"
#include "Platform/SyncJson.h"
#include "Platform/Text.h"
#include "Views/Home/FinanceDashboardViewModel.h"
#include "Views/Home/NewUserHomeFixture.h"
#include "Views/Home/Pending/DashboardPending.h"
#include "Views/Home/Pending/DashboardPendingController.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

namespace {

// Four one-offs paid from Banco Nómina, seen on 10 Jan 2027: one of 8 Jan, two of today (at
// 7:00 and at 18:00) and one of 15 Jan.
struct OneOff {
    const char* title;
    double amount;
    int day;
    int hour;
    // Whether it still waits on 10 Jan, at any hour.
    bool waits;
};
constexpr OneOff oneOffs[] = {
    { "Cine", 300, 8, 20, false },
    { "Tacos", 120, 10, 7, false },
    { "Farmacia", 450, 10, 18, false },
    { "Dentista", 900, 15, 11, true },
};

} // namespace

// One state for every one-off, read from one rule by every road.
class MovementStateAcrossRoads : public NewUserHomeFixture {
protected:
    QString storePath() const { return home.path() + QStringLiteral("/Cofrelo.sqlite"); }

    // The store as the previous release wrote it: the one-offs with their reminder switch on
    // and, for the balance check, its manual confirmation flag, written in the file as that
    // writer left them; then the store opened again.
    void openAsThePreviousReleaseLeftIt()
    {
        Clock::pin(at(2027, 1, 9, 12));
        for (const OneOff& o : oneOffs)
            ctx().insert(new FinanceTransaction(QString::fromUtf8(o.title), o.amount, at(2027, 1, o.day, o.hour), TransactionType::expense,
                vivienda, banco));
        ASSERT_TRUE(ctx().save());
        container.reset();
        alimentos = salario = nullptr;
        supermercado = sueldo = retiro = renta = despensa = pago = cafe = kiosco = nullptr;
        budget = nullptr;
        {
            SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
            const int changed = db.exec(R"(UPDATE "FinanceTransaction" SET "hasReminders" = 1, "requiresManualConfirmation" = 1
                WHERE "title" IN ('Cine', 'Tacos', 'Farmacia', 'Dentista'))");
            ASSERT_EQ(changed, 4);
        }
        StoreError error;
        container = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("newuser"), storePath() }, &error);
        ASSERT_TRUE(container) << error.toString().toStdString();
        // The fixture's records as the store opened again holds them.
        for (FinanceAccount* a : ctx().fetch<FinanceAccount>()) {
            if (a->name == QStringLiteral("Banco Nómina"))
                banco = a;
            else if (a->name == QLatin1String("Efectivo"))
                efectivo = a;
            else if (a->name == QLatin1String("Tarjeta Oro"))
                tarjeta = a;
        }
        for (TransactionCategory* c : ctx().fetch<TransactionCategory>())
            if (c->name == QLatin1String("Vivienda"))
                vivienda = c;
        for (FinanceTransaction* t : ctx().fetch<FinanceTransaction>())
            if (t->title == QLatin1String("Farmacia"))
                farmacia = t;
        ASSERT_NE(farmacia, nullptr);
        ASSERT_TRUE(farmacia->hasReminders);
    }
    FinanceTransaction* stored(const char* title)
    {
        for (FinanceTransaction* t : ctx().fetch<FinanceTransaction>())
            if (t->title == QString::fromUtf8(title))
                return t;
        ADD_FAILURE() << "no " << title;
        return nullptr;
    }
    // The notice the previous release planned for a one-off: 09:00 of its day.
    NotificationRequest earlierNotice(const FinanceTransaction& t) const
    {
        const DateComponents day = cal.components(t.date);
        NotificationRequest notice;
        notice.identifier = NotificationManager::financeIdentifier(t.id);
        notice.content.userInfo = { { QStringLiteral("notificationType"), QStringLiteral("financeTransaction") },
            { QStringLiteral("transactionId"), Text::uuidString(t.id) },
            { QStringLiteral("scheduledDate"),
                SyncJson::iso8601Text(*cal.date(*day.year, *day.month, *day.day, NotificationManager::reminderHour, 0, 0)) } };
        return notice;
    }
    // A monthly series from Banco Nómina, due at 20:00 of each 10th.
    FinanceTransaction* addGym()
    {
        return ctx().insert(new FinanceTransaction({ .title = QStringLiteral("Gimnasio"), .totalAmount = 700, .date = at(2026, 12, 10, 20),
            .type = TransactionType::expense, .category = vivienda, .account = banco, .isFixed = true,
            .recurrenceFrequency = RecurrenceFrequency::monthly }));
    }
    // The movement's row in the home's list.
    static std::optional<VirtualTransaction> rowOf(const FinanceDashboardViewModel& home, const FinanceTransaction* t)
    {
        for (const VirtualTransaction& v : home.virtualTransactions())
            if (v.originalTransaction == t)
                return v;
        return std::nullopt;
    }
    struct Figures {
        double money = 0;
        double pending = 0;
    };
    // The accounts' money and the pending expense of January on each basis, at every hour of
    // 10 Jan and at its last minute.
    QList<Figures> figuresOverToday(AccountingBasis basis)
    {
        QList<Figures> out;
        for (int hour = 0; hour <= 24; ++hour) {
            Clock::pin(hour < 24 ? at(2027, 1, 10, hour, 0) : at(2027, 1, 10, 23, 59));
            const DashboardCalculationResult r = engineDashboard(cal.startOfMonth(at(2027, 1, 10)), basis);
            out.append({ r.currentLiquidity, r.pending.expense });
        }
        return out;
    }

    FinanceTransaction* farmacia = nullptr;
};

// Before and after the reminders' hour, the planner, the late check, the home's pending list,
// the detail and the balance check give each one-off the same state: those of today and
// earlier are done, whatever the older store kept in their switches; the later one waits.
TEST_F(MovementStateAcrossRoads, EveryRoadReadsTheOneStateOfAnEarlierReleasesOneOffs)
{
    ASSERT_NO_FATAL_FAILURE(openAsThePreviousReleaseLeftIt());
    double doneSum = 0;
    for (const OneOff& o : oneOffs)
        doneSum += o.waits ? 0 : o.amount;
    for (const int hour : { NotificationManager::reminderHour - 1, NotificationManager::reminderHour + 1 }) {
        Clock::pin(at(2027, 1, 10, hour, 0));
        const QList<FinanceAccount*> accounts = ctx().fetch<FinanceAccount>();
        const QList<FinanceTransaction*> movements = ctx().fetch<FinanceTransaction>();
        const NotificationManager::RefreshPlan plan = NotificationManager::planRefresh(accounts, movements, Clock::now());
        // The bank shows the three done ones spent, as the app counts them already.
        const DiscrepancyAnalysisResult check = engine.discrepancies().detectCandidates(banco, movements, -doneSum);
        FinanceDashboardViewModel& home = openHome();
        DashboardPendingController pendingList;
        pendingList.setScreen(&home);
        for (const OneOff& o : oneOffs) {
            SCOPED_TRACE(std::string(o.title) + " at " + std::to_string(hour));
            FinanceTransaction* t = stored(o.title);
            ASSERT_NE(t, nullptr);
            const QString notice = NotificationManager::financeIdentifier(t->id);
            bool planned = false;
            for (const NotificationRequest& r : plan.planned)
                planned = planned || r.identifier == notice;
            EXPECT_EQ(planned, o.waits) << "the planner";
            EXPECT_EQ(NotificationManager::stillOwed({ earlierNotice(*t) }, accounts, movements, Clock::now()).contains(notice), o.waits)
                << "the late check";

            bool listed = false;
            for (const VirtualTransaction& v : pendingList.pending())
                listed = listed || v.originalTransaction == t;
            EXPECT_FALSE(listed) << "the pending list holds what waits for its confirmation up to today";
            const std::optional<VirtualTransaction> row = rowOf(home, t);
            ASSERT_TRUE(row) << "the home's list";
            EXPECT_EQ(pendingList.cardFor(*row).action != DashboardPending::CardAction::settled, o.waits) << "its card";
            for (const bool fromTheRow : { false, true }) {
                TransactionDetailViewModel detail(ctx(), t, fromTheRow ? row : std::optional<VirtualTransaction>());
                ServicesLookup::hand(detail, engine);
                EXPECT_EQ(detail.isPendingConfirmation(), o.waits) << "the detail" << (fromTheRow ? ", opened from its row" : "");
            }

            int offered = 0;
            for (const QList<DiscrepancyCandidateItem>* list : { &check.exactMatches, &check.combinationMatches, &check.otherCandidates })
                for (const DiscrepancyCandidateItem& c : *list)
                    offered += c.standaloneTransaction == t ? 1 : 0;
            EXPECT_EQ(offered, o.waits ? 1 : 0) << "the balance check";
        }
        EXPECT_TRUE(check.combinationMatches.isEmpty()) << "what is counted already is no combination that explains a difference";
        screen.reset();
    }
}

// On its own day a one-off counts, at every hour, in exactly one of the money and the pending
// expense: in the money, since from the start of its day it is done. A series' occurrence due
// later today waits for its confirmation and stays among the pending only.
TEST_F(MovementStateAcrossRoads, AOneOffOfLaterTodayCountsInTheMoneyAtEveryHourOfItsDay)
{
    ASSERT_NO_FATAL_FAILURE(openAsThePreviousReleaseLeftIt());
    FinanceTransaction* gym = addGym();
    ASSERT_TRUE(ctx().save());
    for (const AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual }) {
        SCOPED_TRACE(basis == AccountingBasis::cash ? "cash" : "accrual");
        const QList<Figures> with = figuresOverToday(basis);
        const double amount = farmacia->totalAmount;
        ctx().remove(farmacia);
        ASSERT_TRUE(ctx().save());
        const QList<Figures> without = figuresOverToday(basis);
        for (qsizetype hour = 0; hour < with.size(); ++hour) {
            SCOPED_TRACE(hour);
            const double inMoney = without[hour].money - with[hour].money;
            const double inPending = with[hour].pending - without[hour].pending;
            EXPECT_NEAR(inMoney + inPending, amount, 0.001) << "counted once";
            EXPECT_NEAR(inMoney, amount, 0.001) << "in the money";
            EXPECT_NEAR(inPending, 0, 0.001);
        }
        // The gym of 10 Jan at 20:00 is pending until it is confirmed, at every hour: out of the money.
        ctx().remove(gym);
        ASSERT_TRUE(ctx().save());
        const QList<Figures> noGym = figuresOverToday(basis);
        for (qsizetype hour = 0; hour < with.size(); ++hour) {
            SCOPED_TRACE(hour);
            EXPECT_NEAR(noGym[hour].money, without[hour].money, 0.001) << "the gym is out of the money";
            EXPECT_NEAR(without[hour].pending - noGym[hour].pending, 700, 0.001) << "the gym is pending";
        }
        // Both back for the other basis.
        Clock::pin(at(2027, 1, 9, 12));
        farmacia = ctx().insert(new FinanceTransaction(QStringLiteral("Farmacia"), amount, at(2027, 1, 10, 18), TransactionType::expense,
            vivienda, banco));
        gym = addGym();
        ASSERT_TRUE(ctx().save());
    }
}

// The one that waits is confirmed in place from the home's pending card as from its detail:
// one record, dated now, reminding no more; confirming a done one again changes nothing.
TEST_F(MovementStateAcrossRoads, TheHomesCardConfirmsAOneOffInPlace)
{
    ASSERT_NO_FATAL_FAILURE(openAsThePreviousReleaseLeftIt());
    Clock::pin(at(2027, 1, 10, 10));
    FinanceDashboardViewModel& home = openHome();
    DashboardPendingController pendingList;
    pendingList.setScreen(&home);
    const qsizetype before = ctx().fetch<FinanceTransaction>().size();
    for (const OneOff& o : oneOffs) {
        SCOPED_TRACE(o.title);
        FinanceTransaction* t = stored(o.title);
        const std::optional<VirtualTransaction> row = rowOf(home, t);
        ASSERT_TRUE(row);
        const Date day = t->date;
        EXPECT_EQ(pendingList.confirmPendingTransaction(*row, Clock::now()), o.waits);
        EXPECT_EQ(t->date, o.waits ? Clock::now() : day);
        EXPECT_EQ(bool(t->hasReminders), !o.waits) << "a done one keeps what the older store wrote, and reminds of nothing";
        EXPECT_FALSE(t->isConfirmedOccurrence);
    }
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), before);
}
