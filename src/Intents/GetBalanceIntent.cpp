#include "Intents/GetBalanceIntent.h"

#include <algorithm>

#include <QRegularExpression>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Engine/FinanceManager.h"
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

DashboardCalculationResult GetBalanceIntent::homeFigures(const LedgerRead& read, Date target, const QString& code, AccountingBasis basis, bool estimates) const
{
    // Every account, hidden ones included, as the home hands them to the engine: a hidden
    // account keeps its money and its movements.
    FinanceManager::DashboardRequest request;
    request.transactions = read.transactions;
    request.accounts = read.accounts;
    // Without estimates no variable forecast is placed; what waits for its confirmation counts
    // as the home's money-at-hand month counts it.
    if (estimates)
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

    // The month's figures are the home's: with estimates, this month's or a later one's on the
    // commitments basis (its "Proyección de cierre", "Ingresos previstos" and "Gastos previstos":
    // the budgets' remainder, what waits for its confirmation and what the cards' charges still
    // owe included); else the month's incomes and expenses on the money-at-hand basis (money
    // paid into a card from the accounts leaving them), added to what the home's "Disponible en
    // cuentas" held when the month began (its cash, debit and digital accounts, no rewards).
    const QString code = engine().settings().baseCurrencyCode();
    const bool withEstimates = includeEstimates.value_or(true);
    const Calendar calendar = Calendar::current();
    const bool asTheHome = withEstimates && !(calendar.startOfMonth(target) < calendar.startOfMonth(Clock::now()));
    const DashboardCalculationResult home
        = homeFigures(read, target, code, asTheHome ? AccountingBasis::accrual : AccountingBasis::cash, withEstimates);
    const double incomes = home.total.income;
    const double expenses = home.total.expense;
    double balance = home.balance;
    if (!asTheHome) {
        const Date monthBefore = calendar.addingMonths(-1, calendar.startOfMonth(target));
        balance = homeFigures(read, monthBefore, code, AccountingBasis::cash, false).currentLiquidity + incomes - expenses;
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
