/*
 * Checks which rows, labels, notes and buttons the details and actions cards of a transaction
 * offer, for one-off movements, transfers, instalment purchases, recurring series and forecasts. A
 * test builds accounts and models with the fixture's helpers, sets fields directly on them, wraps
 * the model with detail() and then reads the cards as lists of QVariantMap, looked up by id, kind
 * or action. Tests that change a model build a new view model before reading it again. Expected
 * dates, paid counts and balances only hold against a current day in mid June 2026, so moving that
 * day changes many of them. The base currency, the app language and the privacy hook are state
 * outside the view model.
 */
#include <gtest/gtest.h>

#include "Language/Currency.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Views/TransactionDetail/DetailFixture.h"
#include "Views/TransactionDetail/TransactionDetailCards.h"

namespace {

using namespace TransactionDetailCards;

// Adds to the fixture a fixed base currency and lookups that turn the cards' variant lists into
// plain strings, so that an expectation can name a row by its id and a button by its action.
class DetailCards : public DetailFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, and the currency is then set on top of what it leaves in
        // settings.
        DetailFixture::SetUp();
        settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    }
    void TearDown() override
    {
        // The hook is static state in Currency. Left in place, the one installed by the privacy
        // test would go on masking amounts in whichever test of this process runs next.
        Currency::setPrivacyMaskingHook({});
        DetailFixture::TearDown();
    }
    // Keeps the order of the list, so comparing the result checks the order of the rows as well as
    // their presence. A map without the key adds an empty string instead of being skipped.
    static QStringList ids(const QVariantList& list, const char* key = "id")
    {
        QStringList out;
        for (const QVariant& v : list)
            out << v.toMap().value(QString::fromLatin1(key)).toString();
        return out;
    }
    // Builds the row list anew on each call and returns the first row with this id. A missing row
    // comes back as an empty map, which is how the tests assert that a row is absent.
    static QVariantMap row(const TransactionDetailViewModel& vm, const QString& id)
    {
        for (const QVariant& v : vm.details()->detailRows()) {
            if (v.toMap().value(QStringLiteral("id")).toString() == id)
                return v.toMap();
        }
        return {};
    }
    // A missing row and a row with an empty value both read as an empty string here. To prove that
    // a row is absent, use row() and check for an empty map.
    static QString value(const TransactionDetailViewModel& vm, const char* id) { return row(vm, QString::fromLatin1(id)).value(QStringLiteral("value")).toString(); }
    static QString field(const TransactionDetailViewModel& vm, const char* id, const char* key)
    {
        return row(vm, QString::fromLatin1(id)).value(QString::fromLatin1(key)).toString();
    }
    // The buttons of the actions card, notes left out.
    static QStringList buttons(const TransactionDetailViewModel& vm)
    {
        QStringList out;
        for (const QVariant& v : vm.actions()->actionButtons()) {
            // Notes share this list with the buttons and differ only by their kind, so positions
            // in the result can be lower than positions in actionButtons() itself.
            if (v.toMap().value(QStringLiteral("kind")).toString() == QLatin1String("button"))
                out << v.toMap().value(QStringLiteral("action")).toString();
        }
        return out;
    }
    // Type, colour and icon are fixed because the tests only look at the name and the id. The
    // object is registered through add(), like the forecasts further down.
    TransactionCategory* category(const QString& name)
    {
        return add(new TransactionCategory(name, TransactionType::expense, QStringLiteral("#FF9500"), QStringLiteral("cart.fill")));
    }
};

