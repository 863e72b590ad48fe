#include "Views/Assistant/AIProposalsBlockView/ProposalRules.h"

#include <cmath>
#include <limits>

#include "Assistant/FastActions/FastActionMovementMatching.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/ParsedDocumentDecoding.h"
#include "Models/TransactionCategory.h"
#include "Platform/Calendar.h"
#include "Platform/DecodingError.h"
#include "Platform/Text.h"

namespace ProposalRules {

QString key(const QString& text)
{
    return Text::lowercased(text).normalized(QString::NormalizationForm_C);
}

bool containsAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words)
        if (text.contains(QString::fromUtf8(word)))
            return true;
    return false;
}

bool eitherContains(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && (a.contains(b) || b.contains(a));
}

std::optional<Date> day(const std::optional<QString>& text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    try {
        return parsed_document::dayDecoder()(OrderedJson(text->toStdString()));
    } catch (const DecodingError&) {
        return std::nullopt;
    }
}

QString dayText(Date date)
{
    return parsed_document::dayText(date);
}

RecurrenceFrequency parseRecurrenceFrequency(const std::optional<QString>& text)
{
    if (!text)
        return RecurrenceFrequency::monthly;
    const QString t = Text::trimmed(key(*text));
    if (t.isEmpty())
        return RecurrenceFrequency::monthly;
    if (const auto known = RecurrenceFrequency::fromRawValue(t))
        return *known;
    struct Row {
        std::initializer_list<const char*> words;
        RecurrenceFrequency::Kind kind;
    };
    static const Row rows[] = {
        { { "diar", "day", "daily" }, RecurrenceFrequency::daily },
        { { "quince", "semi", "15" }, RecurrenceFrequency::semiMonthly },
        { { "catorce", "14", "biweek", "2 semana" }, RecurrenceFrequency::biweekly },
        { { "seman", "week" }, RecurrenceFrequency::weekly },
        { { "cuatrimest" }, RecurrenceFrequency::everyFourMonths },
        { { "bimest" }, RecurrenceFrequency::bimonthly },
        { { "trimest", "quarter" }, RecurrenceFrequency::quarterly },
        { { "semest", "biannual" }, RecurrenceFrequency::biannual },
        { { "anual", "year", "annual" }, RecurrenceFrequency::annual },
    };
    for (const Row& row : rows)
        if (containsAny(t, row.words))
            return row.kind;
    return RecurrenceFrequency::monthly;
}

TransactionType movementType(const QString& type)
{
    const QString k = key(type);
    if (k == QLatin1String("ingreso"))
        return TransactionType::income;
    if (k == QLatin1String("transferencia"))
        return TransactionType::transfer;
    return TransactionType::expense;
}

QString movementTypeText(TransactionType type)
{
    return type.rawValue();
}

bool isTransfer(const AIProposedTransaction& p)
{
    return movementType(p.type) == TransactionType::transfer;
}

bool isFixed(const AIProposedTransaction& p)
{
    return p.isFixed.value_or(false);
}

bool isInstallmentPurchase(const AIProposedTransaction& p)
{
    return p.installments && *p.installments > 1;
}

AccountType resolvedAccountType(const QString& type)
{
    const QString k = key(type);
    if (containsAny(k, { "crédito", "credito", "tdc" }))
        return AccountType::credit;
    if (containsAny(k, { "cashback", "recompensa", "puntos" }))
        return AccountType::cashback;
    if (containsAny(k, { "digital" }))
        return AccountType::digital;
    if (containsAny(k, { "préstamo", "prestamo" }))
        return AccountType::loan;
    if (containsAny(k, { "efectivo" }))
        return AccountType::cash;
    return AccountType::debit;
}

