/*
 * Turns an intent's parameters into the link the app opens: each constructor declares a parameter
 * with a setter and a check that it is set, and perform() builds the result from the stored value.
 * The intents differ in where a wrong value is refused: OpenAccountIntent looks the account up in
 * perform(), OpenBasisIntent checks its text there, and the two entity intents check only the form
 * of the id, when it is set.
 */
#include "Intents/WidgetNavigationIntents.h"

#include <QUuid>

#include "Language/LocalizationManager.h"
#include "Models/AppLinks.h"
#include "Platform/Text.h"

namespace {

// A target given as its 36-character id; `title` names the parameter in the refusal.
std::optional<QUuid> targetId(const QString& text, const QString& title, QString* error)
{
    const QString trimmed = text.trimmed();
    // The length test lets only the plain dashed form through to the parser; the same id in braces
    // has 38 characters and is refused.
    const auto id = trimmed.size() == 36 ? Text::parseUuid(trimmed) : std::nullopt;
    // `error` may be null; the refusal is then told by the empty result alone.
    if (!id && error)
        *error = AppIntent::parameterRefusal(title, loc("«%@» debe ser el id del registro, como lo da «entity list»."));
    return id;
}

} // namespace

OpenAccountIntent::OpenAccountIntent()
{
    declareParameters();
}

OpenAccountIntent::OpenAccountIntent(const FinanceAccountEntity& entity)
    : account(entity)
{
    declareParameters();
}

OpenAccountIntent OpenAccountIntent::withAccountId(const QString& accountId)
{
    // Text that isn't an id becomes a new random one, so `account` is still set and perform()
    // refuses it as an account that doesn't exist. Unlike the parameter's setter, this doesn't
    // trim: an id with a space before it counts as unreadable.
    const auto parsed = accountId.size() == 36 ? Text::parseUuid(accountId) : std::nullopt;
    return OpenAccountIntent(FinanceAccountEntity { parsed.value_or(QUuid::createUuid()), QString(), std::nullopt, std::nullopt });
}

void OpenAccountIntent::declareParameters()
{
    declare(IntentParameterInfo::make(QStringLiteral("account"), QStringLiteral("Cuenta"), IntentValueType::entity, true, QString()),
        [this](const QString& text, QString* error) {
            const QString trimmed = text.trimmed();
            const auto id = trimmed.size() == 36 ? Text::parseUuid(trimmed) : std::nullopt;
            if (!id) {
                if (error)
                    *error = loc("Esa cuenta no existe. Elige una de tus cuentas.");
                return false;
            }
            const auto found = FinanceAccountQuery::entities(store(), QList<QUuid> { *id });
            // A well-formed id that isn't stored is accepted here with an empty name; perform()
            // looks it up again and refuses it.
            account = found.isEmpty() ? FinanceAccountEntity { *id, QString(), std::nullopt, std::nullopt } : found.first();
            return true;
        },
        [this] { return account.has_value(); });
}

QString OpenAccountIntent::title() const
{
    return QStringLiteral("Abrir Cuenta en App");
}

QString OpenAccountIntent::intentDescription() const
{
    return QStringLiteral("Abre los detalles de la cuenta seleccionada en la app.");
}

QString OpenAccountIntent::parameterSummary()
{
    // The placeholder repeats the parameter name given in declareParameters(); rename both
    // together.
    return QStringLiteral("Abrir ${account} en la app");
}

QString OpenAccountIntent::linkFor(const QUuid& accountId)
{
    return AppLinks::account(accountId);
}

IntentOutcome OpenAccountIntent::perform()
{
    // Only a stored account opens the app; anything else would land nowhere.
    if (!account || FinanceAccountQuery::entities(store(), QList<QUuid> { account->id }).isEmpty())
        return IntentOutcome::failure(loc("Esa cuenta no existe. Elige una de tus cuentas."));
    IntentResult result;
    result.openLink = linkFor(account->id);
    return IntentOutcome::success(result);
}

OpenBasisIntent::OpenBasisIntent(const QString& initialBasis)
    : basis(initialBasis)
{
    declare(IntentParameterInfo::make(QStringLiteral("basis"), QStringLiteral("Base Contable"), IntentValueType::text),
        [this](const QString& text, QString*) {
            // Any text is taken, and the setter reports success; the check waits until perform().
            basis = text;
            return true;
        },
        [] { return true; });
}

QString OpenBasisIntent::title() const
{
    return QStringLiteral("Filtrar por Base Contable");
}

QString OpenBasisIntent::intentDescription() const
{
    return QStringLiteral("Abre el dashboard con la base contable seleccionada.");
}

QString OpenBasisIntent::linkFor(const QString& basis)
{
    return QStringLiteral("cofrelo://overview?filter=") + basis;
}

IntentOutcome OpenBasisIntent::perform()
{
    // The comparison is exact, so "Cash" or "cash " is refused. Past this point the basis is one
    // of two plain words, which linkFor() can append as it stands: "cash" gives a link ending in
    // filter=cash.
    if (basis != QLatin1String("cash") && basis != QLatin1String("accrual"))
        return IntentOutcome::failure(loc("La base contable debe ser «cash» o «accrual»."));
    IntentResult result;
    result.openLink = linkFor(basis);
    return IntentOutcome::success(result);
}

OpenAccountEntityIntent::OpenAccountEntityIntent()
{
    declare(IntentParameterInfo::make(QStringLiteral("target"), QStringLiteral("Cuenta"), IntentValueType::entity, true),
        [this](const QString& text, QString* error) {
            const auto id = targetId(text, QStringLiteral("Cuenta"), error);
            // Only the id is filled in, as the link needs nothing else; the store isn't asked
            // whether the account exists. On a refused id an earlier target stays.
            if (id)
                target = FinanceAccountEntity { *id, QString(), std::nullopt, std::nullopt };
            return id.has_value();
        },
        [this] { return target.has_value(); });
}

IntentOutcome OpenAccountEntityIntent::perform()
{
    IntentResult result;
    // Without a target the outcome is still a success, with no link set.
    if (target)
        result.openLink = OpenAccountIntent::linkFor(target->id);
    return IntentOutcome::success(result);
}

OpenObjectiveEntityIntent::OpenObjectiveEntityIntent()
{
    declare(IntentParameterInfo::make(QStringLiteral("target"), QStringLiteral("Objetivo"), IntentValueType::entity, true),
        [this](const QString& text, QString* error) {
            const auto id = targetId(text, QStringLiteral("Objetivo"), error);
            // The name and amounts are placeholders: perform() reads only the id.
            if (id)
                target = FinanceObjectiveEntity { *id, QString(), 0, 0, std::nullopt };
            return id.has_value();
        },
        [this] { return target.has_value(); });
}

QString OpenObjectiveEntityIntent::linkFor(const QUuid& objectiveId)
{
    return AppLinks::objective(objectiveId);
}

IntentOutcome OpenObjectiveEntityIntent::perform()
{
    IntentResult result;
    if (target)
        result.openLink = linkFor(target->id);
    return IntentOutcome::success(result);
}
