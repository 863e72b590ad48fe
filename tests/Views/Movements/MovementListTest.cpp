/*
 * Feeds hand-made movements through the list pipeline and checks which entries survive the
 * account, type, search and estimate tests, and how they gather into day sections and receipts.
 * The fixture holds one shared input; a test fills it, adjusts fields and calls run() or
 * listedTitles(), which build again from the input as it stands at that moment. The last test
 * instead gives one MovementListBuilder two successive lists and compares its answer with a fresh
 * build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Calendar.h"
#include "Support/EditorFixture.h"
#include "Views/Movements/MovementList.h"

namespace {

// The pipeline over records of a real store; the clock is pinned at 2026-06-15 12:00 in
// Mexico City.
class MovementListTest : public EditorFixture {
protected:
    // The base set-up comes first because the clock reading and the added records rely on it. now
    // is read once, so the selected month and today's section agree.
    void SetUp() override
    {
        EditorFixture::SetUp();
        cal = std::make_unique<Calendar>(Calendar::current());
        now = Date::now();
        input.selectedMonth = cal->startOfMonth(now);
        input.engine = &engine;
        debit = add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit));
        card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        savings = add(new FinanceAccount(QStringLiteral("Ahorro"), AccountType::digital));
        // These positions are what carouselProgress counts: 0 is debit, 1 the card, 2 savings.
        // Tests that leave the progress alone see movements of different accounts together.
        input.sortedDashboardAccounts = { debit, card, savings };
    }

    // The result of date() is dereferenced unchecked, so the arguments must name a moment that
    // exists in June 2026.
    Date day(int d, int h = 12, int m = 0) const { return *cal->date(2026, 6, d, h, m); }

    // A null origin becomes debit, so an entry without accounts is made by clearing
    // originalTransaction afterwards. The occurrence points at the stored record, so later changes
    // to the record reach the pipeline.
    VirtualTransaction movement(const char* title, double amount, TransactionType type, Date date, FinanceAccount* from = nullptr,
        FinanceAccount* to = nullptr, TransactionCategory* category = nullptr)
    {
        auto* record = add(new FinanceTransaction(QString::fromUtf8(title), amount, date, type, category, from ? from : debit, to));
        return VirtualTransaction(record, date, std::nullopt);
    }
    // Appends the expense to input.variableExpenses as a side effect. A test that replaces input
    // must do so before calling this, or the expense is lost from it.
    VirtualTransaction estimate(const char* title, double amount, Date date, TransactionCategory* category = nullptr)
    {
        auto* expense = add(new VariableRecurringExpense(QString::fromUtf8(title), amount));
        expense->category = category;
        expense->account = debit;
        input.variableExpenses.append(expense);
        VirtualTransaction occurrence(expense, amount, date);
        occurrence.title = QString::fromUtf8(title);
        return occurrence;
    }

    MovementListOutput run() const { return MovementList::build(input, *cal, now); }
    // Opens receipts into their lines, so folding does not hide a title. Today's empty section
    // adds nothing, and counts need not allow for it.
    QStringList listedTitles() const
    {
        QStringList titles;
        for (const auto& group : run().sortedGroups)
            for (const auto& item : group.groupedItems)
                for (const auto& occurrence : item.isTicket() ? item.ticketValue().transactions : QList { item.transaction() })
                    titles.append(occurrence.title);
        return titles;
    }

    std::unique_ptr<Calendar> cal;
    Date now;
    MovementListInput input;
    FinanceAccount* debit = nullptr;
    FinanceAccount* card = nullptr;
    FinanceAccount* savings = nullptr;
};

} // namespace

TEST_F(MovementListTest, ActiveAccountRoundsHalvesAwayFromZeroAndFallsBackToAll)
{
    // NaN, infinity and 1e300 fit no integer index, and converting them to an integer is undefined
    // in C++, so they have to be turned away while still floating point.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double progress;
        FinanceAccount* expected;
    } cases[] = {
        { -1, nullptr }, { -0.5, nullptr }, { -0.4, debit }, { 0, debit }, { 0.49, debit }, { 0.5, card },
        { 1.5, savings }, { 2.49, savings }, { 2.5, nullptr }, { 3, nullptr }, { 1e300, nullptr }, { nan, nullptr }, { inf, nullptr },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovementList::activeAccount(c.progress, input.sortedDashboardAccounts), c.expected) << c.progress;
}

TEST_F(MovementListTest, AccountSetKeepsBothEndsOfATransferAndMockDestinations)
{
    input.virtualTransactions = {
        movement("Traspaso", 500, TransactionType::transfer, day(10), debit, savings),
        movement("Súper", 80, TransactionType::expense, day(11), card),
    };
    // The stored record starts at debit, but clearing originalTransaction cuts that link. The line
    // then belongs to the card through mockDestinationAccount alone, and the debit page does not
    // list it.
    VirtualTransaction engineLine = movement("Abono", 100, TransactionType::transfer, day(12), debit);
    engineLine.originalTransaction = nullptr;
    engineLine.mockDestinationAccount = card;
    input.virtualTransactions.append(engineLine);
    // The copy keeps engineLine's id, so two entries share one id and both must survive in the
    // list of all accounts. With neither record nor mock destination it matches none of the three
    // accounts.
    VirtualTransaction orphan = engineLine;
    orphan.title = QStringLiteral("Huérfano");
    orphan.mockDestinationAccount = nullptr;
    input.virtualTransactions.append(orphan);

    input.carouselProgress = 0; // debit
    EXPECT_EQ(listedTitles(), QStringList({ QStringLiteral("Traspaso") }));
    input.carouselProgress = 2; // savings: the destination of the transfer
    EXPECT_EQ(listedTitles(), QStringList({ QStringLiteral("Traspaso") }));
    input.carouselProgress = 1; // the card: its purchase and the line that names it as destination
    EXPECT_EQ(listedTitles(), QStringList({ QStringLiteral("Abono"), QStringLiteral("Súper") }));
    input.carouselProgress = -1; // all accounts: nothing dropped, the orphan included
    EXPECT_EQ(listedTitles().size(), 4);
}

TEST_F(MovementListTest, EachListTestDropsWhatItShould)
{
    struct Case {
        const char* name;
        std::function<VirtualTransaction()> make;
        std::function<void(MovementListInput&)> tweak;
        bool listed;
    };
    const auto plain = [this] { return movement("Café", 40, TransactionType::expense, day(14)); };
    const auto withId = [this](const char* prefix) {
        VirtualTransaction v = movement("Pago tarjeta", 900, TransactionType::transfer, day(14), debit, card);
        v.id = QString::fromUtf8(prefix) + QStringLiteral("X");
        return v;
    };
    // The same debit-to-card transfer as withId makes, but under its ordinary id and pending. It
    // is dropped under both bases, whereas a pending one with the consolidado- prefix stays under
    // cash.
    const auto pendingTransferToCard = [this] {
        VirtualTransaction v = movement("Pago", 300, TransactionType::transfer, day(14), debit, card);
        v.isPendingConfirmation = true;
        return v;
    };
    const auto pendingExpense = [plain] {
        VirtualTransaction v = plain();
        v.isPendingConfirmation = true;
        return v;
    };
    const auto accrual = [](MovementListInput& in) { in.basis = AccountingBasis::accrual; };
    const auto hideEstimates = [](MovementListInput& in) { in.showVariableEstimates = false; };
    const auto none = [](MovementListInput&) {};
    // A budget line is known by its id prefix or by its title, where the word, in either case,
    // must be followed by a colon or a blank. "Presupuestos" stays because an s follows.
    const std::vector<Case> cases {
        { "budget id", [withId] { return withId("budget-"); }, none, false },
        { "budget title with colon", [this] { return movement("Presupuesto: Comida", 1, TransactionType::expense, day(14)); }, none, false },
        { "budget title with blank", [this] { return movement("PRESUPUESTO Casa", 1, TransactionType::expense, day(14)); }, none, false },
        { "title merely starting with the word", [this] { return movement("Presupuestos", 1, TransactionType::expense, day(14)); }, none, true },
        { "consolidated under cash", [withId] { return withId("consolidado-"); }, none, true },
        { "consolidated under accrual", [withId] { return withId("consolidado-"); }, accrual, false },
        { "pending consolidated under cash, estimates hidden", [withId] {
             // Being pending and bound for a card, with estimates hidden, this entry meets two
             // conditions that drop others in this table. Its id prefix exempts it from both under
             // cash.
             VirtualTransaction v = withId("consolidado-");
             v.isPendingConfirmation = true;
             return v;
         }, hideEstimates, true },
        { "pending transfer to a card", pendingTransferToCard, none, false },
        { "pending transfer to a card, accrual", pendingTransferToCard, accrual, false },
        { "pending transfer between debit accounts", [this] {
             VirtualTransaction v = movement("Ahorro", 300, TransactionType::transfer, day(14), debit, savings);
             v.isPendingConfirmation = true;
             return v;
         }, none, true },
        { "pending transfer while the card is active", [this] {
              // The card is the origin, so the account set would keep this line, and its
              // destination is not a credit account. It goes because it is a pending transfer
              // while the card is the active page.
              VirtualTransaction v = movement("Ahorro", 300, TransactionType::transfer, day(14), card, savings);
              v.isPendingConfirmation = true;
              return v;
          }, [](MovementListInput& in) { in.carouselProgress = 1; }, false },
        { "estimate shown", [this] { return estimate("Luz", 500, day(14)); }, none, true },
        { "estimate hidden", [this] { return estimate("Luz", 500, day(14)); }, hideEstimates, false },
        { "pending, cash, estimates hidden", pendingExpense, hideEstimates, false },
        { "pending, cash, estimates shown", pendingExpense, none, true },
        { "pending, accrual, estimates hidden", pendingExpense, [](MovementListInput& in) {
             // Hiding estimates also hides pending lines under cash, as an earlier row shows, but
             // not under accrual.
             in.basis = AccountingBasis::accrual;
             in.showVariableEstimates = false;
         }, true },
        { "type filter match", plain, [](MovementListInput& in) { in.selectedFilter = TransactionType::expense; }, true },
        { "type filter mismatch", plain, [](MovementListInput& in) { in.selectedFilter = TransactionType::income; }, false },
        { "search mismatch", plain, [](MovementListInput& in) { in.searchText = QStringLiteral("taxi"); }, false },
    };
    for (const Case& c : cases) {
        // Clears the filter, search text, basis and variable expenses left by the previous case.
        // It must precede make(), because estimate() appends its expense to this same input. The
        // engine is not set again for these cases.
        input = MovementListInput {};
        input.selectedMonth = cal->startOfMonth(now);
        input.sortedDashboardAccounts = { debit, card, savings };
        input.virtualTransactions = { c.make() };
        c.tweak(input);
        EXPECT_EQ(listedTitles().size(), c.listed ? 1 : 0) << c.name;
    }
}

// The query is trimmed, then matched without regard to case or accents, and a query of nothing but
// white space lists everything.
TEST_F(MovementListTest, SearchIsAPlainSubstringOverNamesInTheOneNameForm)
{
    auto* food = add(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    auto* services = add(new TransactionCategory(QStringLiteral("Servicios"), TransactionType::expense));
    // Luz and Taxi share the same moment on the 12th, so their expected order is simply their
    // order here. Swapping them would break the blank-query row.
    input.virtualTransactions = {
        movement("Café Central", 60, TransactionType::expense, day(14), debit, nullptr, food),
        movement("Traspaso", 200, TransactionType::transfer, day(13), debit, savings),
        estimate("Luz", 500, day(12), services),
        movement("Taxi", 90, TransactionType::expense, day(12), card),
    };
    const struct {
        const char* query;
        QStringList expected;
    } cases[] = {
        { "  CAFÉ \n", { "Café Central" } },
        { "cafe", { "Café Central" } },              // accents folded
        { "Cafe\u0301 CENTRAL", { "Café Central" } }, // decomposed
        { "COMIDA", { "Café Central" } },
        { " \n\t ", { "Café Central", "Traspaso", "Luz", "Taxi" } },
        { "comida", { "Café Central" } },            // category name
        { "ahorro", { "Traspaso" } },                // destination account
        { "oro", { "Taxi" } },                       // origin account
        { "servicios", { "Luz" } },                  // an estimate's expense category
        { "90", {} },                                // amounts are not searched
    };
    for (const auto& c : cases) {
        input.searchText = QString::fromUtf8(c.query);
        EXPECT_EQ(listedTitles(), c.expected) << c.query;
    }
    // The estimates list matches titles only.
    input.searchText = QStringLiteral("servicios");
    // The same word found Luz in the day sections through its expense's category; this list looks
    // at the title, which does not contain it.
    EXPECT_TRUE(run().filteredVariableEstimates.isEmpty());
    input.searchText = QStringLiteral("lu");
    // Hiding estimates takes Luz out of the day sections, yet filteredVariableEstimates still
    // holds it: the flag governs the sections, not this list.
    input.showVariableEstimates = false;
    const auto output = run();
    ASSERT_EQ(output.filteredVariableEstimates.size(), 1);
    EXPECT_EQ(output.filteredVariableEstimates.first().title, QStringLiteral("Luz"));
    EXPECT_TRUE(listedTitles().isEmpty());
    // ...and follows the type filter.
    input.selectedFilter = TransactionType::income;
    EXPECT_TRUE(run().filteredVariableEstimates.isEmpty());
}

TEST_F(MovementListTest, DaySectionsNewestFirstWithTodayAndBalances)
{
    input.dataVersion = 7;
    // Cena and Desayuno are one minute apart across midnight and must land in separate sections.
    // Nothing is dated the 15th, so today's section is added empty, giving four: the 15th, 10th,
    // 9th and 3rd.
    input.virtualTransactions = {
        movement("Sueldo", 100, TransactionType::income, day(3)),
        movement("Comida", 30, TransactionType::expense, day(3)),
        movement("Traspaso", 50, TransactionType::transfer, day(3), debit, savings),
        movement("Cena", 10, TransactionType::expense, day(9, 23, 59)),
        movement("Desayuno", 5, TransactionType::expense, day(10, 0, 0)),
    };
    const auto groups = run().sortedGroups;
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].date, cal->startOfDay(now));
    EXPECT_TRUE(groups[0].isToday);
    EXPECT_TRUE(groups[0].isEmpty);
    EXPECT_EQ(groups[0].dayBalance, 0);
    EXPECT_EQ(groups[1].date, cal->startOfDay(day(10)));
    EXPECT_EQ(groups[2].date, cal->startOfDay(day(9)));
    // 100 of income less 30 of expense; the transfer of 50 to savings leaves the balance alone.
    EXPECT_DOUBLE_EQ(groups[3].dayBalance, 70);
    EXPECT_FALSE(groups[3].isToday);
    for (const auto& group : groups)
        EXPECT_EQ(group.version, 7);

    // The placeholder stays when a search matches nothing.
    input.searchText = QStringLiteral("zzz");
    const auto searched = run().sortedGroups;
    ASSERT_EQ(searched.size(), 1);
    EXPECT_TRUE(searched[0].isToday && searched[0].isEmpty);

    // Another month without movements has no sections at all.
    input.searchText.clear();
    input.virtualTransactions.clear();
    // The empty placeholder belongs to the month that contains the present. May does not, so no
    // movements means no sections.
    input.selectedMonth = cal->startOfMonth(cal->addingMonths(-1, now));
    EXPECT_TRUE(run().sortedGroups.isEmpty());
}

TEST_F(MovementListTest, ReceiptsFoldPerDayUnderTheFirstStoreNameOrTicket)
{
    const QUuid receipt = QUuid::createUuid();
    const QUuid unnamed = QUuid::createUuid();
    // Receipt id and store go onto the stored record, not the occurrence, so originalTransaction
    // must not be null here.
    const auto onReceipt = [&](const char* title, Date date, const QUuid& id, std::optional<QString> store) {
        VirtualTransaction v = movement(title, 10, TransactionType::expense, date);
        v.originalTransaction->ticketID = id;
        v.originalTransaction->ticketStoreName = store;
        return v;
    };
    // On the 12th these become four items: A, the receipt of B and D, C, and the receipt of E and
    // F. A receipt stands where its first line stood, so D moves up past C. G has B's receipt id
    // but another day, and folding stops at the day.
    input.virtualTransactions = {
        movement("A", 1, TransactionType::expense, day(12, 9)),
        onReceipt("B", day(12, 10), receipt, QStringLiteral("Soriana")),
        movement("C", 1, TransactionType::expense, day(12, 11)),
        onReceipt("D", day(12, 12), receipt, std::nullopt),
        onReceipt("E", day(12, 13), unnamed, std::nullopt),
        onReceipt("F", day(12, 14), unnamed, QStringLiteral("Oxxo")),
        onReceipt("G", day(11), receipt, QStringLiteral("Soriana")),
    };
    const auto groups = run().sortedGroups;
    ASSERT_EQ(groups.size(), 3); // today, the 12th, the 11th
    const auto& items = groups[1].groupedItems;
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].transaction().title, QStringLiteral("A"));
    ASSERT_TRUE(items[1].isTicket());
    EXPECT_EQ(items[1].ticketValue().storeName, QStringLiteral("Soriana"));
    ASSERT_EQ(items[1].ticketValue().transactions.size(), 2);
    EXPECT_EQ(items[1].ticketValue().transactions[1].title, QStringLiteral("D"));
    EXPECT_EQ(items[2].transaction().title, QStringLiteral("C"));
    // The name comes from the receipt's first line. E has none, so the fallback is used even
    // though F, later on the same receipt, names Oxxo.
    EXPECT_EQ(items[3].ticketValue().storeName, QStringLiteral("Ticket"));
    EXPECT_EQ(groups[1].totalTransactionCount(), 6);
    // The receipt's movement of another day forms its own one-line group there.
    ASSERT_EQ(groups[2].groupedItems.size(), 1);
    EXPECT_TRUE(groups[2].groupedItems[0].isTicket());
    EXPECT_EQ(groups[2].groupedItems[0].ticketValue().transactions.size(), 1);
}

namespace {

// Every field of what a list shows: the days with their figures, every entry, the estimates.
QStringList shown(const MovementListOutput& output)
{
    // Seventeen significant digits tell any two different doubles apart, so a balance off in its
    // last bit gives different text. Items appear here by id; their entries and the estimates are
    // compared through entriesOf.
    QStringList lines;
    for (const DailyTransactionGroup& g : output.sortedGroups) {
        lines << QStringLiteral("%1 today=%2 empty=%3 balance=%4 version=%5")
                     .arg(g.date.timeIntervalSince1970(), 0, 'g', 17)
                     .arg(g.isToday)
                     .arg(g.isEmpty)
                     .arg(g.dayBalance, 0, 'g', 17)
                     .arg(g.version);
        for (const TransactionGroupItem& item : g.groupedItems)
            lines << item.id();
    }
    return lines;
}

QList<VirtualTransaction> entriesOf(const MovementListOutput& output)
{
    QList<VirtualTransaction> entries;
    for (const DailyTransactionGroup& g : output.sortedGroups)
        for (const TransactionGroupItem& item : g.groupedItems)
            entries += item.isTicket() ? item.ticketValue().transactions : QList { item.transaction() };
    return entries + output.filteredVariableEstimates;
}

} // namespace

// A kept list handed the engine's next list with one entry changed, at the month's first
// moment, in its middle or at its last minute: whatever field moved, the result is a fresh
// build's, field for field; an entry out of date order or under another id builds afresh.
TEST_F(MovementListTest, KeptListPatchedAtTheMonthsStartMiddleAndEndIsAFreshBuild)
{
    QList<VirtualTransaction> month { movement("Primero", 10, TransactionType::income, day(1, 0, 0)) };
    for (int d = 2; d <= 29; ++d)
        month.append(movement("Día", 5 + d, d % 4 ? TransactionType::expense : TransactionType::income, day(d, 9)));
    // The loop puts day d at index d - 1, so the 9:00 entry of the 15th is at 14. Inserting the
    // 8:00 estimate there keeps date order and moves that entry to 15; both positions are tested
    // below.
    month.insert(14, estimate("Súper", 300, day(15, 8)));
    month.append(movement("Último", 20, TransactionType::expense, day(30, 23, 59)));
    const qsizetype last = month.size() - 1;

    struct Case {
        const char* what;
        std::function<void(QList<VirtualTransaction>&, qsizetype)> change;
        bool patched;
    };
    // The same-day row shifts an entry a minute forward, except the last one: it stands at 23:59
    // on the 30th, and a minute more would carry it into July, so it goes back to 23:58.
    const Case cases[] = {
        { "nothing", [](auto&, qsizetype) {}, true },
        { "amount", [](auto& l, qsizetype k) { l[k].amount += 1; }, true },
        { "title", [](auto& l, qsizetype k) { l[k].title += u'+'; }, true },
        { "type", [](auto& l, qsizetype k) { l[k].type = TransactionType::transfer; }, true },
        { "pending", [](auto& l, qsizetype k) { l[k].isPendingConfirmation = !l[k].isPendingConfirmation; }, true },
        { "fixed", [](auto& l, qsizetype k) { l[k].isFixed = true; }, true },
        { "instalment", [](auto& l, qsizetype k) { l[k].currentInstallment = 2; }, true },
        { "instalments", [](auto& l, qsizetype k) { l[k].totalInstallments = 6; }, true },
        { "estimate", [](auto& l, qsizetype k) { l[k].isVariableEstimate = !l[k].isVariableEstimate; }, true },
        { "estimate id", [](auto& l, qsizetype k) { l[k].variableExpenseID = QUuid::createUuid(); }, true },
        { "destination", [this](auto& l, qsizetype k) { l[k].mockDestinationAccount = savings; }, true },
        { "scheduled", [](auto& l, qsizetype k) { l[k].scheduledDate = l[k].date.addingTimeInterval(-86400); }, true },
        { "cutoff", [](auto& l, qsizetype k) { l[k].targetCutoffMonth = l[k].date; }, true },
        { "settled ahead", [](auto& l, qsizetype k) { l[k].settledInAdvance = 3; }, true },
        { "record", [this](auto& l, qsizetype k) {
            l[k].originalTransaction = movement("Otro", 1, TransactionType::expense, l[k].date).originalTransaction; }, true },
        { "same day", [last](auto& l, qsizetype k) { l[k].date = l[k].date.addingTimeInterval(k == last ? -60 : 60); }, true },
        { "out of date order", [](auto& l, qsizetype k) {
            // The first entry is set a minute after its successor, any other a minute before its
            // predecessor. Index 14 becomes 8:59 on the 14th, ahead of the 9:00 entry at 13.
            l[k].date = k == 0 ? l[1].date.addingTimeInterval(60) : l[k - 1].date.addingTimeInterval(-60); }, false },
        { "other id", [](auto& l, qsizetype k) { l[k].id += u'x'; }, false },
    };
    for (const Case& c : cases) {
        for (const qsizetype at : { qsizetype(0), qsizetype(14), qsizetype(15), last }) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(at));
            input.dataVersion = 1;
            input.virtualTransactions = month;
            MovementListBuilder builder;
            builder.build(input, *cal, now);
            // The engine's next list: the same entries in another buffer.
            QList<VirtualTransaction> next(month.cbegin(), month.cend());
            // next was copied element by element, so changing it leaves month intact for the next
            // round. A plain QList copy would share month's buffer until the first write, and the
            // unchanged case would hand over the same buffer.
            c.change(next, at);
            input.dataVersion = 2;
            input.virtualTransactions = next;
            const MovementListOutput patched = builder.build(input, *cal, now);
            // Equal output would not reveal which path ran, since a full rebuild also passes the
            // comparisons below; the flag does.
            EXPECT_EQ(builder.lastBuildPatched(), c.patched);
            const MovementListOutput fresh = run();
            EXPECT_EQ(shown(patched), shown(fresh));
            EXPECT_EQ(entriesOf(patched), entriesOf(fresh));
        }
    }
}
