/*
 * Exercises the sheet where contributions to one objective are registered, edited and deleted,
 * together with its summary, page gestures, date button and QML. The objective's currentAmount is
 * the sum of its entries, so the tests change entries through the view model and compare the total
 * in a fresh context over the file. Page 0 is for adding and page 1 is the history;
 * ContributionPaging decides from plain numbers what a drag does, and the view model applies the
 * result to its page state. Counters for haptics and data changes tell accepted actions from
 * refused ones.
 */
#include <cmath>
#include <limits>

#include <QCoreApplication>

#include "App/SpotlightManager.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Views/FormComponents/FormSupport.h"
#include "Views/Objectives/ObjectiveFixture.h"
#include "Views/Objectives/ObjectivesListView/ObjectivesListViewModel.h"
#include "Views/Objectives/UpdateObjectiveProgressView/ContributionPaging.h"
#include "Views/Objectives/UpdateObjectiveProgressView/ContributionServices.h"
#include "Views/Objectives/UpdateObjectiveProgressView/UpdateObjectiveProgressViewModel.h"

namespace {

// In seconds, the unit addingTimeInterval takes.
constexpr double day = 86400;

} // namespace

class Contributions : public ObjectiveFixture {
protected:
    // The base set-up runs first because it prepares the store. The callbacks must be in place
    // before sheet() hands them over.
    void SetUp() override
    {
        ObjectiveFixture::SetUp();
        contributionServices.successNotification = [this] { ++successes; };
        contributionServices.mediumImpact = [this] { ++mediumImpacts; };
    }

    // Services come before the objective id, so they are present from the moment the sheet has
    // something to act on. It does not call appear(), so a test that wants the migration must do
    // so itself.
    std::unique_ptr<UpdateObjectiveProgressViewModel> sheet(FinanceObjective* o)
    {
        auto vm = std::make_unique<UpdateObjectiveProgressViewModel>(context());
        vm->setServices(contributionServices);
        vm->setObjectiveId(o->id);
        return vm;
    }
    // The objective and its entries as the file holds them.
    FinanceObjective* stored(const QUuid& id)
    {
        // Kept in a member so that the returned object outlives this call. The next call replaces
        // the context, so do not hold a result across two calls; the tests call stored() anew for
        // each check.
        fresh = freshContext();
        return fresh->fetchById<FinanceObjective>(id);
    }
    // Keys pressed on the shared number pad, from an empty text.
    static QString typed(const QStringList& keys)
    {
        FormSupport pad;
        QString text;
        for (const QString& key : keys) {
            // An invalid result means the pad refused the key, and the text stays as it was.
            const QVariant written = pad.applyPadKey(text, key);
            if (written.isValid())
                text = written.toString();
        }
        return text;
    }

    std::unique_ptr<ModelContext> fresh;
    // The haptics every sheet the fixture opens is handed.
    ContributionServices contributionServices;
    // Goes up when a contribution is registered or an edit is saved; the migration leaves it
    // alone.
    int successes = 0;
    // Goes up once for each confirmed delete.
    int mediumImpacts = 0;
};

