#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "Managers/Currency.h"
#include "Managers/LocalizationManager.h"
#include "Managers/NotificationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Support/EditorFixture.h"
#include "Support/QmlTesting.h"
#include "Views/Editors/AddAccountView/AccountEditorLayout.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

namespace {

// A delay the test fires by hand.
class ManualDelay final : public EditorDelay {
public:
    explicit ManualDelay(std::function<void()>* slot) : m_slot(slot) {}
    void start(int milliseconds, std::function<void()> done) override
    {
        lastMilliseconds = milliseconds;
        *m_slot = std::move(done);
    }
    void cancel() override { *m_slot = {}; }
    bool isActive() const override { return bool(*m_slot); }
    int lastMilliseconds = 0;

private:
    std::function<void()>* m_slot;
};

class AccountEditorLayoutTest : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        LocalizationManager::shared().setLanguage(AppLanguage::Spanish);
        AppSettings::shared().setBaseCurrencyCode(QStringLiteral("MXN"));
    }
    void TearDown() override
    {
        LocalizationManager::shared().setLanguage(AppLanguage::System);
        EditorFixture::TearDown();
    }
    std::unique_ptr<AddAccountViewModel> editor(AddAccountInputs inputs = {})
    {
        inputs.delayFactory = [this] { return std::make_unique<ManualDelay>(&pendingHide); };
        auto vm = std::make_unique<AddAccountViewModel>(context(), std::move(inputs));
        vm->fillFormOnAppear();
        return vm;
    }
    static QStringList chipNames(const AddAccountViewModel& vm)
    {
        QStringList out;
        for (const QVariant& chip : vm.chips())
            out << chip.toMap().value(QStringLiteral("name")).toString();
        return out;
    }
    static QVariantMap chip(const AddAccountViewModel& vm, const QString& name)
    {
        for (const QVariant& c : vm.chips())
            if (c.toMap().value(QStringLiteral("name")) == name)
                return c.toMap();
        return {};
    }
    std::function<void()> pendingHide;
};

