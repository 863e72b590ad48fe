#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <QAbstractItemModelTester>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QSignalSpy>

#include "Models/FinanceTransaction.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Views/Home/Alerts/AlertsModalModel.h"
#include "Views/Home/Alerts/DashboardBell.h"
#include "Views/Home/Controls/DashboardActionsController.h"
#include "Views/Home/Header/DashboardDarkHeaderController.h"
#include "Views/Home/Header/DashboardHeroController.h"
#include "Views/Home/Pending/DashboardPendingController.h"
#include "Views/Movements/DashboardScreenContext.h"
#include "Views/Home/DashboardSearchState.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Movements/MovementList.h"
#include "Views/Home/Movements/MovementListController.h"
#include "Views/Movements/MovementListModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Every field of the day sections, one line per day and entry.
QStringList describe(const QList<DailyTransactionGroup>& groups)
{
    QStringList lines;
    const auto entry = [](const VirtualTransaction& v) {
        return QStringLiteral("  %1|%2|%3|%4|%5|%6|%7")
            .arg(v.id, v.title)
            .arg(v.amount, 0, 'g', 17)
            .arg(v.date.timeIntervalSince1970(), 0, 'g', 17)
            .arg(v.type.rawValue())
            .arg(quintptr(v.originalTransaction))
            .arg(v.isPendingConfirmation);
    };
    for (const DailyTransactionGroup& g : groups) {
        lines << QStringLiteral("%1 today=%2 empty=%3 balance=%4 id=%5")
                     .arg(g.date.timeIntervalSince1970(), 0, 'g', 17)
                     .arg(g.isToday)
                     .arg(g.isEmpty)
                     .arg(g.dayBalance, 0, 'g', 17)
                     .arg(g.id());
        for (const TransactionGroupItem& item : g.groupedItems) {
            if (!item.isTicket()) {
                lines << entry(item.transaction());
                continue;
            }
            lines << QStringLiteral(" ticket %1 %2").arg(item.id(), item.ticketValue().storeName);
            for (const VirtualTransaction& v : item.ticketValue().transactions)
                lines << entry(v);
        }
    }
    return lines;
}

// What a view reads of every row, every role.
QStringList describe(const MovementListModel& model)
{
    QStringList lines;
    const QHash<int, QByteArray> roles = model.roleNames();
    QList<int> keys = roles.keys();
    std::sort(keys.begin(), keys.end());
    for (int row = 0; row < model.rowCount(); ++row) {
        QJsonObject shown;
        for (const int role : keys)
            shown.insert(QString::fromUtf8(roles.value(role)), QJsonValue::fromVariant(model.data(model.index(row), role)));
        lines << QString::fromUtf8(QJsonDocument(shown).toJson(QJsonDocument::Compact));
    }
    return lines;
}