// One ledger carried from step to step, with later figures building on earlier ones: 250, 1,484.5,
// 2,734.5, 1,234.5, 0. Changing an amount early on shifts all that follow.
TEST_F(Contributions, LedgerThroughMigrationRegisterEditAndDelete)
{
    FinanceObjective* o = objective(QStringLiteral("Viaje"), 5000, 250, QStringLiteral("MXN"), 10);
    saveSetup();
    auto vm = sheet(o);

    // An amount saved before contributions existed becomes the first one, at the creation
    // date, once only.
    vm->appear();
    // The first call has already made an entry, so a second must not add the 250 again.
    vm->appear();
    ASSERT_EQ(stored(o->id)->progressEntries.size(), 1);
    EXPECT_EQ(stored(o->id)->progressEntries.at(0)->amount, 250);
    EXPECT_EQ(stored(o->id)->progressEntries.at(0)->date, o->creationDate);
    EXPECT_EQ(stored(o->id)->currentAmount, 250);
    // The migration is written without any action by the user, so it gives no success haptic,
    // though it does count as a data change at the end.
    EXPECT_EQ(successes, 0);

    // Register 1,234.5 typed on the pad, dated three days ago.
    vm->setAddedAmountString(typed({ "1", "2", "3", "4", "decimal", "5" }));
    EXPECT_EQ(vm->addedAmountString(), QStringLiteral("1,234.5"));
    EXPECT_TRUE(vm->canAdd());
    vm->setEntryDate(Date::now().addingTimeInterval(-3 * day));
    vm->setShowingDatePicker(true);
    // Set to the history page so the check below can tell that registering leaves the page alone
    // while it resets the amount, the date and the calendar.
    vm->setCurrentPage(1);
    ASSERT_TRUE(vm->registerNewEntry());
    // 250 + 1,234.5 = 1,484.5, which leaves 3,515.5 of the 5,000; the search subtitle below is
    // matched on that figure.
    EXPECT_EQ(stored(o->id)->currentAmount, 1484.5);
    EXPECT_EQ(vm->addedAmountString(), QString());
    EXPECT_EQ(vm->entryDate(), Date::now());
    EXPECT_FALSE(vm->showingDatePicker());
    EXPECT_EQ(vm->currentPage(), 1);
    EXPECT_EQ(successes, 1);
    // The search entry now shows what is left.
    EXPECT_TRUE(search.indexedObjectiveSubtitle(o->id).contains(QStringLiteral("$3515")))
        << search.indexedObjectiveSubtitle(o->id).toStdString();

    // Newest first: the new one (three days ago) before the migrated one (ten days ago).
    const QList<ObjectiveProgressEntry*> sorted = vm->sortedEntries();
    ASSERT_EQ(sorted.size(), 2);
    EXPECT_EQ(sorted.at(0)->amount, 1234.5);
    // The row text always carries two decimals and a plus sign, unlike the text typed on the pad.
    EXPECT_EQ(vm->entries().at(0).toMap().value("amountText").toString(), QStringLiteral("+$1,234.50"));

    // Editing: the text reads back to the amount; a whole amount is grouped without decimals.
    vm->startEditing(*sorted.at(0));
    EXPECT_TRUE(vm->showingEditSheet());
    EXPECT_EQ(vm->editAmountString(), QStringLiteral("1,234.50"));
    // Starting on another entry while the sheet is open switches the sheet to it, so the save
    // below changes the migrated 250 and not the 1,234.5.
    vm->startEditing(*sorted.at(1));
    EXPECT_EQ(vm->editAmountString(), QStringLiteral("250"));
    vm->setEditAmountString(QStringLiteral("1,500"));
    // One day ago is later than three days ago, so this entry moves to the top of the list; the
    // steps below rely on finding it at index 0.
    vm->setEditDate(Date::now().addingTimeInterval(-day));
    ASSERT_TRUE(vm->saveEditedEntry());
    EXPECT_FALSE(vm->showingEditSheet());
    // The edit replaces 250 by 1,500 instead of adding to it: 1,234.5 + 1,500 = 2,734.5.
    EXPECT_EQ(stored(o->id)->currentAmount, 2734.5);
    EXPECT_EQ(successes, 2);
    // A second tap while the sheet slides away changes nothing.
    EXPECT_FALSE(vm->saveEditedEntry());
    EXPECT_EQ(successes, 2);
    vm->startEditing(*vm->sortedEntries().at(0));
    EXPECT_EQ(vm->editAmountString(), QStringLiteral("1,500"));
    // An empty text is refused and the sheet stays open.
    vm->setEditAmountString(QString());
    EXPECT_FALSE(vm->saveEditedEntry());
    EXPECT_TRUE(vm->showingEditSheet());
    vm->closeEditSheet();

    // Deleting through the confirmation, which names the amount.
    const QString firstId = vm->entries().at(0).toMap().value("entryId").toString();
    vm->requestDelete(firstId);
    EXPECT_TRUE(vm->showingDeleteAlert());
    EXPECT_EQ(vm->deleteAlertMessage(),
        QStringLiteral("¿Estás seguro de que deseas eliminar esta aportación de $1,500.00? Se recalculará el progreso de tu objetivo."));
    vm->cancelDelete();
    EXPECT_EQ(stored(o->id)->progressEntries.size(), 2);
    // Cancelling dropped the question, so it has to be asked again before confirmDelete.
    vm->requestDelete(firstId);
    ASSERT_TRUE(vm->confirmDelete());
    EXPECT_EQ(stored(o->id)->currentAmount, 1234.5);
    EXPECT_EQ(mediumImpacts, 1);
    // The id is read again because the deleted entry was at index 0 and the other one has taken
    // its place.
    vm->requestDelete(vm->entries().at(0).toMap().value("entryId").toString());
    ASSERT_TRUE(vm->confirmDelete());
    EXPECT_EQ(stored(o->id)->currentAmount, 0);
    EXPECT_TRUE(stored(o->id)->progressEntries.isEmpty());
    EXPECT_EQ(mediumImpacts, 2);
    // Nothing to migrate any more.
    vm->appear();
    EXPECT_TRUE(stored(o->id)->progressEntries.isEmpty());
    // Migration, registration, edit and two deletes make five. The repeated appear, the refused
    // saves and the cancelled delete add nothing.
    EXPECT_EQ(dataChanges, 5);
}