TEST_F(AccountEditorLayoutTest, EachTypeHasItsCaptionAmountDetailsChipsAndSheetHeight)
{
    struct Case {
        AccountType type;
        QString caption;
        const QString AddAccountViewModel::*amount;
        QString details;
        QStringList chips;
        QString detent;
    };
    const QStringList common { QStringLiteral("hideAccount"), QStringLiteral("defaultAccount") };
    const QList<Case> cases {
        { AccountType::cash, QStringLiteral("Monto inicial"), &AddAccountViewModel::initialBalanceString, {}, common, QStringLiteral("height:410") },
        { AccountType::debit, QStringLiteral("Monto inicial"), &AddAccountViewModel::initialBalanceString, {}, common, QStringLiteral("height:410") },
        { AccountType::credit, QStringLiteral("Límite de crédito"), &AddAccountViewModel::creditLimitString, QStringLiteral("card"),
            QStringList { QStringLiteral("cashback"), QStringLiteral("reminders") } + common, QStringLiteral("fraction:0.75") },
        { AccountType::loan, QStringLiteral("Monto total"), &AddAccountViewModel::loanTotalAmountString, QStringLiteral("loan"), common,
            QStringLiteral("fraction:0.75") },
        { AccountType::digital, QStringLiteral("Monto inicial"), &AddAccountViewModel::initialBalanceString, {},
            QStringList { QStringLiteral("yield") } + common, QStringLiteral("fraction:0.55") },
        { AccountType::cashback, QStringLiteral("Monto inicial"), &AddAccountViewModel::initialBalanceString, QStringLiteral("rewards"), common,
            QStringLiteral("fraction:0.75") },
    };
    auto vm = editor();
    for (const Case& c : cases) {
        vm->setAccountType(c.type);
        SCOPED_TRACE(c.type.rawValue().toStdString());
        EXPECT_EQ(vm->mainValueLabel(), c.caption);
        vm->setMainAmountText(QStringLiteral("12") + c.type.rawValue().left(1));
        EXPECT_EQ((*vm).*(c.amount), vm->mainAmountText());
        EXPECT_EQ(vm->detailsKind(), c.details);
        EXPECT_EQ(vm->hasDetailsSection(), !c.details.isEmpty());
        EXPECT_EQ(chipNames(*vm), c.chips);
        EXPECT_EQ(vm->sheetDetents(), (QStringList { c.detent, QStringLiteral("large") }));
        EXPECT_EQ(vm->amountPrefix(), QStringLiteral("$"));
        EXPECT_EQ(vm->amountSuffix(), QString());
    }

    // Yield on: the digital account gets its section and the taller sheet.
    vm->setAccountType(AccountType::digital);
    vm->toggleChip(QStringLiteral("yield"));
    EXPECT_EQ(vm->detailsKind(), QStringLiteral("yield"));
    EXPECT_EQ(vm->sheetDetents().first(), QStringLiteral("fraction:0.75"));

    // Points: no currency before the amount, the unit after it.
    vm->setAccountType(AccountType::cashback);
    vm->setRewardUnitTypeRaw(QStringLiteral("Puntos"));
    EXPECT_EQ(vm->mainValueLabel(), QStringLiteral("Puntos iniciales"));
    EXPECT_EQ(vm->amountPrefix(), QString());
    EXPECT_EQ(vm->amountSuffix(), QStringLiteral("pts"));
    vm->rewardUnitName = QStringLiteral("Millas");
    EXPECT_EQ(vm->amountSuffix(), QStringLiteral("Millas"));
    EXPECT_EQ(vm->pointValueCaption(), QStringLiteral("VALOR ESTIMADO EN MXN POR PUNTO"));

    // The type menu's own order.
    QStringList menu;
    for (const QVariant& option : vm->typeMenu())
        menu << option.toMap().value(QStringLiteral("text")).toString();
    EXPECT_EQ(menu, (QStringList { QStringLiteral("Débito"), QStringLiteral("Digital"), QStringLiteral("Crédito"), QStringLiteral("Préstamo"),
                        QStringLiteral("Efectivo"), QStringLiteral("Cashback") }));
}

TEST_F(AccountEditorLayoutTest, TheZeroPlaceholderClearsOnFocusAndComesBackWhenLeftEmpty)
{
    auto vm = editor();
    for (const char* zero : { "0", "0.00", "0.0" }) {
        vm->setMainAmountText(QString::fromLatin1(zero));
        vm->setMainAmountFocused(true);
        EXPECT_EQ(vm->mainAmountText(), QString()) << zero;
        vm->setMainAmountFocused(false);
        EXPECT_EQ(vm->mainAmountText(), QStringLiteral("0"));
    }
    for (const char* kept : { "0,00", "00", " 0", "15" }) {
        vm->setMainAmountText(QString::fromLatin1(kept));
        vm->clearInitialZeroIfNeeded();
        EXPECT_EQ(vm->mainAmountText(), QString::fromLatin1(kept));
    }
    // A type change puts "0" back into the new type's empty text.
    vm->creditLimitString.clear();
    vm->setAccountType(AccountType::credit);
    EXPECT_EQ(vm->creditLimitString, QStringLiteral("0"));
}

