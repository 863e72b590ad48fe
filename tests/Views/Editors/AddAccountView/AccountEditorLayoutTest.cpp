/*
 * Checks the account editor at two levels: through its view-model's controllers, and through the
 * QML drawn over that view-model. The fixture fixes the language and base currency, and editor()
 * builds a filled view-model whose label delay is replaced by one the test fires itself. Tests
 * change the form through one controller and read the effect through another, for example a type
 * set on the identity shows up in the amounts' caption and the presentation's chips. Stored
 * accounts must be saved before an editor is opened on them, and a view-model must outlive the QML
 * loaded over it unless it is first taken away.
 */
#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "App/AppFollowUps.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Notifications/NotificationManager.h"
#include "Platform/AppSettings.h"
#include "Support/TestLanguage.h"
#include "Support/EditorFixture.h"
#include "Support/QmlTesting.h"
#include "Views/Editors/AddAccountView/AccountAmountsController.h"
#include "Views/Editors/AddAccountView/AccountCardCycleController.h"
#include "Views/Editors/AddAccountView/AccountEditorLayout.h"
#include "Views/Editors/AddAccountView/AccountIdentityController.h"
#include "Views/Editors/AddAccountView/AccountPresentationController.h"
#include "Views/Editors/AddAccountView/AccountRemovalController.h"
#include "Views/Editors/AddAccountView/AccountRewardsController.h"
#include "Views/Editors/AddAccountView/AccountTermsController.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// A delay the test fires by hand.
class ManualDelay final : public EditorDelay {
public:
    // The callback goes into a slot the test owns rather than into this object, so the test can
    // fire it, or keep a copy, without reaching into the view-model.
    explicit ManualDelay(std::function<void()>* slot) : m_slot(slot) {}
    void start(int milliseconds, std::function<void()> done) override
    {
        // A second start replaces the waiting callback, so the slot holds at most one.
        lastMilliseconds = milliseconds;
        *m_slot = std::move(done);
    }
    void cancel() override { *m_slot = {}; }
    // Active means the slot is filled. Calling the callback by hand doesn't empty the slot;
    // cancel() does.
    bool isActive() const override { return bool(*m_slot); }
    int lastMilliseconds = 0;

private:
    // Not owned; it points at the fixture's pendingHide, which has to outlive the delay.
    std::function<void()>* m_slot;
};

class AccountEditorLayoutTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        appLanguage.setLanguage(AppLanguage::Spanish);
        // Fixes the currency that the expected texts rely on, such as the "$" prefix and "EN MXN"
        // in the point value caption.
        settings.setBaseCurrencyCode(QStringLiteral("MXN"));
    }
    void TearDown() override
    {
        appLanguage.setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    std::unique_ptr<AddAccountViewModel> editor(AddAccountInputs inputs = {})
    {
        // Replaces any delay factory the caller passed. Editors made by one fixture share this
        // single slot, so with two alive the latest start or cancel decides what it holds.
        inputs.delayFactory = [this] { return std::make_unique<ManualDelay>(&pendingHide); };
        auto vm = std::make_unique<AddAccountViewModel>(context(), std::move(inputs));
        ServicesLookup::hand(*vm, settings);
        // The form is filled last, once the settings have been handed over, so a test receives an
        // editor that is ready to read.
        vm->fillFormOnAppear();
        return vm;
    }
    // The editor's QML over `vm`.
    static testing_support::QmlLoadResult loadView(AddAccountViewModel& vm)
    {
        // The QML receives a bare pointer. Callers declare the view-model before the load result,
        // so the QML object is destroyed first.
        return testing_support::loadQml(QStringLiteral("Editors/AddAccountView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(&vm) } });
    }
    static QStringList chipNames(const AddAccountViewModel& vm)
    {
        QStringList out;
        for (const QVariant& chip : vm.presentation()->chips())
            out << chip.toMap().value(QStringLiteral("name")).toString();
        return out;
    }
    static QVariantMap chip(const AddAccountViewModel& vm, const QString& name)
    {
        for (const QVariant& c : vm.presentation()->chips())
            if (c.toMap().value(QStringLiteral("name")) == name)
                return c.toMap();
        // An unknown chip gives an empty map, whose values read as false or an empty string. A
        // check that expects false would therefore pass for a missing chip as well.
        return {};
    }
    // The waiting label callback, empty when nothing has been started or after a cancel.
    std::function<void()> pendingHide;
};

TEST_F(AccountEditorLayoutTest, EachTypeHasItsCaptionAmountDetailsChipsAndSheetHeight)
{
    struct Case {
        AccountType type;
        QString caption;
        // Points at the getter of the text that the main amount field should be writing to for
        // this type.
        QString (AccountAmountsController::*amount)() const;
        QString details;
        QStringList chips;
        QString detent;
    };
    const QStringList common { QStringLiteral("hideAccount"), QStringLiteral("defaultAccount") };
    const QList<Case> cases {
        { AccountType::cash, QStringLiteral("Monto inicial"), &AccountAmountsController::initialBalanceString, {}, common, QStringLiteral("height:410") },
        { AccountType::debit, QStringLiteral("Monto inicial"), &AccountAmountsController::initialBalanceString, {}, common, QStringLiteral("height:410") },
        { AccountType::credit, QStringLiteral("Límite de crédito"), &AccountAmountsController::creditLimitString, QStringLiteral("card"),
            QStringList { QStringLiteral("cashback"), QStringLiteral("reminders") } + common, QStringLiteral("fraction:0.75") },
        { AccountType::loan, QStringLiteral("Monto total"), &AccountAmountsController::loanTotalAmountString, QStringLiteral("loan"), common,
            QStringLiteral("fraction:0.75") },
        { AccountType::digital, QStringLiteral("Monto inicial"), &AccountAmountsController::initialBalanceString, {},
            QStringList { QStringLiteral("yield") } + common, QStringLiteral("fraction:0.55") },
        { AccountType::cashback, QStringLiteral("Monto inicial"), &AccountAmountsController::initialBalanceString, QStringLiteral("rewards"), common,
            QStringLiteral("fraction:0.75") },
    };
    // One editor goes through all the types in turn, so the checks also cover what a type change
    // leaves behind.
    auto vm = editor();
    for (const Case& c : cases) {
        vm->identity()->setAccountType(c.type);
        SCOPED_TRACE(c.type.rawValue().toStdString());
        EXPECT_EQ(vm->amounts()->mainValueLabel(), c.caption);
        vm->amounts()->setMainAmountText(QStringLiteral("12") + c.type.rawValue().left(1));
        // The main field is a front for a different text per type: what is typed lands in the
        // credit limit for a credit account, in the loan total for a loan and in the initial
        // balance for the others.
        EXPECT_EQ((vm->amounts()->*c.amount)(), vm->amounts()->mainAmountText());
        EXPECT_EQ(vm->presentation()->detailsKind(), c.details);
        EXPECT_EQ(vm->presentation()->hasDetailsSection(), !c.details.isEmpty());
        EXPECT_EQ(chipNames(*vm), c.chips);
        // The first height depends on the type, while "large" stays available as the second.
        EXPECT_EQ(vm->presentation()->sheetDetents(), (QStringList { c.detent, QStringLiteral("large") }));
        EXPECT_EQ(vm->amounts()->amountPrefix(), QStringLiteral("$"));
        EXPECT_EQ(vm->amounts()->amountSuffix(), QString());
    }

    // Yield on: the digital account gets its section and the taller sheet.
    vm->identity()->setAccountType(AccountType::digital);
    // Yield was off while the table ran, which gave the digital account no details and a 0.55
    // sheet. This one toggle changes both.
    vm->presentation()->toggleChip(QStringLiteral("yield"));
    EXPECT_EQ(vm->presentation()->detailsKind(), QStringLiteral("yield"));
    EXPECT_EQ(vm->presentation()->sheetDetents().first(), QStringLiteral("fraction:0.75"));

    // Points: no currency before the amount, the unit after it.
    vm->identity()->setAccountType(AccountType::cashback);
    vm->rewards()->setRewardUnitType(RewardUnitType::points);
    EXPECT_EQ(vm->amounts()->mainValueLabel(), QStringLiteral("Puntos iniciales"));
    EXPECT_EQ(vm->amounts()->amountPrefix(), QString());
    // "pts" stands in while the unit has no name; the name set below replaces it.
    EXPECT_EQ(vm->amounts()->amountSuffix(), QStringLiteral("pts"));
    vm->rewards()->setRewardUnitName(QStringLiteral("Millas"));
    EXPECT_EQ(vm->amounts()->amountSuffix(), QStringLiteral("Millas"));
    EXPECT_EQ(vm->rewards()->pointValueCaption(), QStringLiteral("VALOR ESTIMADO EN MXN POR PUNTO"));

    // The type menu's own order, the account's type chosen in it.
    QStringList menu;
    QStringList chosen;
    for (const QVariant& option : vm->identity()->typeMenu()) {
        menu << option.toMap().value(QStringLiteral("text")).toString();
        if (option.toMap().value(QStringLiteral("chosen")).toBool())
            chosen << option.toMap().value(QStringLiteral("text")).toString();
    }
    EXPECT_EQ(menu, (QStringList { QStringLiteral("Débito"), QStringLiteral("Digital"), QStringLiteral("Crédito"), QStringLiteral("Préstamo"),
                        QStringLiteral("Efectivo"), QStringLiteral("Cashback") }));
    // Cashback was the last type set, and exactly one entry may be marked.
    EXPECT_EQ(chosen, QStringList { QStringLiteral("Cashback") });
    EXPECT_EQ(vm->identity()->accountTypeName(), QStringLiteral("Cashback"));
}

TEST_F(AccountEditorLayoutTest, TheZeroPlaceholderClearsOnFocusAndComesBackWhenLeftEmpty)
{
    auto vm = editor();
    // These three spellings count as the placeholder. Whichever was there, leaving the field empty
    // brings back plain "0", so "0.00" doesn't return as "0.00".
    for (const char* zero : { "0", "0.00", "0.0" }) {
        vm->amounts()->setMainAmountText(QString::fromLatin1(zero));
        vm->amounts()->setMainAmountFocused(true);
        EXPECT_EQ(vm->amounts()->mainAmountText(), QString()) << zero;
        vm->amounts()->setMainAmountFocused(false);
        EXPECT_EQ(vm->amounts()->mainAmountText(), QStringLiteral("0"));
    }
    // The match is on the exact text, not on the numeric value: a comma, a doubled zero or a
    // leading space makes it something the user typed, and it stays.
    for (const char* kept : { "0,00", "00", " 0", "15" }) {
        vm->amounts()->setMainAmountText(QString::fromLatin1(kept));
        vm->amounts()->clearInitialZeroIfNeeded();
        EXPECT_EQ(vm->amounts()->mainAmountText(), QString::fromLatin1(kept));
    }
    // A type change puts "0" back into the new type's empty text.
    vm->amounts()->setCreditLimitString(QString());
    // The limit was emptied while another type was chosen, so it is the switch to credit that
    // refills it, with no focus change involved.
    vm->identity()->setAccountType(AccountType::credit);
    EXPECT_EQ(vm->amounts()->creditLimitString(), QStringLiteral("0"));
}

TEST_F(AccountEditorLayoutTest, ValuesThatCannotBeStoredBlockTheSaveWithAMessage)
{
    struct Case {
        AccountType type;
        // Puts one value into the form that can't be stored. It runs after the name and type are
        // set, so a blank name isn't what stops the save.
        std::function<void(AddAccountViewModel&)> spoil;
    };
    const QList<Case> cases {
        { AccountType::loan, [](AddAccountViewModel& vm) { vm.terms()->setLoanMonthsText(QStringLiteral("0")); } },
        { AccountType::credit, [](AddAccountViewModel& vm) { vm.terms()->setAnnualInterestText(QStringLiteral("-3")); } },
        { AccountType::credit, [](AddAccountViewModel& vm) {
             // Cashback is switched on first, so that the negative percentage belongs to a feature
             // in use.
             vm.rewards()->setCashbackEnabled(true);
             vm.rewards()->setCashbackPercentageText(QStringLiteral("-1"));
         } },
        { AccountType::cashback, [](AddAccountViewModel& vm) {
             vm.rewards()->setRewardUnitType(RewardUnitType::points);
             vm.rewards()->setPointValueText(QStringLiteral("-0.5"));
         } },
        { AccountType::digital, [](AddAccountViewModel& vm) {
             vm.terms()->setYieldEnabled(true);
             // A valid rate, which leaves the negative maximum as the value under test.
             vm.terms()->setYieldRateText(QStringLiteral("5"));
             vm.amounts()->setYieldMaxAmountString(QStringLiteral("-100"));
         } },
    };
    for (const Case& c : cases) {
        auto vm = editor();
        vm->identity()->setName(QStringLiteral("Cuenta"));
        vm->identity()->setAccountType(c.type);
        c.spoil(*vm);
        SCOPED_TRACE(c.type.rawValue().toStdString());
        EXPECT_FALSE(vm->saveAccount());
        EXPECT_FALSE(vm->errorMessage().isEmpty());
        EXPECT_FALSE(vm->isDismissed());
        // Reads through a separate context, so that the check is on what reached the store. The
        // cases share that store, so an account saved by an earlier one would show here too.
        EXPECT_TRUE(freshContext()->fetch<FinanceAccount>().isEmpty());
    }
    // An empty interest is no rate; the card saves.
    auto vm = editor();
    vm->identity()->setName(QStringLiteral("Tarjeta"));
    vm->identity()->setAccountType(AccountType::credit);
    vm->terms()->setAnnualInterestText(QStringLiteral("36.5"));
    EXPECT_EQ(vm->terms()->annualInterestRate(), 36.5);
    vm->terms()->setAnnualInterestText(QString());
    EXPECT_FALSE(vm->terms()->annualInterestRate());
    // The rate is already empty at this point, and unreadable text doesn't give it a value, so the
    // save below goes ahead without a rate.
    vm->terms()->setAnnualInterestText(QStringLiteral("abc"));
    EXPECT_FALSE(vm->terms()->annualInterestRate());
    EXPECT_TRUE(vm->saveAccount()) << vm->errorMessage().toStdString();
}

TEST_F(AccountEditorLayoutTest, NumberFieldsReadAndWriteInTheDeviceLocale)
{
    const icu::Locale english("en_US");
    const icu::Locale spanish("es_ES");
    // The two numbers are the fewest and the most decimals. With 1 and 2, 10 is padded to "10.0"
    // and 10.257 is rounded to "10.26"; with 2 and 4, 0.1 becomes "0.10" and 0.0725 keeps its four
    // decimals.
    EXPECT_EQ(AccountEditorLayout::numberText(10, 1, 2, english), QStringLiteral("10.0"));
    EXPECT_EQ(AccountEditorLayout::numberText(10.257, 1, 2, english), QStringLiteral("10.26"));
    EXPECT_EQ(AccountEditorLayout::numberText(0.1, 2, 4, english), QStringLiteral("0.10"));
    EXPECT_EQ(AccountEditorLayout::numberText(0.0725, 2, 4, spanish), QStringLiteral("0,0725"));
    // No value gives an empty text rather than a zero, which keeps "not set" apart from 0.
    EXPECT_EQ(AccountEditorLayout::numberText(std::nullopt, 1, 2, english), QString());
    EXPECT_EQ(AccountEditorLayout::parseNumber(QStringLiteral("10,5"), spanish), 10.5);
    // The whole text has to be a number; a valid start such as "12" isn't taken on its own.
    EXPECT_EQ(AccountEditorLayout::parseNumber(QStringLiteral("12abc"), english), std::nullopt);

    // Text that is no number leaves the value as it was.
    auto vm = editor();
    vm->terms()->setYieldRateText(QStringLiteral("7.5"));
    vm->terms()->setYieldRateText(QStringLiteral("siete"));
    EXPECT_EQ(vm->terms()->yieldRate(), 7.5);
    vm->terms()->setLoanMonthsText(QStringLiteral("1"));
    EXPECT_EQ(vm->terms()->loanMonthWord(), QStringLiteral("mes"));
    // Months are whole, so "2.5" is refused like any other unreadable text: the 1 set before
    // stays, and it isn't rounded to 2 or 3.
    vm->terms()->setLoanMonthsText(QStringLiteral("2.5"));
    EXPECT_EQ(vm->terms()->loanMonths(), 1);
    vm->terms()->setLoanMonthsText(QStringLiteral("24"));
    EXPECT_EQ(vm->terms()->loanMonthWord(), QStringLiteral("meses"));
}

TEST_F(AccountEditorLayoutTest, SwatchesMatchIgnoringCaseAndAPickClosesTheStrip)
{
    // The result is a position in the palette counted from 0, or -1 for a colour outside it. The
    // lower-case text here still finds the first swatch.
    EXPECT_EQ(AccountEditorLayout::selectedSwatch(QStringLiteral("#1a365d")), 0);
    EXPECT_EQ(AccountEditorLayout::selectedSwatch(QStringLiteral("#E8E6E1")), 17);
    EXPECT_EQ(AccountEditorLayout::selectedSwatch(QStringLiteral("#123456")), -1);
    int taps = 0;
    // The hook is installed through a static call and refers to a local counter, so it must not be
    // called after this test has returned.
    EditorHooks::setLightImpactHook([&taps] { ++taps; });
    auto vm = editor();
    vm->presentation()->openColorStrip();
    EXPECT_TRUE(vm->presentation()->isColorPickerExpanded());
    vm->presentation()->pickSwatch(QStringLiteral("#0F52BA"));
    EXPECT_EQ(vm->identity()->colorHex(), QStringLiteral("#0F52BA"));
    EXPECT_EQ(vm->identity()->selectedSwatch(), 1);
    EXPECT_FALSE(vm->presentation()->isColorPickerExpanded());
    // Opening the strip and picking a swatch give one tap between them. The second opening and the
    // chip add one more, which makes 2 below.
    EXPECT_EQ(taps, 1);
    // A chip closes the strip too.
    vm->presentation()->openColorStrip();
    vm->presentation()->toggleChip(QStringLiteral("defaultAccount"));
    EXPECT_FALSE(vm->presentation()->isColorPickerExpanded());
    EXPECT_EQ(taps, 2);
    AppFollowUps::wire(notifications);
}

TEST_F(AccountEditorLayoutTest, TheCurrencyLocksOnceTheAccountHasMovementsAndAPickTouchesOnlyTheAccount)
{
    auto* wallet = add(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash));
    wallet->currencyCode = QStringLiteral("MXN");
    auto* empty = add(new FinanceAccount(QStringLiteral("Vacía"), AccountType::debit));
    empty->currencyCode = QStringLiteral("MXN");
    add(new FinanceTransaction(QStringLiteral("Café"), 45, Date::now(), TransactionType::expense, nullptr, wallet));
    // The movement has to be stored before the editors open, since having one is what separates
    // the two accounts.
    ASSERT_TRUE(context().save());

    auto locked = editor({ .accountToEdit = wallet });
    EXPECT_TRUE(locked->hasTransactions());
    // With a movement present the request is ignored and the picker stays closed.
    locked->presentation()->openCurrencyPicker();
    EXPECT_FALSE(locked->presentation()->showingCurrencyPicker());
    // Called directly, past the closed picker, to show that the choice itself is refused and not
    // just the way to it.
    locked->presentation()->chooseCurrency(QStringLiteral("USD"));
    EXPECT_EQ(locked->identity()->currencyCode(), QStringLiteral("MXN"));

    auto open = editor({ .accountToEdit = empty });
    EXPECT_FALSE(open->hasTransactions());
    open->presentation()->openCurrencyPicker();
    EXPECT_TRUE(open->presentation()->showingCurrencyPicker());
    open->presentation()->chooseCurrency(QStringLiteral("EUR"));
    EXPECT_FALSE(open->presentation()->showingCurrencyPicker());
    EXPECT_EQ(open->identity()->currencyCode(), QStringLiteral("EUR"));
    // The expected symbol comes from the catalogue instead of being written out. The first EUR
    // entry with a symbol wins, so a later duplicate wouldn't change it.
    QString euroSymbol;
    for (const Currency& c : Currency::allCurrencies())
        if (euroSymbol.isEmpty() && c.code == QLatin1String("EUR"))
            euroSymbol = c.symbol;
    EXPECT_EQ(open->identity()->currencySymbol(), euroSymbol);
    // Choosing EUR for one account must leave the app-wide base currency alone.
    EXPECT_EQ(settings.baseCurrencyCode(), QStringLiteral("MXN"));
    // A code the catalogue lacks, or one differing in case, shows "$".
    open->identity()->setCurrencyCode(QStringLiteral("eur"));
    EXPECT_EQ(open->identity()->currencySymbol(), QStringLiteral("$"));
}

TEST_F(AccountEditorLayoutTest, AChipLabelShowsUntilItsOwnDelayEnds)
{
    auto vm = editor();
    // A credit account is used because its chips include "reminders" and "cashback", both needed
    // further down.
    vm->identity()->setAccountType(AccountType::credit);
    vm->presentation()->toggleChip(QStringLiteral("hideAccount"));
    EXPECT_TRUE(vm->identity()->isHidden());
    EXPECT_TRUE(chip(*vm, QStringLiteral("hideAccount")).value(QStringLiteral("expanded")).toBool());
    // Copied before the next tap, which replaces what the slot holds. The copy plays a delay that
    // ends late, after its label has already gone.
    auto firstHide = pendingHide;
    // The next tap cancels the first delay and shows its own label.
    vm->presentation()->toggleChip(QStringLiteral("defaultAccount"));
    EXPECT_EQ(vm->presentation()->temporaryExpandedButtonName(), QStringLiteral("defaultAccount"));
    ASSERT_TRUE(firstHide);
    // The late callback must not clear the label of the newer chip, so the name stays
    // "defaultAccount" until that chip's own delay ends.
    firstHide();
    EXPECT_EQ(vm->presentation()->temporaryExpandedButtonName(), QStringLiteral("defaultAccount"));
    ASSERT_TRUE(pendingHide);
    pendingHide();
    EXPECT_EQ(vm->presentation()->temporaryExpandedButtonName(), QString());
    // The end of the delay removes only the label; the setting the tap made remains.
    EXPECT_TRUE(vm->identity()->isDefault());
    EXPECT_EQ(chip(*vm, QStringLiteral("defaultAccount")).value(QStringLiteral("symbol")).toString(), QStringLiteral("star.fill"));

    // Reminders on asks for permission; off does not.
    const int before = notifications.authorizationRequestCount();
    vm->presentation()->toggleChip(QStringLiteral("reminders"));
    vm->presentation()->toggleChip(QStringLiteral("reminders"));
    EXPECT_EQ(notifications.authorizationRequestCount(), before + 1);
    EXPECT_EQ(chip(*vm, QStringLiteral("cashback")).value(QStringLiteral("symbol")).toString(), QStringLiteral("percent"));
}

TEST_F(AccountEditorLayoutTest, AStaleCashbackDestinationIsClearedOnLoad)
{
    auto* rewards = add(new FinanceAccount(QStringLiteral("Monedero"), AccountType::cashback));
    auto* card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
    card->hasCashbackEnabled = true;
    // A fresh id that belongs to no stored account, as if the destination had been deleted.
    card->cashbackDestinationAccountId = QUuid::createUuid();
    auto* other = add(new FinanceAccount(QStringLiteral("Plata"), AccountType::credit));
    // This card points at an account that exists. Its destination is kept although the test never
    // switches its cashback on.
    other->cashbackDestinationAccountId = rewards->id;
    ASSERT_TRUE(context().save());

    auto stale = editor({ .accountToEdit = card });
    // The clearing is checked in the open editor; the stored card isn't read back.
    EXPECT_FALSE(stale->rewards()->cashbackDestinationAccountId());
    EXPECT_EQ(stale->rewards()->cashbackDestinationName(), QStringLiteral("Ninguna"));
    auto kept = editor({ .accountToEdit = other });
    EXPECT_EQ(kept->rewards()->cashbackDestinationAccountId(), rewards->id);
    EXPECT_EQ(kept->rewards()->cashbackDestinationName(), QStringLiteral("Monedero"));
    QStringList names;
    for (const QVariant& option : kept->rewards()->cashbackDestinations())
        names << option.toMap().value(QStringLiteral("name")).toString();
    // The "Ninguna" choice comes first, followed by the cashback account. The two credit cards are
    // not offered, the edited one included.
    EXPECT_EQ(names, (QStringList { QStringLiteral("Ninguna"), QStringLiteral("Monedero") }));
}

// The record keeps its unit and frequency as stored texts; the sections show and pick them the
// same way whatever the app's language.
TEST_F(AccountEditorLayoutTest, APointsAccountAndAMonthlyYieldShowAndPickTheirChoicesInEveryLanguage)
{
    auto* points = add(new FinanceAccount({ .name = QStringLiteral("Monedero"), .type = AccountType::cashback,
        .rewardUnitType = RewardUnitType::points, .estimatedPointValueInCurrency = 0.07 }));
    auto* digital = add(new FinanceAccount({ .name = QStringLiteral("Ahorro"), .type = AccountType::digital,
        .yieldEnabled = true, .yieldRate = 10, .yieldFrequency = YieldFrequency::monthly }));
    ASSERT_TRUE(context().save());
    // The stored account, its picker (on its second choice), the first choice's segment, what
    // that choice shows or hides, and whether the view-model holds the second choice.
    struct Case {
        FinanceAccount* account;
        const char* picker;
        const char* first;
        const char* dependent;
        // Expected to turn false once the first segment is clicked, which proves that the click
        // reached the view-model.
        std::function<bool(const AddAccountViewModel&)> second;
    };
    const Case cases[] {
        { points, "rewardTypePicker", "segment_money", "pointValueGroup",
            [](const AddAccountViewModel& vm) { return vm.rewards()->rewardUnitType() == RewardUnitType::points; } },
        { digital, "yieldFrequencyPicker", "segment_daily", nullptr,
            [](const AddAccountViewModel& vm) { return vm.terms()->yieldFrequency() == YieldFrequency::monthly; } },
    };
    for (AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        // Set before the editor and its QML are built, so both start in this language; the
        // fixture's TearDown puts the language back.
        appLanguage.setLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.picker) + " in language " + std::to_string(int(language)));
            // A new editor each time. The click below is never saved, so the record still holds
            // its second choice when the next language comes round.
            auto vm = editor({ .accountToEdit = c.account });
            auto loaded = loadView(*vm);
            EXPECT_QML_LOADS_CLEANLY(loaded);
            auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
            ASSERT_NE(item, nullptr);
            QQuickWindow window;
            ASSERT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("account-editor-") + QLatin1String(c.picker), QSizeF(390, 1400)));
            auto* picker = testing_support::findItem(item, QLatin1String(c.picker));
            auto* first = picker ? testing_support::findItem(picker, QLatin1String(c.first)) : nullptr;
            // Without a dependent item the picker stands in for it, so the null check and the
            // visibility checks need no separate branch.
            auto* dependent = c.dependent ? testing_support::findItem(item, QLatin1String(c.dependent)) : picker;
            ASSERT_TRUE(picker && first && dependent);
            EXPECT_TRUE(picker->isVisible());
            EXPECT_TRUE(dependent->isVisible());
            // The picker must start on the second choice; otherwise reaching index 0 after the
            // click would prove nothing.
            EXPECT_EQ(picker->property("currentIndex").toInt(), 1);

            QTest::mouseClick(&window, Qt::LeftButton, {}, first->mapToScene(QPointF(first->width() / 2, first->height() / 2)).toPoint());
            EXPECT_FALSE(c.second(*vm));
            EXPECT_EQ(picker->property("currentIndex").toInt(), 0);
            EXPECT_EQ(dependent->isVisible(), c.dependent == nullptr);
            EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
        }
    }
}

