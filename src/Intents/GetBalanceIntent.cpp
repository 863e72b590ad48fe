#include "Intents/GetBalanceIntent.h"

#include <QRegularExpression>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Managers/Currency.h"
#include "Managers/FinanceManager.h"
#include "Managers/InputBounds.h"
#include "Managers/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace {

const QString balanceFallbackCurrency = QStringLiteral("MXN");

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

template<class T>
QList<T*> fetchOrEmpty(ModelContext& context)
{
    QList<T*> records = context.fetch<T>();
    return context.readError().isNull() ? records : QList<T*> {};
}

} // namespace

GetBalanceIntent::GetBalanceIntent()
{
    declare(IntentParameterInfo::make(QStringLiteral("month"), QStringLiteral("Mes"), IntentValueType::date),
        [this](const QString& text, QString* error) {
            const auto value = readMonth(text);
            if (!value || !InputBounds::isDateInRange(*value)) {
                if (error)
                    *error = QStringLiteral("\"month\" needs a month such as 2026-06 or a date such as 2026-06-15");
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
                    *error = QStringLiteral("\"includeEstimates\" is true or false");
                return false;
            }
            includeEstimates = t == QLatin1String("true");
            return true;
        },
        [] { return true; });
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

double GetBalanceIntent::Sums::projectedBalance(double opening, bool withEstimates) const
{
    double balance = (opening + realIncome) - realExpense;
    if (withEstimates)
        balance = (balance - estimatedExpense) + estimatedIncome;
    return balance;
}

GetBalanceIntent::Sums GetBalanceIntent::sums(
    const QList<VirtualTransaction>& occurrences, bool withEstimates, const std::function<double(const VirtualTransaction&)>& amountOf)
{
    Sums s;
    for (const VirtualTransaction& v : occurrences) {
        if (v.type == TransactionType::transfer)
            continue;
        const double amount = amountOf(v);
        const bool estimate = v.isVariableEstimate;
        if (v.type == TransactionType::income) {
            if (estimate)
                s.estimatedIncome += amount;
            else
                s.realIncome += amount;
            if (!estimate || withEstimates)
                s.shownIncome += amount;
        } else {
            const bool counted = withEstimates || !v.isPendingConfirmation;
            if (estimate)
                s.estimatedExpense += amount;
            else if (counted)
                s.realExpense += amount;
            if ((!estimate || withEstimates) && counted)
                s.shownExpense += amount;
        }
    }
    return s;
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

IntentOutcome GetBalanceIntent::perform()
{
    const Date target = month.value_or(Clock::now());
    StoreError storeError;
    std::unique_ptr<ModelContext> context = makeIntentContext(&storeError);
    if (!context)
        return IntentOutcome::failure(CustomIntentError { QStringLiteral("Fallo ModelContainer: ") + storeError.description }.message);

    const QList<FinanceTransaction*> transactions = fetchOrEmpty<FinanceTransaction>(*context);
    const QList<FinanceAccount*> accounts = fetchOrEmpty<FinanceAccount>(*context);
    const QList<VariableRecurringExpense*> variables = fetchOrEmpty<VariableRecurringExpense>(*context);
    const QString code = AppSettings::shared().storedText(AppSettings::Key::baseCurrencyCode).value_or(balanceFallbackCurrency);

    const FinanceManager& engine = FinanceManager::shared();
    const double opening = engine.accumulatedBalanceInBase(target, transactions, accounts, code);
    const QList<VirtualTransaction> occurrences
        = engine.generateProjections(transactions, target, variables, includeEstimates, AccountingBasis::cash, nullptr, nullptr);
    ParentMap byId;
    byId.reserve(transactions.size());
    for (FinanceTransaction* t : transactions)
        byId.insert(t->id, t);
    const Sums s = sums(occurrences, includeEstimates, [&](const VirtualTransaction& v) {
        return engine.convert(v.amount, FinanceManager::occurrenceCurrency(v, byId, code), code);
    });
    const double balance = s.projectedBalance(opening, includeEstimates);

    const QString monthName = monthText(target);
    IntentResult result;
    result.dialog = QStringLiteral("Tu balance previsto para ") + capitalizedWords(monthName) + QStringLiteral(" es de ")
        + Currency::format(balance, code, false) + QLatin1Char('.');
    const FinanceBalanceEntity entity { Text::newUuidString(),
        QStringLiteral("El balance previsto de ") + monthName + QStringLiteral(" es de ") + Currency::format(balance, code, false)
            + QLatin1Char('.') };
    const BalanceSnippet snippet { target, balance, s.shownIncome, s.shownExpense, code };
    result.value = entity.plainText();
    result.snippet = snippet.text();
    result.snippetView = BalanceSnippet::viewName();
    result.snippetValues = snippet.values();
    m_lastEntity = entity;
    m_lastSnippet = snippet;
    return IntentOutcome::success(result);
}