TEST_F(AccountEditorLayoutTest, ValuesThatCannotBeStoredBlockTheSaveWithAMessage)
{
    struct Case {
        AccountType type;
        std::function<void(AddAccountViewModel&)> spoil;
    };
    const QList<Case> cases {
        { AccountType::loan, [](AddAccountViewModel& vm) { vm.setLoanMonthsText(QStringLiteral("0")); } },
        { AccountType::credit, [](AddAccountViewModel& vm) { vm.setAnnualInterestText(QStringLiteral("-3")); } },
        { AccountType::credit, [](AddAccountViewModel& vm) {
             vm.hasCashbackEnabled = true;
             vm.setCashbackPercentageText(QStringLiteral("-1"));
         } },
        { AccountType::cashback, [](AddAccountViewModel& vm) {
             vm.setRewardUnitTypeRaw(QStringLiteral("Puntos"));
             vm.setPointValueText(QStringLiteral("-0.5"));
         } },
        { AccountType::digital, [](AddAccountViewModel& vm) {
             vm.yieldEnabled = true;
             vm.setYieldRateText(QStringLiteral("5"));
             vm.yieldMaxAmountString = QStringLiteral("-100");
         } },
    };
    for (const Case& c : cases) {
        auto vm = editor();
        vm->name = QStringLiteral("Cuenta");
        vm->setAccountType(c.type);
        c.spoil(*vm);
        SCOPED_TRACE(c.type.rawValue().toStdString());
        EXPECT_FALSE(vm->saveAccount());
        EXPECT_FALSE(vm->errorMessage().isEmpty());
        EXPECT_FALSE(vm->isDismissed());
        EXPECT_TRUE(freshContext()->fetch<FinanceAccount>().isEmpty());
    }
    // An empty interest is no rate; the card saves.
    auto vm = editor();
    vm->name = QStringLiteral("Tarjeta");
    vm->setAccountType(AccountType::credit);
    vm->setAnnualInterestText(QStringLiteral("36.5"));
    EXPECT_EQ(vm->annualInterestRate, 36.5);
    vm->setAnnualInterestText(QString());
    EXPECT_FALSE(vm->annualInterestRate);
    vm->setAnnualInterestText(QStringLiteral("abc"));
    EXPECT_FALSE(vm->annualInterestRate);
    EXPECT_TRUE(vm->saveAccount()) << vm->errorMessage().toStdString();
}

TEST_F(AccountEditorLayoutTest, NumberFieldsReadAndWriteInTheDeviceLocale)
{
    const icu::Locale english("en_US");
    const icu::Locale spanish("es_ES");
    EXPECT_EQ(AccountEditorLayout::numberText(10, 1, 2, english), QStringLiteral("10.0"));
    EXPECT_EQ(AccountEditorLayout::numberText(10.257, 1, 2, english), QStringLiteral("10.26"));
    EXPECT_EQ(AccountEditorLayout::numberText(0.1, 2, 4, english), QStringLiteral("0.10"));
    EXPECT_EQ(AccountEditorLayout::numberText(0.0725, 2, 4, spanish), QStringLiteral("0,0725"));
    EXPECT_EQ(AccountEditorLayout::numberText(std::nullopt, 1, 2, english), QString());
    EXPECT_EQ(AccountEditorLayout::parseNumber(QStringLiteral("10,5"), spanish), 10.5);
    EXPECT_EQ(AccountEditorLayout::parseNumber(QStringLiteral("12abc"), english), std::nullopt);

    // Text that is no number leaves the value as it was.
    auto vm = editor();
    vm->setYieldRateText(QStringLiteral("7.5"));
    vm->setYieldRateText(QStringLiteral("siete"));
    EXPECT_EQ(vm->yieldRate, 7.5);
    vm->setLoanMonthsText(QStringLiteral("1"));
    EXPECT_EQ(vm->loanMonthWord(), QStringLiteral("mes"));
    vm->setLoanMonthsText(QStringLiteral("2.5"));
    EXPECT_EQ(vm->loanMonths, 1);
    vm->setLoanMonthsText(QStringLiteral("24"));
    EXPECT_EQ(vm->loanMonthWord(), QStringLiteral("meses"));
}

