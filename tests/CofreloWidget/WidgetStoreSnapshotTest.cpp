#include "WidgetFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include <SQLiteCpp/Database.h>

#include "CofreloWidget/WidgetStoreRead.h"
#include "Engine/Ledger/LedgerSnapshot.h"
#include "CofreloWidget/BudgetListTimelineProvider.h"
#include "CofreloWidget/NextCommitmentTimelineProvider.h"
#include "CofreloWidget/PendingItemsTimelineProvider.h"
#include "Engine/FinanceManager.h"
#include "Engine/FinanceBalances.h"
#include "Models/Budget.h"
#include "Platform/Clock.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/Text.h"

namespace {

// Every stored value of a record but the skipped fields, links as the target's id.
QList<StoreValue> values(const PersistentModel& record, const QStringList& skipped = {})
{
    QList<StoreValue> out;
    for (const FieldDescriptor& f : record.entity().fields)
        if (!skipped.contains(f.name))
            out.append(f.read(record));
    for (const auto& link : record.entity().links) {
        PersistentModel* target = link->access(const_cast<PersistentModel&>(record)).targetBase();
        out.append(target ? target->entity().fields[size_t(target->entity().idFieldIndex())].read(*target) : StoreValue {});
    }
    return out;
}

template<class T>
void expectSameRecords(const QList<T*>& direct, const QList<T*>& stored, const QStringList& skipped = {})
{
    ASSERT_EQ(direct.size(), stored.size());
    for (qsizetype i = 0; i < direct.size(); ++i)
        EXPECT_EQ(values(*direct[i], skipped), values(*stored[i], skipped)) << T::entityDescriptor().name.toStdString() << " " << i;
}

class LedgerSnapshotTest : public WidgetStoreTest {
protected:
    // A little of everything the engine reads: cards, transfers, a series with an end,
    // confirmed occurrences, hidden days, instalments, another currency, review flags,
    // a hidden account and variable expenses.
    void fill()
    {
        auto* food = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
        auto* debit = account(QStringLiteral("Nómina"), AccountType::debit, 5000);
        auto* card = account(QStringLiteral("Oro"), AccountType::credit);
        card->statementDay = 5;
        card->paymentDay = 25;
        card->creditLimit = 40000;
        auto* dollars = account(QStringLiteral("Dólares"), AccountType::debit, 300);
        dollars->currencyCode = QStringLiteral("USD");
        auto* hidden = account(QStringLiteral("Vieja"), AccountType::cash, 80);
        hidden->isHidden = true;
        auto* digital = account(QStringLiteral("Ahorro"), AccountType::digital, 20000);
        digital->yieldEnabled = true;
        digital->yieldRate = 9.5;

        movement(120, at(2026, 6, 2), debit)->category = food;
        movement(830.25, at(2026, 5, 28), card);
        movement(1500, at(2026, 6, 10), debit, card, TransactionType::transfer);
        movement(40, at(2026, 6, 12), dollars);
        movement(60, at(2026, 6, 1), hidden);
        movement(9000, at(2026, 6, 1), debit, nullptr, TransactionType::income);
        auto* rent = movement(7000, at(2026, 1, 3), debit);
        rent->isFixed = true;
        rent->setRecurrenceFrequency(RecurrenceFrequency::monthly);
        rent->hiddenDates = QStringList { QStringLiteral("2026-03-03") };
        rent->endDate = at(2026, 12, 4, 0);
        auto* paid = movement(7000, at(2026, 6, 3), debit);
        paid->isConfirmedOccurrence = true;
        paid->parentTransactionID = rent->id;
        auto* phone = movement(6000, at(2026, 4, 20), card);
        phone->installments = 12;
        phone->advancedPaymentsTotal = 500;
        // Its July instalment confirmed ahead; June's waits, billed all the same.
        auto* july = movement(500, at(2026, 6, 11), card);
        july->isConfirmedOccurrence = true;
        july->parentTransactionID = phone->id;
        july->scheduledDate = at(2026, 7, 20);
        auto* waiting = movement(75, at(2026, 6, 14), card);
        waiting->needsAccountReview = true;
        waiting->importHash = QStringLiteral("abc");
        waiting->rawCardName = QStringLiteral("Oro 1234");
        auto* foreign = movement(20, at(2026, 6, 13), card);
        foreign->originalAmount = 1;
        foreign->originalCurrency = QStringLiteral("USD");
        foreign->exchangeRateUsed = 20;
        auto* variable = ctx().insert(new VariableRecurringExpense(QStringLiteral("Súper"), 2500, TransactionType::expense, food));
        variable->account = debit;
        ctx().insert(new VariableRecurringExpense(QStringLiteral("Propinas"), 300, TransactionType::income));
        save();
    }

    // fill(), then five months of plain movements on each kind of account, transfers into
    // another currency, onto a card and a loan, and old movements that must stay whole (in
    // review, counted at once, scheduled, a series' parent, an instalment plan on a debit
    // account), and two budgets.
    void fillMonths()
    {
        fill();
        const QList<FinanceAccount*> stored = ctx().fetch<FinanceAccount>();
        FinanceAccount* debit = stored[0];
        FinanceAccount* card = stored[1];
        FinanceAccount* dollars = stored[2];
        FinanceAccount* hidden = stored[3];
        FinanceAccount* digital = stored[4];
        auto* loan = account(QStringLiteral("Auto"), AccountType::loan, 90000);
        auto* food = ctx().fetch<TransactionCategory>().first();
        for (int month = 1; month <= 5; ++month) {
            for (int day = 1; day <= 27; day += 2) {
                const double cents = double((month * 37 + day * 11) % 100) / 100.0;
                auto* spent = movement(100 + day + cents, at(2026, month, day), debit);
                if (day % 3 == 0)
                    spent->category = food;
                movement(12.34 + day, at(2026, month, day), dollars)->currencyCode = QStringLiteral("USD");
                movement(55.55 * day, at(2026, month, day, 9), card);
                movement(7.5 + cents, at(2026, month, day), hidden);
                movement(21.07, at(2026, month, day), digital, nullptr, TransactionType::income);
            }
            movement(30000.5, at(2026, month, 15), debit, nullptr, TransactionType::income);
            auto* exchange = movement(1000, at(2026, month, 16), debit, dollars, TransactionType::transfer);
            exchange->destinationAmount = 58.31;
            movement(2500.25, at(2026, month, 17), debit, digital, TransactionType::transfer);
            movement(4000, at(2026, month, 20), debit, card, TransactionType::transfer);
            movement(1500, at(2026, month, 21), debit, loan, TransactionType::transfer);
        }
        movement(999, at(2026, 2, 2), debit)->needsCategoryReview = true;
        movement(444, at(2026, 3, 2), debit)->countImmediately = true;
        movement(333, at(2026, 3, 3), debit)->scheduledDate = at(2026, 7, 3);
        auto* gym = movement(450, at(2026, 2, 10), dollars);
        gym->currencyCode = QStringLiteral("USD");
        movement(450, at(2026, 6, 10), dollars)->parentTransactionID = gym->id;
        auto* fridge = movement(9000, at(2026, 3, 5), debit);
        fridge->installments = 6;
        auto* salary = movement(25000, at(2026, 2, 1), debit, nullptr, TransactionType::income);
        salary->isFixed = true;
        salary->setRecurrenceFrequency(RecurrenceFrequency::biweekly);
        salary->endDate = at(2026, 9, 1);
        save();
        ctx().insert(new Budget(food, 3000));
        ctx().insert(new Budget(nullptr, 20000));
        save();
    }