namespace {

QString proposalFoldedKey(const QString& text)
{
    return Text::foldingCaseAndDiacritics(text).normalized(QString::NormalizationForm_C);
}

// The first record whose key equals `wanted`, else the first whose key contains it or is
// contained in it.
template<class T>
T* firstProposalMatch(const QList<T*>& records, const QStringList& keys, const QString& wanted)
{
    if (const qsizetype at = keys.indexOf(wanted); at >= 0)
        return records[at];
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (eitherContains(keys[i], wanted))
            return records[i];
    return nullptr;
}

// The category name and the title, for the keyword rules.
QString proposalSearchText(const AIProposedTransaction& p, bool fold)
{
    const QString text = p.categoryName.value_or(QString()) + QLatin1Char(' ') + p.title;
    return fold ? proposalFoldedKey(text) : key(text);
}

#define PROPOSAL_FOOD_WORDS "pizza", "hamburguesa", "tacos", "comida", "cena", "almuerzo", "desayuno", "restaurante", \
                            "despensa", "super", "mercado", "alimento"

TransactionCategory* firstCategoryWithWords(const ProposalRecordLists& r, std::initializer_list<const char*> words, bool fold)
{
    const QStringList& keys = fold ? r.foldedCategoryKeys : r.categoryKeys;
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (containsAny(keys[i], words))
            return r.categories[i];
    return nullptr;
}

TransactionCategory* proposalCategoryByName(const AIProposedTransaction& p, const ProposalRecordLists& r)
{
    const QString wanted = p.categoryName ? Text::trimmed(key(*p.categoryName)) : QString();
    return wanted.isEmpty() ? nullptr : firstProposalMatch(r.categories, r.categoryKeys, wanted);
}

} // namespace

FinanceAccount* matchedAccount(const AIProposedTransaction& p, const ProposalRecordLists& r)
{
    const QString wanted = p.accountName ? Text::trimmed(key(*p.accountName)) : QString();
    if (!wanted.isEmpty())
        if (FinanceAccount* a = firstProposalMatch(r.accounts, r.accountKeys, wanted))
            return a;
    for (FinanceAccount* a : r.accounts)
        if (a->type() == AccountType::cash)
            return a;
    return r.accounts.isEmpty() ? nullptr : r.accounts.first();
}

FinanceAccount* matchedDestinationAccount(const AIProposedTransaction& p, const ProposalRecordLists& r)
{
    if (!p.destinationAccountName)
        return nullptr;
    const qsizetype at = r.accountKeys.indexOf(key(*p.destinationAccountName));
    if (at >= 0)
        return r.accounts[at];
    // "Banco" for "Banco Nómina": a short name counts when it fits one account only.
    QList<AIAccountDTO> named;
    named.reserve(r.accounts.size());
    for (const FinanceAccount* a : r.accounts) {
        AIAccountDTO dto;
        dto.name = a->name;
        named.append(dto);
    }
    const FastActionParser::PartialNameMatch partial = FastActionParser::matchAccountByPartialName(*p.destinationAccountName, named);
    if (partial.kind != FastActionParser::PartialNameMatch::Kind::unique)
        return nullptr;
    for (FinanceAccount* a : r.accounts)
        if (a->name == *partial.accountName)
            return a;
    return nullptr;
}

TransactionCategory* matchedCategory(const AIProposedTransaction& p, const ProposalRecordLists& r)
{
    if (key(p.type).contains(QLatin1String("transfer")))
        return nullptr;
    if (TransactionCategory* c = proposalCategoryByName(p, r))
        return c;
    const QString search = proposalSearchText(p, true);
    if (containsAny(search, { PROPOSAL_FOOD_WORDS }))
        return firstCategoryWithWords(r, { "despensa", "alimento", "comida", "super" }, true);
    if (containsAny(search, { "vuelo", "avion", "viaje", "aerolinea", "hotel", "hospedaje", "aeropuerto", "boleto" }))
        return firstCategoryWithWords(r, { "viaje", "transporte", "vacacion" }, true);
    return nullptr;
}