TEST_F(AccountEditorLayoutTest, SwatchesMatchIgnoringCaseAndAPickClosesTheStrip)
{
    EXPECT_EQ(AccountEditorLayout::selectedSwatch(QStringLiteral("#1a365d")), 0);
    EXPECT_EQ(AccountEditorLayout::selectedSwatch(QStringLiteral("#E8E6E1")), 17);
    EXPECT_EQ(AccountEditorLayout::selectedSwatch(QStringLiteral("#123456")), -1);
    int taps = 0;
    EditorHooks::setLightImpactHook([&taps] { ++taps; });
    auto vm = editor();
    vm->openColorStrip();
    EXPECT_TRUE(vm->isColorPickerExpanded);
    vm->pickSwatch(QStringLiteral("#0F52BA"));
    EXPECT_EQ(vm->colorHex, QStringLiteral("#0F52BA"));
    EXPECT_EQ(vm->selectedSwatch(), 1);
    EXPECT_FALSE(vm->isColorPickerExpanded);
    EXPECT_EQ(taps, 1);
    // A chip closes the strip too.
    vm->openColorStrip();
    vm->toggleChip(QStringLiteral("defaultAccount"));
    EXPECT_FALSE(vm->isColorPickerExpanded);
    EXPECT_EQ(taps, 2);
    EditorHooks::wire();
}

TEST_F(AccountEditorLayoutTest, TheCurrencyLocksOnceTheAccountHasMovementsAndAPickTouchesOnlyTheAccount)
{
    auto* wallet = add(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash));
    wallet->currencyCode = QStringLiteral("MXN");
    auto* empty = add(new FinanceAccount(QStringLiteral("Vacía"), AccountType::debit));
    empty->currencyCode = QStringLiteral("MXN");
    add(new FinanceTransaction(QStringLiteral("Café"), 45, Date::now(), TransactionType::expense, nullptr, wallet));
    ASSERT_TRUE(context().save());

    auto locked = editor({ .accountToEdit = wallet });
    EXPECT_TRUE(locked->hasTransactions());
    locked->openCurrencyPicker();
    EXPECT_FALSE(locked->showingCurrencyPicker);
    locked->chooseCurrency(QStringLiteral("USD"));
    EXPECT_EQ(locked->currencyCode, QStringLiteral("MXN"));

    auto open = editor({ .accountToEdit = empty });
    EXPECT_FALSE(open->hasTransactions());
    open->openCurrencyPicker();
    EXPECT_TRUE(open->showingCurrencyPicker);
    open->chooseCurrency(QStringLiteral("EUR"));
    EXPECT_FALSE(open->showingCurrencyPicker);
    EXPECT_EQ(open->currencyCode, QStringLiteral("EUR"));
    QString euroSymbol;
    for (const Currency& c : Currency::allCurrencies())
        if (euroSymbol.isEmpty() && c.code == QLatin1String("EUR"))
            euroSymbol = c.symbol;
    EXPECT_EQ(open->currencySymbol(), euroSymbol);
    EXPECT_EQ(AppSettings::shared().baseCurrencyCode(), QStringLiteral("MXN"));
    // A code the catalogue lacks, or one differing in case, shows "$".
    open->currencyCode = QStringLiteral("eur");
    EXPECT_EQ(open->currencySymbol(), QStringLiteral("$"));
}