    // The balance-and-cards widget's entries from both reads, in every way of choosing its
    // accounts (`manual` names `chosen`) and for both metrics.
    void expectSameCardEntries(WidgetStoreRead& everyMovement, WidgetStoreRead& settledSummed, FinanceAccount* chosen, const std::string& where)
    {
        for (const WidgetAccountSelectionMode mode :
            { WidgetAccountSelectionMode::recent, WidgetAccountSelectionMode::mostUsed, WidgetAccountSelectionMode::manual }) {
            for (const WidgetMetricType metric : { WidgetMetricType::dineroDisponible, WidgetMetricType::balanceReal }) {
                FinanceCardWidgetIntent configuration;
                configuration.metric = metric;
                configuration.selectionMode = mode;
                if (mode == WidgetAccountSelectionMode::manual)
                    configuration.account1 = WidgetAccountEntity { Text::uuidString(chosen->id), chosen->name };
                const FinanceCardTimelineProvider provider(engine, reader());
                const CardWidgetEntry expected = provider.entry(configuration, everyMovement);
                const CardWidgetEntry actual = provider.entry(configuration, settledSummed);
                EXPECT_NEAR(actual.mainAmount, expected.mainAmount, 1e-6) << where;
                EXPECT_EQ(actual.cards(), expected.cards()) << where << " " << mode.rawValue().toStdString();
            }
        }
    }

    // The widget's own read of the file sums, and shows what every movement gives.
    void expectWidgetSums(FinanceAccount* chosen, const std::string& where)
    {
        WidgetStoreRead settledSummed(reader());
        WidgetStoreRead everyMovement(reader(), WidgetStoreRead::Movements::whole);
        expectSameCardEntries(everyMovement, settledSummed, chosen, where);
        EXPECT_FALSE(settledSummed.summedCounts().isEmpty()) << where;
    }

    // The reads that sum the settled movements, mapped and copied, and the months' read.
    using Read = std::function<std::unique_ptr<LedgerSnapshot>()>;
    std::vector<std::pair<std::string, Read>> reducedReads(Date lastMonth)
    {
        constexpr LedgerSnapshot::FileAccess mapped = LedgerSnapshot::FileAccess::mapped;
        const QString path = storePath();
        const Date cardsBefore = cal.addingMonths(-3, lastMonth);
        return { { "settled, mapped", [=] { return LedgerSnapshot::readSummingSettled(path, lastMonth, mapped); } },
            { "settled", [=] { return LedgerSnapshot::readSummingSettled(path, lastMonth); } },
            { "balances, mapped", [=] { return LedgerSnapshot::readSummingForBalances(path, lastMonth, mapped); } },
            { "with cards", [=] { return LedgerSnapshot::readSummingSettledAndCards(path, lastMonth, cardsBefore); } },
            { "months", [=] { return LedgerSnapshot::readMonthsFrom(path, lastMonth); } } };
    }

    // The store file as a version of the app before the movement indexes wrote it (restored
    // there from former-store/backup.json beside it), in place of the writer's.
    void useFormerStore()
    {
        writer.reset();
        for (const char* suffix : { "", "-wal", "-shm" })
            QFile::remove(storePath() + QLatin1String(suffix));
        ASSERT_TRUE(QFile::copy(testing_support::fixturePath(QStringLiteral("former-store/store.sqlite")), storePath()));
        QFile::setPermissions(storePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_EQ(movementIndexes(), 0) << "the fixture holds the indexes already";
    }
    // The indexes and sums of movements the file holds.
    int movementIndexes() const
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'FinanceTransaction\\_%' ESCAPE '\\' AND name <> 'FinanceTransaction_id'")
            .getInt();
    }
    // Each account's balance from every movement, through a read-only context (which reads
    // rows and makes nothing).
    QList<double> balancesOfEveryMovement()
    {
        std::unique_ptr<ModelContext> records = reader()->makeContext();
        QList<double> out;
        if (!records)
            return out;
        const QList<FinanceTransaction*> movements = records->fetch<FinanceTransaction>();
        for (FinanceAccount* a : records->fetch<FinanceAccount>())
            out.append(FinanceBalances::balance(a, movements, Date::now(), nullptr, nullptr));
        return out;
    }
    static QList<double> balancesOf(const LedgerSnapshot& read)
    {
        QList<double> out;
        for (FinanceAccount* a : read.accounts())
            out.append(FinanceBalances::balance(a, read.transactions(), Date::now(), nullptr, nullptr));
        return out;
    }
    static void expectSameBalances(const QList<double>& actual, const QList<double>& expected, const std::string& where)
    {
        ASSERT_EQ(actual.size(), expected.size()) << where;
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-6) << where << " account " << i;
    }
};

TEST_F(LedgerSnapshotTest, ReadsWhatTheStoreHoldsAndTheEngineFiguresMatch)
{
    fill();
    const auto snapshot = LedgerSnapshot::read(storePath());
    ASSERT_TRUE(snapshot);
    const auto context = reader()->makeContext();
    const QList<FinanceAccount*> accounts = context->fetch<FinanceAccount>();
    const QList<FinanceTransaction*> transactions = context->fetch<FinanceTransaction>();
    const QList<VariableRecurringExpense*> variables = context->fetch<VariableRecurringExpense>();
    expectSameRecords(snapshot->accounts(), accounts);
    expectSameRecords(snapshot->variableExpenses(), variables);
    expectSameRecords(snapshot->transactions(), transactions, LedgerSnapshot::skippedMovementFields());
    ASSERT_EQ(snapshot->accounts().size(), 5);
    EXPECT_EQ(snapshot->accounts()[1]->transactions.size(), accounts[1]->transactions.size()) << "both sides of a link";

    // Every figure of the entry, on both bases, from either read.
    for (const AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual }) {
        const auto figures = [&](const QList<FinanceAccount*>& all, const QList<FinanceTransaction*>& movements,
                                 const QList<VariableRecurringExpense*>& variableExpenses) {
            QList<FinanceAccount*> visible;
            for (FinanceAccount* a : all)
                if (!a->isHidden)
                    visible.append(a);
            FinanceManager::DashboardRequest request;
            request.transactions = movements;
            request.accounts = visible;
            request.variableExpenses = variableExpenses;
            request.month = Date::now();
            request.showVariableEstimates = true;
            request.basis = basis;
            request.baseCurrencyCode = QStringLiteral("MXN");
            const auto result = engine.calculateDashboardData(request);
            QStringList out { QString::number(result.balance, 'g', 17), QString::number(result.currentLiquidity, 'g', 17) };
            for (FinanceAccount* a : visible)
                out.append(FinanceCardTimelineProvider::makeCardData(settings, a, movements).valueText);
            return out;
        };
        EXPECT_EQ(figures(snapshot->accounts(), snapshot->transactions(), snapshot->variableExpenses()),
            figures(accounts, transactions, variables));
    }
}

