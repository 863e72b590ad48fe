/*
 * Tests the next-commitment widget from stored accounts and movements down to the item it shows,
 * its texts and its link. The store tests insert objects through ctx(), save() them and read them
 * back with a WidgetStoreRead, which feeds a WidgetLedger whose occurrences go to gather();
 * entry() gives the one item the widget shows. Other tests build items by hand and check link
 * choice, month arithmetic, duplicates and wording without a store. The last test loads the QML
 * view, saves pictures of it and clicks it to see which link is requested. The expected texts are
 * Spanish, so a test that switches to English switches back before it goes on.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/NextCommitmentWidgetViewModel.h"
#include "CofreloWidget/WidgetLedger.h"
#include "CofreloWidget/WidgetRenderer.h"
#include "CofreloWidget/WidgetStoreRead.h"
#include "Language/LocalizationManager.h"
#include "Platform/Text.h"
#include "Support/TestLanguage.h"
#include "Support/QmlTesting.h"
#include "WidgetFixture.h"

namespace {

// The same id in two forms. The links carry it in upper case without braces, while
// QUuid::toString() would give lower case, so the expected text is spelled out.
const QUuid someId = QUuid::fromString(QStringLiteral("{0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9}"));
const QString someIdText = QStringLiteral("0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9");

// The clock is pinned at 2026-06-15 12:00 in Mexico City.
class NextCommitmentTest : public WidgetStoreTest {
protected:
    // Inserts a movement that repeats monthly from its first date. The tests start it in May, so
    // that the occurrence under test is June's or July's and not the stored movement itself.
    // Nothing is saved here: the caller may still change fields and then calls save().
    FinanceTransaction* fixed(const QString& title, double amount, Date first, FinanceAccount* from, TransactionType type = TransactionType::expense,
        FinanceAccount* to = nullptr)
    {
        auto* t = ctx().insert(new FinanceTransaction(title, amount, first, type, nullptr, from, to));
        t->isFixed = true;
        return t;
    }
    // Runs the provider with a fresh read on each call, so a test can ask before and after it
    // stores something.
    NextCommitmentEntry entry()
    {
        WidgetStoreRead records(reader());
        return NextCommitmentTimelineProvider(engine, reader()).entry(records, Date::now());
    }
    // Gives the items before one is chosen, so tests can look at those that entry() would pass
    // over. They are returned by value and outlive the ledger, which ends with this function.
    QList<UpcomingCommitmentItem> candidates()
    {
        WidgetStoreRead records(reader());
        const std::optional<WidgetLedger> ledger = WidgetLedger::load(engine, records, Date::now());
        // An ASSERT_ macro returns without a value and cannot be used in a function that returns a
        // list, hence the expectation followed by an early return.
        EXPECT_TRUE(ledger.has_value());
        if (!ledger)
            return {};
        // Two months are joined because something whose day has passed in June is next due in
        // July: on 15 June, a charge on the 10th is found as 10 July.
        QList<VirtualTransaction> occurrences = ledger->occurrences(Date::now());
        occurrences += ledger->occurrences(cal.addingMonths(1, Date::now()));
        return NextCommitmentTimelineProvider::gather(*ledger, occurrences);
    }
    // The pointer leads into the list passed in, so the caller has to keep that list in a
    // variable. With equal titles the first one is returned, which is why the Visa payments
    // further down are counted in a loop.
    static const UpcomingCommitmentItem* find(const QList<UpcomingCommitmentItem>& items, const QString& title)
    {
        for (const UpcomingCommitmentItem& item : items) {
            if (item.title == title)
                return &item;
        }
        return nullptr;
    }
};

TEST_F(NextCommitmentTest, KindsAndLinks)
{
    for (CommitmentKind kind : { CommitmentKind::obligation, CommitmentKind::entitlement, CommitmentKind::tdcPayment, CommitmentKind::tdcCutoff,
             CommitmentKind::loanPayment })
        EXPECT_EQ(CommitmentKind::fromRawValue(kind.rawValue()), kind);
    // Texts that name no kind give an empty result instead of a default one, including the empty
    // text and one with a trailing space.
    for (const char* text : { "obligación", "Cobro ", "", "Pago tdc" })
        EXPECT_FALSE(CommitmentKind::fromRawValue(QString::fromUtf8(text))) << text;
    EXPECT_EQ(CommitmentKind(CommitmentKind::tdcPayment).icon(), QStringLiteral("creditcard.circle.fill"));

    const QUuid movementId = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    // Dates are given as seconds from the epoch, so the number expected in a link can be compared
    // with the input directly.
    const Date epoch = Date::fromTimeIntervalSince1970(0);
    struct Case {
        CommitmentKind kind;
        bool account, movement;
        std::optional<double> targetSeconds;
        double dateSeconds;
        QString link;
    };
    const QString breakdown = QStringLiteral("cofrelo://breakdown?accountId=") + someIdText + QStringLiteral("&date=");
    // The order of choice matters. A card kind with an account opens the breakdown, even if it
    // also has a movement; otherwise the movement wins, then the account, then the general list.
    // Seconds are cut toward zero, not rounded down: 0.9 gives 0 and -1.5 gives -1, where rounding
    // down would give -2. Without a target date the item's own date is used.
    const Case cases[] = {
        { CommitmentKind::tdcCutoff, true, false, 0.9, 500, breakdown + QStringLiteral("0") },
        { CommitmentKind::tdcCutoff, true, false, -1.5, 500, breakdown + QStringLiteral("-1") },
        { CommitmentKind::tdcPayment, true, true, std::nullopt, 1781546400.75, breakdown + QStringLiteral("1781546400") },
        { CommitmentKind::tdcPayment, false, true, std::nullopt, 5, QStringLiteral("cofrelo://transaction?id=11111111-2222-3333-4444-555555555555") },
        { CommitmentKind::tdcCutoff, false, false, std::nullopt, 5, QStringLiteral("cofrelo://commitments") },
        { CommitmentKind::loanPayment, true, true, std::nullopt, 5, QStringLiteral("cofrelo://transaction?id=11111111-2222-3333-4444-555555555555") },
        { CommitmentKind::obligation, true, false, std::nullopt, 5, QStringLiteral("cofrelo://account?id=") + someIdText },
        { CommitmentKind::entitlement, false, false, std::nullopt, 5, QStringLiteral("cofrelo://commitments") },
        // A date that does not fit whole seconds leaves the date out rather than stopping.
        { CommitmentKind::tdcCutoff, true, false, std::numeric_limits<double>::infinity(), 5, QStringLiteral("cofrelo://breakdown?accountId=") + someIdText },
    };
    for (const Case& c : cases) {
        UpcomingCommitmentItem item;
        item.kind = c.kind;
        item.date = epoch.addingTimeInterval(c.dateSeconds);
        // Left unset when the case has no target, which is what makes the link fall back to the
        // date set above.
        if (c.targetSeconds)
            item.targetDate = epoch.addingTimeInterval(*c.targetSeconds);
        if (c.account)
            item.accountId = someId;
        if (c.movement)
            item.transactionId = movementId;
        EXPECT_EQ(item.widgetURL(), c.link) << c.kind.rawValue().toStdString();
    }

    // The placeholder's link is the general list, the one used when an item has neither movement
    // nor account. Its date can be compared exactly because the pinned clock does not advance
    // between the two calls.
    const NextCommitmentEntry placeholder = NextCommitmentEntry::placeholder();
    ASSERT_TRUE(placeholder.commitment);
    EXPECT_EQ(placeholder.commitment->widgetURL(), QStringLiteral("cofrelo://commitments"));
    EXPECT_EQ(placeholder.commitment->date, cal.addingDays(3, Date::now()));
    EXPECT_EQ(placeholder.commitment->amount, 3250.0);
}

TEST_F(NextCommitmentTest, NextMonthlyDateClampsAndRollsOver)
{
    struct Case {
        int day;
        Date base;
        std::optional<Date> expected;
    };
    // Day 31 in April becomes the 30th. Day 30 seen from 31 January has passed, so it moves to
    // February and is then cut to the 28th. Day 20 seen from 18:00 on the 20th is still that day,
    // because days are compared and not hours. The result's hour does not follow the base's, be it
    // 9 or 18. Days 0 and 32 give no date.
    const Case cases[] = {
        { 31, at(2026, 4, 10, 9), at(2026, 4, 30) },
        { 5, at(2026, 3, 20, 9), at(2026, 4, 5) },
        { 20, at(2026, 3, 20, 18), at(2026, 3, 20) },
        { 30, at(2026, 1, 31, 9), at(2026, 2, 28) },
        { 5, at(2026, 12, 20, 9), at(2027, 1, 5) },
        { 0, at(2026, 3, 20, 9), std::nullopt },
        { 32, at(2026, 3, 20, 9), std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NextCommitmentTimelineProvider::calculateNextMonthlyDate(c.day, c.base), c.expected) << c.day;
}

// Earlier today still counts; yesterday and confirmed ones do not; next month is searched.
TEST_F(NextCommitmentTest, TheSoonestPendingOccurrenceFromTodayOn)
{
    // Nothing due is an entry without a commitment and without an unavailable text. That second
    // condition tells it apart from a store that could not be read.
    EXPECT_FALSE(entry().commitment) << "nothing stored, nothing due";
    EXPECT_TRUE(entry().unavailableText.isEmpty());

    auto* payroll = account(QStringLiteral("Nómina"));
    fixed(QStringLiteral("Gimnasio"), 600, at(2026, 5, 10), payroll);
    // Its June occurrence is today at 08:00, four hours before the pinned noon. Comparing with the
    // current moment instead of the start of the day would lose it.
    auto* salary = fixed(QStringLiteral("Sueldo"), 20000, at(2026, 5, 15, 8), payroll, TransactionType::income);
    auto* card = account(QStringLiteral("Visa"), AccountType::credit);
    card->statementDay = 15;
    // Not marked as fixed: it repeats through its instalments. From 2 May the first is May's, the
    // second falls on 2 June and the third on 2 July, so 3/12 is the next one still to come.
    auto* plan = ctx().insert(new FinanceTransaction(QStringLiteral("Pantalla"), 3600, at(2026, 5, 2), TransactionType::expense, nullptr, payroll));
    plan->installments = 12;
    save();

    const QList<UpcomingCommitmentItem> all = candidates();
    const UpcomingCommitmentItem* gym = find(all, QStringLiteral("Gimnasio"));
    ASSERT_NE(gym, nullptr);
    EXPECT_EQ(gym->date, at(2026, 7, 10)) << "June's has passed; July's is next";
    EXPECT_EQ(gym->subtitle, QStringLiteral("Gasto programado"));
    const UpcomingCommitmentItem* screen = find(all, QStringLiteral("Pantalla"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->subtitle, QStringLiteral("Cuota 3/12")) << "June's second instalment fell on the 2nd";
    const UpcomingCommitmentItem* cutoff = find(all, QStringLiteral("Corte Visa"));
    ASSERT_NE(cutoff, nullptr);
    EXPECT_EQ(cutoff->kind, CommitmentKind::tdcCutoff);
    EXPECT_EQ(cutoff->date, at(2026, 6, 15));
    // Tests that the amount is absent, not that it is zero; the view shows a marker text in its
    // place.
    EXPECT_FALSE(cutoff->amount) << "a card without debt has a cut-off without an amount";

    const NextCommitmentEntry found = entry();
    ASSERT_TRUE(found.commitment);
    EXPECT_EQ(found.commitment->title, QStringLiteral("Sueldo")) << "08:00 today comes before the 12:00 cut-off";
    EXPECT_EQ(found.commitment->kind, CommitmentKind::entitlement);
    EXPECT_EQ(found.commitment->subtitle, QStringLiteral("Cobro programado"));
    // The occurrence keeps the id of the stored movement it repeats, so the link can open that
    // movement.
    EXPECT_EQ(found.commitment->transactionId, salary->id);
    EXPECT_EQ(found.commitment->accountId, payroll->id);
}

// An item's currency is the one its movement was entered in, else its account's.
TEST_F(NextCommitmentTest, AnItemsCurrencyIsItsAccountsNotTheEnteredOne)
{
    auto* dollars = account(QStringLiteral("Dólares"));
    dollars->currencyCode = QStringLiteral("USD");
    // 2000 dollars, typed as 1840 euros: the amount is the account's, the euros only the original.
    auto* trip = fixed(QStringLiteral("Hotel"), 2000, at(2026, 5, 20), dollars);
    // These two fields only record how the amount was typed. The item is expected to show 2000 USD
    // and neither the 1840 nor the EUR.
    trip->originalAmount = 1840.0;
    trip->originalCurrency = QStringLiteral("EUR");
    fixed(QStringLiteral("Nube"), 10, at(2026, 5, 21), dollars);
    save();

    const QList<UpcomingCommitmentItem> all = candidates();
    const UpcomingCommitmentItem* hotel = find(all, QStringLiteral("Hotel"));
    const UpcomingCommitmentItem* cloud = find(all, QStringLiteral("Nube"));
    ASSERT_NE(hotel, nullptr);
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(hotel->currencyCode, QStringLiteral("USD"));
    EXPECT_EQ(hotel->amount, 2000.0);
    EXPECT_EQ(cloud->currencyCode, QStringLiteral("USD"));
}

// The payment is what the statement still asks for, and gives way only to a payment already
// pending for the card, not to a purchase charged to it. Same-named cards both stay.
TEST_F(NextCommitmentTest, CardPaymentsAndLoanInstalments)
{
    auto* payroll = account(QStringLiteral("Nómina"), AccountType::debit, 50000);
    // The name already starts with "Pago", and the payment's title stays "Pago Oro" without a
    // second "Pago", while "Visa" becomes "Pago Visa". The cut-off still puts its own word in
    // front: "Corte Pago Oro".
    auto* oro = account(QStringLiteral("Pago Oro"), AccountType::credit);
    oro->statementDay = 5;
    oro->paymentDay = 25;
    // Dated before the cut-off on 5 June, so it belongs to the statement payable on the 25th. The
    // streaming charge of 28 May does too, which makes 900 + 199 = 1099.
    movement(900, at(2026, 6, 1), oro);
    fixed(QStringLiteral("Streaming"), 199, at(2026, 5, 28), oro);
    auto* paid = account(QStringLiteral("Visa"), AccountType::credit);
    paid->statementDay = 5;
    paid->paymentDay = 25;
    movement(400, at(2026, 6, 1), paid);
    // Repeats on 24 June as a transfer into this card. That pending payment takes the place of the
    // one the statement would give on the 25th.
    fixed(QStringLiteral("Abono Visa"), 400, at(2026, 5, 24), payroll, TransactionType::transfer, paid);
    // Has the same name, days and kind as the card above but no transfer of its own, so a match by
    // name instead of by account would wrongly drop its payment.
    auto* twin = account(QStringLiteral("Visa"), AccountType::credit);
    twin->statementDay = 5;
    twin->paymentDay = 25;
    movement(300, at(2026, 6, 1), twin);
    // 12000 over 12 months gives instalments of 1000 on the 15th. June's falls today and still
    // counts.
    auto* car = account(QStringLiteral("Auto"), AccountType::loan, -12000);
    car->loanTotalAmount = 12000.0;
    car->loanMonths = 12;
    car->loanStartDate = at(2026, 1, 15, 9);
    auto* none = account(QStringLiteral("Moto"), AccountType::loan, -5000);
    none->loanTotalAmount = 5000.0;
    none->loanMonths = 0;
    none->loanStartDate = at(2026, 1, 15, 9);
    // Has a payment day and a debt, so being hidden is what keeps it out of the list.
    auto* hidden = account(QStringLiteral("Oculta"), AccountType::credit);
    hidden->paymentDay = 25;
    hidden->isHidden = true;
    movement(100, at(2026, 6, 1), hidden);
    save();

    const QList<UpcomingCommitmentItem> all = candidates();
    const UpcomingCommitmentItem* oroPayment = find(all, QStringLiteral("Pago Oro"));
    ASSERT_NE(oroPayment, nullptr) << "a purchase charged to the card does not hide its payment";
    EXPECT_EQ(oroPayment->kind, CommitmentKind::tdcPayment);
    EXPECT_EQ(oroPayment->date, at(2026, 6, 25));
    ASSERT_TRUE(oroPayment->amount);
    EXPECT_NEAR(*oroPayment->amount, 900 + 199, 0.001) << "the purchase and May's streaming charge";
    EXPECT_NE(find(all, QStringLiteral("Corte Pago Oro")), nullptr);
    // find() would stop at the first "Pago Visa" and could not tell one from two, so they are
    // counted after duplicates are removed.
    int visaPayments = 0;
    for (const UpcomingCommitmentItem& item : NextCommitmentTimelineProvider::uniqueInOrder(all))
        visaPayments += item.title == QStringLiteral("Pago Visa") ? 1 : 0;
    EXPECT_EQ(visaPayments, 1) << "the paid card gives none, its twin of the same name keeps its own";
    for (const UpcomingCommitmentItem& item : all)
        EXPECT_NE(item.accountId, hidden->id) << "hidden accounts give nothing";

    const UpcomingCommitmentItem* loan = find(all, QStringLiteral("Pago Auto"));
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(loan->kind, CommitmentKind::loanPayment);
    EXPECT_EQ(loan->date, at(2026, 6, 15));
    EXPECT_DOUBLE_EQ(loan->amount.value_or(0), 1000);
    // The account link shows that the item carries no movement id, since a movement would have
    // come before the account.
    EXPECT_EQ(loan->widgetURL(), QStringLiteral("cofrelo://account?id=") + Text::uuidString(car->id));
    EXPECT_EQ(find(all, QStringLiteral("Pago Moto")), nullptr) << "no instalments without months";
}

// Two items are the same when title, day and account agree; the hour does not count.
TEST_F(NextCommitmentTest, DuplicatesOnADayKeepTheFirstGathered)
{
    const auto item = [this](const char* title, int hour, std::optional<QUuid> account) {
        UpcomingCommitmentItem i;
        i.title = QString::fromUtf8(title);
        i.date = at(2026, 6, 20, hour);
        i.accountId = account;
        return i;
    };
    // Duplicates go before sorting. The Renta at 12 is given first and stays, though the one at 9
    // is earlier; sorting first would have kept the 9 o'clock one and put it at the head. The two
    // Visa payments differ in account, so both stay.
    const QList<UpcomingCommitmentItem> kept = NextCommitmentTimelineProvider::uniqueInOrder({
        item("Renta", 12, std::nullopt),
        item("Renta", 9, std::nullopt),
        item("Luz", 10, std::nullopt),
        item("Pago Visa", 12, someId),
        item("Pago Visa", 12, QUuid::createUuid()),
    });
    QStringList order;
    for (const UpcomingCommitmentItem& i : kept)
        order.append(i.title + QLatin1Char('@') + QString::number(cal.component(CalendarComponent::Hour, i.date)));
    // The kept items come out by time, so Luz at 10 moves ahead of Renta at 12. Those at the same
    // hour keep the order in which they were given.
    EXPECT_EQ(order, (QStringList { "Luz@10", "Renta@12", "Pago Visa@12", "Pago Visa@12" }));
}

TEST_F(NextCommitmentTest, TheViewsTexts)
{
    struct Days {
        Date due;
        const char* text;
    };
    // Calendar days are counted, not spans of 24 hours. From midnight on the 15th, 23:00 on the
    // 16th is 47 hours away and still "Mañana".
    const Days days[] = {
        { at(2026, 6, 15, 23), "Hoy" },
        { at(2026, 6, 16, 0), "Mañana" },
        { at(2026, 6, 16, 23), "Mañana" },
        { at(2026, 6, 17, 9), "En 2 d" },
    };
    for (const Days& d : days)
        EXPECT_EQ(NextCommitmentWidgetViewModel::relativeDaysText(settings, d.due, at(2026, 6, 15, 0)), QString::fromUtf8(d.text));

    struct Subtitle {
        const char* subtitle;
        const char* title;
        CommitmentKind kind;
        bool shown;
    };
    // A subtitle is left out when it is the generic "Gasto programado", when the title already
    // contains it in any letter case, or when the item is a card payment. The other texts are
    // shown, the English phrase among them.
    const Subtitle subtitles[] = {
        { "Gasto programado", "Renta", CommitmentKind::obligation, false },
        { "Cuota 3/12", "Pantalla", CommitmentKind::obligation, true },
        { "cuota 3/12", "Pantalla CUOTA 3/12", CommitmentKind::obligation, false },
        { "Cuota 3/12", "Visa", CommitmentKind::tdcPayment, false },
        { "Scheduled expense", "Rent", CommitmentKind::obligation, true },
        { "Obligacion", "Renta", CommitmentKind::obligation, true },
    };
    for (const Subtitle& s : subtitles)
        EXPECT_EQ(NextCommitmentWidgetViewModel::shouldShowSubtitle(QString::fromUtf8(s.subtitle), QString::fromUtf8(s.title), s.kind), s.shown)
            << s.subtitle;

    NextCommitmentWidgetViewModel model { settings };
    UpcomingCommitmentItem cutoff;
    cutoff.title = QStringLiteral("Corte Visa");
    cutoff.date = at(2026, 6, 20);
    cutoff.kind = CommitmentKind::tdcCutoff;
    cutoff.currencyCode = QStringLiteral("MXN");
    // The entry is its date, its commitment and its unavailable text, in that order. This
    // commitment has no amount, so the view gets the cut-off wording and amountIsMarker() tells it
    // that the text is not money.
    model.setEntry({ Date::now(), cutoff, {} });
    EXPECT_EQ(model.amountText(), QStringLiteral("Fecha de corte"));
    EXPECT_TRUE(model.amountIsMarker());
    EXPECT_EQ(model.dateText(), QStringLiteral("20 jun"));
    // The entry is not set again: the texts are worked out in the language in force when they are
    // asked for.
    appLanguage.setLanguage(AppLanguage::English);
    EXPECT_EQ(model.dateText(), QStringLiteral("Jun 20"));
    EXPECT_EQ(model.amountText(), QStringLiteral("Cutoff date"));
    // The expectations below are in Spanish and need the language put back first.
    appLanguage.setLanguage(AppLanguage::System);

    model.setEntry({ Date::now(), std::nullopt, {} });
    EXPECT_EQ(model.emptyTitle(), QStringLiteral("Sin obligaciones"));
    EXPECT_EQ(model.emptyMessage(), QStringLiteral("Todo al corriente"));
    EXPECT_EQ(model.link(), QStringLiteral("cofrelo://overview"));
    model.setEntry({ Date::now(), std::nullopt, QStringLiteral("Abre Cofrelo para actualizar") });
    EXPECT_EQ(model.emptyTitle(), QStringLiteral("Abre Cofrelo para actualizar")) << "an unreadable store is never all clear";
    EXPECT_EQ(model.emptyMessage(), QString());
}

TEST_F(NextCommitmentTest, TheViewLoadsAndATapOpensTheLink)
{
    auto* card = account(QStringLiteral("Visa"), AccountType::credit);
    // With a statement day and no payment day the card yields a cut-off, whose link is the
    // breakdown checked at the end.
    card->statementDay = 20;
    save();
    NextCommitmentWidgetViewModel model { settings };
    WidgetStoreRead records(reader());
    model.setEntry(NextCommitmentTimelineProvider(engine, reader()).entry(records, Date::now()));
    ASSERT_TRUE(model.hasCommitment());
    // The view gets a bare pointer to the model, which is declared earlier and therefore destroyed
    // after the loaded view.
    auto loaded = testing_support::loadQml(QStringLiteral("Widget/NextCommitmentWidgetView.qml"), {},
        { { QStringLiteral("model"), QVariant::fromValue(&model) } });
    EXPECT_QML_LOADS_CLEANLY(loaded);
    for (const bool dark : { false, true }) {
        model.setDark(dark);
        const QImage shot = WidgetRenderer::render(*styling, &model, NextCommitmentWidget().kind);
        ASSERT_FALSE(shot.isNull());
        // QImage::save() does not create directories, so the folder has to exist before the
        // picture is written.
        QDir().mkpath(QStringLiteral(COFRELO_BINARY_DIR "/widget-shots"));
        EXPECT_TRUE(shot.save(QStringLiteral(COFRELO_BINARY_DIR "/widget-shots/NextCommitmentWidget-item-%1.png").arg(dark ? "dark" : "light")));
    }
    model.setDark(false);

    QStringList errors;
    auto window = WidgetRenderer::makeWindow(*styling, &model, NextCommitmentWidget().kind, &errors);
    ASSERT_TRUE(window) << errors.join('\n').toStdString();
    window->show();
    // A click sent before the window is on screen may not reach the view, so the test waits for it
    // to be exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->size(), QSize(172, 76));
    // The spy has to be connected before the click, or the signal would go unrecorded.
    QSignalSpy links(&model, &WidgetViewModel::linkRequested);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_EQ(links.size(), 1);
    // Compares the start of the link and leaves out the date that follows the account id.
    EXPECT_TRUE(links.at(0).at(0).toString().startsWith(QStringLiteral("cofrelo://breakdown?accountId=") + Text::uuidString(card->id)));
}

} // namespace
