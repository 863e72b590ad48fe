// Typed sentences, as the home bar and the chat read them at once: a text longer than an order
// is never read as one, a reading never comes from a question, and its figures are finite.

#include <cstdint>

#include <QList>
#include <QString>

#include "Assistant/FastActions/FastActionParser.h"
#include "FuzzChecks.h"

namespace {

// A person's accounts, categories and budgets, made once for every input.
struct Records {
    Records()
    {
        const char* const names[][2] = { { "Efectivo", "cash" }, { "Débito Nómina", "debit" }, { "Tarjeta Oro", "credit" },
            { "Ahorro", "savings" }, { "Cuenta 12", "debit" } };
        for (const auto& [name, type] : names) {
            AIAccountDTO a;
            a.name = QString::fromUtf8(name);
            a.type = QString::fromUtf8(type);
            accounts.append(a);
        }
        categories = { { QStringLiteral("Comida"), QStringLiteral("Gasto") }, { QStringLiteral("Transporte"), QStringLiteral("Gasto") },
            { QStringLiteral("Salario"), QStringLiteral("Ingreso") } };
        budgets = { { QStringLiteral("Comida"), 3000, 0 } };
    }
    QList<AIAccountDTO> accounts;
    QList<AICategoryDTO> categories;
    QList<AIBudgetDTO> budgets;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const Records records;
    static const QString cash = QStringLiteral("Efectivo");
    static const QString today = QStringLiteral("2026-06-15");
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    const bool tooLong = FastActionParser::isTooLongForAnOrder(text);
    const bool asks = FastActionParser::readsAsQuestion(text, records.accounts);
    if (tooLong && (!asks || FastActionParser::soundsLikeAnOrder(text) || FastActionParser::recordsAMovement(text, records.accounts)))
        std::abort();
    const auto result = FastActionParser::tryParse(text, records.accounts, records.categories, records.budgets, cash, today);
    if (!result)
        return 0;
    if (asks)
        std::abort();
    if (const auto* t = result->transactionProposal())
        fuzz_checks::requireFinite(t->amount);
    if (const auto* b = std::get_if<AIProposedBudget>(&result->proposal))
        fuzz_checks::requireFinite(b->monthlyLimit);
    if (const auto* g = std::get_if<AIProposedGoal>(&result->proposal))
        fuzz_checks::requireFinite(g->targetAmount);
    return 0;
}