TEST_F(AccountEditorLayoutTest, TheEditorLoadsForEveryTypeLetsGoOfItsViewModelAndTheDeleteTitleKeepsPercentSigns)
{
    // The name contains a QString::arg place marker. If the title passed through a further arg()
    // after the name was inserted, the "%1" would be replaced and lost.
    auto* stored = add(new FinanceAccount(QStringLiteral("Ahorro %1"), AccountType::debit));
    ASSERT_TRUE(context().save());
    for (AccountType type : AccountType::allCases()) {
        auto vm = editor({ .initialType = type });
        vm->identity()->setName(QStringLiteral("Cuenta"));
        // Yield and cashback are switched on for the types that have them, so that their optional
        // sections are loaded too.
        if (type == AccountType::digital)
            vm->terms()->setYieldEnabled(true);
        if (type == AccountType::credit)
            vm->rewards()->setCashbackEnabled(true);
        auto loaded = loadView(*vm);
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_NE(item, nullptr);
        QQuickWindow window;
        EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("account-editor-") + QString::number(int(AccountType::Value(type)))));
        // The sheet must pass on the heights computed by the view-model unchanged.
        EXPECT_EQ(item->property("sheetDetents").toStringList(), vm->presentation()->sheetDetents());

        // In the smallest window the bar's title shows whole between "Cancelar" and "Guardar".
        EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("account-editor-bar"), QSizeF(320, 568)));
        // The three bar items may have different parents, so their rectangles are compared in
        // scene coordinates.
        const auto scene = [](const QQuickItem* i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
        auto* title = testing_support::findItem(item, QStringLiteral("editorTitle"));
        auto* cancel = testing_support::findItem(item, QStringLiteral("cancelButton"));
        auto* save = testing_support::findItem(item, QStringLiteral("saveButton"));
        ASSERT_TRUE(title && cancel && save);
        EXPECT_FALSE(title->property("truncated").toBool()) << title->property("text").toString().toStdString();
        // The width of the drawn text, which can be less than the width of its item. With 100
        // drawn around a centre at 160 the text covers 110 to 210, so Cancel must end by 110 and
        // Save may not start before 210.
        const double drawn = title->property("contentWidth").toDouble();
        const double middle = scene(title).center().x();
        EXPECT_LE(scene(cancel).right(), middle - drawn / 2);
        EXPECT_LE(middle + drawn / 2, scene(save).left());
        EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();

        // A closing sheet takes the view-model away before it drops the editor: nothing of it
        // reads the one that is gone.
        EXPECT_TRUE(item->setProperty("viewModel", QVariant::fromValue<AddAccountViewModel*>(nullptr)));
        EXPECT_EQ(item->property("viewModel").value<QObject*>(), nullptr);
        EXPECT_EQ(title->property("text").toString(), QString());
        // Drawing once more gives bindings that still read the missing view-model the chance to
        // fail, and the warnings check below would then show it.
        EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("account-editor-let-go")));
        EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
    }
    auto vm = editor({ .accountToEdit = stored });
    EXPECT_EQ(vm->removal()->deleteConfirmationTitle(), QStringLiteral("¿Eliminar cuenta 'Ahorro %1'?"));
}

} // namespace