TEST_F(Contributions, RefusedAmountsAndMissingRecordsChangeNothing)
{
    FinanceObjective* none = objective(QStringLiteral("Nada"), 1000, 0);
    FinanceObjective* o = objective(QStringLiteral("Auto"), 1000, 0);
    // Both entries get the same date because the clock is pinned, which sets up the tie checked
    // below.
    auto* a = add(new ObjectiveProgressEntry(100, Date::now(), o));
    auto* b = add(new ObjectiveProgressEntry(200, Date::now(), o));
    add(new ObjectiveProgressEntry(50, Date::now().addingTimeInterval(day), o));
    o->recalculateCurrentAmount();
    saveSetup();

    auto empty = sheet(none);
    empty->appear();
    EXPECT_TRUE(empty->sortedEntries().isEmpty());
    // Covers no text, zero in two spellings, a negative amount and letters. registerNewEntry is
    // called even though canAdd is false, as it must refuse by itself and not count on a disabled
    // button.
    for (const char* text : { "", "0", "-5", "0.00", "abc" }) {
        empty->setAddedAmountString(QString::fromUtf8(text));
        EXPECT_FALSE(empty->canAdd()) << text;
        EXPECT_FALSE(empty->registerNewEntry()) << text;
    }
    // Also shows that appear() on an objective with an amount of 0 creates no entry.
    EXPECT_EQ(dataChanges, 0);

    // A future entry first; equal dates keep the list's order.
    auto vm = sheet(o);
    const QList<ObjectiveProgressEntry*> sorted = vm->sortedEntries();
    ASSERT_EQ(sorted.size(), 3);
    EXPECT_EQ(sorted.at(0)->amount, 50);
    // The expected entry is worked out from the objective's own list, since the test does not
    // assume that a was stored before b.
    EXPECT_EQ(sorted.at(1), o->progressEntries.items().indexOf(a) < o->progressEntries.items().indexOf(b) ? a : b);

    // A confirmation whose entry was deleted meanwhile does nothing.
    vm->requestDelete(Text::uuidString(a->id));
    // Removed behind the sheet's back: confirmDelete has to find the entry by its id again and
    // give up, with no haptic.
    context().remove(a);
    saveSetup();
    EXPECT_FALSE(vm->confirmDelete());
    EXPECT_EQ(mediumImpacts, 0);
    EXPECT_EQ(successes, 0);
}