TEST_F(DetailCards, AOneOffExpenseShowsDateCategoryAndAccountOnlyWithDividersBetween)
{
    auto* debit = account(QStringLiteral("BBVA"));
    auto* cafe = movement(QStringLiteral("Café"), 85, on(2026, 6, 12), debit);
    cafe->category = category(QStringLiteral("Comida"));
    // With manual confirmation off, this one-off expense is left with delete as its only button,
    // which the button check below depends on.
    cafe->requiresManualConfirmation = false;
    auto vm = detail(cafe);
    const QVariantList rows = vm->details()->detailRows();
    EXPECT_EQ(ids(rows), (QStringList { QStringLiteral("date"), QStringLiteral("category"), QStringLiteral("account") }));
    // The divider belongs above its row: the first row has none and the last one does, so lines
    // fall between rows and not at the ends of the card.
    EXPECT_FALSE(rows.first().toMap().value(QStringLiteral("divider")).toBool());
    EXPECT_TRUE(rows.last().toMap().value(QStringLiteral("divider")).toBool());
    // The month as the locale writes it, never capitalised mid-date.
    EXPECT_EQ(value(*vm, "date"), QStringLiteral("viernes, 12 de junio de 2026"));
    EXPECT_EQ(value(*vm, "category"), QStringLiteral("Comida"));
    EXPECT_TRUE(row(*vm, QStringLiteral("category")).value(QStringLiteral("hasCategoryMenu")).toBool());
    EXPECT_EQ(field(*vm, "account", "label"), QStringLiteral("Cuenta"));
    EXPECT_EQ(field(*vm, "account", "currencyCode"), QStringLiteral("MXN"));
    EXPECT_EQ(buttons(*vm), (QStringList { QStringLiteral("delete") }));

    // A second currency among the accounts brings the currency line.
    account(QStringLiteral("Wise"), AccountType::debit, QStringLiteral("USD"));
    // The movement itself still uses a single MXN account. The row appears because of the other
    // account alone, and it shows the movement's currency, not the new one.
    auto again = detail(cafe);
    EXPECT_EQ(value(*again, "currency"), QStringLiteral("MXN"));

    // "Editar categoría" hands the category to the category editor and nothing else.
    again->details()->editCategory();
    EXPECT_EQ(again->details()->categoryToEdit(), cafe->category->id);
    EXPECT_FALSE(again->actions()->showingEditSheet());
}

TEST_F(DetailCards, TransfersWithoutCategoryAndMovementsWithoutAccount)
{
    auto* from = account(QStringLiteral("BBVA"));
    auto* to = account(QStringLiteral("Wise"), AccountType::debit, QStringLiteral("USD"));
    auto* transfer = movement(QStringLiteral("Envío"), 1000, on(2026, 6, 12), from, TransactionType::transfer);
    transfer->destinationAccount = to;
    transfer->destinationAmount = 55;
    auto vm = detail(transfer);
    // A transfer drops the category row altogether, whereas an expense without a category keeps it
    // with a muted placeholder, as checked further down.
    EXPECT_EQ(row(*vm, QStringLiteral("category")), QVariantMap {});
    EXPECT_EQ(field(*vm, "account", "label"), QStringLiteral("Cuenta Origen"));
    EXPECT_EQ(field(*vm, "destinationAccount", "label"), QStringLiteral("Cuenta Destino"));
    // The received amount is formatted in the destination's currency: 55 USD, not the 1000 that
    // left the origin account.
    EXPECT_EQ(value(*vm, "receivedAmount"), vm->formatCurrency(55, QStringLiteral("USD")));

    // An expense names its destination "Cuenta Crédito" and never shows a received amount.
    transfer->setType(TransactionType::expense);
    // Destination account and destination amount are still stored on the model, so the changed
    // label and the missing received amount come from the type alone.
    auto expense = detail(transfer);
    EXPECT_EQ(field(*expense, "destinationAccount", "label"), QStringLiteral("Cuenta Crédito"));
    EXPECT_EQ(row(*expense, QStringLiteral("receivedAmount")), QVariantMap {});
    EXPECT_EQ(value(*expense, "category"), QStringLiteral("Sin categoría"));
    EXPECT_EQ(field(*expense, "category", "valueStyle"), QStringLiteral("muted"));

    // No account is passed, so the account row has to fall back to its placeholder text and a
    // default icon instead of disappearing.
    auto* loose = movement(QStringLiteral("Suelto"), 10, on(2026, 6, 12));
    loose->originalAmount = 2;
    loose->originalCurrency = QStringLiteral("USD");
    loose->exchangeRateUsed = 17.5;
    auto none = detail(loose);
    EXPECT_EQ(value(*none, "account"), QStringLiteral("Sin cuenta"));
    EXPECT_EQ(field(*none, "account", "icon"), QStringLiteral("building.columns"));
    // Without an account the conversion compares with "MXN".
    EXPECT_EQ(value(*none, "exchangeRate"), QStringLiteral("1 USD = 17.5000 MXN"));
}