// The settled movements of earlier months summed give every figure the balance-and-cards
// widget shows, and the accounts it picks, as every movement one by one: beside the mix
// above, months of plain movements on each kind of account, transfers into another currency
// and onto a card, and old movements that must stay whole (in review, counted at once,
// scheduled, a series' parent, an instalment plan on a debit account).
TEST_F(LedgerSnapshotTest, SettledSumsGiveTheFiguresOfEveryMovement)
{
    fillMonths();
    const QList<FinanceAccount*> stored = ctx().fetch<FinanceAccount>();
    FinanceAccount* dollars = stored[2];
    const auto whole = LedgerSnapshot::read(storePath());
    const auto summed = LedgerSnapshot::readSummingSettled(storePath(), cal.startOfMonth(at(2026, 5, 10)));
    ASSERT_TRUE(whole && summed);
    ASSERT_FALSE(summed->summedCounts().isEmpty());
    qint64 stands = summed->transactions().size();
    for (const qint64 count : summed->summedCounts())
        stands += count - 1;
    EXPECT_EQ(stands, whole->transactions().size()) << "each movement summed once or read once";
    EXPECT_LT(summed->transactions().size(), whole->transactions().size() / 2);

    const auto figures = [&](const LedgerSnapshot& read, AccountingBasis basis) {
        QList<FinanceAccount*> visible;
        for (FinanceAccount* a : read.accounts())
            if (!a->isHidden)
                visible.append(a);
        FinanceManager::DashboardRequest request;
        request.transactions = read.transactions();
        request.accounts = visible;
        request.variableExpenses = read.variableExpenses();
        request.budgets = read.budgets();
        request.month = Date::now();
        request.showVariableEstimates = true;
        request.basis = basis;
        request.baseCurrencyCode = QStringLiteral("MXN");
        const auto result = engine.calculateDashboardData(request);
        QList<double> out { result.balance, result.currentLiquidity, result.currentPatrimonio, result.projectedPatrimonio,
            result.total.income, result.total.expense, result.completed.income, result.completed.expense, result.pending.income,
            result.pending.expense, result.deudaAcumuladaTDCs, result.libreDeDeudaAmount };
        for (FinanceAccount* a : read.accounts()) {
            out.append(FinanceBalances::balance(a, read.transactions(), Date::now(), nullptr, nullptr));
            out.append(FinanceBalances::projectedBalance(a, read.transactions(), Date::now(), true));
        }
        return out;
    };
    const auto texts = [&](const LedgerSnapshot& read) {
        QStringList out;
        for (FinanceAccount* a : read.accounts())
            out.append(FinanceCardTimelineProvider::makeCardData(settings, a, read.transactions()).valueText);
        return out;
    };
    for (const AccountingBasis basis : { AccountingBasis::cash, AccountingBasis::accrual }) {
        const QList<double> expected = figures(*whole, basis);
        const QList<double> actual = figures(*summed, basis);
        ASSERT_EQ(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-6) << "figure " << i << " on " << basis.rawValue().toStdString();
    }
    EXPECT_EQ(texts(*summed), texts(*whole));

    // The entries as the widget builds them, in every way of choosing its accounts.
    WidgetStoreRead everyMovement(reader(), WidgetStoreRead::Movements::whole);
    WidgetStoreRead settledSummed(reader());
    expectSameCardEntries(everyMovement, settledSummed, dollars, "mid-June");
    EXPECT_FALSE(settledSummed.summedCounts().isEmpty());
}

namespace {

// The store's table of sums against a fresh grouping of the movements, by set and stretch and
// by set alone (the sets' rows of all their stretches): every row's count, first key and latest
// date exact, its sums within a cent's millionth.
void expectSumsTableExact(const QString& path, const std::string& where)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    const QStringList& sumColumns = FinanceTransaction::plainSumColumns();
    QStringList sets;
    for (const QString& column : sumColumns.mid(0, sumColumns.indexOf(QStringLiteral("date"))))
        sets.append(QStringLiteral("quote(\"%1\")").arg(column));
    struct Row {
        qint64 rows = 0;
        qint64 firstKey = 0;
        double latest = 0;
        double amount = 0;
        double destinationAmount = 0;
    };
    const auto rows = [&](const QString& sql) {
        std::map<std::string, Row> out;
        SQLite::Statement statement(db, sql.toStdString());
        while (statement.executeStep()) {
            std::string key;
            for (int i = 0; i <= int(sets.size()); ++i)
                key += statement.getColumn(i).getString() + "|";
            const int n = int(sets.size()) + 1;
            out[key] = Row { statement.getColumn(n).getInt64(), statement.getColumn(n + 1).getInt64(), statement.getColumn(n + 2).getDouble(),
                statement.getColumn(n + 3).getDouble(), statement.getColumn(n + 4).getDouble() };
        }
        return out;
    };
    const QString stretch = FinanceTransaction::plainSumStretchSql(QStringLiteral("\"date\""));
    for (const bool bySet : { false, true }) {
        const auto fresh = rows(QStringLiteral("SELECT %1, %2, COUNT(*), MIN(\"_pk\"), MAX(\"date\"), TOTAL(\"totalAmount\"),"
                                               " TOTAL(COALESCE(\"destinationAmount\", \"totalAmount\")) FROM \"FinanceTransaction\""
                                               " WHERE %3 AND \"date\" >= -1e13 AND \"date\" < 1e13 GROUP BY %4")
                .arg(bySet ? QStringLiteral("NULL") : stretch, sets.join(QLatin1String(", ")), QLatin1String(FinanceTransaction::plainOneOffSql),
                    bySet ? sets.join(QLatin1String(", ")) : stretch + QStringLiteral(", ") + sets.join(QLatin1String(", "))));
        const auto kept = rows(QStringLiteral("SELECT \"stretch\", %1, \"rows\", \"firstKey\", \"latest\", \"sumAmount\", \"sumDestinationAmount\" FROM \"%2\""
                                              " WHERE \"stretch\" IS %3 NULL")
                .arg(sets.join(QLatin1String(", ")), QLatin1String(FinanceTransaction::plainSumsTable), bySet ? QString() : QStringLiteral("NOT")));
        const char* what = bySet ? " by set" : " by stretch";
        ASSERT_EQ(kept.size(), fresh.size()) << where << what;
        for (const auto& [key, row] : fresh) {
            const auto found = kept.find(key);
            ASSERT_NE(found, kept.end()) << where << what << " " << key;
            EXPECT_EQ(found->second.rows, row.rows) << where << what << " " << key;
            EXPECT_EQ(found->second.firstKey, row.firstKey) << where << what << " " << key;
            EXPECT_EQ(found->second.latest, row.latest) << where << what << " " << key;
            EXPECT_NEAR(found->second.amount, row.amount, 1e-6) << where << what << " " << key;
            EXPECT_NEAR(found->second.destinationAmount, row.destinationAmount, 1e-6) << where << what << " " << key;
        }
    }
}

} // namespace