TransactionCategory* confirmationCategory(const AIProposedTransaction& p, const ProposalRecordLists& r)
{
    if (isTransfer(p))
        return nullptr;
    if (TransactionCategory* c = proposalCategoryByName(p, r))
        return c;
    if (containsAny(proposalSearchText(p, false), { PROPOSAL_FOOD_WORDS }))
        return firstCategoryWithWords(r, { "despensa", "alimento", "comida", "super" }, false);
    return nullptr;
}

#undef PROPOSAL_FOOD_WORDS

QString resolvedIcon(const AIProposedTransaction& p, const TransactionCategory* matched)
{
    const QString type = key(p.type);
    if (type.contains(QLatin1String("transfer")))
        return QStringLiteral("arrow.left.arrow.right");
    if (matched && !Text::trimmed(matched->icon).isEmpty())
        return matched->icon;
    struct Group {
        std::initializer_list<const char*> words;
        const char* icon;
    };
    static const Group groups[] = {
        { { "vuelo", "avion", "viaje", "aerolinea", "hotel", "hospedaje", "aeropuerto", "boleto" }, "airplane" },
        { { "uber", "didi", "taxi", "gasolina", "auto", "coche", "estacionamiento", "caseta" }, "car.fill" },
        { { "comida", "restaurante", "cena", "almuerzo", "desayuno", "cafe", "starbucks", "pizza", "taco", "hamburguesa" },
            "fork.knife" },
        { { "super", "despensa", "mercado", "walmart", "costco", "soriana", "chedraui", "oxxo", "tienda" }, "cart.fill" },
        { { "renta", "casa", "depa", "departamento", "hipoteca", "alquiler" }, "house.fill" },
        { { "gym", "gimnasio", "fitness", "deporte" }, "figure.run" },
        { { "salud", "farmacia", "medico", "doctor", "hospital", "dentista", "medicina" }, "cross.case.fill" },
        { { "luz", "cfe", "electricidad" }, "bolt.fill" },
        { { "agua" }, "drop.fill" },
        { { "internet", "wifi", "telefono", "telcel" }, "wifi" },
        { { "cine", "pelicula", "concierto", "netflix", "spotify", "streaming" }, "play.tv.fill" },
        { { "sueldo", "nomina", "salario", "quincena" }, "banknote.fill" },
    };
    const QString search = proposalSearchText(p, true);
    for (const Group& g : groups)
        if (containsAny(search, g.words))
            return QString::fromLatin1(g.icon);
    return type == QLatin1String("ingreso") ? QStringLiteral("arrow.down.left") : QStringLiteral("dollarsign");
}

QString resolvedColor(const AIProposedTransaction& p, const TransactionCategory* matched, const QString& themeHex)
{
    if (matched && !matched->colorHex.isEmpty())
        return matched->colorHex;
    const QString type = key(p.type);
    if (type == QLatin1String("ingreso"))
        return QStringLiteral("#34C759");
    if (type.contains(QLatin1String("transfer")))
        return QStringLiteral("#0A84FF");
    if (containsAny(proposalSearchText(p, true), { "vuelo", "avion", "viaje" }))
        return QStringLiteral("#007AFF");
    return themeHex;
}

namespace {

// The account card's look for a type text: the first row whose words it contains. The colour
// has no row for cash.
struct ProposalAccountLook {
    const char* color;
    const char* icon;
};
ProposalAccountLook proposalAccountLook(const QString& type)
{
    const QString k = key(type);
    if (containsAny(k, { "crédito", "credito" }))
        return { "#007AFF", "creditcard.fill" };
    if (containsAny(k, { "cashback", "recompensa" }))
        return { "#FFD60A", "giftcard.fill" };
    if (containsAny(k, { "digital" }))
        return { "#AF52DE", "chart.line.uptrend.xyaxis" };
    if (containsAny(k, { "préstamo", "prestamo" }))
        return { "#FF9F0A", "building.columns.fill" };
    if (containsAny(k, { "efectivo" }))
        return { "#34C759", "dollarsign.circle.fill" };
    return { "#34C759", "creditcard.fill" };
}

} // namespace

QString defaultAccountColor(const QString& type)
{
    return QString::fromLatin1(proposalAccountLook(type).color);
}