// A store with movements on many days of the shown month and around it, a receipt, a card with
// an instalment purchase, future (pending) ones and a fixed series; the screen over it, with its
// list following every recompute.
class MovementListPatchTest : public FinanceDashboardFixture {
protected:
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
        card->statementDay = 5;
        card->paymentDay = 25;
        card->creditLimit = 50000;
        fun = add(new TransactionCategory(QStringLiteral("Ocio"), TransactionType::expense));
        accounts = { debit, cash, card };
        for (int i = 0; i < 40; ++i)
            movements.append(newMovement(i));
        ticket = QUuid::createUuid();
        for (int i = 0; i < 3; ++i) {
            movements[i]->ticketID = ticket;
            movements[i]->ticketStoreName = QStringLiteral("Súper");
            movements[i]->date = at(2026, 6, 8, 10 + i);
        }
        FinanceTransaction* instalments = movements[5];
        instalments->account = card;
        instalments->installments = 3;
        instalments->date = at(2026, 5, 20);
        ASSERT_TRUE(context().save());
        makeScreen();
        list.setScreen(vm.get());
        vm->appear();
        settle();
    }
    void TearDown() override
    {
        list.setScreen(nullptr);
        FinanceDashboardFixture::TearDown();
    }

    FinanceTransaction* newMovement(int i)
    {
        const TransactionType type = i % 7 == 0 ? TransactionType::income : i % 11 == 0 ? TransactionType::transfer : TransactionType::expense;
        auto* t = add(new FinanceTransaction(QStringLiteral("Mov %1").arg(i), 10 + i * 3, randomDate(), type, i % 3 ? food : fun,
            accounts[size_t(i) % accounts.size()], type == TransactionType::transfer ? cash : nullptr));
        return t;
    }
    // Mostly in June 2026 (the clock is at the 15th, noon), on past and future days; some in May and July.
    Date randomDate()
    {
        const int month = rng() % 8 == 0 ? 5 : rng() % 9 == 0 ? 7 : 6;
        return at(2026, month, 1 + int(rng() % 28), int(rng() % 24));
    }

    // The list as a fresh build makes it from the screen's current state.
    MovementListOutput freshBuild() const
    {
        MovementListInput input;
        input.engine = &engine;
        input.virtualTransactions = vm->listedEntries();
        input.carouselProgress = vm->carouselProgress();
        input.sortedDashboardAccounts = vm->sortedDashboardAccounts();
        input.searchText = vm->search()->searchText();
        input.selectedMonth = vm->selectedMonth();
        input.selectedFilter = vm->search()->selectedFilter();
        input.basis = vm->basis();
        input.showVariableEstimates = vm->showVariableEstimates();
        input.variableExpenses = vm->variableExpenses();
        input.dataVersion = vm->dataVersion();
        input.baseCurrencyCode = vm->baseCurrencyCode();
        return MovementList::build(input, Calendar::current(), Date::now());
    }

    void expectSameAsFresh(const QString& step)
    {
        SCOPED_TRACE(step.toStdString());
        const MovementListOutput fresh = freshBuild();
        ASSERT_EQ(describe(vm->sortedGroups()), describe(fresh.sortedGroups));
        ASSERT_EQ(vm->filteredVariableEstimates(), fresh.filteredVariableEstimates);
        MovementListModel freshModel;
        freshModel.setList(fresh.sortedGroups, list.model()->context());
        ASSERT_EQ(describe(*list.model()), describe(freshModel));
    }

    std::mt19937 rng { 20260615 };
    FinanceAccount* card = nullptr;
    TransactionCategory* fun = nullptr;
    std::vector<FinanceAccount*> accounts;
    QList<FinanceTransaction*> movements;
    QUuid ticket;
    MovementListController list;
};

} // namespace