// After many random saves (new movements, changed dates across a stretch's edge and across
// the limit, accounts, types, currencies and flags, movements turned into series or out of
// review, named by another movement and freed again, removed, one by one and many at once)
// the store's sums equal a fresh grouping of the movements, and the reads that sum by them
// (cards' movements too, split at the dates of their series and plans) give every account's
// figures as the movements one by one.
TEST_F(LedgerSnapshotTest, RandomWritesKeepTheSumsExact)
{
    fillMonths();
    const QList<FinanceAccount*> stored = ctx().fetch<FinanceAccount>();
    std::mt19937 random(105);
    const auto below = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    const Date lastMonth = cal.startOfMonth(at(2026, 5, 10));
    const double width = FinanceTransaction::plainSumStretchSeconds;
    const double edge = std::floor(lastMonth.timeIntervalSinceReferenceDate() / width) * width;
    const auto someDate = [&]() {
        switch (below(4)) {
        case 0: return Date(edge - width * below(3) + below(5) - 2);
        case 1: return Date(lastMonth.timeIntervalSinceReferenceDate() + below(5) - 2);
        default: return at(2026, 1 + below(6), 1 + below(28), below(24));
        }
    };
    const auto someAccount = [&]() { return stored[below(int(stored.size()))]; };
    const TransactionType types[] { TransactionType::expense, TransactionType::income, TransactionType::transfer };

    const auto expectSameFigures = [&](const std::string& where) {
        const auto whole = LedgerSnapshot::read(storePath());
        const std::pair<const char*, std::unique_ptr<LedgerSnapshot>> reads[] { { "settled", LedgerSnapshot::readSummingSettled(storePath(), lastMonth) },
            { "settled, mapped", LedgerSnapshot::readSummingSettled(storePath(), lastMonth, LedgerSnapshot::FileAccess::mapped) },
            { "balances", LedgerSnapshot::readSummingForBalances(storePath(), lastMonth) },
            { "with cards", LedgerSnapshot::readSummingSettledAndCards(storePath(), lastMonth, cal.addingMonths(-3, lastMonth)) } };
        ASSERT_TRUE(whole);
        for (const auto& [name, read] : reads) {
            ASSERT_TRUE(read) << name;
            qint64 stands = read->transactions().size();
            for (const qint64 count : read->summedCounts())
                stands += count - 1;
            EXPECT_EQ(stands, whole->transactions().size()) << where << " " << name;
            ASSERT_EQ(read->accounts().size(), whole->accounts().size());
            for (qsizetype i = 0; i < whole->accounts().size(); ++i) {
                EXPECT_NEAR(FinanceBalances::balance(read->accounts()[i], read->transactions(), Date::now(), nullptr, nullptr),
                    FinanceBalances::balance(whole->accounts()[i], whole->transactions(), Date::now(), nullptr, nullptr), 1e-6)
                    << where << " " << name << " account " << i;
                if (std::string(name) == "balances")
                    continue;
                EXPECT_NEAR(FinanceBalances::projectedBalance(read->accounts()[i], read->transactions(), Date::now(), true),
                    FinanceBalances::projectedBalance(whole->accounts()[i], whole->transactions(), Date::now(), true), 1e-6)
                    << where << " " << name << " account " << i;
            }
        }
    };

    for (int round = 0; round < 60; ++round) {
        QList<FinanceTransaction*> movements = ctx().fetch<FinanceTransaction>();
        for (int step = 0; step < 6 && !movements.isEmpty(); ++step) {
            FinanceTransaction* some = movements[below(int(movements.size()))];
            switch (below(9)) {
            case 0: {
                const TransactionType type = types[below(3)];
                auto* added = movement(double(1 + below(90000)) / 100.0, someDate(), someAccount(),
                    type == TransactionType::transfer ? someAccount() : nullptr, type);
                if (below(4) == 0)
                    added->currencyCode = QStringLiteral("USD");
                movements.append(added);
                break;
            }
            case 1: some->date = someDate(); break;
            case 2:
                some->totalAmount = double(below(90000)) / 100.0;
                some->destinationAmount = below(2) ? std::optional<double>(double(below(9000)) / 10.0) : std::nullopt;
                break;
            case 3:
                some->account = someAccount();
                some->destinationAccount = below(2) ? someAccount() : nullptr;
                some->typeRaw = types[below(3)].rawValue();
                break;
            case 4:
                if (below(2))
                    some->isFixed = !some->isFixed;
                else
                    some->needsAccountReview = !some->needsAccountReview.get().value_or(false);
                break;
            case 5: {
                // Named by an occurrence of its own, or by another movement's cashback link.
                if (below(2)) {
                    auto* occurrence = movement(10, someDate(), someAccount());
                    occurrence->isConfirmedOccurrence = true;
                    occurrence->parentTransactionID = some->id;
                    movements.append(occurrence);
                } else {
                    movements[below(int(movements.size()))]->linkedCashbackTransactionId = some->id;
                }
                break;
            }
            case 6:
                some->parentTransactionID = std::nullopt;
                some->linkedCashbackTransactionId = std::nullopt;
                break;
            case 7:
                if (below(2))
                    some->currencyCode = below(2) ? std::optional<QString>(QStringLiteral("USD")) : std::nullopt;
                else
                    some->isActive = below(2) ? std::optional<bool>(false) : std::nullopt;
                break;
            default:
                ctx().remove(some);
                movements.removeOne(some);
                break;
            }
        }
        save();
        const std::string where = "round " + std::to_string(round);
        expectSumsTableExact(storePath(), where);
        if (round % 10 == 9)
            expectSameFigures(where);
    }

    // Many added in one save to a table holding fewer, then many removed in one save: the sums
    // filled again at once.
    for (int i = 0; i < 2000; ++i)
        movement(double(1 + below(90000)) / 100.0, someDate(), someAccount());
    save();
    expectSumsTableExact(storePath(), "after many added");
    expectSameFigures("after many added");
    QList<FinanceTransaction*> movements = ctx().fetch<FinanceTransaction>();
    ASSERT_GT(movements.size(), 1200);
    for (qsizetype i = 0; i < 600; ++i)
        ctx().remove(movements[i * 2]);
    save();
    expectSumsTableExact(storePath(), "after many removed");
    expectSameFigures("after many removed");
}

// Rows summed as they are inserted, many in one save and a few in another: every kind the sums
// leave out, dates at a stretch's edges, before the reference date and at the limits, every
// value that tells sets apart, amounts that are not numbers, on an account saved with them. Then a row moved across a
// stretch's edge, a stretch's first row removed and a stretch's only row removed. After each
// save the sums equal a fresh grouping of the movements.
TEST_F(LedgerSnapshotTest, RowsSummedAsInsertedKeepTheSumsOfAFreshGrouping)
{
    fill();
    const QList<FinanceAccount*> stored = ctx().fetch<FinanceAccount>();
    FinanceAccount* added = account(QStringLiteral("Nueva"), AccountType::cash);
    FinanceAccount* const accounts[] { stored[0], stored[1], added };
    const double width = FinanceTransaction::plainSumStretchSeconds;
    const double edge = std::floor(at(2026, 4, 1).timeIntervalSinceReferenceDate() / width) * width;
    const double bound = FinanceTransaction::plainSumDateBound;
    using Change = std::function<void(FinanceTransaction&)>;
    const Change leftOut[] { [](auto& m) { m.isFixed = true; }, [](auto& m) { m.installments = 2; },
        [](auto& m) { m.isConfirmedOccurrence = true; }, [](auto& m) { m.parentTransactionID = QUuid::createUuid(); },
        [&](auto& m) { m.scheduledDate = at(2026, 7, 1); }, [&](auto& m) { m.endDate = at(2026, 9, 1); },
        [](auto& m) { m.countImmediately = true; }, [](auto& m) { m.needsAccountReview = true; },
        [](auto& m) { m.needsCategoryReview = true; }, [](auto& m) { m.linkedCashbackTransactionId = QUuid::createUuid(); },
        [](auto& m) { m.loanAccountId = QUuid::createUuid(); }, [&](auto& m) { m.date = Date(bound); },
        [&](auto& m) { m.date = Date(std::nextafter(-bound, -2 * bound)); } };
    const Change counted[] { [](auto&) {}, [](auto& m) { m.countImmediately = false; }, [](auto& m) { m.needsAccountReview = false; },
        [](auto& m) { m.installments = 1; }, [](auto& m) { m.isActive = false; }, [](auto& m) { m.isCompleted = true; },
        [](auto& m) { m.requiresManualConfirmation = false; }, [](auto& m) { m.hiddenDates = QStringList { QStringLiteral("2026-04-01") }; },
        [](auto& m) { m.originalCurrency = QStringLiteral("USD"); }, [](auto& m) { m.advancedPaymentsTotal = 10.0; },
        [](auto& m) { m.currencyCode = QStringLiteral("USD"); }, [](auto& m) { m.destinationAmount = 3.5; },
        // A number that is not one is stored as no value.
        [](auto& m) { m.totalAmount = std::nan(""); }, [](auto& m) { m.destinationAmount = std::nan(""); },
        [](auto& m) { m.advancedPaymentsTotal = std::nan(""); },
        [](auto& m) { m.typeRaw = TransactionType(TransactionType::income).rawValue(); }, [&](auto& m) { m.date = Date(-bound); },
        [&](auto& m) { m.date = Date(-400 * 86400.5); } };
    const double offsets[] { -1, -0.5, 0, 0.25, 1, width - 1 };
    int n = 0;
    const auto some = [&](const Change& change, double offset) {
        FinanceAccount* from = accounts[n % 3];
        FinanceAccount* to = n % 4 == 0 ? accounts[(n + 1) % 3] : nullptr;
        auto* m = movement(double(100 + n % 97) + double(n % 13) / 100.0, Date(edge + offset), from, to,
            to ? TransactionType::transfer : TransactionType::expense);
        change(*m);
        ++n;
        return m;
    };
    for (int round = 0; round < 6; ++round) {
        for (const Change& change : counted)
            for (const double offset : offsets)
                some(change, offset + round * width);
        for (const Change& change : leftOut)
            some(change, round * width);
    }
    ASSERT_GT(n, 512);
    save();
    expectSumsTableExact(storePath(), "many in one save");

    FinanceTransaction* lone = some(counted[10], -3 * width);
    lone->currencyCode = QStringLiteral("EUR");
    for (const Change& change : leftOut)
        some(change, 0);
    FinanceTransaction* moved = some(counted[0], -1);
    save();
    expectSumsTableExact(storePath(), "a few in one save");

    QList<FinanceTransaction*> movements = ctx().fetch<FinanceTransaction>();
    moved->date = Date(edge + 1);
    moved->totalAmount = 1.25;
    FinanceTransaction* first = nullptr;
    for (FinanceTransaction* m : movements)
        if (!first && m->date.get().timeIntervalSinceReferenceDate() == edge && m->account.get() == accounts[0] && !m->destinationAccount.get())
            first = m;
    ASSERT_TRUE(first);
    ctx().remove(first);
    ctx().remove(lone);
    save();
    expectSumsTableExact(storePath(), "moved and removed");
}

