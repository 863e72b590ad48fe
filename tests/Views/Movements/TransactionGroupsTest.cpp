/*
 * Checks how a flat list of movements becomes daily groups, newest day first, with the rows of one
 * receipt folded into a single item. Movements builds the records and hands out entries that point
 * at them, so it has to outlive the list and the groups. The pinned clock must exist before the
 * first Date::now(), because the days and the today flag are worked out from that moment. A second
 * test checks how a section id is formed from a date and a version.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Support/TestEnvironment.h"
#include "Views/Movements/TransactionGroups.h"

namespace {

// Movements kept alive for the virtual entries that point at them.
struct Movements {
    // Growing the vector moves the unique_ptrs but not the records, so pointers handed out earlier
    // stay valid while make() appends.
    std::vector<std::unique_ptr<FinanceTransaction>> records;

    VirtualTransaction make(const char* title, double amount, TransactionType type, Date date,
        std::optional<QUuid> ticket = std::nullopt, std::optional<QString> store = std::nullopt)
    {
        FinanceTransaction::Params p;
        p.title = QString::fromUtf8(title);
        p.totalAmount = amount;
        p.date = date;
        p.type = type;
        p.ticketID = ticket;
        p.ticketStoreName = store;
        records.push_back(std::make_unique<FinanceTransaction>(p));
        return VirtualTransaction(records.back().get(), date, std::nullopt);
    }
};

} // namespace

TEST(TransactionGroups, DaysNewestFirstWithBalancesAndReceiptsFolded)
{
    testing_support::PinnedClock clock; // 2026-06-15 12:00 in Mexico City
    const Calendar calendar = Calendar::current();
    const Date now = Date::now();
    const Date today = calendar.settingTime(9, 0, 0, now);
    const Date yesterday = calendar.addingDays(-1, today);
    const QUuid receipt = QUuid::fromString(QStringLiteral("{e621e1f8-c36c-495a-93fc-0c247a3e6e5f}"));

    Movements m;
    // The two days are interleaved and the receipt's rows are not adjacent, so the grouping can't
    // lean on neighbouring input. Braced initialisers run left to right, which fixes the order of
    // the records.
    const QList<VirtualTransaction> list {
        m.make("Sueldo", 500, TransactionType::income, yesterday),
        m.make("Leche", 30, TransactionType::expense, today, receipt, QStringLiteral("Súper")),
        m.make("Café", 200, TransactionType::expense, yesterday),
        m.make("Pan", 20, TransactionType::expense, today, receipt, QStringLiteral("Súper")),
        m.make("Traspaso", 1000, TransactionType::transfer, yesterday),
        m.make("Taxi", 50, TransactionType::expense, calendar.settingTime(23, 59, 0, today)),
        m.make("Huevo", 10, TransactionType::expense, today, receipt),
    };
    const Date emptyDay = calendar.addingDays(-5, today);
    const auto groups = TransactionGroups::buildDailyGroups(list, calendar, now, 3, { emptyDay });
    ASSERT_EQ(groups.size(), 3);

    const auto& first = groups[0];
    EXPECT_EQ(first.date, calendar.startOfDay(now));
    EXPECT_TRUE(first.isToday);
    // The receipt gives 30 + 20 + 10 and the taxi 50, all expenses, hence -110.
    EXPECT_DOUBLE_EQ(first.dayBalance, -110);
    ASSERT_EQ(first.groupedItems.size(), 2);
    EXPECT_TRUE(first.groupedItems[0].isTicket());
    // Huevo has the receipt but no store name, so the name has to come from the receipt's other
    // rows.
    EXPECT_EQ(first.groupedItems[0].ticketValue().storeName, QStringLiteral("Súper"));
    EXPECT_EQ(first.groupedItems[0].ticketValue().transactions.size(), 3);
    // The id carries the uuid in upper case and without braces, though it was parsed from lower
    // case with braces.
    EXPECT_EQ(first.groupedItems[0].id(), QStringLiteral("ticket-E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    EXPECT_EQ(first.groupedItems[1].transaction().title, QStringLiteral("Taxi"));
    EXPECT_EQ(first.groupedItems[1].id(), first.groupedItems[1].transaction().id);
    // Counts movements, not items: 3 in the receipt plus the taxi.
    EXPECT_EQ(first.totalTransactionCount(), 4);
    EXPECT_FALSE(first.isEmpty);

    const auto& second = groups[1];
    EXPECT_FALSE(second.isToday);
    EXPECT_DOUBLE_EQ(second.dayBalance, 300); // 500 in, 200 out, the transfer counts nothing
    EXPECT_EQ(second.totalTransactionCount(), 3);

    const auto& empty = groups[2];
    EXPECT_TRUE(empty.isEmpty);
    EXPECT_EQ(empty.totalTransactionCount(), 0);
    EXPECT_EQ(empty.dayBalance, 0);
    EXPECT_TRUE(empty.groupedItems.isEmpty());
    for (const auto& g : groups)
        EXPECT_TRUE(g.id().endsWith(QStringLiteral("-3")));

    // A receipt without a store name is called "Ticket"; an empty receipt counts 0.
    Movements n;
    const auto noName = TransactionGroups::groupByTicket({ n.make("x", 1, TransactionType::expense, today, receipt) });
    EXPECT_EQ(noName[0].ticketValue().storeName, QStringLiteral("Ticket"));
    EXPECT_EQ(TransactionGroupItem::ticket(receipt, QStringLiteral("S"), {}).transactionCount(), 0);
}

TEST(TransactionGroups, SectionIds)
{
    struct Case {
        double seconds;
        qint64 version;
        const char* id;
    };
    const Case cases[] = {
        { 86400, 3, "86400.0-3" },
        { 0, 0, "0.0-0" },
        { -86400, 0, "-86400.0-0" },
        { 86400.5, 0, "86400.5-0" },
        { 86400, 4, "86400.0-4" },
    };
    for (const auto& c : cases) {
        DailyTransactionGroup group;
        // The seconds keep at least one decimal, so 86400 gives "86400.0". A new version changes
        // the id even when the date is the same.
        group.date = Date::fromTimeIntervalSince1970(c.seconds);
        group.version = c.version;
        EXPECT_EQ(group.id(), QString::fromLatin1(c.id));
    }
}