TEST_F(DetailCards, ConversionRowsFollowTheOriginalCurrencyRateAndFee)
{
    auto* debit = account(QStringLiteral("BBVA"));
    // The optionals separate "not stored" from a stored zero or a stored matching currency. The
    // rows field lists only what should remain once the three common rows are removed.
    struct Case {
        std::optional<double> originalAmount;
        std::optional<QString> originalCurrency;
        std::optional<double> rate;
        std::optional<double> fee;
        QStringList rows;
    };
    const QString usd = QStringLiteral("USD");
    // The cases in order: amount, foreign currency, rate and fee give all three rows; a missing
    // rate and a fee of 0 each drop their row; an original currency equal to the account's MXN
    // gives none, even with a rate of 1; and an amount with a rate but no currency gives none
    // either.
    const QList<Case> cases {
        { 20, usd, 17.5, 3.2, { QStringLiteral("originalAmount"), QStringLiteral("exchangeRate"), QStringLiteral("fxFee") } },
        { 20, usd, std::nullopt, 0, { QStringLiteral("originalAmount") } },
        { 20, QStringLiteral("MXN"), 1, std::nullopt, {} },
        { 20, std::nullopt, 17.5, std::nullopt, {} },
    };
    for (const Case& c : cases) {
        auto* t = movement(QStringLiteral("Compra"), 350, on(2026, 6, 12), debit);
        t->originalAmount = c.originalAmount;
        t->originalCurrency = c.originalCurrency;
        t->exchangeRateUsed = c.rate;
        t->fxFee = c.fee;
        auto vm = detail(t);
        QStringList shown = ids(vm->details()->detailRows());
        // These three rows appear for every case, so they are removed to leave just the conversion
        // rows, still in card order.
        shown.removeAll(QStringLiteral("date"));
        shown.removeAll(QStringLiteral("category"));
        shown.removeAll(QStringLiteral("account"));
        EXPECT_EQ(shown, c.rows) << c.originalCurrency.value_or(QStringLiteral("-")).toStdString();
    }
    EXPECT_EQ(rateLine(usd, 17.5, QStringLiteral("MXN")), QStringLiteral("1 USD = 17.5000 MXN"));
    // The rate is rounded to four decimals, not cut: 0.123456 becomes 0.1235. Short rates are
    // padded, as 17.5 becomes 17.5000 above.
    EXPECT_EQ(rateLine(QStringLiteral("EUR"), 0.123456, usd), QStringLiteral("1 EUR = 0.1235 USD"));
}