// A set whose least row key is dated after the day the read sums up to, with movements later
// in that day's own stretch and after it, and whose last whole stretch before the day holds a
// movement another one names: its summed movement is the first of its settled movements before
// the day, dated as the latest of them, standing for their count and sum. So again once nothing
// is named and no movement lies between the start of the day's stretch and the day (the sets
// read from their rows alone), and once none is from that stretch on, beside a set whose
// movements all end stretches before the day.
TEST_F(LedgerSnapshotTest, ASetsSumsLeaveOutItsLaterAndNamedStretches)
{
    FinanceAccount* cash = account(QStringLiteral("Caja"), AccountType::cash, 100);
    FinanceAccount* other = account(QStringLiteral("Otra"), AccountType::cash, 50);
    const Date before = at(2026, 4, 20);
    const double width = FinanceTransaction::plainSumStretchSeconds;
    const double stretchStart = std::floor(before.timeIntervalSinceReferenceDate() / width) * width;
    std::vector<FinanceTransaction*> later { movement(11.11, at(2026, 7, 2), cash) };
    for (int month = 1; month <= 4; ++month)
        for (int day = 3; day <= 24; day += 7) {
            FinanceTransaction* m = movement(10 + month + day / 100.0, at(2026, month, day), cash);
            if (!(m->date.get() < before))
                later.push_back(m);
        }
    for (int month = 1; month <= 5; ++month)
        movement(20 + month / 100.0, at(2025, month, 9), cash, other, TransactionType::transfer);
    movement(3.25, Date(stretchStart - 2 * 86400), cash);
    FinanceTransaction* named = movement(4.5, Date(stretchStart - 3600), cash);
    FinanceTransaction* naming = ctx().insert(new FinanceTransaction(QStringLiteral("Reembolso"), 1, at(2026, 2, 2), TransactionType::income, nullptr, other));
    naming->linkedCashbackTransactionId = named->id;
    FinanceTransaction* inDaysStretch = movement(6.75, Date(before.timeIntervalSinceReferenceDate() - 60), cash);
    later.push_back(movement(7.25, Date(before.timeIntervalSinceReferenceDate() + 60), cash));
    later.push_back(movement(8, at(2027, 1, 5), cash));
    save();

    const auto expectSums = [&](const FinanceTransaction* leftOut, const std::string& where) {
        const auto whole = LedgerSnapshot::read(storePath());
        const auto summed = LedgerSnapshot::readSummingSettled(storePath(), before);
        ASSERT_TRUE(whole) << where;
        ASSERT_TRUE(summed) << where;
        const auto ofTheSet = [&](const FinanceTransaction* m) {
            return m->account.get() && m->account.get()->id == cash->id && !m->destinationAccount.get() && m->type() == TransactionType::expense;
        };
        const FinanceTransaction* first = nullptr;
        qint64 count = 0;
        double sum = 0;
        double latest = -1e300;
        // Row order: the first is the least key.
        for (const FinanceTransaction* m : whole->transactions()) {
            if (!ofTheSet(m) || !(m->date.get() < before) || (leftOut && m->id == leftOut->id))
                continue;
            first = first ? first : m;
            ++count;
            sum += m->totalAmount;
            latest = std::max(latest, m->date.get().timeIntervalSinceReferenceDate());
        }
        ASSERT_TRUE(first) << where;
        ASSERT_GT(count, 10) << where;
        const FinanceTransaction* standing = nullptr;
        for (auto it = summed->summedCounts().cbegin(); it != summed->summedCounts().cend(); ++it)
            if (ofTheSet(it.key()))
                standing = it.key();
        ASSERT_TRUE(standing) << where;
        EXPECT_EQ(standing->id, first->id) << where;
        EXPECT_EQ(summed->summedCounts().value(standing), count) << where;
        EXPECT_NEAR(standing->totalAmount, sum, 1e-9) << where;
        EXPECT_EQ(standing->date.get().timeIntervalSinceReferenceDate(), latest) << where;
        qint64 stands = summed->transactions().size();
        for (const qint64 n : summed->summedCounts())
            stands += n - 1;
        EXPECT_EQ(stands, whole->transactions().size()) << where;
        ASSERT_EQ(summed->accounts().size(), whole->accounts().size()) << where;
        for (qsizetype i = 0; i < whole->accounts().size(); ++i)
            EXPECT_NEAR(FinanceBalances::projectedBalance(summed->accounts()[i], summed->transactions(), Date::now(), true),
                FinanceBalances::projectedBalance(whole->accounts()[i], whole->transactions(), Date::now(), true), 1e-6)
                << where << ", account " << i;
    };
    expectSums(named, "named, a movement in the day's stretch");
    ctx().remove(naming);
    ctx().remove(inDaysStretch);
    save();
    expectSums(nullptr, "none named, none in the day's stretch");
    for (FinanceTransaction* m : later)
        ctx().remove(m);
    save();
    expectSums(nullptr, "none named, none from the day's stretch on");
}

