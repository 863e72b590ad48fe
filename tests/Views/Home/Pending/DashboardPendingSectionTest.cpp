/*
 * Exercises the dashboard's pending section at two levels. The free functions decide,
 * advanceDialog, confirmationDateDialog and card are called directly with an occurrence and a
 * moment, while the controller is driven as a user would: setPending supplies the occurrences,
 * handlePendingConfirmation books or opens an alert, and chooseNativeAlertButton completes the
 * choice. Bookings are then read back through a separate context, so a test sees what was stored
 * and not just what is in memory. The last two tests cover hiding and showing estimates and the
 * seeding of default categories. The expected texts are literal Spanish, so they depend on the
 * language chosen in SetUp.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Engine/DefaultCategories.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/FinanceDashboardFixture.h"
#include "Views/Movements/MovementListActions.h"
#include "Views/Home/Pending/DashboardPending.h"
#include "Views/Home/Pending/DashboardPendingController.h"

using namespace DashboardPending;

namespace {

// The pending section over the fixture's store (now: 2026-06-15 12:00, Mexico City), its
// haptics counted.
class PendingSectionTest : public FinanceDashboardFixture {
protected:
    // The base SetUp goes first, so the language and the haptic hook set here replace whatever it
    // left. Without Spanish the literal titles compared below would not match.
    void SetUp() override
    {
        FinanceDashboardFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        dashboardServices.mediumImpact = [this] { ++haptics; };
    }
    // The language setting outlives the test object, so it is put back before the fixture goes and
    // later tests do not inherit Spanish.
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::System);
        FinanceDashboardFixture::TearDown();
    }
    // Builds an occurrence flagged as pending. The instalment total is copied from the movement
    // only when an instalment number is given, so set movement->installments first: with 12 there
    // and number 3, the card reads "Cuota 3/12".
    static VirtualTransaction pending(FinanceTransaction* movement, Date date, std::optional<int> installment = std::nullopt)
    {
        VirtualTransaction v(movement, date, installment, true);
        if (installment)
            v.totalInstallments = int(movement->installments);
        return v;
    }
    // Finds the booked copies of a series by their parent id, through a new context, so an unsaved
    // booking would not be found. Each call replaces reader, which ends the life of the records
    // returned by the call before; finish with one list before asking for the next.
    QList<FinanceTransaction*> confirmedChildren(const FinanceTransaction* parent)
    {
        QList<FinanceTransaction*> out;
        reader = freshContext();
        for (FinanceTransaction* t : reader->fetch<FinanceTransaction>()) {
            if (t->parentTransactionID == parent->id && t->isConfirmedOccurrence)
                out.append(t);
        }
        return out;
    }
    // Today's occurrence lies at 18:00, six hours after the fixture's noon, and tomorrow's at
    // 00:00, just twelve hours after it. Both are later than now, so code that compared moments
    // instead of calendar days would treat them alike and fail.
    Date today() const { return at(2026, 6, 15, 18); }
    Date yesterday() const { return at(2026, 6, 14); }
    Date tomorrow() const { return at(2026, 6, 16, 0); }

    int haptics = 0;
    // Keeps the records read back alive.
    std::unique_ptr<ModelContext> reader;
};

} // namespace

// Checks which path an occurrence takes when its button is pressed. The rent of tomorrow appears
// with both flags: isFuture true gives the advance dialog, false gives the date dialog, so the
// flag and not the date alone decides between them.
TEST_F(PendingSectionTest, DecisionTable)
{
    const Calendar cal = Calendar::current();
    const Date now = Date::now();
    VirtualTransaction statement = pending(rent, tomorrow());
    // The id is all that sets this occurrence apart from the "advance" row, which has the same
    // movement, date and flag. The "consolidado-" prefix therefore has to be tested before the
    // advance rule.
    statement.id = QStringLiteral("consolidado-abc-6");
    VariableRecurringExpense super(QStringLiteral("Súper"), 900);
    // Dated yesterday yet run with isFuture true, so neither the past date nor the flag may lead
    // an estimate to a dialog; it goes to the estimate editor.
    VirtualTransaction estimate(&super, 900, yesterday());
    struct Case {
        const char* name;
        VirtualTransaction occurrence;
        bool isFuture;
        Decision decision;
    };
    const Case cases[] = {
        { "statement payment, even in advance", statement, true, Decision::editCardPayment },
        { "estimate, whatever the flag", estimate, true, Decision::editEstimate },
        { "advance", pending(rent, tomorrow()), true, Decision::advanceDialog },
        { "due today, later hour", pending(rent, today()), false, Decision::confirmNow },
        { "overdue", pending(rent, yesterday()), false, Decision::dateDialog },
        { "a later day without advance", pending(rent, tomorrow()), false, Decision::dateDialog },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decide(c.occurrence, c.isFuture, now, cal), c.decision);
    }
}

// Checks the wording of both dialogs and the order of their buttons. The order matters because
// chooseNativeAlertButton takes a position, not a title.
TEST_F(PendingSectionTest, DialogTextsAndButtons)
{
    const Date now = Date::now();
    // The same formatter supplies the expected date, so the test fixes where the date stands in
    // the text but not how it is written.
    const QString todayText = formattedCapitalizedMonth(now);
    NativeAlert advance = advanceDialog(pending(rent, tomorrow()), now);
    EXPECT_EQ(advance.title, QStringLiteral("Anticipar Movimiento"));
    EXPECT_EQ(advance.message, QStringLiteral("Confirmarás el desembolso de dinero el día de hoy (") + todayText
            + QStringLiteral("), descontándolo de tu cuenta o efectivo."));
    // An ASSERT, because the lines after it index into the list and a shorter one would be read
    // past its end.
    ASSERT_EQ(advance.buttons.size(), 3);
    EXPECT_EQ(advance.buttons[0].title, QStringLiteral("Confirmar Anticipo (Hoy)"));
    EXPECT_EQ(advance.buttons[1].title, QStringLiteral("Personalizar fecha..."));
    EXPECT_EQ(advance.buttons[2].title, QStringLiteral("Cancelar"));
    EXPECT_TRUE(advance.buttons[2].isCancel);

    NativeAlert dated = confirmationDateDialog(pending(rent, yesterday()), now);
    EXPECT_EQ(dated.title, QStringLiteral("Fecha de Confirmación"));
    EXPECT_EQ(dated.message, QStringLiteral("Confirmarás el desembolso de dinero en la fecha seleccionada, descontándolo de tu cuenta o efectivo."));
    // The date dialog has one button more than the advance dialog, which moves the custom date
    // choice from position 1 to position 2. The booking test below relies on both positions.
    ASSERT_EQ(dated.buttons.size(), 4);
    EXPECT_EQ(dated.buttons[0].title, QStringLiteral("Hoy (") + todayText + QLatin1Char(')'));
    EXPECT_EQ(dated.buttons[1].title, QStringLiteral("Programada (") + formattedCapitalizedMonth(yesterday()) + QLatin1Char(')'));

    // An instalment charged to a card: its own title and the card text; on a debit account the
    // text by type; an income; a count of exactly 1 is no instalment.
    auto* oro = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
    auto* tv = add(new FinanceTransaction(QStringLiteral("Pantalla"), 1200, at(2026, 3, 15), TransactionType::expense, nullptr, oro));
    tv->installments = 12;
    auto* bonus = add(new FinanceTransaction(QStringLiteral("Bono"), 500, at(2026, 6, 20), TransactionType::income, nullptr, debit));
    VirtualTransaction third = pending(tv, tomorrow(), 4);
    // An instalment's own title replaces "Anticipar Movimiento" as the dialog title, so it is
    // given a recognisable value here.
    third.title = QStringLiteral("Pantalla (4/12)");
    advance = advanceDialog(third, now);
    EXPECT_EQ(advance.title, QStringLiteral("Pantalla (4/12)"));
    EXPECT_TRUE(advance.message.startsWith(QStringLiteral("Confirmarás que esta cuota se carga a tu tarjeta el día de hoy (")));
    EXPECT_TRUE(confirmationDateDialog(third, now).message.startsWith(QStringLiteral("Confirmarás que esta cuota se cargó a tu tarjeta")));
    // The occurrence keeps pointing at the same movement, so changing the movement's account is
    // enough to turn the card text into the cash text without building a new occurrence.
    tv->account = debit;
    EXPECT_TRUE(advanceDialog(third, now).message.startsWith(QStringLiteral("Confirmarás el desembolso")));
    EXPECT_TRUE(advanceDialog(pending(bonus, tomorrow()), now).message.startsWith(QStringLiteral("Confirmarás el ingreso de dinero")));
    // The instalment number is still 4 here. With the total lowered to 1 the general title comes
    // back, so the total decides and not the presence of a number.
    third.totalInstallments = 1;
    EXPECT_EQ(advanceDialog(third, now).title, QStringLiteral("Anticipar Movimiento"));
}

// Follows one series through a scheduled booking, a refused repeat, a custom date and a cancelled
// dialog. The number of stored children and the haptic count are checked side by side, since a
// booking must raise both by one and anything else neither.
TEST_F(PendingSectionTest, BookingThroughTheDialogsOnceAndOnly)
{
    DashboardPendingController section;
    FinanceDashboardViewModel& screen = showWith(section);
    // Copied before the booking, so the later checks compare with the values the series had and
    // not with the live record.
    const Date rentDate = rent->date;
    const QString rentTitle = rent->title;
    // 3 June is before the fixture's 15 June, so with isFuture false this leads to the date
    // dialog.
    const VirtualTransaction june = pending(rent, at(2026, 6, 3, 12));
    section.setPending({ june });

    section.handlePendingConfirmation(june, false);
    ASSERT_TRUE(section.showingNativeAlert());
    EXPECT_EQ(section.nativeAlertTitle(), QStringLiteral("Fecha de Confirmación"));
    section.chooseNativeAlertButton(1); // "Programada (...)"
    EXPECT_FALSE(section.showingNativeAlert());
    auto booked = confirmedChildren(rent);
    ASSERT_EQ(booked.size(), 1);
    // The scheduled button uses the occurrence's own date, so date and scheduledDate agree. The
    // child is a plain movement of its own: one instalment and not fixed, otherwise it would start
    // a series itself.
    EXPECT_EQ(booked[0]->date, at(2026, 6, 3, 12));
    EXPECT_EQ(booked[0]->scheduledDate, at(2026, 6, 3, 12));
    EXPECT_EQ(booked[0]->title, rentTitle);
    EXPECT_EQ(booked[0]->installments, 1);
    EXPECT_FALSE(booked[0]->isFixed);
    EXPECT_EQ(haptics, 1);
    EXPECT_TRUE(section.isBooked(june.id));
    EXPECT_TRUE(section.cards().first().toMap().value(QStringLiteral("booked")).toBool());
    // The series itself is untouched.
    EXPECT_EQ(rent->date, rentDate);
    EXPECT_TRUE(rent->isFixed);

    // The disabled card ignores its button; a repeat after the refresh books nothing either.
    section.cardAction(0);
    EXPECT_FALSE(section.showingNativeAlert());
    settle();
    // The repeat asks for another date, now instead of 3 June, and is still refused: what counts
    // is that this occurrence was booked, not the day it was booked on.
    EXPECT_FALSE(section.confirmPendingTransaction(june, Date::now()));
    EXPECT_EQ(confirmedChildren(rent).size(), 1);
    EXPECT_EQ(haptics, 1);
    EXPECT_TRUE(section.isBooked(june.id));

    // "Personalizar fecha...": from the advance dialog on the current moment, from the date
    // dialog on the occurrence's date; the sheet's "Confirmar" books with a haptic.
    const VirtualTransaction july = pending(rent, at(2026, 7, 3, 12));
    section.handlePendingConfirmation(july, true);
    section.chooseNativeAlertButton(1);
    MovementListActions* actions = section.actions();
    ASSERT_TRUE(actions->showingCustomDatePicker());
    // Exact equality works because the fixture holds the clock still between the two readings.
    EXPECT_EQ(actions->customConfirmationDate(), Date::now());
    // Closes the sheet without booking, so the second route to it starts afresh. The total of two
    // children further down shows that nothing was stored here.
    actions->cancelCustomDate();
    section.handlePendingConfirmation(july, false);
    section.chooseNativeAlertButton(2);
    EXPECT_EQ(actions->customConfirmationDate(), at(2026, 7, 3, 12));
    // The sheet's date replaces the proposed one, so the July occurrence is booked on 20 June.
    // That makes the second child, after the one for 3 June.
    actions->setCustomConfirmationDate(at(2026, 6, 20, 9));
    EXPECT_TRUE(actions->confirmCustomDate());
    EXPECT_EQ(haptics, 2);
    EXPECT_EQ(confirmedChildren(rent).size(), 2);

    // "Cancelar" changes nothing.
    section.handlePendingConfirmation(pending(rent, at(2026, 8, 3, 12)), true);
    // Position 2 is "Cancelar" in the advance dialog, which isFuture true opens here; in the date
    // dialog the same position would open the date sheet.
    section.chooseNativeAlertButton(2);
    EXPECT_FALSE(section.showingNativeAlert());
    EXPECT_EQ(confirmedChildren(rent).size(), 2);
    (void)screen;
}

// Guards against needless redraws: cardsChanged must follow a difference in what the cards show,
// not each call that recomputes them.
TEST_F(PendingSectionTest, CardsAreSignalledOnlyWhenOneReadsDifferently)
{
    DashboardPendingController section;
    FinanceDashboardViewModel& screen = showWith(section);
    const VirtualTransaction june = pending(rent, at(2026, 6, 3, 12));
    const VirtualTransaction july = pending(rent, at(2026, 7, 3, 12));
    section.setPending({ june, july });
    ASSERT_EQ(section.cards().size(), 2);
    EXPECT_EQ(section.cards()[0].toMap().value(QStringLiteral("statusText")).toString(), formattedCapitalizedMonth(june.date));
    EXPECT_EQ(section.cards()[1].toMap().value(QStringLiteral("statusText")).toString(), formattedCapitalizedMonth(july.date));
    // Created after the first setPending, so the signal for the initial cards is not in the count.
    QSignalSpy spy(&section, &DashboardPendingController::cardsChanged);

    // The same list again, a recompute and a presentation change that move no card.
    section.setPending({ june, july });
    screen.notifyPresentationChanged();
    settle();
    EXPECT_EQ(spy.count(), 0);

    // A booking changes one card; a shorter list the rest.
    ASSERT_TRUE(section.confirmPendingTransaction(june, june.date));
    // The count is read without settle(), so the booked state has to be signalled within the call
    // and not wait for the refresh.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(section.cards()[0].toMap().value(QStringLiteral("booked")).toBool());
    section.setPending({ july });
    // The spy adds up from its creation: one signal for the booking and one for the shortened
    // list.
    EXPECT_EQ(spy.count(), 2);
    ASSERT_EQ(section.cards().size(), 1);

    // The date texts follow the language.
    appLanguage.setLanguage(AppLanguage::English);
    section.setPending({ june, july });
    // The expected text is formatted again after the switch, so a card that kept its Spanish text
    // would fail wherever the two languages write the date differently.
    EXPECT_EQ(section.cards()[1].toMap().value(QStringLiteral("statusText")).toString(), formattedCapitalizedMonth(july.date));
}

TEST_F(PendingSectionTest, DueTodayBooksAtOnceAndAFailedSaveIsShown)
{
    DashboardPendingController section;
    showWith(section);
    // Due at 18:00 on the current day, so it is booked without a dialog. The stored date is the
    // occurrence's 18:00 and not the noon at which it was confirmed.
    section.handlePendingConfirmation(pending(rent, today()), false);
    EXPECT_FALSE(section.showingNativeAlert());
    const auto booked = confirmedChildren(rent);
    ASSERT_EQ(booked.size(), 1);
    EXPECT_EQ(booked[0]->date, today());

    // From here on saving fails, which lets the second controller meet an error on an otherwise
    // valid booking.
    reopenReadOnly();
    DashboardPendingController other;
    showWith(other);
    FinanceTransaction* series = context().fetch<FinanceTransaction>().first();
    // The series is looked up in the reopened context, not taken from rent. The child booked above
    // is stored as well, so isFixed is used to tell the series from it.
    for (FinanceTransaction* t : context().fetch<FinanceTransaction>()) {
        if (t->isFixed)
            series = t;
    }
    const int before = haptics;
    EXPECT_FALSE(other.confirmPendingTransaction(pending(series, at(2026, 5, 3, 12)), Date::now()));
    EXPECT_EQ(other.errorMessage(), QStringLiteral("No se pudieron guardar los cambios. Inténtalo de nuevo."));
    EXPECT_FALSE(other.isBooked(pending(series, at(2026, 5, 3, 12)).id));
    EXPECT_EQ(haptics, before);
    // A failed booking must also be taken back out of the context; a leftover child would be
    // written by the next save that succeeds.
    EXPECT_FALSE(context().hasChanges());
}

// Walks card() through the states of an occurrence: due, overdue, ahead, confirmed, card payment,
// instalment and estimate. The same Card variable is overwritten each time, so the checks after an
// assignment belong to that occurrence alone.
TEST_F(PendingSectionTest, CardStates)
{
    CardContext ctx;
    ctx.accentHex = QStringLiteral("#34C759");
    ctx.baseCurrencyCode = QStringLiteral("MXN");
    ctx.now = Date::now();
    const Calendar cal = Calendar::current();
    // Without a category the badge falls back to a grey clock and the subtitle to the general
    // "Gasto Fijo".
    rent->category = nullptr;
    Card c = card(pending(rent, today()), ctx, cal);
    EXPECT_EQ(c.badgeColorHex, QStringLiteral("#8E8E93"));
    EXPECT_EQ(c.badgeIcon, QStringLiteral("clock.fill"));
    EXPECT_EQ(c.subtitle, QStringLiteral("Gasto Fijo"));
    EXPECT_EQ(c.amountTone, QStringLiteral("red"));
    EXPECT_TRUE(c.amountText.startsWith(QLatin1Char('-')));
    // Due today is shown in red but does not count as overdue, even though red might suggest it;
    // overdue starts with the day before.
    EXPECT_FALSE(c.overdue);
    EXPECT_EQ(c.action, CardAction::confirm);
    EXPECT_EQ(c.actionTitle, QStringLiteral("Confirmar"));

    c = card(pending(rent, yesterday()), ctx, cal);
    EXPECT_TRUE(c.overdue);
    c = card(pending(rent, tomorrow()), ctx, cal);
    EXPECT_EQ(c.amountTone, QStringLiteral("primary"));
    EXPECT_EQ(c.action, CardAction::advance);
    EXPECT_EQ(c.actionTitle, QStringLiteral("Anticipar"));

    // The last argument makes it no longer pending. Its date is still yesterday, so this shows
    // that a settled occurrence is not reported as overdue.
    VirtualTransaction done(rent, yesterday(), std::nullopt, false);
    c = card(done, ctx, cal);
    EXPECT_EQ(c.actionTitle, QStringLiteral("Confirmado"));
    EXPECT_EQ(c.amountTone, QStringLiteral("primary"));
    EXPECT_FALSE(c.overdue);

    auto* oro = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
    oro->colorHex = QStringLiteral("#112233");
    // With the icon cleared, the badge takes creditcard.fill but keeps the card's own colour, so
    // the two fall back separately.
    oro->icon = QString();
    // A transfer from the debit account into the credit account reads as a card payment: "Pagado"
    // takes the place of "Confirmado".
    auto* payment = add(new FinanceTransaction(QStringLiteral("Pago Oro"), 300, yesterday(), TransactionType::transfer, nullptr, debit, oro));
    done = VirtualTransaction(payment, yesterday(), std::nullopt, false);
    c = card(done, ctx, cal);
    EXPECT_EQ(c.actionTitle, QStringLiteral("Pagado"));
    EXPECT_EQ(c.subtitle, QStringLiteral("Pago para no generar intereses"));
    EXPECT_EQ(c.badgeColorHex, QStringLiteral("#112233"));
    EXPECT_EQ(c.badgeIcon, QStringLiteral("creditcard.fill"));

    auto* tv = add(new FinanceTransaction(QStringLiteral("Pantalla"), 1200, at(2026, 3, 15), TransactionType::expense, food, debit));
    tv->installments = 12;
    // The 12 in "Cuota 3/12" comes from the movement through pending(), and the badge now takes
    // the colour of the category.
    c = card(pending(tv, tomorrow(), 3), ctx, cal);
    EXPECT_EQ(c.subtitle, QStringLiteral("Cuota 3/12"));
    EXPECT_EQ(c.badgeColorHex, food->colorHex);

    // An income estimate without item or movement.
    VariableRecurringExpense tips(QStringLiteral("Propinas"), 400, TransactionType::income);
    VirtualTransaction estimate(&tips, 400, tomorrow());
    // A new random id matches no stored item, so the card has to be built from what the occurrence
    // itself carries. The expected badge colour is the one given as accentHex above.
    estimate.variableExpenseID = QUuid::createUuid();
    c = card(estimate, ctx, cal);
    EXPECT_TRUE(c.badgeDashed);
    EXPECT_EQ(c.badgeColorHex, QStringLiteral("#34C759"));
    EXPECT_EQ(c.badgeIcon, QStringLiteral("arrow.up.circle.fill"));
    EXPECT_EQ(c.subtitle, QStringLiteral("Ingreso Variable"));
    EXPECT_EQ(c.subtitleTone, QStringLiteral("green"));
    EXPECT_EQ(c.statusText, QStringLiteral("Estimación mensual"));
    EXPECT_EQ(c.amountTone, QStringLiteral("green"));
    EXPECT_TRUE(c.amountText.startsWith(QLatin1Char('+')));
    EXPECT_EQ(c.actionTitle, QStringLiteral("Confirmar"));

    // The amount is written in the movement's own currency.
    auto* usd = add(new FinanceAccount(QStringLiteral("Dólares"), AccountType::debit));
    usd->currencyCode = QStringLiteral("USD");
    auto* rentUsd = add(new FinanceTransaction(QStringLiteral("Hosting"), 20, today(), TransactionType::expense, nullptr, usd));
    // The context's base currency is MXN, yet the text must follow the USD of the movement's
    // account.
    EXPECT_EQ(card(pending(rentUsd, today()), ctx, cal).amountText, QStringLiteral("-") + Currency::format(20, QStringLiteral("USD")));
}

// Until the user chooses, the section opens when something is due and closes when nothing is. The
// first toggle turns that into a fixed choice kept by the screen.
TEST_F(PendingSectionTest, SectionTitleAndExpansion)
{
    DashboardPendingController section;
    FinanceDashboardViewModel& screen = showWith(section);
    EXPECT_EQ(section.title(), QStringLiteral("Pendientes de pago"));
    section.setPending({ pending(rent, today()) });
    EXPECT_TRUE(section.expanded());
    section.setPending({ pending(rent, tomorrow()) });
    EXPECT_FALSE(section.expanded());
    section.toggleExpanded();
    EXPECT_EQ(screen.isPendingSectionExpanded(), true);
    section.toggleExpanded();
    EXPECT_EQ(screen.isPendingSectionExpanded(), false);
    // An explicit choice stays when something becomes due and when the basis changes.
    section.setPending({ pending(rent, today()) });
    // The last toggle left the section closed, so the rent due today no longer opens it as it did
    // at the start.
    EXPECT_FALSE(section.expanded());
    screen.setBasis(AccountingBasis::accrual);
    EXPECT_EQ(section.title(), QStringLiteral("Movimientos previstos"));
    EXPECT_FALSE(section.expanded());
}

// Hiding works by month: an estimate dated 2026-06-30 puts "2026-06" in its item's hiddenMonths.
// The counts of the section are counts of items, not of those entries.
TEST_F(PendingSectionTest, HiddenEstimatesComeAndGo)
{
    auto* luz = add(new VariableRecurringExpense(QStringLiteral("Luz"), 500));
    auto* gas = add(new VariableRecurringExpense(QStringLiteral("Gas"), 300));
    saveAndSettle();
    DashboardPendingController section;
    showWith(section);
    EXPECT_FALSE(section.showsHiddenEstimates());
    const int hooks = dataChanges;
    VirtualTransaction estimate(luz, 500, at(2026, 6, 30));
    ASSERT_TRUE(section.hideVariableEstimate(estimate));
    // Hiding the same estimate again succeeds but adds no second entry, as the single "2026-06"
    // checked below shows.
    ASSERT_TRUE(section.hideVariableEstimate(estimate));
    ASSERT_TRUE(section.hideVariableEstimate(VirtualTransaction(gas, 300, at(2026, 6, 30))));
    settle();
    EXPECT_GT(dataChanges, hooks);
    EXPECT_EQ(luz->hiddenMonths, QStringList { QStringLiteral("2026-06") });
    EXPECT_TRUE(section.showsHiddenEstimates());
    EXPECT_EQ(section.hiddenCountText(), QStringLiteral("2 previsiones ocultas"));
    ASSERT_EQ(section.hiddenEstimates().size(), 2);

    // Puts in by hand the duplicate month that hiding refuses to create, to see how showing an
    // item copes with it.
    luz->hiddenMonths.edit()->append(QStringLiteral("2026-06"));
    saveAndSettle();
    // The order of the two hidden items is not taken for granted, so the position of Luz is looked
    // up by name.
    const int index = section.hiddenEstimates().first().toMap().value(QStringLiteral("name")) == QStringLiteral("Luz") ? 0 : 1;
    ASSERT_TRUE(section.showHiddenEstimate(index));
    settle();
    // One entry goes, so the item is still hidden.
    EXPECT_EQ(section.hiddenEstimates().size(), 2);
    ASSERT_TRUE(section.showHiddenEstimate(index));
    // The second call on Luz removes its last entry, which leaves Gas as the one item, at position
    // 0.
    ASSERT_TRUE(section.showHiddenEstimate(0));
    settle();
    EXPECT_FALSE(section.showsHiddenEstimates());
    reader = freshContext();
    EXPECT_EQ(reader->fetch<VariableRecurringExpense>().first()->hiddenMonths, QStringList {});
}

// Seeding applies to a store without categories. The fixture's food category is enough to stop it,
// so it has to be removed and saved before the real run.
TEST_F(PendingSectionTest, DefaultCategoriesOnceWithTheirEmoji)
{
    // A store with one category of any type gets none.
    EXPECT_FALSE(DefaultCategories::seedIfNeeded(context()));
    context().remove(food);
    saveAndSettle();
    const int hooks = dataChanges;
    ASSERT_TRUE(DefaultCategories::seedIfNeeded(context()));
    // Seven categories are added but the data change is reported once, so listeners refresh a
    // single time.
    EXPECT_EQ(dataChanges, hooks + 1);
    EXPECT_FALSE(DefaultCategories::seedIfNeeded(context()));
    struct Expected {
        const char* name;
        const char* type;
        const char* color;
        const char* icon;
    };
    // The icons are written as UTF-8 bytes and compared as bytes below, so an emoji made of
    // several code points has to match in full, joiners included.
    const Expected expected[] = {
        { "Sueldo", "Ingreso", "#34C759", "\xF0\x9F\x92\xB0" },
        { "Alimentos", "Gasto", "#FF9F0A", "\xF0\x9F\x9B\x92" },
        { "Transporte", "Gasto", "#007AFF", "\xF0\x9F\x9A\x97" },
        { "Suscripciones", "Gasto", "#AF52DE", "\xF0\x9F\x8D\xBF" },
        { "Vivienda", "Gasto", "#8E8E93", "\xF0\x9F\x8F\xA0" },
        { "Servicios", "Gasto", "#FFCC00", "\xE2\x9A\xA1\xEF\xB8\x8F" },
        { "Salud y Bienestar", "Gasto", "#FF2D55", "\xF0\x9F\x8F\x8B\xF0\x9F\x8F\xBB\xE2\x80\x8D\xE2\x99\x82\xEF\xB8\x8F" },
    };
    reader = freshContext();
    QList<TransactionCategory*> stored = reader->fetch<TransactionCategory>();
    ASSERT_EQ(stored.size(), 7);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        // Searched by name, so the order in which the store returns the categories does not
        // matter.
        const auto it = std::find_if(stored.begin(), stored.end(), [&](auto* c) { return c->name == QString::fromUtf8(e.name); });
        ASSERT_NE(it, stored.end());
        EXPECT_EQ((*it)->typeRaw, QString::fromUtf8(e.type));
        EXPECT_EQ((*it)->colorHex, QString::fromUtf8(e.color));
        EXPECT_EQ((*it)->icon.toUtf8(), QByteArray(e.icon));
    }
}