TEST_F(DetailCards, AnInstalmentPurchaseWithAdvancesShowsItsProgressAndBalance)
{
    auto* card = account(QStringLiteral("Nu"), AccountType::credit);
    auto* tele = purchase(QStringLiteral("Tele"), 1200, 12, on(2026, 4, 10), card);
    tele->advancedPaymentsTotal = 100;
    // Charges fall on the 10th from April on, so 10 June is number 3. Each is 1200 / 12 = 100.
    auto vm = detail(tele, occurrenceOf(tele, on(2026, 6, 10), 3));
    EXPECT_EQ(value(*vm, "purchaseTotal"), vm->formatCurrency(1200));
    // April and May count by themselves; June's waits for its confirmation, owed and not
    // paid: 2 of 12, then 1200 - (2 x 100 + 100).
    EXPECT_EQ(value(*vm, "installmentProgress"), QStringLiteral("2 de 12 cuotas pagadas"));
    EXPECT_EQ(value(*vm, "advancedPayments"), vm->formatCurrency(100));
    EXPECT_EQ(value(*vm, "remainingBalance"), vm->formatCurrency(900));
    EXPECT_EQ(field(*vm, "remainingBalance", "color"), QStringLiteral("orange"));
    // A card without cashback accrues nothing, whatever the movement says.
    EXPECT_EQ(value(*vm, "cashback"), QStringLiteral("No genera"));
    // The order counts: advance comes first and confirm second, and the confirm label test picks
    // its button by that position.
    EXPECT_EQ(buttons(*vm), (QStringList { QStringLiteral("advance"), QStringLiteral("confirm"), QStringLiteral("installmentOptions") }));
    // Confirmed, June's is paid: 3 of 12, then 1200 - (3 x 100 + 100).
    confirmedChild(tele, on(2026, 6, 12), on(2026, 6, 10), 100);
    vm = detail(tele);
    EXPECT_EQ(value(*vm, "installmentProgress"), QStringLiteral("3 de 12 cuotas pagadas"));
    EXPECT_EQ(value(*vm, "remainingBalance"), vm->formatCurrency(800));

    card->hasCashbackEnabled = true;
    tele->advancedPaymentsTotal = 0;
    // Three charges of 300 / 3 = 100 are now all covered, April and May by date and June by the
    // confirmed child. Nothing remains, so the balance turns green, and an advance total of 0
    // brings no row.
    tele->totalAmount = 300;
    tele->installments = 3;
    auto paid = detail(tele);
    EXPECT_EQ(row(*paid, QStringLiteral("advancedPayments")), QVariantMap {});
    EXPECT_EQ(field(*paid, "remainingBalance", "color"), QStringLiteral("green"));
    EXPECT_EQ(value(*paid, "cashback"), QStringLiteral("Acumula en cuenta"));
    // Cashback needs both sides: the card must have it enabled and the movement must not opt out.
    // Here the card still has it, and the movement alone turns the text back.
    tele->generatesCashback = false;
    EXPECT_EQ(value(*detail(tele), "cashback"), QStringLiteral("No genera"));
}

TEST_F(DetailCards, ASeriesShowsItsFrequencyConfirmationAndLastDay)
{
    auto* debit = account(QStringLiteral("BBVA"));
    auto* gym = series(QStringLiteral("Gimnasio"), 500, on(2026, 1, 5), debit);
    auto open = detail(gym);
    QStringList shown = ids(open->details()->detailRows());
    // Skips date, category and account, the rows that come first, to compare only what a series
    // adds. An open series has no end row.
    EXPECT_EQ(shown.mid(3), (QStringList { QStringLiteral("frequency"), QStringLiteral("confirmation") }));
    EXPECT_EQ(value(*open, "frequency"), QStringLiteral("Mensual"));
    // No stored setting means manual.
    EXPECT_EQ(value(*open, "confirmation"), QStringLiteral("Manual al vencer"));
    EXPECT_EQ(buttons(*open), (QStringList { QStringLiteral("confirm"), QStringLiteral("stop") }));

    // Stored end: the start of 1 September, so the last day is 31 August.
    gym->endDate = startOf(2026, 9, 1);
    gym->requiresManualConfirmation = false;
    auto ending = detail(gym);
    EXPECT_EQ(field(*ending, "seriesEnd", "label"), QStringLiteral("Finaliza el"));
    EXPECT_EQ(field(*ending, "seriesEnd", "icon"), QStringLiteral("calendar.badge.clock"));
    EXPECT_EQ(value(*ending, "seriesEnd"), QStringLiteral("31 ago 2026"));
    EXPECT_EQ(value(*ending, "confirmation"), QStringLiteral("Automática"));
    // Charges fall on the 5th from January to August, which makes 8 x 500 committed. Those up to 5
    // June are counted as paid, so July and August remain: 2 x 500.
    EXPECT_EQ(value(*ending, "committedTotal"), ending->formatCurrency(8 * 500));
    EXPECT_EQ(value(*ending, "leftToPay"), ending->formatCurrency(2 * 500));

    // Ended on the first of June: "Finalizó el" 31 May, and the resume pair closes the card.
    gym->endDate = startOf(2026, 6, 1);
    auto ended = detail(gym);
    EXPECT_EQ(field(*ended, "seriesEnd", "label"), QStringLiteral("Finalizó el"));
    EXPECT_EQ(field(*ended, "seriesEnd", "color"), QStringLiteral("orange"));
    EXPECT_EQ(value(*ended, "seriesEnd"), QStringLiteral("31 may 2026"));
    // The last charge before the end was 5 May, so nothing is left to pay, and green marks that as
    // it does for a settled purchase.
    EXPECT_EQ(field(*ended, "leftToPay", "color"), QStringLiteral("green"));
    EXPECT_EQ(buttons(*ended), (QStringList { QStringLiteral("confirm"), QStringLiteral("resume"), QStringLiteral("deleteHistory") }));
}