// A file whose sums are missing (written before they were kept) has them made by its first
// reader; a file whose sums were kept by triggers (an older version's), or whose sums index is
// of another definition, has them made again on its next open for writing.
TEST_F(LedgerSnapshotTest, MissingOrFormerSumsAreMadeAgain)
{
    fillMonths();
    const Date lastMonth = cal.startOfMonth(at(2026, 5, 10));
    const auto figures = [&](const LedgerSnapshot& read) {
        QList<double> out;
        for (FinanceAccount* a : read.accounts())
            out.append(FinanceBalances::balance(a, read.transactions(), Date::now(), nullptr, nullptr));
        return out;
    };
    const auto whole = LedgerSnapshot::read(storePath());
    ASSERT_TRUE(whole);
    const QList<double> expected = figures(*whole);
    writer.reset();
    const std::string table = QStringLiteral("\"%1\"").arg(QLatin1String(FinanceTransaction::plainSumsTable)).toStdString();
    const std::string setIndex = std::string(FinanceTransaction::plainSumsTable) + "_set";
    const auto indexSql = [&] {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT sql FROM sqlite_master WHERE name = '" + setIndex + "'").getString();
    };
    const auto triggers = [&] {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger'").getInt();
    };
    const std::string todaysIndex = indexSql();
    const std::string otherIndex = "CREATE INDEX \"" + setIndex + "\" ON " + table + R"( ("_account_pk", "stretch"))";
    // The table dropped; a former trigger left and the table stale; an index of another
    // definition under today's name and the table stale.
    for (const int fault : { 0, 1, 2 }) {
        {
            SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
            if (fault == 0) {
                db.exec("DROP TABLE " + table);
            } else {
                if (fault == 1) {
                    db.exec("CREATE TRIGGER \"" + std::string(FinanceTransaction::plainSumsTable)
                        + R"(_insert" AFTER INSERT ON "FinanceTransaction" BEGIN SELECT 1; END)");
                } else {
                    db.exec("DROP INDEX \"" + setIndex + "\"");
                    db.exec(otherIndex);
                }
                db.exec("DELETE FROM " + table + " WHERE rowid % 2 = 0");
            }
        }
        if (fault == 0) {
            // A reader alone: it makes the sums and reads through them.
            const auto summed = LedgerSnapshot::readSummingSettled(storePath(), lastMonth, LedgerSnapshot::FileAccess::mapped);
            ASSERT_TRUE(summed);
            EXPECT_FALSE(summed->summedCounts().isEmpty());
            expectSumsTableExact(storePath(), "table made by a reader");
        }
        StoreError error;
        writer = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("writer"), storePath() }, &error);
        ASSERT_TRUE(writer) << error.toString().toStdString();
        expectSumsTableExact(storePath(), fault == 0 ? "table made" : fault == 1 ? "table made again for a former trigger" : "table made again for another index");
        EXPECT_EQ(indexSql(), todaysIndex) << "fault " << fault;
        EXPECT_EQ(triggers(), 0) << "fault " << fault;
        const auto summed = LedgerSnapshot::readSummingSettled(storePath(), lastMonth);
        ASSERT_TRUE(summed);
        const QList<double> actual = figures(*summed);
        ASSERT_EQ(actual.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-6) << "fault " << fault << " account " << i;
        writer.reset();
    }
    // A whole table is kept as it is on the next open, not made again each time.
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("INSERT INTO " + table + R"( ("stretch", "rows") VALUES (-999999, 0))");
    }
    StoreError error;
    writer = ModelContainer::open(FinanceContainerProvider::schema(), ModelConfiguration { QStringLiteral("writer"), storePath() }, &error);
    ASSERT_TRUE(writer) << error.toString().toStdString();
    writer.reset();
    SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
    EXPECT_EQ(db.execAndGet("SELECT COUNT(*) FROM " + table + " WHERE \"stretch\" = -999999").getInt(), 1) << "the table was made again";
}

namespace {

// Leaves the file as a version before the movement indexes wrote it: the same tables, without
// the indexes of movements, their sums, or anything that kept them.
void writeFormerSchema(const QString& path)
{
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    std::vector<std::string> drops;
    {
        SQLite::Statement objects(db, "SELECT type, name FROM sqlite_master WHERE (type = 'index' AND name LIKE 'FinanceTransaction\\_%' ESCAPE '\\'"
                                      " AND name <> 'FinanceTransaction_id') OR type = 'trigger' OR (type = 'table' AND name = ?)");
        objects.bind(1, FinanceTransaction::plainSumsTable);
        while (objects.executeStep())
            drops.push_back("DROP " + objects.getColumn(0).getString() + " IF EXISTS \"" + objects.getColumn(1).getString() + "\"");
    }
    for (const std::string& drop : drops)
        db.exec(drop);
    ASSERT_EQ(db.execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE 'FinanceTransaction\\_%' ESCAPE '\\' AND name <> 'FinanceTransaction_id'").getInt(), 0);
}

} // namespace

// A file written before the store's indexes of movements, opened only by readers (the widget,
// the shortcuts host): the first reader makes them under the store's write lock, and every
// read sums through them rather than reading each movement, with the same figures as a read of
// every movement.
TEST_F(LedgerSnapshotTest, AReaderOfAFileWithoutTheMovementIndexesMakesThem)
{
    fillMonths();
    const auto whole = LedgerSnapshot::read(storePath());
    ASSERT_TRUE(whole);
    writer.reset();
    const Date lastMonth = cal.startOfMonth(at(2026, 5, 10));
    for (const auto& [name, read] : reducedReads(lastMonth)) {
        writeFormerSchema(storePath());
        const auto snapshot = read();
        ASSERT_TRUE(snapshot) << name;
        EXPECT_LT(snapshot->transactions().size(), whole->transactions().size() / 2) << name << ": the settled movements came summed";
        expectSumsTableExact(storePath(), name);
        // The months' read takes only what is not settled; the others stand for every movement.
        if (name == "months")
            continue;
        qint64 stands = snapshot->transactions().size();
        for (const qint64 count : snapshot->summedCounts())
            stands += count - 1;
        EXPECT_EQ(stands, whole->transactions().size()) << name;
        for (qsizetype i = 0; i < whole->accounts().size(); ++i) {
            EXPECT_NEAR(FinanceBalances::balance(snapshot->accounts()[i], snapshot->transactions(), Date::now(), nullptr, nullptr),
                FinanceBalances::balance(whole->accounts()[i], whole->transactions(), Date::now(), nullptr, nullptr), 1e-6)
                << name << " account " << i;
        }
    }
    // The widget's own read of such a file sums too, and shows what every movement gives.
    writeFormerSchema(storePath());
    expectWidgetSums(whole->accounts()[2], "former file");
}

// A store file as a version of the app before the movement indexes wrote it (restored there from
// former-store/backup.json beside it), opened by readers alone. The widget's first read finds
// a writer holding the file: it waits for it, makes the indexes and sums under the write lock,
// and sums through them; every figure is what a read-only context's movements give.
TEST_F(LedgerSnapshotTest, AStoreWrittenBeforeTheIndexesIsMadeReadyByTheWidgetsFirstRead)
{
    useFormerStore();
    const QList<double> expected = balancesOfEveryMovement();
    ASSERT_EQ(expected.size(), 7);
    ASSERT_EQ(movementIndexes(), 0);
    qint64 stored = 0;
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READONLY);
        stored = db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction").getInt64();
    }
    ASSERT_GT(stored, 800);

    const Date lastMonth = cal.startOfMonth(at(2026, 5, 10));
    SQLite::Database holder(storePath().toStdString(), SQLite::OPEN_READWRITE);
    holder.exec("BEGIN IMMEDIATE");
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> readAfter { -1 };
    std::unique_ptr<LedgerSnapshot> summed;
    std::thread widget([&] {
        summed = LedgerSnapshot::readSummingSettled(storePath(), lastMonth, LedgerSnapshot::FileAccess::mapped);
        readAfter = clock.elapsed();
    });
    QThread::msleep(400);
    const qint64 released = clock.elapsed();
    EXPECT_EQ(readAfter, -1) << "the read did not wait for the writer";
    holder.exec("ROLLBACK");
    widget.join();
    EXPECT_GE(readAfter, released);
    ASSERT_TRUE(summed);
    EXPECT_GT(movementIndexes(), 0) << "the reader made no index";
    expectSumsTableExact(storePath(), "former file");
    // The settled movements came summed: the read holds far fewer records than the store.
    EXPECT_LT(summed->transactions().size(), stored / 3);
    qint64 stands = summed->transactions().size();
    for (const qint64 count : summed->summedCounts())
        stands += count - 1;
    EXPECT_EQ(stands, stored);
    expectSameBalances(balancesOf(*summed), expected, "former file");

    // The widget's own reads of it show what every movement gives.
    expectWidgetSums(summed->accounts()[2], "fixture");
}

