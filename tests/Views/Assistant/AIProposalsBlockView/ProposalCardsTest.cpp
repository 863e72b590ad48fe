/*
 * Runs the proposal rules and the card builder on hand-made records and compares the resolved
 * pointers, icons, colours and texts with expected values. Records are created through the
 * fixture, then raw pointers to them are wrapped in record lists, which go to the rules directly
 * or to the card builder inside a context. The fixture owns the records, so a result can be
 * compared by identity. Tables hold one input and its outcome per row, and several rows are there
 * to show which rule wins when two could apply.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Support/TestLanguage.h"
#include "Models/FinanceAccount.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalCards.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalRules.h"

namespace {

// Records in store order, owned by the test.
class ProposalCardRules : public ::testing::Test {
protected:
    testing_support::TestLanguage appLanguage;
    // Expected texts such as "Sin origen" and "1 jul 2026" are Spanish, so the language has to be
    // set before a test body builds its first card.
    void SetUp() override { appLanguage.setLanguage(AppLanguage::Spanish); }
    void TearDown() override { appLanguage.setLanguage(AppLanguage::System); }

    AppSettings settings;
    // Built from settings, so settings must stay declared above it: members are constructed in
    // declaration order and destroyed in reverse.
    const ExchangeRateService rates { settings };

    // Returns a raw pointer that stays valid while more accounts are added. The vector may move
    // its unique_ptr elements when it grows, but the account itself stays put on the heap until
    // the fixture is destroyed after the test.
    FinanceAccount* account(const char* name, AccountType type = AccountType::debit)
    {
        accounts.push_back(std::make_unique<FinanceAccount>(QString::fromUtf8(name), type));
        return accounts.back().get();
    }
    TransactionCategory* category(const char* name, const char* icon = "tag.fill", const char* color = "#FF9F0A")
    {
        categories.push_back(
            std::make_unique<TransactionCategory>(QString::fromUtf8(name), TransactionType::expense, QString::fromUtf8(color), QString::fromUtf8(icon)));
        return categories.back().get();
    }
    // T is deduced from the pointers in the braces, so the call needs at least one element. Rows
    // without records pass a plain {} instead.
    template<class T>
    static QList<T*> list(std::initializer_list<T*> items)
    {
        return QList<T*>(items);
    }
    // Sets only title, type and amount; whatever else a test needs it assigns afterwards. The
    // amount of 100 is the one the transfer card is later expected to show.
    static AIProposedTransaction movement(const char* title, const char* type = "Gasto")
    {
        AIProposedTransaction t;
        t.title = QString::fromUtf8(title);
        t.type = QString::fromUtf8(type);
        t.amount = 100;
        return t;
    }
    // A null pointer in a table row becomes nullopt, meaning the proposal gives no name, which is
    // a different case from a name that matches nothing.
    static std::optional<QString> text(const char* t) { return t ? std::optional<QString>(QString::fromUtf8(t)) : std::nullopt; }

    std::vector<std::unique_ptr<FinanceAccount>> accounts;
    std::vector<std::unique_ptr<TransactionCategory>> categories;
};

TEST_F(ProposalCardRules, MovementCardsMatchAccountsByNameThenCashThenFirst)
{
    FinanceAccount* debit = account("BBVA débito");
    FinanceAccount* cash = account("Efectivo", AccountType::cash);
    FinanceAccount* payroll = account("Cuenta Nómina");
    FinanceAccount* oro = account("Oro");
    FinanceAccount* savings = account("Ahorro");
    // The order matters: debit comes first and cash second, so a proposal without an account name
    // that resolves to cash proves that cash is preferred over the first entry.
    const QList<FinanceAccount*> all = list({ debit, cash, payroll, oro, savings });
    struct Case {
        const char* name;
        QList<FinanceAccount*> accounts;
        FinanceAccount* expected;
    };
    // Surrounding spaces, case and accents don't count, so "NOMINA" finds "Cuenta Nómina".
    // Containment works both ways: "Nómina" is part of the account's name, while "Tarjeta Oro
    // Banamex" contains the account name "Oro". The rows without a name step down from cash, to
    // the first account when there is no cash, to null for an empty list.
    const Case cases[] = {
        { " BBVA Débito ", all, debit },
        { "Nómina", all, payroll },
        { "Nomina", all, payroll },
        { "NOMINA", all, payroll },
        { "Tarjeta Oro Banamex", all, oro },
        { nullptr, all, cash },
        { nullptr, list({ debit, payroll }), debit },
        { nullptr, {}, nullptr },
    };
    for (const Case& c : cases) {
        AIProposedTransaction p = movement("Compra");
        p.accountName = text(c.name);
        EXPECT_EQ(ProposalRules::resolved(p, ProposalRecordLists::of(c.accounts)).account, c.expected) << (c.name ? c.name : "(none)");
    }
    // A destination does not fall back as the account does: an unmatched name must give null even
    // though the list holds a cash account.
    AIProposedTransaction transfer = movement("Apartado", "Transferencia");
    transfer.destinationAccountName = QStringLiteral("AHORRO");
    EXPECT_EQ(ProposalRules::resolved(transfer, ProposalRecordLists::of(all)).destination, savings);
    // A short name that fits one account only is that account; none fits, or two do: no destination.
    const std::pair<const char*, FinanceAccount*> shortNames[] = { { " Ahorro", savings }, { "nomina", payroll },
        { "Cuenta", payroll }, { "Banco", nullptr }, { "BB", nullptr } };
    // "Cuenta" fits only "Cuenta Nómina" here, so it resolves. "BB" is merely the start of the
    // word "BBVA" and must not count as a fit.
    for (const auto& [name, expected] : shortNames) {
        transfer.destinationAccountName = QString::fromUtf8(name);
        EXPECT_EQ(ProposalRules::resolved(transfer, ProposalRecordLists::of(all)).destination, expected) << name;
    }
    // With "Cuenta Ahorro" beside "Cuenta Nómina" the same short name now fits two accounts, so
    // the result changes from payroll to null instead of picking the first.
    FinanceAccount* secondPayroll = account("Cuenta Ahorro");
    transfer.destinationAccountName = QStringLiteral("Cuenta");
    EXPECT_EQ(ProposalRules::resolved(transfer, ProposalRecordLists::of(list({ payroll, secondPayroll }))).destination, nullptr);
}

TEST_F(ProposalCardRules, MovementCardsMatchCategoriesAndTheirBadge)
{
    TransactionCategory* fast = category("Comida rápida");
    TransactionCategory* food = category("Comida", "🍔", "#FF3B30");
    TransactionCategory* pantry = category("Alimentos y despensa", "");
    TransactionCategory* trips = category("Viajes", "airplane", "");
    TransactionCategory* holidays = category("Vacaciones");
    TransactionCategory* transport = category("Transporte");
    struct Case {
        const char* title;
        const char* categoryName;
        const char* type;
        QList<TransactionCategory*> categories;
        TransactionCategory* expected;
        const char* icon;
        const char* color;
    };
    // "comida" must pick the exact name although "Comida rápida" is listed first. "Cena con
    // amigos" reaches "Alimentos y despensa" and "Avión a Mérida" reaches "Vacaciones" without
    // sharing a word, so titles are matched by topic. A transfer takes no category even when
    // "Comida" is named and present. With no categories the icon follows the text: "Autobús" gives
    // car.fill, and "Sueldo" gets a banknote where a plain "Pago" income gets an arrow.
    const Case cases[] = {
        { "Algo", "comida", "Gasto", list({ fast, food }), food, "🍔", "#FF3B30" },
        { "Cena con amigos", nullptr, "Gasto", list({ transport, pantry }), pantry, "fork.knife", "#FF9F0A" },
        { "Vuelo a Cancún y cena", "Viaje", "Gasto", list({ trips }), trips, "airplane", "#007AFF" },
        { "Vuelo a Cancún y cena", nullptr, "Gasto", list({ trips }), trips, "airplane", "#007AFF" },
        { "Avión a Mérida", nullptr, "Gasto", list({ holidays }), holidays, "tag.fill", "#FF9F0A" },
        { "Vuelo a Monterrey", "Comida", "Transferencia", list({ food }), nullptr, "arrow.left.arrow.right", "#0A84FF" },
        { "Hotel en Mérida", nullptr, "gasto", {}, nullptr, "airplane", "#123456" },
        { "Boleto de cine", nullptr, "gasto", {}, nullptr, "airplane", "#123456" },
        { "Autobús", nullptr, "gasto", {}, nullptr, "car.fill", "#123456" },
        { "Sueldo", nullptr, "Ingreso", {}, nullptr, "banknote.fill", "#34C759" },
        { "Pago", nullptr, "ingreso", {}, nullptr, "arrow.down.left", "#34C759" },
        { "Pago", nullptr, "ingresos", {}, nullptr, "arrow.down.left", "#34C759" },
        { "Pago", nullptr, "Income", {}, nullptr, "arrow.down.left", "#34C759" },
        { "Vuelo a Monterrey", nullptr, "Traspaso", {}, nullptr, "arrow.left.arrow.right", "#0A84FF" },
        { "Super de la semana", "Comida", "gasto", {}, nullptr, "fork.knife", "#123456" },
    };
    for (const Case& c : cases) {
        AIProposedTransaction p = movement(c.title, c.type);
        p.categoryName = text(c.categoryName);
        const MovementResolution::Resolved r = ProposalRules::resolved(p, ProposalRecordLists::of({}, c.categories));
        EXPECT_EQ(r.category, c.expected) << c.title;
        EXPECT_EQ(ProposalRules::resolvedIcon(p, r), QString::fromUtf8(c.icon)) << c.title;
        // The colour passed in is the fallback, and it appears in the table only for expenses that
        // resolved to no category. Income and transfers have fixed colours that win over it.
        EXPECT_EQ(ProposalRules::resolvedColor(p, r, QStringLiteral("#123456")), QString::fromUtf8(c.color)) << c.title;
    }
}

TEST_F(ProposalCardRules, MovementCardTextsAndAmountsInTheAccountsCurrency)
{
    FinanceAccount* dollars = account("Dólares");
    dollars->currencyCode = QStringLiteral("USD");
    ProposalRecordLists records = ProposalRecordLists::of({ dollars });
    records.exchangeRates = &rates;
    // The context is given the address of records, so records must outlive it. Its currency is MXN
    // on purpose: the dollar account has to override it.
    const ProposalCards::Context context { &records, QStringLiteral("#34C759"), QStringLiteral("MXN") };

    AIProposedTransaction lunch = movement("Comida", "Gasto");
    lunch.amount = 6000;
    lunch.installments = 6;
    lunch.isFixed = true;
    lunch.date = QStringLiteral("2026-07-01");
    // The lunch names no account and there is no cash one, so it falls to the only account, in
    // USD. It is both fixed and in installments, and the installments win the badge: 6000 over 6
    // gives "6 MSI" and 1000 per month.
    QVariantMap card = ProposalCards::transactionCard(lunch, context);
    EXPECT_EQ(card.value("badge").toString(), QStringLiteral("6 MSI"));
    EXPECT_EQ(card.value("amount").toString(), Currency::format(6000, QStringLiteral("USD")));
    EXPECT_EQ(card.value("perPeriod").toString(), QStringLiteral("(") + Currency::format(1000, QStringLiteral("USD")) + QStringLiteral("/m)"));
    EXPECT_EQ(card.value("detail").toString(), QStringLiteral("Dólares"));
    // Days read as the app's language writes them, never as the model's "yyyy-MM-dd".
    EXPECT_EQ(card.value("date").toString(), QStringLiteral("1 jul 2026"));

    // Fixed but without installments, so the monthly badge and suffix appear and the end date
    // becomes the note.
    AIProposedTransaction rent = movement("Renta", "Gasto");
    rent.isFixed = true;
    rent.endDate = QStringLiteral("2026-12-31");
    card = ProposalCards::transactionCard(rent, context);
    EXPECT_EQ(card.value("badge").toString(), QStringLiteral("Mensual"));
    EXPECT_EQ(card.value("perPeriod").toString(), QStringLiteral("/ mensual"));
    EXPECT_EQ(card.value("note").toString(), QStringLiteral("Finaliza: 31 dic 2026"));
    lunch.date = QStringLiteral("mañana");
    EXPECT_EQ(ProposalCards::transactionCard(lunch, context).value("date").toString(), QStringLiteral("mañana")) << "no day: as it came";

    // An end date and a frequency are set, but isFixed is not, so badge, period and note must all
    // stay empty. The upper-case type also checks that case is ignored.
    AIProposedTransaction loose = movement("Regalo", "INGRESO");
    loose.endDate = QStringLiteral("2026-12-31");
    loose.recurrenceFrequency = QStringLiteral("Semanal");
    card = ProposalCards::transactionCard(loose, { &records, QStringLiteral("#34C759"), QStringLiteral("MXN") });
    EXPECT_TRUE(card.value("badge").toString().isEmpty());
    EXPECT_TRUE(card.value("perPeriod").toString().isEmpty());
    EXPECT_TRUE(card.value("note").toString().isEmpty());
    EXPECT_EQ(card.value("amountColor").toString(), QStringLiteral("#34C759"));

    AIProposedTransaction transfer = movement("Apartado", "TRANSFERENCIA");
    // Kept in a named variable because the context takes its address. With no accounts the card
    // shows placeholders for both ends, and the amount uses the context's MXN.
    const ProposalRecordLists none = ProposalRecordLists::of({});
    card = ProposalCards::transactionCard(transfer, { &none, QStringLiteral("#34C759"), QStringLiteral("MXN") });
    EXPECT_EQ(card.value("detail").toString(), QStringLiteral("Sin origen → Sin destino"));
    EXPECT_EQ(card.value("amountColor").toString(), QStringLiteral("#0A84FF"));
    EXPECT_EQ(card.value("amount").toString(), Currency::format(100, QStringLiteral("MXN")));

    // Hidden amounts stay hidden on the cards.
    Currency::setPrivacyMaskingHook([] { return true; });
    card = ProposalCards::transactionCard(lunch, context);
    EXPECT_EQ(card.value("amount").toString(), Currency::mask);
    // The hook is set through a static call, so it would outlast this fixture and mask amounts in
    // later tests. EXPECT failures don't leave the function, so this reset is still reached after
    // one.
    Currency::setPrivacyMaskingHook({});
}

TEST_F(ProposalCardRules, AccountCardsResolveTheirTypeLookAndSummary)
{
    struct Case {
        const char* type;
        AccountType resolved;
        const char* color;
        const char* icon;
    };
    // "Crédito digital" holds words for two types, and credit must win over digital. "Nómina"
    // names none of the other types and resolves to debit. Digital, loan and debit share one look,
    // while cash differs from them only in its icon.
    const Case types[] = {
        { "Tarjeta de Crédito", AccountType::credit, "#007AFF", "creditcard.fill" },
        { "TDC Oro", AccountType::credit, "#007AFF", "creditcard.fill" },
        { "Monedero de puntos", AccountType::cashback, "#FFD60A", "giftcard.fill" },
        { "Cuenta digital", AccountType::digital, "#34C759", "building.columns.fill" },
        { "Préstamo auto", AccountType::loan, "#34C759", "building.columns.fill" },
        { "Efectivo", AccountType::cash, "#34C759", "dollarsign.circle.fill" },
        { "Nómina", AccountType::debit, "#34C759", "building.columns.fill" },
        { "Crédito digital", AccountType::credit, "#007AFF", "creditcard.fill" },
    };
    for (const Case& c : types) {
        const QString type = QString::fromUtf8(c.type);
        EXPECT_EQ(MovementResolution::accountType(type), c.resolved) << c.type;
        const ProposalRules::AccountLook look = ProposalRules::accountLook(MovementResolution::accountType(type));
        EXPECT_EQ(look.color, QString::fromUtf8(c.color)) << c.type;
        EXPECT_EQ(look.icon, QString::fromUtf8(c.icon)) << c.type;
        // The stored text of a resolved type resolves to itself again.
        EXPECT_EQ(MovementResolution::accountType(c.resolved.rawValue()), c.resolved) << c.type;
    }

    // Builds an account of the given type, lets the caller's shape function fill in the fields
    // under test, and returns the summary. Comparing with std::nullopt asks for no summary at all.
    const auto summary = [](const char* type, auto shape) {
        AIProposedAccount a;
        a.name = QStringLiteral("Cuenta");
        a.type = QString::fromUtf8(type);
        shape(a);
        return ProposalRules::accountDetailsSummary(a);
    };
    // Parts are joined with " | ". The limit is cut to whole units, not rounded: 50000.9 reads
    // $50000, while the percentage keeps its decimal.
    EXPECT_EQ(summary("Tarjeta TDC", [](AIProposedAccount& a) {
        a.creditLimit = 50000.9;
        a.cashbackPercentage = 1.5;
    }), QStringLiteral("Límite: $50000 | 1.5% -> Cashback"));
    EXPECT_EQ(summary("Tarjeta TDC", [](AIProposedAccount& a) { a.cashbackDestinationAccountName = QString(); }), QString());
    EXPECT_EQ(summary("Cuenta de puntos", [](AIProposedAccount&) {}), QStringLiteral("Puntos"));
    EXPECT_EQ(summary("Cuenta de puntos", [](AIProposedAccount& a) { a.estimatedPointValueInCurrency = 0.1; }),
        QStringLiteral("Puntos ($0.10/pto)"));
    // A balance of 0 counts as given and is shown for a digital account.
    EXPECT_EQ(summary("Cuenta digital", [](AIProposedAccount& a) { a.initialBalance = 0; }), QStringLiteral("Saldo: $0"));
    EXPECT_EQ(summary("Cuenta digital", [](AIProposedAccount& a) { a.yieldRate = 10.5; }), QStringLiteral("Rendimiento: 10.5% anual"));
    // The same zero balance on a debit account yields no summary, so the type decides which fields
    // are reported.
    EXPECT_EQ(summary("Débito", [](AIProposedAccount& a) { a.initialBalance = 0; }), std::nullopt);
    EXPECT_EQ(summary("Préstamo", [](AIProposedAccount& a) { a.loanTotalAmount = 900.7; }), QStringLiteral("Monto: $900"));

    FinanceAccount* payroll = account("Nómina");
    const ProposalRecordLists records = ProposalRecordLists::of({ payroll });
    AIProposedAccount same;
    same.name = QStringLiteral("nómina");
    same.type = QStringLiteral("Débito");
    // A proposal whose name equals that of an existing account is badged as a modification, where
    // otherwise the badge names the account type.
    EXPECT_EQ(ProposalCards::accountCard(same, { &records, QStringLiteral("#34C759"), QStringLiteral("MXN") }).value("badge").toString(),
        QStringLiteral("Modificar Cuenta"));
    // Names compare without case and accents.
    same.name = QStringLiteral("NOMINA");
    EXPECT_EQ(ProposalCards::accountCard(same, { &records, QStringLiteral("#34C759"), QStringLiteral("MXN") }).value("badge").toString(),
        QStringLiteral("Modificar Cuenta"));
    // Containing an existing name is not enough here, unlike when a movement looks for its
    // account: "Nómina Oro" counts as a new account and gets the badge of its type.
    same.name = QStringLiteral("Nómina Oro");
    EXPECT_EQ(ProposalCards::accountCard(same, { &records, QStringLiteral("#34C759"), QStringLiteral("MXN") }).value("badge").toString(),
        QStringLiteral("Tarjeta de Débito"));
}

} // namespace
