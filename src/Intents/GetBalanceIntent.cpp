#include "Intents/GetBalanceIntent.h"

#include <algorithm>

#include <QRegularExpression>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Engine/Cards/CardDebt.h"
#include "Engine/EngineMovements.h"
#include "Engine/FinanceManager.h"
#include "Engine/Projections/FinanceProjections.h"
#include "Engine/InputBounds.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace {

std::optional<Date> readMonth(const QString& text)
{
    static const QRegularExpression monthOnly(QStringLiteral("^(\\d{4})-(\\d{2})$"));
    const auto match = monthOnly.match(text.trimmed());
    if (match.hasMatch()) {
        const int month = match.captured(2).toInt();
        if (month < 1 || month > 12)
            return std::nullopt;
        return Calendar::current().date(match.captured(1).toInt(), month, 1);
    }
    return AppIntent::parseDate(text);
}

} // namespace

GetBalanceIntent::GetBalanceIntent()
{
    declare(IntentParameterInfo::make(QStringLiteral("month"), QStringLiteral("Mes"), IntentValueType::date),
        [this](const QString& text, QString* error) {
            const auto value = readMonth(text);
            if (!value || !InputBounds::isDateInRange(*value)) {
                if (error)
                    *error = parameterRefusal(QStringLiteral("Mes"), loc("«%@» debe ser un mes, como 2026-06, o una fecha, como 2026-06-15."));
                return false;
            }
            month = *value;
            return true;
        },
        [this] { return month.has_value(); });
    declare(IntentParameterInfo::make(QStringLiteral("includeEstimates"), QStringLiteral("Incluir Previsiones"), IntentValueType::boolean),
        [this](const QString& text, QString* error) {
            const QString t = text.trimmed();
            if (t != QLatin1String("true") && t != QLatin1String("false")) {
                if (error)
                    *error = parameterRefusal(QStringLiteral("Incluir Previsiones"), loc("«%@» debe ser true o false."));
                return false;
            }
            includeEstimates = t == QLatin1String("true");
            return true;
        },
        [this] { return includeEstimates.has_value(); });
}

QString GetBalanceIntent::title() const
{
    return QStringLiteral("Obtener Balance Previsto");
}

QString GetBalanceIntent::intentDescription() const
{
    return QStringLiteral("Calcula tu balance financiero previsto para un mes específico.");
}

QString GetBalanceIntent::parameterSummary()
{
    return QStringLiteral("Obtener balance previsto de ${month}");
}

QString GetBalanceIntent::monthText(Date date)
{
    return formatDate(date, icu::UnicodeString(u"MMMM yyyy"), icu::Locale("es_MX"));
}

QString GetBalanceIntent::capitalizedWords(const QString& text)
{
    QString out = text;
    bool atWordStart = true;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c.isSpace()) {
            atWordStart = true;
        } else if (atWordStart) {
            out[i] = c.toUpper();
            atWordStart = false;
        }
    }
    return out;
}

DashboardCalculationResult GetBalanceIntent::homeFigures(const LedgerRead& read, Date target, const QString& code, AccountingBasis basis) const
{
    FinanceManager::DashboardRequest request;
    request.transactions = read.transactions;
    for (FinanceAccount* account : read.accounts)
        if (!account->isHidden)
            request.accounts.append(account);
    request.variableExpenses = read.variableExpenses;
    request.budgets = read.budgets;
    request.month = target;
    request.showVariableEstimates = true;
    request.includeVariableIncomeInAccrual = engine().settings().includeVariableIncomeInAccrual();
    request.basis = basis;
    request.baseCurrencyCode = code;
    return engine().calculateDashboardData(request);
}

IntentOutcome GetBalanceIntent::perform()
{
    const Date target = month.value_or(Clock::now());
    const LedgerRead read = LedgerRead::open(store(), LedgerRead::Movements::settledSummed, std::min(target, Clock::now()));
    if (!read.ok)
        return IntentOutcome::failure(CustomIntentError { QStringLiteral("Fallo ModelContainer: ") + read.failure.error }.message);

    // The money carried into the month and the month's occurrences, both on the cash basis
    // whatever the home shows; without estimates, the variable forecasts and the expenses
    // awaiting confirmation are left out. On that basis money paid into a card from the
    // accounts leaves them, as the home counts it: the payments made, and what the statement
    // due in the month still asks for on its payment day.
    const QString code = engine().settings().baseCurrencyCode();
    const bool withEstimates = includeEstimates.value_or(true);
    const Calendar calendar = Calendar::current();
    // With estimates, this month's or a later one's figures are the home's on the commitments
    // basis: its "Proyección de cierre", "Ingresos previstos" and "Gastos previstos", by the
    // same figures (the budgets' remainder, what waits for its confirmation and what the cards'
    // charges still owe included).
    const bool asTheHome = withEstimates && !(calendar.startOfMonth(target) < calendar.startOfMonth(Clock::now()));
    // The money carried in is what the home's "Disponible en cuentas" held at the month's start
    // (its cash, debit and digital accounts, no rewards), the figure it closed the month before with.
    const double opening = homeFigures(read, calendar.addingMonths(-1, calendar.startOfMonth(target)), code, AccountingBasis::cash).currentLiquidity;
    const QList<VirtualTransaction> occurrences = FinanceProjections::generateProjections(
        read.transactions, target, read.variableExpenses, withEstimates, AccountingBasis::cash, nullptr, nullptr);
    const ParentMap parents = EngineMovements::referencedParentMap(read.transactions);
    double incomes = 0;
    double expenses = 0;
    for (const VirtualTransaction& v : occurrences) {
        if (v.type == TransactionType::transfer && !FinanceProjections::paysCardFromCash(v))
            continue;
        const double amount = engine().convert(v.amount, FinanceBalances::occurrenceCurrency(v, parents, code), code);
        if (v.type == TransactionType::income)
            incomes += amount;
        else if (withEstimates || !v.isPendingConfirmation)
            expenses += amount;
    }
    for (const CardDebt::StatementPayment& owed : CardDebt::statementPaymentsOwed(read.accounts, read.transactions, target))
        expenses += engine().convert(owed.amount, owed.card->currencyCode, code);
    double balance = opening + incomes - expenses;
    if (asTheHome) {
        const DashboardCalculationResult home = homeFigures(read, target, code, AccountingBasis::accrual);
        balance = home.balance;
        incomes = home.total.income;
        expenses = home.total.expense;
    }

    const QString monthName = monthText(target);
    IntentResult result;
    // Within a sentence a month is written in lower case, in the dialog as in the value.
    result.dialog = QStringLiteral("Tu balance previsto para ") + monthName + QStringLiteral(" es de ")
        + Currency::format(balance, code, false) + QLatin1Char('.');
    const FinanceBalanceEntity entity { Text::newUuidString(),
        QStringLiteral("El balance previsto de ") + monthName + QStringLiteral(" es de ") + Currency::format(balance, code, false)
            + QLatin1Char('.') };
    const BalanceSnippet snippet { target, balance, incomes, expenses, code };
    result.value = entity.plainText();
    result.snippet = snippet.text();
    result.snippetView = BalanceSnippet::viewName();
    result.snippetValues = snippet.values();
    m_lastEntity = entity;
    m_lastSnippet = snippet;
    return IntentOutcome::success(result);
}