TEST_F(Contributions, AFailedSaveRollsBackAndKeepsTheSheetAsItWas)
{
    FinanceObjective* o = objective(QStringLiteral("Viaje"), 1000, 0);
    add(new ObjectiveProgressEntry(300, Date::now(), o));
    o->recalculateCurrentAmount();
    reopenReadOnly();
    // The store was reopened, so the objective is fetched from the new context and o is no longer
    // used.
    FinanceObjective* readOnly = context().fetch<FinanceObjective>().first();
    auto vm = sheet(readOnly);

    // A valid amount, so the refusal comes from the save itself and not from the check on the
    // text.
    vm->setAddedAmountString(QStringLiteral("100"));
    vm->setShowingDatePicker(true);
    EXPECT_FALSE(vm->registerNewEntry());
    EXPECT_FALSE(vm->errorMessage().isEmpty());
    // The form is only cleared after a successful save; here the text and the open calendar stay
    // so that the user can try again.
    EXPECT_EQ(vm->addedAmountString(), QStringLiteral("100"));
    EXPECT_TRUE(vm->showingDatePicker());
    // Still 300 and not 400: both the new entry and the recalculated total are taken back in
    // memory.
    EXPECT_EQ(vm->objective()->currentAmount, 300);
    EXPECT_EQ(vm->entryCount(), 1);
    vm->clearError();

    vm->startEditing(*vm->sortedEntries().first());
    vm->setEditAmountString(QStringLiteral("900"));
    EXPECT_FALSE(vm->saveEditedEntry());
    EXPECT_TRUE(vm->showingEditSheet());
    // The edit had put 900 into the entry before the save failed; the rollback has to restore the
    // entry as well as the total.
    EXPECT_EQ(vm->sortedEntries().first()->amount, 300);
    EXPECT_EQ(vm->objective()->currentAmount, 300);
    vm->closeEditSheet();

    vm->requestDelete(vm->entries().first().toMap().value("entryId").toString());
    EXPECT_FALSE(vm->confirmDelete());
    EXPECT_EQ(vm->entryCount(), 1);
    EXPECT_EQ(vm->objective()->currentAmount, 300);
    EXPECT_FALSE(vm->errorMessage().isEmpty());

    // Haptics and change notices follow a successful save, so three failures leave all three
    // counters at zero.
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(mediumImpacts, 0);
    EXPECT_EQ(dataChanges, 0);
}

