/*
 * Decides which currency signs of a file the person must settle, and holds their answers by sign.
 * Both the list to show and the final currencies come from ImportValueRules::settledCurrency, fed
 * with the question, the account's currency and a set of answers. A new account currency or a new
 * answer emits changed(), after which asked() and settled() are computed afresh; nothing derived
 * is stored.
 */
#include "Views/Import/ImportCurrencyQuestions.h"

#include <algorithm>

#include <QVariantMap>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Services/Import/Validation/ImportValueRules.h"

ImportCurrencyQuestions::ImportCurrencyQuestions(QList<CurrencyQuestion> questions, QObject* parent)
    : QObject(parent)
    , m_questions(std::move(questions))
{
}

void ImportCurrencyQuestions::setAccountCurrency(const QString& code)
{
    if (code == m_accountCurrency)
        return;
    m_accountCurrency = code;
    emit changed();
}

// The empty answers passed here test whether the question settles without the person. currencyOf()
// passes the real ones, so an answered question can be settled and still be listed.
bool ImportCurrencyQuestions::asks(const CurrencyQuestion& question) const
{
    // An answered question stays, to be answered again.
    return m_answers.contains(question.sign) || !ImportValueRules::settledCurrency(question, m_accountCurrency, {});
}

QVariantList ImportCurrencyQuestions::asked() const
{
    QVariantList out;
    for (qsizetype i = 0; i < m_questions.size(); ++i) {
        const CurrencyQuestion& question = m_questions[i];
        if (!asks(question))
            continue;
        QStringList options;
        for (const QString& code : question.candidates) {
            const auto entry = std::find_if(Currency::allCurrencies().cbegin(), Currency::allCurrencies().cend(),
                [&code](const Currency& currency) { return currency.code == code; });
            options.append(entry == Currency::allCurrencies().cend() ? code : code + QStringLiteral(" · ") + entry->name);
        }
        const QString text = question.againstHeader
            ? loc("La columna de montos dice %1, pero los montos llevan «%2». ¿En qué moneda están?")
                  .arg(question.candidates.value(0), question.sign)
            : loc("¿En qué moneda están los montos con «%1»?").arg(question.sign);
        const auto answer = m_answers.constFind(question.sign);
        // The index is the position in m_questions, not in this filtered list, because answer()
        // looks it up there: if only the third question is asked, its index is 2.
        out.append(QVariantMap { { QStringLiteral("index"), int(i) }, { QStringLiteral("text"), text },
            { QStringLiteral("options"), options },
            { QStringLiteral("answer"), answer == m_answers.constEnd() ? -1 : int(question.candidates.indexOf(*answer)) },
            { QStringLiteral("objectName"), QStringLiteral("importCurrencyQuestion%1").arg(i) } });
    }
    return out;
}

bool ImportCurrencyQuestions::settled() const
{
    // No questions at all counts as settled, as all_of is true for an empty list.
    return std::all_of(m_questions.cbegin(), m_questions.cend(),
        [this](const CurrencyQuestion& question) { return currencyOf(question.sign).has_value(); });
}

void ImportCurrencyQuestions::answer(int index, int option)
{
    if (index < 0 || index >= m_questions.size() || option < 0 || option >= m_questions[index].candidates.size())
        return;
    const CurrencyQuestion& question = m_questions[index];
    if (m_answers.value(question.sign) == question.candidates[option])
        return;
    m_answers.insert(question.sign, question.candidates[option]);
    emit changed();
}

std::optional<QString> ImportCurrencyQuestions::currencyOf(const QString& sign) const
{
    for (const CurrencyQuestion& question : m_questions)
        if (question.sign == sign)
            return ImportValueRules::settledCurrency(question, m_accountCurrency, m_answers);
    return std::nullopt;
}

QHash<QString, QString> ImportCurrencyQuestions::answers() const
{
    // Signs still open are left out rather than given an empty code; signs settled without an
    // answer are included, so this can hold more than m_answers.
    QHash<QString, QString> out;
    for (const CurrencyQuestion& question : m_questions)
        if (const std::optional<QString> code = currencyOf(question.sign))
            out.insert(question.sign, *code);
    return out;
}

#include "moc_ImportCurrencyQuestions.cpp"