TEST_F(DetailCards, AForecastShowsItsOwnGroupAndOnlyItsEditAndDeleteButtons)
{
    auto* debit = account(QStringLiteral("BBVA"));
    VariableRecurringExpense::Params p;
    p.name = QStringLiteral("Luz");
    p.estimatedMonthlyAmount = 420;
    p.account = debit;
    p.recurrenceFrequency = RecurrenceFrequency::biweekly;
    // A forecast's end is shown as the very day stored, 31 December. A series' stored end is
    // exclusive and is shown as the day before, so the two dates can't be handled by the same
    // formatting rule.
    p.endDate = on(2026, 12, 31);
    auto* luz = add(new VariableRecurringExpense(p));
    auto vm = detail(luz);
    EXPECT_EQ(ids(vm->details()->detailRows()), (QStringList { QStringLiteral("date"), QStringLiteral("category"), QStringLiteral("account"),
                                          QStringLiteral("forecastFrequency"), QStringLiteral("forecastNature"), QStringLiteral("forecastEnd") }));
    EXPECT_EQ(value(*vm, "forecastFrequency"), QStringLiteral("Cada 2 Semanas"));
    EXPECT_EQ(value(*vm, "forecastEnd"), QStringLiteral("31 dic 2026"));
    EXPECT_EQ(value(*vm, "account"), QStringLiteral("BBVA"));
    // Never a confirm button for a forecast.
    EXPECT_EQ(buttons(*vm), (QStringList { QStringLiteral("editForecast"), QStringLiteral("deleteForecast") }));
}

TEST_F(DetailCards, WalletAndAutomatedMovementsCarryTheirNoteAndRows)
{
    auto* debit = account(QStringLiteral("BBVA"));
    struct Case {
        std::optional<QString> rawCardName;
        bool accountReview;
        bool automated;
        QString note;
        bool cardRow;
    };
    // Either a stored card name, even an empty one, or a pending account review brings the wallet
    // note, and it wins over the automated note, as the first case shows. The card row is stricter
    // and needs a name with text in it. With none of these flags there is no note.
    const QList<Case> cases {
        { QStringLiteral("Nu Visa"), false, true, QStringLiteral("walletNote"), true },
        { QString(), false, false, QStringLiteral("walletNote"), false },
        { std::nullopt, true, false, QStringLiteral("walletNote"), false },
        { std::nullopt, false, true, QStringLiteral("systemNote"), false },
        { std::nullopt, false, false, QString(), false },
    };
    for (const Case& c : cases) {
        auto* t = movement(QStringLiteral("Oxxo"), 50, on(2026, 6, 12), debit);
        t->rawCardName = c.rawCardName;
        t->needsAccountReview = c.accountReview;
        t->isAutomated = c.automated;
        // A store name that is set but empty must count as no store, so the store row is expected
        // to be missing in every case.
        t->ticketStoreName = QString();
        auto vm = detail(t);
        const QVariantList items = vm->actions()->actionButtons();
        const QString first = items.first().toMap().value(QStringLiteral("kind")).toString();
        // A note, when there is one, is the first item. If the first item is already a button, its
        // kind is mapped to an empty string to match the case without a note.
        EXPECT_EQ(first == QLatin1String("button") ? QString() : first, c.note) << c.rawCardName.value_or(QStringLiteral("-")).toStdString();
        EXPECT_EQ(!row(*vm, QStringLiteral("walletCard")).isEmpty(), c.cardRow);
        EXPECT_TRUE(row(*vm, QStringLiteral("store")).isEmpty());
    }
    // There is no phone wallet here: a capture's note and card row name the shortcut, in either
    // language.
    auto* captured = movement(QStringLiteral("Oxxo"), 50, on(2026, 6, 12), debit);
    captured->rawCardName = QStringLiteral("Nu Visa");
    for (const AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        SCOPED_TRACE(language == AppLanguage::Spanish ? "Spanish" : "English");
        // The language is switched before the view model is built, so note and label are both read
        // in the language under test.
        appLanguage.setLanguage(language);
        auto vm = detail(captured);
        const QVariantMap note = vm->actions()->actionButtons().first().toMap();
        const QStringList texts { note.value(QStringLiteral("text")).toString(), note.value(QStringLiteral("detail")).toString(),
            field(*vm, "walletCard", "label") };
        for (const QString& text : texts) {
            // field() gives an empty string for a missing row or key, which would pass the next
            // check without any text having been looked at.
            EXPECT_FALSE(text.isEmpty());
            EXPECT_FALSE(text.contains(QStringLiteral("Wallet"), Qt::CaseInsensitive)) << text.toStdString();
        }
    }
}