QString defaultAccountIcon(const QString& type)
{
    return QString::fromLatin1(proposalAccountLook(type).icon);
}

namespace {

// A whole amount truncated toward zero; none outside the 64-bit range.
std::optional<QString> proposalWholeAmount(double value)
{
    if (!std::isfinite(value) || std::abs(value) >= 9.2e18)
        return std::nullopt;
    return QString::number(static_cast<qint64>(std::trunc(value)));
}

QString proposalPointDecimal(double value, int digits)
{
    return QString::number(value, 'f', digits);
}

} // namespace

std::optional<QString> accountDetailsSummary(const AIProposedAccount& a)
{
    const QString k = key(a.type);
    const auto positive = [](const std::optional<double>& v) { return v && *v > 0; };
    if (containsAny(k, { "crédito", "credito", "tdc" })) {
        QStringList parts;
        if (positive(a.creditLimit))
            if (const auto whole = proposalWholeAmount(*a.creditLimit))
                parts.append(QStringLiteral("Límite: $") + *whole);
        if (positive(a.cashbackPercentage))
            parts.append(proposalPointDecimal(*a.cashbackPercentage, 1) + QStringLiteral("% -> ")
                + a.cashbackDestinationAccountName.value_or(QStringLiteral("Cashback")));
        else if (a.cashbackDestinationAccountName && !a.cashbackDestinationAccountName->isEmpty())
            parts.append(QStringLiteral("-> ") + *a.cashbackDestinationAccountName);
        return parts.join(QStringLiteral(" | "));
    }
    if (containsAny(k, { "cashback", "recompensa", "puntos" })) {
        const QString unit = a.rewardUnitName.value_or(QStringLiteral("Puntos"));
        if (positive(a.estimatedPointValueInCurrency))
            return unit + QStringLiteral(" ($") + proposalPointDecimal(*a.estimatedPointValueInCurrency, 2) + QStringLiteral("/pto)");
        return unit;
    }
    if (containsAny(k, { "digital" })) {
        if (positive(a.yieldRate))
            return QStringLiteral("Rendimiento: ") + proposalPointDecimal(*a.yieldRate, 1) + QStringLiteral("% anual");
        if (a.initialBalance)
            if (const auto whole = proposalWholeAmount(*a.initialBalance))
                return QStringLiteral("Saldo: $") + *whole;
        return std::nullopt;
    }
    if (containsAny(k, { "préstamo", "prestamo" })) {
        if (positive(a.loanTotalAmount))
            if (const auto whole = proposalWholeAmount(*a.loanTotalAmount))
                return QStringLiteral("Monto: $") + *whole;
        return std::nullopt;
    }
    if (positive(a.initialBalance))
        if (const auto whole = proposalWholeAmount(*a.initialBalance))
            return QStringLiteral("Saldo inicial: $") + *whole;
    return std::nullopt;
}

} // namespace ProposalRules

ProposalRecordLists ProposalRecordLists::of(QList<FinanceAccount*> accounts, QList<TransactionCategory*> categories,
    QList<Budget*> budgets, QList<FinanceObjective*> objectives)
{
    ProposalRecordLists r { std::move(accounts), std::move(categories), std::move(budgets), std::move(objectives), {}, {}, {}, {}, {}, nullptr };
    for (const FinanceAccount* a : r.accounts)
        r.accountKeys.append(ProposalRules::key(a->name));
    for (const TransactionCategory* c : r.categories) {
        r.categoryKeys.append(ProposalRules::key(c->name));
        r.foldedCategoryKeys.append(ProposalRules::proposalFoldedKey(c->name));
    }
    for (const Budget* b : r.budgets) {
        const TransactionCategory* c = b->category.get();
        r.budgetKeys.append(c ? ProposalRules::key(c->name) : QString());
    }
    for (const FinanceObjective* o : r.objectives)
        r.objectiveKeys.append(ProposalRules::key(o->title));
    return r;
}