TEST_F(AccountEditorLayoutTest, AChipLabelShowsUntilItsOwnDelayEnds)
{
    auto vm = editor();
    vm->setAccountType(AccountType::credit);
    vm->toggleChip(QStringLiteral("hideAccount"));
    EXPECT_TRUE(vm->isHidden);
    EXPECT_TRUE(chip(*vm, QStringLiteral("hideAccount")).value(QStringLiteral("expanded")).toBool());
    auto firstHide = pendingHide;
    // The next tap cancels the first delay and shows its own label.
    vm->toggleChip(QStringLiteral("defaultAccount"));
    EXPECT_EQ(vm->temporaryExpandedButtonName(), QStringLiteral("defaultAccount"));
    ASSERT_TRUE(firstHide);
    firstHide();
    EXPECT_EQ(vm->temporaryExpandedButtonName(), QStringLiteral("defaultAccount"));
    ASSERT_TRUE(pendingHide);
    pendingHide();
    EXPECT_EQ(vm->temporaryExpandedButtonName(), QString());
    EXPECT_TRUE(vm->isDefault);
    EXPECT_EQ(chip(*vm, QStringLiteral("defaultAccount")).value(QStringLiteral("symbol")).toString(), QStringLiteral("star.fill"));

    // Reminders on asks for permission; off does not.
    const int before = NotificationManager::shared().authorizationRequestCount();
    vm->toggleChip(QStringLiteral("reminders"));
    vm->toggleChip(QStringLiteral("reminders"));
    EXPECT_EQ(NotificationManager::shared().authorizationRequestCount(), before + 1);
    EXPECT_EQ(chip(*vm, QStringLiteral("cashback")).value(QStringLiteral("symbol")).toString(), QStringLiteral("percent"));
}

TEST_F(AccountEditorLayoutTest, AStaleCashbackDestinationIsClearedOnLoad)
{
    auto* rewards = add(new FinanceAccount(QStringLiteral("Monedero"), AccountType::cashback));
    auto* card = add(new FinanceAccount(QStringLiteral("Oro"), AccountType::credit));
    card->hasCashbackEnabled = true;
    card->cashbackDestinationAccountId = QUuid::createUuid();
    auto* other = add(new FinanceAccount(QStringLiteral("Plata"), AccountType::credit));
    other->cashbackDestinationAccountId = rewards->id;
    ASSERT_TRUE(context().save());

    auto stale = editor({ .accountToEdit = card });
    EXPECT_FALSE(stale->cashbackDestinationAccountId);
    EXPECT_EQ(stale->cashbackDestinationName(), QStringLiteral("Ninguna"));
    auto kept = editor({ .accountToEdit = other });
    EXPECT_EQ(kept->cashbackDestinationAccountId, rewards->id);
    EXPECT_EQ(kept->cashbackDestinationName(), QStringLiteral("Monedero"));
    QStringList names;
    for (const QVariant& option : kept->cashbackDestinations())
        names << option.toMap().value(QStringLiteral("name")).toString();
    EXPECT_EQ(names, (QStringList { QStringLiteral("Ninguna"), QStringLiteral("Monedero") }));
}

TEST_F(AccountEditorLayoutTest, TheEditorLoadsForEveryTypeAndTheDeleteTitleKeepsPercentSigns)
{
    auto* stored = add(new FinanceAccount(QStringLiteral("Ahorro %1"), AccountType::debit));
    ASSERT_TRUE(context().save());
    for (AccountType type : AccountType::allCases()) {
        auto vm = editor({ .initialType = type });
        vm->name = QStringLiteral("Cuenta");
        if (type == AccountType::digital)
            vm->yieldEnabled = true;
        if (type == AccountType::credit)
            vm->hasCashbackEnabled = true;
        auto loaded = testing_support::loadQml(QStringLiteral("Editors/AddAccountView.qml"), {},
            { { QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(vm.get()) } });
        EXPECT_QML_LOADS_CLEANLY(loaded);
        auto* item = qobject_cast<QQuickItem*>(loaded.object.get());
        ASSERT_NE(item, nullptr);
        QQuickWindow window;
        EXPECT_TRUE(testing_support::showAndCapture(window, item, QStringLiteral("account-editor-") + QString::number(int(AccountType::Value(type)))));
        EXPECT_EQ(item->property("sheetDetents").toStringList(), vm->sheetDetents());
        EXPECT_TRUE(loaded.warnings.isEmpty()) << loaded.warnings.join('\n').toStdString();
    }
    auto vm = editor({ .accountToEdit = stored });
    EXPECT_EQ(vm->deleteConfirmationTitle(), QStringLiteral("¿Eliminar cuenta 'Ahorro %1'?"));
}

} // namespace