// A reader that cannot make the indexes (a writer holds the file past its wait) still sums:
// each pass walks the table, but it holds no more records than through the indexes, and
// gives the same figures.
TEST_F(LedgerSnapshotTest, AReaderThatCannotMakeTheIndexesStillSums)
{
    useFormerStore();
    const QList<double> expected = balancesOfEveryMovement();
    const auto reads = reducedReads(cal.startOfMonth(at(2026, 5, 10)));
    std::vector<std::unique_ptr<LedgerSnapshot>> unindexed(reads.size());
    {
        // Past every reader's wait for the lock.
        SQLite::Database holder(storePath().toStdString(), SQLite::OPEN_READWRITE);
        holder.exec("BEGIN IMMEDIATE");
        std::vector<std::thread> readers;
        for (size_t i = 0; i < reads.size(); ++i)
            readers.emplace_back([&, i] { unindexed[i] = reads[i].second(); });
        for (std::thread& t : readers)
            t.join();
        holder.exec("ROLLBACK");
    }
    ASSERT_EQ(movementIndexes(), 0);
    for (size_t i = 0; i < reads.size(); ++i) {
        const std::string& name = reads[i].first;
        ASSERT_TRUE(unindexed[i]) << name;
        // The same read once the file has its indexes.
        const auto indexed = reads[i].second();
        ASSERT_TRUE(indexed) << name;
        EXPECT_EQ(unindexed[i]->transactions().size(), indexed->transactions().size()) << name;
        if (name != "months")
            expectSameBalances(balancesOf(*unindexed[i]), expected, name);
    }
    EXPECT_GT(movementIndexes(), 0);
}

// A store of more rows than a fill of the sums takes at once gets them exact, a set's stretch
// falling across two of its steps too.
TEST_F(LedgerSnapshotTest, SumsMadeOverManyRowsAreExact)
{
    useFormerStore();
    {
        // The fixture's movements 40 times over, each copy a day later, with ids of their own.
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TEMP TABLE copies AS SELECT * FROM FinanceTransaction");
        const std::string columns = [&] {
            std::string out;
            SQLite::Statement info(db, "PRAGMA table_info(FinanceTransaction)");
            while (info.executeStep()) {
                const std::string name = info.getColumn(1).getString();
                if (name != "_pk")
                    out += (out.empty() ? "\"" : ", \"") + name + "\"";
            }
            return out;
        }();
        const std::string insert = "INSERT INTO FinanceTransaction (" + columns + ") SELECT " + columns + " FROM copies";
        for (int copy = 1; copy < 40; ++copy) {
            db.exec(R"(UPDATE copies SET "id" = upper(hex(randomblob(16))), "date" = "date" + 86400)");
            db.exec(insert);
        }
        ASSERT_GT(db.execAndGet("SELECT COUNT(*) FROM FinanceTransaction").getInt(), 32768);
    }
    const QList<double> expected = balancesOfEveryMovement();
    const auto summed = LedgerSnapshot::readSummingSettled(storePath(), cal.startOfMonth(at(2026, 5, 10)));
    ASSERT_TRUE(summed);
    expectSumsTableExact(storePath(), "many rows");
    expectSameBalances(balancesOf(*summed), expected, "many rows");
}

// A store without its indexes opened by a writer that leaves them for later (the app): saves
// before they are made, and after another connection made them, keep the sums exact.
TEST_F(LedgerSnapshotTest, SavesBeforeAndAfterTheIndexesAreMadeKeepTheSumsExact)
{
    useFormerStore();
    ModelConfiguration configuration { QStringLiteral("app"), storePath() };
    configuration.defersMissingIndexes = true;
    StoreError error;
    writer = ModelContainer::open(FinanceContainerProvider::schema(), configuration, &error);
    ASSERT_TRUE(writer) << error.toString().toStdString();
    EXPECT_EQ(movementIndexes(), 0) << "the open made the indexes";
    const QList<FinanceAccount*> accounts = ctx().fetch<FinanceAccount>();
    ASSERT_EQ(accounts.size(), 7);
    // An edit of each kind, some into stretches long summed.
    const auto edit = [&](int round) {
        QList<FinanceTransaction*> movements = ctx().fetch<FinanceTransaction>();
        movement(100 + round, at(2025, 4, 10 + round), accounts[0]);
        movement(50 + round, at(2026, 6, 1 + round), accounts[1]);
        movements[10 + round]->totalAmount = 999.5 + round;
        movements[20 + round]->date = at(2025, 9, 28);
        ctx().remove(movements[30 + round]);
        ctx().remove(movements[40 + round]);
        save();
    };
    edit(0);
    writer->makeMissingIndexesInBackground();
    writer->waitForIndexes();
    EXPECT_FALSE(writer->isMakingIndexes());
    EXPECT_GT(movementIndexes(), 0);
    expectSumsTableExact(storePath(), "made after a save");
    edit(1);
    expectSumsTableExact(storePath(), "saved after they were made");
    const auto summed = LedgerSnapshot::readSummingSettled(storePath(), cal.startOfMonth(at(2026, 5, 10)));
    ASSERT_TRUE(summed);
    EXPECT_FALSE(summed->summedCounts().isEmpty());
    expectSameBalances(balancesOf(*summed), balancesOfEveryMovement(), "after both saves");
}