// Random saves of one or two movements, with the list's choices changed now and then: after
// each, the kept list is what a fresh build gives, row for row and text for text.
TEST_F(MovementListPatchTest, PatchedListMatchesAFreshBuildAfterRandomEdits)
{
    int patched = 0;
    // The model's signals agree with what it holds at every step, and a save that adds, drops or
    // moves rows replaces only those rows.
    QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(list.model(), &QAbstractItemModel::modelReset);
    QSignalSpy inserted(list.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(list.model(), &QAbstractItemModel::rowsRemoved);
    qsizetype savesReset = 0;
    qsizetype savesMoved = 0;
    for (int step = 0; step < 160; ++step) {
        QString what;
        const int op = int(rng() % 12);
        FinanceTransaction* t = movements.isEmpty() ? nullptr : movements[qsizetype(rng() % movements.size())];
        if (op == 0 || !t) {
            movements.append(newMovement(int(rng() % 1000)));
            what = QStringLiteral("insert");
        } else if (op == 1) {
            movements.removeOne(t);
            context().remove(t);
            what = QStringLiteral("delete");
        } else if (op == 2) {
            t->totalAmount = t->totalAmount + 1 + int(rng() % 50);
            what = QStringLiteral("amount");
        } else if (op == 3) {
            t->date = t->date.get().addingTimeInterval(60 * (1 + int(rng() % 30)));
            what = QStringLiteral("same day");
        } else if (op == 4) {
            t->date = randomDate();
            what = QStringLiteral("other day or month");
        } else if (op == 5) {
            t->account = accounts[rng() % accounts.size()];
            what = QStringLiteral("account");
        } else if (op == 6) {
            const TransactionType types[] = { TransactionType::income, TransactionType::expense };
            t->typeRaw = types[rng() % 2].rawValue();
            t->destinationAccount = nullptr;
            what = QStringLiteral("type");
        } else if (op == 7) {
            if (t->ticketID) {
                t->ticketID = std::nullopt;
                t->ticketStoreName = std::nullopt;
            } else {
                t->ticketID = ticket;
                t->ticketStoreName = QStringLiteral("Súper");
            }
            what = QStringLiteral("receipt");
        } else if (op == 8) {
            // Two at once, one of them moved to the future of the month (pending).
            t->title = t->title.get() + u'+';
            FinanceTransaction* other = movements[qsizetype(rng() % movements.size())];
            other->date = at(2026, 6, 16 + int(rng() % 12));
            what = QStringLiteral("two");
        } else if (op == 9) {
            const QString searches[] = { QString(), QStringLiteral("mov 1"), QStringLiteral("ocio") };
            vm->search()->setSearchText(searches[rng() % 3]);
            what = QStringLiteral("search");
        } else if (op == 10) {
            const std::optional<TransactionType> filters[] = { std::nullopt, TransactionType::expense, TransactionType::income };
            vm->search()->setSelectedFilter(filters[rng() % 3]);
            what = QStringLiteral("filter");
        } else {
            const double positions[] = { -1, 0, 1, 2 };
            vm->setCarouselProgress(positions[rng() % 4]);
            what = QStringLiteral("account card");
        }
        const qsizetype resetsBefore = resets.count();
        const qsizetype movedBefore = inserted.count() + removed.count();
        saveAndSettle();
        patched += vm->lastListBuildPatched() ? 1 : 0;
        if (what != QLatin1String("search") && what != QLatin1String("filter") && what != QLatin1String("account card")) {
            savesReset += resets.count() - resetsBefore;
            savesMoved += inserted.count() + removed.count() - movedBefore;
        }
        expectSameAsFresh(QStringLiteral("step %1: %2").arg(step).arg(what));
        if (HasFatalFailure())
            return;
    }
    // The saves of movements were patched, not rebuilt.
    EXPECT_GT(patched, 60);
    EXPECT_GT(savesMoved, 3 * savesReset) << savesReset << " saves reset the list, " << savesMoved << " moved rows";
}

// The basis, the month and a change of an account each build the list afresh, and what follows
// patches again.
TEST_F(MovementListPatchTest, ChoicesAndRecordsItCannotPlaceBuildAfresh)
{
    movements[10]->totalAmount = 999;
    saveAndSettle();
    EXPECT_TRUE(vm->lastListBuildPatched());
    expectSameAsFresh(QStringLiteral("amount"));

    card->name = QStringLiteral("Platino");
    saveAndSettle();
    EXPECT_FALSE(vm->lastListBuildPatched());
    expectSameAsFresh(QStringLiteral("account renamed"));

    vm->setBasis(AccountingBasis::accrual);
    settle();
    EXPECT_FALSE(vm->lastListBuildPatched());
    expectSameAsFresh(QStringLiteral("accrual"));

    movements[11]->date = at(2026, 6, 2);
    saveAndSettle();
    EXPECT_TRUE(vm->lastListBuildPatched());
    expectSameAsFresh(QStringLiteral("moved under accrual"));

    vm->setSelectedMonth(Calendar::current().addingMonths(1, monthStart()));
    settle();
    EXPECT_FALSE(vm->lastListBuildPatched());
    expectSameAsFresh(QStringLiteral("next month"));
}

// A build handed the very list it kept (shared, so its entries are as they were) still rebuilds
// the days of the records changed since and of the engine's own records: a receipt folded or
// unfolded on them shows, and the other days are kept as they were.
TEST_F(MovementListPatchTest, TheSameListRebuildsTheDaysOfChangedAndEngineRecords)
{
    // The engine's own record: in no store.
    FinanceTransaction own(QStringLiteral("Pago"), 80, at(2026, 6, 13, 9), TransactionType::expense, nullptr, nullptr, nullptr);
    struct Case {
        const char* what;
        FinanceTransaction* record;
        bool noted;
    };
    const Case cases[] = {
        { "stored record, noted", movements[10], true },
        { "engine's record, not noted", &own, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A receipt of its own first.
        c.record->ticketID = QUuid::createUuid();
        c.record->ticketStoreName = QStringLiteral("Otro");
        QList<VirtualTransaction> entries;
        for (int day = 2; day <= 12; ++day)
            entries.append(VirtualTransaction(movements[day + 25], at(2026, 6, day, 8), std::nullopt));
        // The record's entry beside one of a receipt it joins below.
        movements[11]->ticketID = ticket;
        movements[11]->ticketStoreName = QStringLiteral("Súper");
        entries.append(VirtualTransaction(movements[11], at(2026, 6, 13, 8), std::nullopt));
        entries.append(VirtualTransaction(c.record, at(2026, 6, 13, 9), std::nullopt));
        entries.append(VirtualTransaction(movements[12], at(2026, 6, 14, 8), std::nullopt));

        MovementListInput input;

        input.engine = &engine;
        input.virtualTransactions = entries;
        input.selectedMonth = monthStart();
        const Calendar cal = Calendar::current();
        MovementListBuilder builder;
        const MovementListOutput first = builder.build(input, cal, Date::now());
        ASSERT_EQ(describe(first.sortedGroups), describe(MovementList::build(input, cal, Date::now()).sortedGroups));

        c.record->ticketID = ticket;
        c.record->ticketStoreName = QStringLiteral("Súper");
        if (c.noted)
            builder.noteChangedMovement(c.record);
        input.dataVersion = 1;
        const MovementListOutput second = builder.build(input, cal, Date::now());
        EXPECT_TRUE(builder.lastBuildPatched());
        const MovementListOutput fresh = MovementList::build(input, cal, Date::now());
        EXPECT_EQ(describe(second.sortedGroups), describe(fresh.sortedGroups));
        EXPECT_NE(describe(second.sortedGroups), describe(first.sortedGroups));
        // The days nothing changed on keep their entries.
        ASSERT_EQ(second.sortedGroups.size(), first.sortedGroups.size());
        for (qsizetype g = 0; g < first.sortedGroups.size(); ++g) {
            if (first.sortedGroups.at(g).date != cal.startOfDay(at(2026, 6, 13))) {
                EXPECT_EQ(second.sortedGroups.at(g).groupedItems.constData(), first.sortedGroups.at(g).groupedItems.constData());
            }
        }
    }
}

// The context names the first six rows of the list (newest day first, each day in the engine's
// order), whatever order the entries come in.
TEST_F(MovementListPatchTest, ContextNamesTheSixNewestRowsInAnyOrder)
{
    const Calendar cal = Calendar::current();
    for (int round = 0; round < 30; ++round) {
        DashboardDerivedInput in = vm->derivedInput();
        in.activeDashboardAccount = round % 3 == 0 ? debit : nullptr;
        QList<VirtualTransaction> entries;
        // Few days, many on each: ties on the day across the sixth row.
        for (int i = 0; i < 25; ++i) {
            VirtualTransaction v(movements[qsizetype(rng() % movements.size())], at(2026, 6, 10 + int(rng() % 4), int(rng() % 24)), std::nullopt);
            v.title = QStringLiteral("E%1").arg(i);
            entries.append(v);
        }
        if (round % 2)
            std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.date < b.date; });
        in.virtualTransactions = entries;

        QList<VirtualTransaction> expected;
        for (const VirtualTransaction& v : entries) {
            const FinanceTransaction* m = v.originalTransaction;
            if (!in.activeDashboardAccount || (m->account.get() && m->account->id == debit->id))
                expected.append(v);
        }
        std::stable_sort(expected.begin(), expected.end(),
            [&](const auto& a, const auto& b) { return cal.startOfDay(a.date) > cal.startOfDay(b.date); });
        QStringList titles;
        for (qsizetype i = 0; i < std::min<qsizetype>(6, expected.size()); ++i)
            titles << QStringLiteral(": ") + expected.at(i).title + QStringLiteral(" (");

        const QString text = DashboardScreenContext::dashboardScreenContextText(in).value_or(QString());
        QStringList shown;
        for (const QString& line : text.split(u'\n')) {
            if (line.startsWith(QStringLiteral("    * ")) && line.contains(QStringLiteral(": E"))) {
                const qsizetype from = line.indexOf(QStringLiteral(": E"));
                shown << line.mid(from, line.indexOf(QStringLiteral(" ("), from) - from + 2);
            }
        }
        EXPECT_EQ(shown, titles) << "round " << round;
    }
}