TEST_F(Contributions, SummaryCardTexts)
{
    struct Case {
        double current;
        double target;
        const char* percent;
        const char* remaining;
        bool completed;
        double fraction;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The per cent is cut, not rounded (0.99999 gives 99), and the fraction stays between 0 and 1.
    // A target of 0 counts as completed with a fraction of 0. For -50 the missing amount is 1,000
    // + 50 = 1,050. Comparisons with NaN are false, so that row fixes which way the result falls:
    // completed, nothing missing, fraction 0.
    const Case cases[] = {
        { 250, 1000, "25% completado", "Faltan $750.00", false, 0.25 },
        { 999.99, 1000, "99% completado", "Faltan $0.01", false, 0.99999 },
        { 1200, 1000, "100% completado", "", true, 1 },
        { 1000, 1000, "100% completado", "", true, 1 },
        { 0, 0, "0% completado", "", true, 0 },
        { 50, 0, "0% completado", "", true, 0 },
        // Never written by the sheet, but a stored value may be anything.
        { -50, 1000, "0% completado", "Faltan $1,050.00", false, 0 },
        { nan, 1000, "0% completado", "", true, 0 },
    };
    for (const Case& c : cases) {
        FinanceObjective* o = objective(QStringLiteral("Meta"), c.target, 0);
        // Set directly and without entries, so the summary is built from the stored amount, even
        // one that no sum of entries would give.
        o->currentAmount = c.current;
        auto vm = sheet(o);
        const QVariantMap summary = vm->summary();
        const std::string label = std::to_string(c.current) + " of " + std::to_string(c.target);
        EXPECT_EQ(summary.value("percentText").toString(), QString::fromUtf8(c.percent)) << label;
        EXPECT_EQ(summary.value("remainingText").toString(), QString::fromUtf8(c.remaining)) << label;
        EXPECT_EQ(summary.value("isCompleted").toBool(), c.completed) << label;
        EXPECT_DOUBLE_EQ(summary.value("fraction").toDouble(), c.fraction) << label;
    }
    FinanceObjective* usd = objective(QStringLiteral("Dólares"), 100, 0, QStringLiteral("USD"));
    // XTS is the currency code reserved for testing. It has no symbol of its own, and the badge
    // falls back to "$".
    FinanceObjective* odd = objective(QStringLiteral("Rara"), 100, 0, QStringLiteral("XTS"));
    odd->icon = QString();
    EXPECT_EQ(sheet(usd)->badgeSymbol(), QStringLiteral("$"));
    EXPECT_EQ(sheet(odd)->badgeSymbol(), QStringLiteral("$"));
    // With no icon set the sheet shows "target".
    EXPECT_EQ(sheet(odd)->icon(), QStringLiteral("target"));
    Currency::setPrivacyMaskingHook([] { return true; });
    EXPECT_EQ(sheet(usd)->formatCurrency(12), Currency::mask);
}

TEST_F(Contributions, PageGeometryAndDragRules)
{
    using namespace ContributionPaging;
    const double h = 700;
    // page, current page, drag offset: offset, opacity
    struct Placement {
        int page;
        int current;
        double drag;
        double offset;
        double opacity;
    };
    // The pages are stacked, so an offset is (page - current) × 700 plus the drag: page 1 dragged
    // by -40 from page 0 sits at 660. Page 0 does not follow a downward drag (30 gives 0),
    // although page 1 moves to 730. The incoming page is at half opacity after 40 points, is full
    // by 120, and stays hidden when the drag goes the wrong way.
    const Placement placements[] = {
        { 0, 0, 0, 0, 1 }, { 1, 0, 0, 700, 0 },
        { 0, 0, -40, -40, 1 }, { 1, 0, -40, 660, 0.5 }, { 1, 0, -120, 580, 1 },
        { 0, 0, 30, 0, 1 }, { 1, 0, 30, 730, 0 },
        { 1, 1, 0, 0, 1 }, { 0, 1, 0, -700, 0 }, { 0, 1, 40, -660, 0.5 },
    };
    for (const Placement& p : placements) {
        EXPECT_DOUBLE_EQ(pageOffset(p.page, p.current, p.drag, h), p.offset) << p.page << "/" << p.current << "/" << p.drag;
        EXPECT_DOUBLE_EQ(pageOpacity(p.page, p.current, p.drag), p.opacity) << p.page << "/" << p.current << "/" << p.drag;
    }

    // The pages layer: dx, dy, predicted dy -> follows, turns.
    struct PageDrag {
        double dx;
        double dy;
        double predicted;
        bool follows;
        bool turns;
    };
    const PageDrag drags[] = {
        { 0, -15, -20, true, false },   // slow and short: springs back
        { 0, -15, -31, true, true },    // the same with a flick
        { 0, -19, -19, true, true },    // past 18 points, any speed
        { 40, -20, -60, false, false }, // mostly sideways
        { 0, 30, 60, false, false },    // downwards
        { 0, -10, -10, false, false },  // not yet past 10
    };
    for (const PageDrag& d : drags) {
        // An empty result means the drag is not for the pages layer, which differs from an offset
        // of 0.
        EXPECT_EQ(pageDragOffset(0, d.dx, d.dy).has_value(), d.follows) << d.dx << "," << d.dy;
        EXPECT_EQ(pageDragTurnsToHistory(0, d.dx, d.dy, d.predicted), d.turns) << d.dx << "," << d.dy;
        // The first argument is the current page. The same drags made on the history page neither
        // move the pages nor turn them.
        EXPECT_FALSE(pageDragOffset(1, d.dx, d.dy).has_value());
        EXPECT_FALSE(pageDragTurnsToHistory(1, d.dx, d.dy, d.predicted));
    }

    // Header (history page only), history list (at its top only), empty history.
    EXPECT_TRUE(headerDragReturns(1, 0, 21));
    // The limit itself does not count: 21 points down return to the add page, 20 do not. A drag of
    // 30 sideways and 21 down is refused as mostly sideways.
    EXPECT_FALSE(headerDragReturns(1, 0, 20));
    EXPECT_FALSE(headerDragReturns(1, 30, 21));
    EXPECT_FALSE(headerDragReturns(0, 0, 60));
    EXPECT_TRUE(historyDragReturns(1, 0, 0, 40));
    // The arguments are page, scroll offset, dx and dy. The list needs a longer pull than the
    // header: 30 is too short and 40 is enough. Scrolled by as little as 3, it keeps even a pull
    // of 80 for itself, while -40, pulled beyond its top, still counts as being at the top.
    EXPECT_FALSE(historyDragReturns(1, 0, 0, 30));
    EXPECT_FALSE(historyDragReturns(1, 0, 30, 40));
    EXPECT_FALSE(historyDragReturns(1, 3, 0, 80));
    EXPECT_TRUE(historyDragReturns(1, -40, 0, 80));
    EXPECT_TRUE(emptyHistoryDragReturns(21));
    EXPECT_FALSE(emptyHistoryDragReturns(20));

    // The add page's swipe-ups: source, dx, dy -> opens.
    struct Swipe {
        SwipeUpSource source;
        double dx;
        double dy;
        bool opens;
    };
    // The amount block opens the history beyond 20 points up and the hint beyond 15, with the
    // limit itself excluded in both. Moving 50 sideways cancels a swipe of 30 up, and a downward
    // swipe on the hint does nothing.
    const Swipe swipes[] = {
        { SwipeUpSource::AmountBlock, 0, -20, false }, { SwipeUpSource::AmountBlock, 0, -21, true },
        { SwipeUpSource::AmountBlock, 50, -30, false }, { SwipeUpSource::SwipeHint, 0, -15, false },
        { SwipeUpSource::SwipeHint, 0, -16, true }, { SwipeUpSource::SwipeHint, 0, 40, false },
    };
    for (const Swipe& s : swipes)
        EXPECT_EQ(swipeUpOpensHistory(s.source, s.dx, s.dy), s.opens) << s.dx << "," << s.dy;
}

TEST_F(Contributions, ThePageStateFollowsTheGestures)
{
    // Not saved, since gestures change only the state of the sheet and nothing in the store.
    FinanceObjective* o = objective(QStringLiteral("Viaje"), 1000, 0);
    auto vm = sheet(o);
    EXPECT_TRUE(vm->interactiveDismissEnabled());
    vm->setShowingDatePicker(true);
    vm->pageDragChanged(0, -40);
    EXPECT_EQ(vm->dragOffset(), -40);
    EXPECT_DOUBLE_EQ(vm->pageOpacity(1), 0.5);
    // A drag of 40 is past the 18 points needed, so the page turns without a flick. Turning also
    // clears the drag offset and closes the calendar.
    vm->pageDragEnded(0, -40, -40);
    EXPECT_EQ(vm->currentPage(), 1);
    EXPECT_EQ(vm->dragOffset(), 0);
    EXPECT_FALSE(vm->showingDatePicker());
    // On the history page a downward drag leads back to the add page, so dismissing the sheet by
    // dragging is switched off there.
    EXPECT_FALSE(vm->interactiveDismissEnabled());

    // With the list scrolled to 120 a pull of 80 only scrolls it. The header still returns to the
    // add page, and the stored offset goes back to 0; a leftover 120 would block the next pull on
    // the history.
    vm->setListScrollOffsetY(120);
    vm->historyDragEnded(0, 80);
    EXPECT_EQ(vm->currentPage(), 1);
    vm->headerDragEnded(0, 25);
    EXPECT_EQ(vm->currentPage(), 0);
    EXPECT_EQ(vm->listScrollOffsetY(), 0);
    vm->amountSwipeEnded(0, -25);
    EXPECT_EQ(vm->currentPage(), 1);
    vm->emptyHistoryDragEnded(25);
    EXPECT_EQ(vm->currentPage(), 0);
}

TEST_F(Contributions, DateButtonAroundMidnight)
{
    // Half a minute after midnight of 2026-06-15 in Mexico City.
    const Date midnight = Calendar::current().startOfDay(Date::now());
    // Lasts until the end of the test, so every label below is worked out at 00:00:30. midnight is
    // computed before it, from the fixture's clock.
    testing_support::PinnedClock pinned(midnight.addingTimeInterval(30));
    EXPECT_EQ(UpdateObjectiveProgressViewModel::formatDateButton(midnight), QStringLiteral("Hoy"));
    // Labels go by calendar day and not by elapsed time: 23:59:59 still ahead is "Hoy", while one
    // second before midnight, only 31 seconds ago, is "Ayer".
    EXPECT_EQ(UpdateObjectiveProgressViewModel::formatDateButton(midnight.addingTimeInterval(day - 1)), QStringLiteral("Hoy"));
    EXPECT_EQ(UpdateObjectiveProgressViewModel::formatDateButton(midnight.addingTimeInterval(-1)), QStringLiteral("Ayer"));
    EXPECT_EQ(UpdateObjectiveProgressViewModel::formatDateButton(midnight.addingTimeInterval(-day)), QStringLiteral("Ayer"));
    // One second beyond yesterday's start falls on the 13th and gets a plain date. The next day
    // has no word of its own either and reads "16 jun".
    EXPECT_EQ(UpdateObjectiveProgressViewModel::formatDateButton(midnight.addingTimeInterval(-day - 1)), QStringLiteral("13 jun"));
    EXPECT_EQ(UpdateObjectiveProgressViewModel::formatDateButton(midnight.addingTimeInterval(day)), QStringLiteral("16 jun"));
}

TEST_F(Contributions, SheetLoadsOffscreenOnBothPagesWithTheEditSheet)
{
    FinanceObjective* o = objective(QStringLiteral("Viaje a Japón"), 2000, 0, QStringLiteral("USD"), 20);
    o->icon = QStringLiteral("✈️");
    o->colorHex = QStringLiteral("#0A84FF");
    add(new ObjectiveProgressEntry(500, Date::now().addingTimeInterval(-5 * day), o));
    add(new ObjectiveProgressEntry(120.5, Date::now().addingTimeInterval(-day), o));
    // Brings the amount to 620.5 to match the two entries; without it the objective would be saved
    // with 0.
    o->recalculateCurrentAmount();
    saveSetup();
    auto vm = sheet(o);
    auto loaded = testing_support::loadQml(QStringLiteral("Objectives/UpdateObjectiveProgressView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    showAndCapture(window, item, QStringLiteral("contributions-add"));

    // Typing on the pad and registering goes through the view-model.
    for (const char* key : { "padKey_7", "padKey_5" }) {
        QQuickItem* padKey = testing_support::findItem(item, QString::fromLatin1(key));
        ASSERT_NE(padKey, nullptr) << key;
        // A real click at the key's centre, so the path from the QML pad to the view model is
        // covered, not only the setter.
        QTest::mouseClick(&window, Qt::LeftButton, {}, padKey->mapToScene(QPointF(padKey->width() / 2, padKey->height() / 2)).toPoint());
    }
    EXPECT_EQ(vm->addedAmountString(), QStringLiteral("75"));
    QQuickItem* registerButton = testing_support::findItem(item, QStringLiteral("registerButton"));
    ASSERT_NE(registerButton, nullptr);
    QTest::mouseClick(&window, Qt::LeftButton, {}, registerButton->mapToScene(QPointF(registerButton->width() / 2, 25)).toPoint());
    // Two entries from the set-up plus the 75 just registered.
    EXPECT_EQ(vm->entryCount(), 3);
    EXPECT_EQ(successes, 1);

    vm->setShowingDatePicker(true);
    // Gives the opening animation time to finish, so the picture shows the final state. The longer
    // waits below serve the page turn and the edit sheet.
    QTest::qWait(250);
    showAndCapture(window, item, QStringLiteral("contributions-add-calendar"));
    vm->showHistory();
    QTest::qWait(600);
    showAndCapture(window, item, QStringLiteral("contributions-history"));
    QQuickItem* history = testing_support::findItem(item, QStringLiteral("contributionHistoryPage"));
    ASSERT_NE(history, nullptr);
    // At rest the current page has offset 0; a tolerance of one point allows for an animation that
    // is just settling.
    EXPECT_NEAR(history->y(), 0, 1);
    EXPECT_FALSE(vm->interactiveDismissEnabled());

    // Passes the id as text, as a QML row would, where the ledger test passes the entry itself.
    vm->startEditing(vm->entries().at(0).toMap().value("entryId").toString());
    QTest::qWait(400);
    showAndCapture(window, item, QStringLiteral("contributions-edit"));
    QQuickItem* editSheet = testing_support::findItem(item, QStringLiteral("editContributionSheet"));
    ASSERT_NE(editSheet, nullptr);
    EXPECT_TRUE(editSheet->isVisible());
    vm->setShowingEditDatePicker(true);
    QTest::qWait(250);
    showAndCapture(window, item, QStringLiteral("contributions-edit-calendar"));
    vm->closeEditSheet();

    vm->requestDelete(vm->entries().at(0).toMap().value("entryId").toString());
    QTest::qWait(100);
    showAndCapture(window, item, QStringLiteral("contributions-delete-alert"));
    vm->cancelDelete();

    // The empty history.
    FinanceObjective* fresh = objective(QStringLiteral("Bici"), 300, 0);
    saveSetup();
    // Points the open sheet at another objective without reloading the QML, so the bindings have
    // to follow. It has no entries, and the history page, still current, shows its empty state.
    vm->setObjectiveId(fresh->id);
    QTest::qWait(100);
    showAndCapture(window, item, QStringLiteral("contributions-history-empty"));
    QQuickItem* emptyHistory = testing_support::findItem(item, QStringLiteral("emptyHistory"));
    ASSERT_NE(emptyHistory, nullptr);
    EXPECT_TRUE(emptyHistory->isVisible());
    // Warnings gathered over the whole test count here, including those raised after loading by
    // later bindings.
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}

TEST_F(Contributions, TheObjectivesListOpensAndClosesTheSheet)
{
    FinanceObjective* o = objective(QStringLiteral("Viaje"), 1000, 250);
    saveSetup();
    // Declared before the loaded QML, so it is destroyed after the items that point to it.
    ObjectivesListViewModel list(engine, context(), board);
    handInput(list);
    auto loaded = testing_support::loadQml(QStringLiteral("Objectives/ObjectivesListView.qml"), {},
        { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&list) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
    ASSERT_NE(item, nullptr);
    QQuickWindow window;
    // Selecting an objective is what creates the contributions view model; the list's QML then
    // shows the sheet.
    list.selectObjective(Text::uuidString(o->id));
    ASSERT_NE(list.contributions(), nullptr);
    QTest::qWait(400);
    showAndCapture(window, item, QStringLiteral("objectives-contributions-sheet"));
    QQuickItem* sheetView = testing_support::findItem(item, QStringLiteral("updateObjectiveProgressView"));
    ASSERT_NE(sheetView, nullptr);
    EXPECT_TRUE(sheetView->isVisible());
    // Coming on screen turned the saved amount into the first contribution.
    EXPECT_EQ(o->progressEntries.size(), 1);
    // The sheet asks to be closed and the list lets go of it. Events run in between, so the
    // selection and the view model are checked only afterwards.
    list.contributions()->dismiss();
    QCoreApplication::processEvents();
    EXPECT_FALSE(list.hasSelectedObjective());
    EXPECT_EQ(list.contributions(), nullptr);
    EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
}