TEST_F(DetailCards, FlagsRowsAndThePrivacyMask)
{
    auto* card = account(QStringLiteral("Nu"), AccountType::credit);
    // Due later this month, so that its reminder applies.
    auto* t = movement(QStringLiteral("Súper"), 640, on(2026, 6, 22), card);
    t->ticketStoreName = QStringLiteral("Walmart");
    t->hasReminders = true;
    t->countImmediately = true;
    // No original currency is set in this test, so the fee row appears from the fee alone, without
    // the other conversion rows.
    t->fxFee = 12;
    auto vm = detail(t);
    EXPECT_EQ(value(*vm, "store"), QStringLiteral("Walmart"));
    EXPECT_EQ(value(*vm, "reminders"), QStringLiteral("Activados"));
    EXPECT_EQ(value(*vm, "accounting"), QStringLiteral("Anticipada en deuda actual"));
    t->countImmediately = std::nullopt;
    // An unset flag removes the row instead of showing a "no" value.
    EXPECT_TRUE(row(*detail(t), QStringLiteral("accounting")).isEmpty());

    // The hook is installed after the view model was built and already read, so the same object
    // must ask for masking again at each reading. Amounts are replaced by the mask; plain text
    // such as the store name stays.
    Currency::setPrivacyMaskingHook([] { return true; });
    EXPECT_EQ(value(*vm, "fxFee"), Currency::mask);
    EXPECT_EQ(value(*vm, "store"), QStringLiteral("Walmart"));
}