// The bell's reviews follow the saves: flags set and cleared, movements added and deleted, in
// the store's order, as a fresh pass over every movement lists them.
TEST_F(MovementListPatchTest, BellReviewsFollowSavesInTheStoresOrder)
{
    const auto shown = [](const QList<DashboardBell::Entry>& entries) {
        QStringList lines;
        for (const DashboardBell::Entry& e : entries)
            if (e.kind == DashboardBell::Kind::review)
                lines << e.id + u'|' + e.title + u'|' + e.detail + u'|' + e.amountText;
        return lines;
    };
    for (int step = 0; step < 60; ++step) {
        FinanceTransaction* t = movements[qsizetype(rng() % movements.size())];
        switch (rng() % 5) {
        case 0: t->needsAccountReview = !t->needsAccountReview.get().value_or(false); break;
        case 1: t->needsCategoryReview = rng() % 2 ? std::optional<bool>(true) : std::nullopt; break;
        case 2: t->totalAmount = t->totalAmount + 5; break;
        case 3: {
            FinanceTransaction* added = newMovement(int(rng() % 100));
            added->needsCategoryReview = true;
            movements.append(added);
            break;
        }
        default:
            if (movements.size() > 5) {
                movements.removeOne(t);
                context().remove(t);
            }
        }
        saveAndSettle();
        const QList<DashboardBell::Entry> fresh = DashboardBell::entries({}, DashboardBell::purchasesToReview(vm->allTransactions()), vm->baseCurrencyCode());
        ASSERT_EQ(shown(vm->bellEntries()), shown(fresh)) << "step " << step;
    }
}

