/*
 * Turns the values of the inquiry intents into the finished texts of their cards. Each constructor
 * parses its map once through the card type's fromValues, and no method changes m_snippet
 * afterwards; the getters format on every call and store nothing. Amounts pair a figure with the
 * currency code that came with it. Badges and labels choose their wording through the same state
 * tests that QML can read, so text and state agree.
 */
#include "Views/Intents/InquirySnippetViewModels.h"

#include <cmath>

#include "Intents/IntentHelpers.h"
#include "Language/LocalizationManager.h"
#include "Platform/TextTemplate.h"

// Keeps a reference to the settings, not a copy, so they must outlive the view model. The other
// constructors that store settings carry the same condition.
AvailableMoneySnippetViewModel::AvailableMoneySnippetViewModel(const AppSettings& settings, const QVariantMap& values, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_snippet(AvailableMoneySnippet::fromValues(values))
{
}

// Shows the card's own total rather than a sum of rows(), which may have been cut short.
QString AvailableMoneySnippetViewModel::totalText() const
{
    return SnippetFormatters::currency(m_settings, m_snippet.availableAmount, m_snippet.currencyCode);
}

QVariantList AvailableMoneySnippetViewModel::rows() const
{
    QVariantList out;
    // mid() copes with short lists: six accounts give the first four in the order received, two
    // give both, none gives an empty list. Each row uses its own currency code, which may differ
    // from the total's.
    for (const AvailableMoneySnippet::Row& row : m_snippet.accountBreakdown.mid(0, maximumRows))
        out.append(QVariantMap { { QStringLiteral("name"), row.name },
            { QStringLiteral("amountText"), SnippetFormatters::currency(m_settings, row.amount, row.currencyCode) } });
    return out;
}

CurrentBalanceSnippetViewModel::CurrentBalanceSnippetViewModel(const AppSettings& settings, const QVariantMap& values, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_snippet(CurrentBalanceSnippet::fromValues(values))
{
}

// The net figure is taken as given, not worked out from the assets and liabilities shown beside
// it.
QString CurrentBalanceSnippetViewModel::netText() const
{
    return SnippetFormatters::currency(m_settings, m_snippet.netBalance, m_snippet.currencyCode);
}

QString CurrentBalanceSnippetViewModel::assetsText() const
{
    return SnippetFormatters::currency(m_settings, m_snippet.totalAssets, m_snippet.currencyCode);
}

QString CurrentBalanceSnippetViewModel::liabilitiesText() const
{
    return SnippetFormatters::currency(m_settings, m_snippet.totalLiabilities, m_snippet.currencyCode);
}

CreditCardDebtSnippetViewModel::CreditCardDebtSnippetViewModel(const AppSettings& settings, const QVariantMap& values, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_snippet(CreditCardDebtSnippet::fromValues(values))
{
}

// Only the payment due decides: with 0 due and a total debt of 500 the badge reads "Liquidada"
// while totalText still shows the 500.
QString CreditCardDebtSnippetViewModel::badgeText() const
{
    return isSettled() ? loc("Liquidada") : loc("Por Pagar");
}

QString CreditCardDebtSnippetViewModel::paymentText() const
{
    return SnippetFormatters::currency(m_settings, m_snippet.paymentDue, m_snippet.currencyCode);
}

QString CreditCardDebtSnippetViewModel::totalText() const
{
    // The separating space is part of the localized key, so a translation has to keep it.
    return loc("Total: ") + SnippetFormatters::currency(m_settings, m_snippet.totalDebt, m_snippet.currencyCode);
}

// Its texts are days, not amounts: the settings' formats are not needed.
CreditCardCutoffSnippetViewModel::CreditCardCutoffSnippetViewModel(const AppSettings&, const QVariantMap& values, QObject* parent)
    : QObject(parent)
    , m_snippet(CreditCardCutoffSnippet::fromValues(values))
{
}

QString CreditCardCutoffSnippetViewModel::badgeText() const
{
    // Today and tomorrow have their own wording, which also keeps the plural "días" away from 1; 5
    // days gives "Faltan 5 días".
    if (m_snippet.daysRemaining == 0)
        return loc("¡Corte hoy!");
    if (m_snippet.daysRemaining == 1)
        return loc("Corta mañana");
    return Text::formatted(loc("Faltan %d días"), { QString::number(m_snippet.daysRemaining) });
}

QString CreditCardCutoffSnippetViewModel::footerText() const
{
    return Text::formatted(loc("Corta cada día %d del mes"), { QString::number(m_snippet.statementDay) });
}

CreditCardLimitSnippetViewModel::CreditCardLimitSnippetViewModel(const AppSettings& settings, const QVariantMap& values, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_snippet(CreditCardLimitSnippet::fromValues(values))
{
}

QString CreditCardLimitSnippetViewModel::badgeText() const
{
    // The cast drops the fraction, so 0.756 shows as 75 and 0.999 as 99, not 100. usageIsHigh
    // compares the uncut ratio: 0.705 shows 70 yet already counts as high. The doubled percent
    // sign in the template prints as one.
    return Text::formatted(loc("%d%% usado"), { QString::number(int(usageRatio() * 100)) });
}

QString CreditCardLimitSnippetViewModel::limitText() const
{
    return SnippetFormatters::currency(m_settings, m_snippet.creditLimit, m_snippet.currencyCode);
}

QString CreditCardLimitSnippetViewModel::availableText() const
{
    // The available credit comes with the card; it is not derived here from the limit and the
    // debt.
    return SnippetFormatters::currency(m_settings, m_snippet.availableCredit, m_snippet.currencyCode);
}

QString CreditCardLimitSnippetViewModel::usedText() const
{
    return SnippetFormatters::currency(m_settings, m_snippet.currentDebt, m_snippet.currencyCode);
}

BudgetSnippetViewModel::BudgetSnippetViewModel(const AppSettings& settings, const QVariantMap& values, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_snippet(BudgetSnippet::fromValues(values))
{
}

QString BudgetSnippetViewModel::titleText() const
{
    return Text::formatted(loc("Presupuesto: %@"), { m_snippet.categoryName });
}

QString BudgetSnippetViewModel::badgeText() const
{
    return isOverBudget() ? loc("Excedido") : loc("En Meta");
}

QString BudgetSnippetViewModel::amountLabel() const
{
    // This label tells an excess from money left, because remainingText drops the sign. The two
    // have to be shown together.
    return isOverBudget() ? loc("Monto excedido") : loc("Disponible para gastar");
}

QString BudgetSnippetViewModel::remainingText() const
{
    // An overspend of 120 held as -120 is shown as 120.
    return SnippetFormatters::currency(m_settings, std::fabs(m_snippet.remaining), m_snippet.currencyCode);
}

QString BudgetSnippetViewModel::spentText() const
{
    return Text::formatted(loc("Gastado: %@"), { SnippetFormatters::currency(m_settings, m_snippet.spent, m_snippet.currencyCode) });
}

QString BudgetSnippetViewModel::limitText() const
{
    return Text::formatted(loc("Límite: %@"), { SnippetFormatters::currency(m_settings, m_snippet.monthlyLimit, m_snippet.currencyCode) });
}

ObjectiveSnippetViewModel::ObjectiveSnippetViewModel(const AppSettings& settings, const QVariantMap& values, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_snippet(ObjectiveSnippet::fromValues(values))
{
}

QString ObjectiveSnippetViewModel::badgeText() const
{
    // Completion is tested first, so a finished objective shows the mark whatever its ratio is.
    // Otherwise the percentage is cut, not rounded: 0.426 gives 42%.
    if (isCompleted())
        return loc("¡Completado!");
    return Text::formatted(loc("%d%%"), { QString::number(int(progressRatio() * 100)) });
}

QString ObjectiveSnippetViewModel::amountLabel() const
{
    return isCompleted() ? loc("¡Meta alcanzada!") : loc("Falta para tu objetivo");
}

QString ObjectiveSnippetViewModel::remainingText() const
{
    // Passed on with its sign, unlike the budget's remaining amount.
    return SnippetFormatters::currency(m_settings, m_snippet.remainingAmount, m_snippet.currencyCode);
}

QString ObjectiveSnippetViewModel::savedText() const
{
    return Text::formatted(loc("Ahorrado: %@"), { SnippetFormatters::currency(m_settings, m_snippet.currentAmount, m_snippet.currencyCode) });
}

QString ObjectiveSnippetViewModel::targetText() const
{
    return Text::formatted(loc("Meta: %@"), { SnippetFormatters::currency(m_settings, m_snippet.targetAmount, m_snippet.currencyCode) });
}

RecurringExpenseSnippetViewModel::RecurringExpenseSnippetViewModel(const AppSettings& settings, const QVariantMap& values, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_snippet(RecurringExpenseSnippet::fromValues(values))
{
}

QString RecurringExpenseSnippetViewModel::costText() const
{
    // The amount is formatted with its currency first and then placed in the template, so a
    // translation can move the "/ mes" part around it.
    return Text::formatted(loc("%@ / mes"), { SnippetFormatters::currency(m_settings, m_snippet.monthlyCost, m_snippet.currencyCode) });
}

QString RecurringExpenseSnippetViewModel::dueDateText() const
{
    // The optional is dereferenced only when set; without a date the whole line is empty instead
    // of a label with nothing after it. The date arrives already formatted and goes in unchanged.
    return m_snippet.dueDateFormatted ? Text::formatted(loc("Próximo vencimiento: %@"), { *m_snippet.dueDateFormatted }) : QString();
}

QString RecurringExpenseSnippetViewModel::accountText() const
{
    // Tests only whether an account name was given: a name that is present but blank would still
    // produce the label.
    return m_snippet.accountName ? Text::formatted(loc("Cobrado a: %@"), { *m_snippet.accountName }) : QString();
}

#include "moc_InquirySnippetViewModels.cpp"