TEST_F(DetailCards, TheConfirmLabelFollowsInstalmentsCreditAndType)
{
    // The key is the untranslated label with its %@ placeholder still in it. The button text
    // checked further down has the occurrence date filled in.
    struct Case {
        int installments;
        bool onCredit;
        TransactionType type;
        const char* key;
    };
    // "Cobro" is used for income, and for several instalments on credit whatever the type, as the
    // transfer of 3 shows. Credit alone or instalments alone keep "Pago".
    const Case cases[] {
        { 1, false, TransactionType::expense, "Confirmar Pago (%@)" },
        { 1, true, TransactionType::expense, "Confirmar Pago (%@)" },
        { 3, false, TransactionType::expense, "Confirmar Pago (%@)" },
        { 3, true, TransactionType::expense, "Confirmar Cobro (%@)" },
        { 3, true, TransactionType::transfer, "Confirmar Cobro (%@)" },
        { 1, false, TransactionType::income, "Confirmar Cobro (%@)" },
        { 1, false, TransactionType::transfer, "Confirmar Pago (%@)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(confirmLabelKey(c.installments, c.onCredit, c.type), QString::fromUtf8(c.key)) << c.installments << c.onCredit;

    // An occurrence's instalment count wins; on a card the purchase's confirm says "Cobro".
    auto* card = account(QStringLiteral("Nu"), AccountType::credit);
    auto* tele = purchase(QStringLiteral("Tele"), 1200, 12, on(2026, 4, 10), card);
    auto vm = detail(tele, occurrenceOf(tele, on(2026, 7, 10), 4));
    // Position 1 is the confirm button because advance comes before it and this purchase carries
    // no note. A note would shift every position by one.
    const QVariantMap confirm = vm->actions()->actionButtons().at(1).toMap();
    EXPECT_EQ(confirm.value(QStringLiteral("text")).toString(), QStringLiteral("Confirmar Cobro (%1)").arg(vm->targetOccurrenceDateString()));
    EXPECT_EQ(confirm.value(QStringLiteral("style")).toString(), QStringLiteral("accentOutline"));
    EXPECT_EQ(confirm.value(QStringLiteral("icon")).toString(), QStringLiteral("checkmark.circle"));
    auto due = detail(tele, occurrenceOf(tele, on(2026, 6, 10), 3));
    // The style follows the date: the charge of 10 June is already due and gets the filled button,
    // while that of 10 July is still ahead and gets the outline.
    EXPECT_EQ(due->actions()->actionButtons().at(1).toMap().value(QStringLiteral("style")).toString(), QStringLiteral("accentFill"));
}

TEST_F(DetailCards, TheFiveClosingGroups)
{
    auto* debit = account(QStringLiteral("BBVA"));
    auto* plain = movement(QStringLiteral("Café"), 45, on(2026, 6, 1), debit);
    plain->requiresManualConfirmation = false;
    auto* tele = purchase(QStringLiteral("Tele"), 1200, 2, on(2026, 6, 1), debit);
    tele->requiresManualConfirmation = false;
    auto* running = series(QStringLiteral("Gym"), 500, on(2026, 1, 5), debit);
    // The two ends lie close together but on either side of the line between running and ended. An
    // end at the start of the 16th keeps the 15th as last day, so the series still runs; an end
    // late on the 15th does not count the 15th, so that series has ended.
    running->endDate = startOf(2026, 6, 16);
    auto* ended = series(QStringLiteral("Cine"), 200, on(2026, 1, 5), debit);
    ended->endDate = on(2026, 6, 15, 23);
    VariableRecurringExpense::Params p;
    p.name = QStringLiteral("Luz");
    auto* luz = add(new VariableRecurringExpense(p));

    // Takes only the closing group, so that a confirm button ahead of it does not matter to the
    // comparison.
    auto last = [](const QStringList& list, int n) { return list.mid(list.size() - n); };
    EXPECT_EQ(last(buttons(*detail(luz)), 2), (QStringList { QStringLiteral("editForecast"), QStringLiteral("deleteForecast") }));
    EXPECT_EQ(last(buttons(*detail(ended)), 2), (QStringList { QStringLiteral("resume"), QStringLiteral("deleteHistory") }));
    EXPECT_EQ(last(buttons(*detail(running)), 1), (QStringList { QStringLiteral("stop") }));
    EXPECT_EQ(buttons(*detail(tele)), (QStringList { QStringLiteral("advance"), QStringLiteral("installmentOptions") }));
    EXPECT_EQ(buttons(*detail(plain)), (QStringList { QStringLiteral("delete") }));

    // "Detener" is red but not destructive; the deletes are.
    for (const QVariant& v : detail(running)->actions()->actionButtons()) {
        const QVariantMap b = v.toMap();
        if (b.value(QStringLiteral("action")) == QStringLiteral("stop")) {
            EXPECT_EQ(b.value(QStringLiteral("style")).toString(), QStringLiteral("redText"));
            EXPECT_FALSE(b.value(QStringLiteral("destructive")).toBool());
        }
    }
}

TEST_F(DetailCards, FrequencyWordsAreCapitalisedOneByOne)
{
    // Each word gets its capital, even the conjunction in "Días 15 Y Último", and numbers pass
    // through unchanged.
    const QList<std::pair<RecurrenceFrequency, QString>> cases {
        { RecurrenceFrequency::monthly, QStringLiteral("Mensual") },
        { RecurrenceFrequency::biweekly, QStringLiteral("Cada 2 Semanas") },
        { RecurrenceFrequency::semiMonthly, QStringLiteral("Quincena (Días 15 Y Último)") },
        // A custom step reads as words, not as its stored code.
        { RecurrenceFrequency::customEvery(3, RecurrenceUnit::week), QStringLiteral("Cada 3 Semanas") },
    };
    for (const auto& [frequency, text] : cases)
        EXPECT_EQ(frequencyText(frequency), text);
}

} // namespace