// The dark header, the pending section it feeds, the bell's button and a pending section
// listing the screen's occurrences itself.
struct HeaderSections {
    // Each section follows `language`, as the app's follow their QML engine's.
    HeaderSections(FinanceDashboardViewModel* screen, LocalizationManager& language)
    {
        for (QObject* section : std::initializer_list<QObject*> { &header, &pending, &actions, &own, &hero })
            ServicesLookup::hand(*section, language);
        header.setScreen(screen);
        pending.setScreen(screen);
        pending.setPendingSource(&header);
        actions.setScreen(screen);
        own.setScreen(screen);
        hero.setScreen(screen);
    }
    DashboardDarkHeaderController header;
    DashboardPendingController pending;
    DashboardActionsController actions;
    DashboardPendingController own;
    DashboardHeroController hero;
};

// The pending cards, the header's waiting list and summary, the hero's texts and the bell's
// count, kept by sections that followed every save, against sections attached afresh, after
// random saves with the basis, the account card and the language changed now and then.
TEST_F(MovementListPatchTest, PendingCardsAndHeaderCountsMatchFreshSectionsAfterRandomSaves)
{
    const auto ids = [](const QList<VirtualTransaction>& entries) {
        QStringList out;
        for (const VirtualTransaction& v : entries)
            out << v.id + u'|' + QString::number(v.amount, 'g', 17) + u'|' + QString::number(v.date.timeIntervalSince1970(), 'g', 17);
        return out;
    };
    // Monthly series begun in the spring: their June occurrences wait for confirmation.
    for (int i = 20; i < 30; ++i) {
        movements[i]->isFixed = true;
        movements[i]->date = at(2026, 3 + i % 3, 1 + i - 20 + (i % 2) * 10);
    }
    saveAndSettle();
    HeaderSections kept(vm.get(), appLanguage);
    auto& [header, pending, actions, own, hero] = kept;
    // The view reads the cards at once and on each change.
    for (DashboardPendingController* section : { &pending, &own }) {
        QObject::connect(section, &DashboardPendingController::cardsChanged, section, [section] { section->cards(); });
        section->cards();
    }
    int withCards = 0;
    for (int step = 0; step < 80; ++step) {
        FinanceTransaction* t = movements[qsizetype(rng() % movements.size())];
        const int op = int(rng() % 11);
        const int buildsBefore = pending.cardBuilds();
        const int writesBefore = pending.cardWrites();
        const QVariantList cardsBefore = pending.cards();
        switch (op) {
        case 0: t->totalAmount = t->totalAmount + 1 + int(rng() % 40); break;
        case 10: vm->setSelectedMonth(at(2026, rng() % 3 ? 6 : 7, 1, 0)); break;
        case 8: t->isFixed = !t->isFixed; break;
        case 1: t->date = at(2026, 6, 1 + int(rng() % 28), int(rng() % 24)); break;
        case 2: t->title = t->title.get() + u'+'; break;
        case 3: t->account = accounts[rng() % accounts.size()]; break;
        case 4: movements.append(newMovement(int(rng() % 1000))); break;
        case 5:
            movements.removeOne(t);
            context().remove(t);
            break;
        case 6: vm->setBasis(rng() % 2 ? AccountingBasis::accrual : AccountingBasis::cash); break;
        case 7: {
            const double positions[] = { -1, 0, 1, 2 };
            vm->setCarouselProgress(positions[rng() % 4]);
            break;
        }
        case 9:
            appLanguage.setLanguage(rng() % 2 ? AppLanguage::English : AppLanguage::Spanish);
            break;
        }
        saveAndSettle();
        SCOPED_TRACE(step);
        // A save of movements builds the cards once, from its recompute's list.
        if (op <= 5 || op == 8) {
            ASSERT_LE(pending.cardBuilds() - buildsBefore, 1) << "op " << op;
        }
        // Cards that show what they showed are kept, not written again.
        if (pending.cards() == cardsBefore) {
            ASSERT_EQ(pending.cardWrites(), writesBefore) << "op " << op;
        }
        HeaderSections fresh(vm.get(), appLanguage);
        auto& [freshHeader, freshPending, freshActions, freshOwn, freshHero] = fresh;
        ASSERT_EQ(ids(header.pendingList()), ids(freshHeader.pendingList()));
        ASSERT_EQ(header.summaryColumns(), freshHeader.summaryColumns())
            << QJsonDocument::fromVariant(header.summaryColumns()).toJson(QJsonDocument::Compact).toStdString() << "\n"
            << QJsonDocument::fromVariant(freshHeader.summaryColumns()).toJson(QJsonDocument::Compact).toStdString();
        ASSERT_EQ(pending.cards(), freshPending.cards());
        ASSERT_EQ(pending.title(), freshPending.title());
        ASSERT_EQ(own.cards(), freshOwn.cards());
        ASSERT_EQ(own.hasCards(), freshOwn.hasCards());
        ASSERT_EQ(actions.bellCount(), freshActions.bellCount());
        ASSERT_EQ(header.showsAlertsSection(), freshHeader.showsAlertsSection());
        ASSERT_EQ(header.topSpacerHeight(), freshHeader.topSpacerHeight());
        ASSERT_EQ(header.walletReviewCount(), freshHeader.walletReviewCount());
        ASSERT_EQ(header.showsWalletBanner(), freshHeader.showsWalletBanner());
        ASSERT_EQ(header.showsSummaryCardsRow(), freshHeader.showsSummaryCardsRow());
        ASSERT_EQ(hero.title(), freshHero.title());
        ASSERT_EQ(hero.amountText(), freshHero.amountText());
        ASSERT_EQ(hero.figures(), freshHero.figures());
        ASSERT_EQ(hero.buttons(), freshHero.buttons());
        ASSERT_EQ(actions.bellCount(),
            int(vm->bellEntries().size() + DashboardBell::unreadAlerts(AlertsModalModel::listedAlerts(vm->storedAlerts())).size()));
        withCards += pending.cards().isEmpty() ? 0 : 1;
    }
    appLanguage.setLanguage(AppLanguage::System);
    // Most steps had cards to compare.
    EXPECT_GT(withCards, 40);
}