// Every widget kind, in every way it can be set up, shows from the store read with the settled
// movements summed what it shows from every movement one by one: on both bases, mid-month,
// on the first and the last day of a month, on the day the card's cycle closes, and on a
// first of the month whose month before holds every plain movement.
TEST_F(LedgerSnapshotTest, EveryWidgetShowsWhatEveryMovementGives)
{
    fillMonths();
    const QList<FinanceAccount*> stored = ctx().fetch<FinanceAccount>();
    FinanceAccount* dollars = stored[2];
    FinanceAccount* card = stored[1];
    ASSERT_EQ(card->statementDay.get(), std::optional<int>(5));
    // A series on the card whose day is the cut-off, and a debit series due at the month's end.
    auto* streaming = movement(199, at(2026, 1, 5, 10), card);
    streaming->isFixed = true;
    streaming->setRecurrenceFrequency(RecurrenceFrequency::monthly);
    auto* insurance = movement(1200, at(2026, 1, 31, 10), stored[0]);
    insurance->isFixed = true;
    insurance->setRecurrenceFrequency(RecurrenceFrequency::monthly);
    save();

    const Date days[] { at(2026, 6, 15), *cal.date(2026, 6, 1, 0, 30), *cal.date(2026, 6, 30, 23, 30), at(2026, 6, 5, 8),
        at(2026, 7, 1, 8) };
    for (const Date day : days) {
        Clock::pin(day);
        const std::string when = std::to_string(day.timeIntervalSince1970());
        for (const QString& basis : { QStringLiteral("Caja"), QStringLiteral("Devengado") }) {
            settings.setDashboardAccountingBasis(basis);
            const std::string where = when + " " + basis.toStdString();
            WidgetStoreRead everyMovement(reader(), WidgetStoreRead::Movements::whole);
            WidgetStoreRead settledSummed(reader());
            ASSERT_TRUE(everyMovement.isReadable() && settledSummed.isReadable());
            EXPECT_LT(settledSummed.transactions().size(), everyMovement.transactions().size()) << where;

            expectSameCardEntries(everyMovement, settledSummed, dollars, where);

            // The budgets also from the read without old one-offs, as a host of lists alone reads.
            WidgetStoreRead months(reader(), WidgetStoreRead::Movements::months);
            const BudgetListTimelineProvider budgets(engine, reader());
            const BudgetListEntry budgetsExpected = budgets.entry(BudgetListWidgetIntent(), everyMovement);
            EXPECT_FALSE(budgetsExpected.budgets.isEmpty());
            for (WidgetStoreRead* read : { &settledSummed, &months }) {
                const BudgetListEntry budgetsActual = budgets.entry(BudgetListWidgetIntent(), *read);
                ASSERT_EQ(budgetsActual.budgets.size(), budgetsExpected.budgets.size()) << where;
                for (qsizetype i = 0; i < budgetsExpected.budgets.size(); ++i) {
                    EXPECT_EQ(budgetsActual.budgets[i].id, budgetsExpected.budgets[i].id) << where;
                    EXPECT_NEAR(budgetsActual.budgets[i].spent, budgetsExpected.budgets[i].spent, 1e-6) << where << " budget " << i;
                }
                EXPECT_EQ(budgetsActual.monthName, budgetsExpected.monthName);
            }
            EXPECT_LT(months.transactions().size(), settledSummed.transactions().size()) << where;

            const NextCommitmentTimelineProvider next(engine, reader());
            const NextCommitmentEntry nextExpected = next.entry(everyMovement, day);
            const NextCommitmentEntry nextActual = next.entry(settledSummed, day);
            ASSERT_EQ(nextActual.commitment.has_value(), nextExpected.commitment.has_value()) << where;
            ASSERT_TRUE(nextExpected.commitment) << where;
            EXPECT_EQ(nextActual.commitment->id, nextExpected.commitment->id) << where;
            EXPECT_EQ(nextActual.commitment->title, nextExpected.commitment->title) << where;
            EXPECT_EQ(nextActual.commitment->date, nextExpected.commitment->date) << where;
            EXPECT_EQ(nextActual.commitment->amount.has_value(), nextExpected.commitment->amount.has_value()) << where;
            if (nextExpected.commitment->amount && nextActual.commitment->amount) {
                EXPECT_NEAR(*nextActual.commitment->amount, *nextExpected.commitment->amount, 1e-6) << where;
            }
            EXPECT_EQ(nextActual.commitment->widgetURL(), nextExpected.commitment->widgetURL()) << where;

            const PendingItemsTimelineProvider pending(engine, reader());
            for (const PendingWidgetDisplayType type : PendingWidgetDisplayType::allCases()) {
                PendingItemsWidgetIntent configuration;
                configuration.displayType = type;
                const PendingWidgetEntry expected = pending.entry(configuration, everyMovement, day);
                const PendingWidgetEntry actual = pending.entry(configuration, settledSummed, day);
                EXPECT_EQ(actual.currentCount(), expected.currentCount()) << where;
                EXPECT_EQ(actual.totalPendingCount, expected.totalPendingCount) << where;
                EXPECT_EQ(actual.pendingIncomesCount, expected.pendingIncomesCount) << where;
                EXPECT_EQ(actual.pendingExpensesCount, expected.pendingExpensesCount) << where;
                EXPECT_EQ(actual.pendingPaymentsCount, expected.pendingPaymentsCount) << where;
                EXPECT_NEAR(actual.incomesAmount, expected.incomesAmount, 1e-6) << where;
                EXPECT_NEAR(actual.expensesAmount, expected.expensesAmount, 1e-6) << where;
                EXPECT_NEAR(actual.paymentsAmount, expected.paymentsAmount, 1e-6) << where;
                EXPECT_EQ(actual.title(settings), expected.title(settings)) << where;
            }
        }
    }
}

// Links resolve as a model context resolves them: by the target's row key when its id agrees,
// else the first record with the id (a file without row keys, a key of another record), and
// by the key alone when no id is stored; keys need not run on by one.
TEST_F(LedgerSnapshotTest, LinksResolveAsAModelContextResolvesThem)
{
    auto* first = account(QStringLiteral("Primera"));
    account(QStringLiteral("Borrada"));
    auto* third = account(QStringLiteral("Tercera"));
    auto* fourth = account(QStringLiteral("Cuarta"));
    for (FinanceAccount* a : { first, third, fourth, first, third, fourth })
        movement(10, at(2026, 6, 1), a, fourth, TransactionType::transfer);
    save();
    {
        SQLite::Database db(storePath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DELETE FROM FinanceAccount WHERE name = 'Borrada'");
        db.exec("UPDATE FinanceTransaction SET _account_pk = NULL WHERE _pk = 1");
        db.exec("UPDATE FinanceTransaction SET _account_pk = (SELECT _pk FROM FinanceAccount WHERE name = 'Cuarta') WHERE _pk = 2");
        db.exec("UPDATE FinanceTransaction SET account = NULL WHERE _pk = 3");
        db.exec("UPDATE FinanceTransaction SET _account_pk = 99 WHERE _pk = 4");
        db.exec("UPDATE FinanceTransaction SET account = NULL, _account_pk = 99 WHERE _pk = 5");
        db.exec("UPDATE FinanceTransaction SET account = 'DDDDDDDD-0000-0000-0000-000000000000', _account_pk = NULL WHERE _pk = 6");
    }
    const auto snapshot = LedgerSnapshot::read(storePath());
    ASSERT_TRUE(snapshot);
    const auto context = reader()->makeContext();
    expectSameRecords(snapshot->transactions(), context->fetch<FinanceTransaction>(), LedgerSnapshot::skippedMovementFields());
    const QList<FinanceTransaction*>& movements = snapshot->transactions();
    ASSERT_EQ(movements.size(), 6);
    const QList<QString> expected { QStringLiteral("Primera"), QStringLiteral("Tercera"), QStringLiteral("Cuarta"), QStringLiteral("Primera"),
        QString(), QString() };
    for (qsizetype i = 0; i < movements.size(); ++i) {
        const FinanceAccount* from = movements[i]->account.get();
        EXPECT_EQ(from ? QString(from->name) : QString(), expected[i]) << "movement " << i + 1;
        EXPECT_EQ(movements[i]->destinationAccount.get(), snapshot->accounts().last());
    }
}

TEST_F(LedgerSnapshotTest, EntryComesFromTheFileAndAnUnreadableFileGivesNothing)
{
    fill();
    FinanceCardWidgetIntent configuration;
    configuration.metric = WidgetMetricType::dineroDisponible;
    configuration.selectionMode = WidgetAccountSelectionMode::manual;
    // What the engine says over the records a model context reads.
    const auto liquidityFromContext = [&] {
        const auto context = reader()->makeContext();
        // Every account, hidden ones included, as the home counts them.
        FinanceManager::DashboardRequest request;
        request.transactions = context->fetch<FinanceTransaction>();
        request.accounts = context->fetch<FinanceAccount>();
        request.variableExpenses = context->fetch<VariableRecurringExpense>();
        request.month = Date::now();
        request.showVariableEstimates = true;
        request.includeVariableIncomeInAccrual = false;
        request.basis = AccountingBasis::cash;
        request.baseCurrencyCode = FinanceCardTimelineProvider::baseCurrencyCode(engine.settings());
        return engine.calculateDashboardData(request).currentLiquidity;
    };
    const CardWidgetEntry entry = FinanceCardTimelineProvider(engine, reader()).snapshot(configuration);
    ASSERT_EQ(entry.cards().size(), 3);
    EXPECT_EQ(entry.cards()[0].name, QStringLiteral("Nómina"));
    EXPECT_EQ(entry.mainAmount, liquidityFromContext());

    // A movement saved after the first entry shows in the next one.
    movement(1000, at(2026, 6, 14), ctx().fetch<FinanceAccount>().first());
    save();
    const double after = FinanceCardTimelineProvider(engine, reader()).snapshot(configuration).mainAmount;
    EXPECT_NE(after, entry.mainAmount);
    EXPECT_EQ(after, liquidityFromContext());

    const QString garbage = dir.filePath(QStringLiteral("garbage.sqlite"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_FALSE(LedgerSnapshot::read(garbage));
    EXPECT_FALSE(LedgerSnapshot::read(dir.filePath(QStringLiteral("missing.sqlite"))));
}

} // namespace
