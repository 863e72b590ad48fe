/*
 * Backs a form that pays part of an instalment purchase early. The typed text and the chosen
 * account are the only input; the limit, conversion, messages and canSave() are computed from them
 * on each read, so a signal is enough to refresh the view. refetch() renews the stored object
 * pointers after a store change, and save() writes the new expense and the purchase's raised total
 * together. A successful save and a cancel both end in dismiss().
 */
#include "Views/TransactionDetail/AdvancePaymentViewModel.h"

#include <algorithm>
#include <memory>

#include <QVariantMap>

#include "Engine/FinanceBalances.h"
#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Calendar.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextTemplate.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/TransactionDetailFigures.h"
#include "Views/TransactionDetail/TransactionDetailLogging.h"

AdvancePaymentViewModel::AdvancePaymentViewModel(ModelContext& context, FinanceTransaction* purchase, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_purchaseId(purchase ? purchase->id : QUuid())
{
    // The account list has to be filled first: selectAccount() searches it for the purchase's
    // account.
    refetch();
    // The purchase's own account is preselected.
    if (m_purchase)
        selectAccount(m_purchase->account.get());
    // The held pointers may be out of date after a store change, so they are fetched again before
    // listeners read figures through them.
    connect(&m_context, &ModelContext::objectsDidChange, this, [this] {
        refetch();
        emit figuresChanged();
        emit formChanged();
    });
    ServicesLookup::followMasking(*this, [this] { emit figuresChanged(); });
    ServicesLookup::followLanguage(*this, [this] { emit figuresChanged(); });
}

void AdvancePaymentViewModel::refetch()
{
    // The purchase is found again by its id and may come back null; canSave() and maxAdvance()
    // allow for that.
    m_purchase = m_context.fetchById<FinanceTransaction>(m_purchaseId);
    m_accounts = m_context.fetch<FinanceAccount>();
    m_accounts.removeIf([](const FinanceAccount* a) { return a->isReviewPlaceholder(); });
    // The sort is stable, so accounts with equal names keep the order they were fetched in.
    std::stable_sort(m_accounts.begin(), m_accounts.end(),
        [](const FinanceAccount* a, const FinanceAccount* b) { return a->name < b->name; });
    // The index is worked out again from the remembered id, because a change can shift the list.
    // If the chosen account was at 0 and a new one sorts before it, the index becomes 1. If the
    // account is gone, both index and id are cleared.
    m_selectedIndex = -1;
    for (qsizetype i = 0; m_selectedAccountId && i < m_accounts.size(); ++i) {
        if (m_accounts.at(i)->id == *m_selectedAccountId)
            m_selectedIndex = int(i);
    }
    if (m_selectedIndex < 0)
        m_selectedAccountId.reset();
}

QVariantList AdvancePaymentViewModel::accountRows() const
{
    QVariantList rows;
    for (const FinanceAccount* a : m_accounts) {
        rows.append(QVariantMap {
            { QStringLiteral("name"), a->name },
            { QStringLiteral("icon"), a->icon },
            { QStringLiteral("colorHex"), a->colorHex },
            { QStringLiteral("currencyCode"), a->currencyCode },
        });
    }
    return rows;
}

void AdvancePaymentViewModel::setAmountString(const QString& text)
{
    if (m_amountString == text)
        return;
    m_amountString = text;
    emit formChanged();
}

void AdvancePaymentViewModel::setSelectedAccountIndex(int index)
{
    // Any index outside the list means no selection.
    if (index < 0 || index >= m_accounts.size())
        index = -1;
    if (index == m_selectedIndex)
        return;
    // Index and id change together; refetch() relies on the id to restore the index.
    m_selectedIndex = index;
    if (index < 0)
        m_selectedAccountId.reset();
    else
        m_selectedAccountId = m_accounts.at(index)->id;
    emit formChanged();
}

FinanceAccount* AdvancePaymentViewModel::selectedAccount() const
{
    return m_selectedIndex >= 0 && m_selectedIndex < m_accounts.size() ? m_accounts.at(m_selectedIndex) : nullptr;
}

void AdvancePaymentViewModel::selectAccount(FinanceAccount* account)
{
    // indexOf() gives -1 for an account that is not listed, such as a review placeholder, and that
    // clears the selection.
    setSelectedAccountIndex(account ? int(m_accounts.indexOf(account)) : -1);
}

QString AdvancePaymentViewModel::txCurrency() const
{
    return FinanceBalances::amountCurrency(m_purchase, ServicesLookup::settings(this).baseCurrencyCode());
}

QString AdvancePaymentViewModel::currencySymbol() const { return Currency::symbolFor(txCurrency()); }

double AdvancePaymentViewModel::maxAdvance() const
{
    // Without a purchase the limit is 0, which also makes isSettled() true.
    return m_purchase ? TransactionDetailFigures::maxAdvance(*m_purchase, Clock::now(), Calendar::current()) : 0;
}

QString AdvancePaymentViewModel::formattedMaxAdvance() const { return Currency::format(maxAdvance(), txCurrency()); }

QString AdvancePaymentViewModel::hintText() const
{
    return Text::formatted(loc("Puedes adelantar hasta %@. El monto adelantado se registrará como un gasto hoy mismo y reducirá el número total de cuotas restantes."),
        { formattedMaxAdvance() });
}

double AdvancePaymentViewModel::parsedAmount() const { return Currency::parseAmount(m_amountString); }

std::optional<double> AdvancePaymentViewModel::amountInSourceCurrency() const
{
    const FinanceAccount* source = selectedAccount();
    const double amount = parsedAmount();
    // With no account chosen the typed amount comes back unchanged, so conversionMessage() does
    // not blame a missing rate; canSave() rejects the missing account itself.
    if (!source || source->currencyCode == txCurrency())
        return amount;
    return FinanceBalances::convertedAmount(ServicesLookup::exchangeRates(this).rates(), amount, txCurrency(), source->currencyCode);
}

bool AdvancePaymentViewModel::canSave() const
{
    if (!m_purchase || m_amountString.isEmpty())
        return false;
    const double amount = parsedAmount();
    // Written as a negation so that NaN is refused along with zero and negatives. With a limit of
    // 300, typing 300 passes and 300.01 does not.
    if (!(amount > 0) || maxAdvance() < amount || !selectedAccount())
        return false;
    return amountInSourceCurrency().has_value();
}

QString AdvancePaymentViewModel::conversionMessage() const
{
    const FinanceAccount* source = selectedAccount();
    if (!source || amountInSourceCurrency())
        return {};
    return Text::formatted(loc("No hay tipo de cambio entre %@ y %@. Elige otra cuenta o actualiza los tipos de cambio."),
        { txCurrency(), source->currencyCode });
}

bool AdvancePaymentViewModel::save()
{
    // Checked again here because QML can call save() directly. Past this point the purchase and
    // the source account are not null.
    if (!canSave())
        return false;
    FinanceAccount* source = selectedAccount();
    const double amount = parsedAmount();

    FinanceTransaction::Params p;
    p.title = QStringLiteral("Adelanto: ") + m_purchase->title;
    p.date = Clock::now();
    p.type = TransactionType::expense;
    p.category = m_purchase->category.get();
    p.account = source;
    p.parentTransactionID = m_purchase->id;
    // Until release() hands it to the context, the unique_ptr owns the new expense, so the early
    // return below frees it and leaves the purchase untouched.
    auto advance = std::make_unique<FinanceTransaction>(p);
    // Charged in the source's currency, converted once as every writer does.
    if (!FinanceBalances::storeTypedAmount(*advance, amount, txCurrency(), source->currencyCode, ServicesLookup::exchangeRates(this).rates()))
        return false;
    m_context.insert(advance.release());
    // The total grows by the typed amount in the purchase's currency, not by the converted one. A
    // stored 200 plus 150 gives 350; an absent total counts as 0.
    m_purchase->advancedPaymentsTotal = m_purchase->advancedPaymentsTotal.value_or(0) + amount;

    StoreError error;
    if (!m_context.save(&error)) {
        // Undoes the inserted expense and the raised total together; the pointers are then fetched
        // again before the signals make the view read them.
        m_context.rollback();
        qCCritical(lcTransactionDetail).noquote() << QStringLiteral("Recording an advance payment: ") + error.toString();
        refetch();
        m_errorMessage = loc("No se pudieron guardar los cambios. Inténtalo de nuevo.");
        emit formChanged();
        emit figuresChanged();
        return false;
    }
    m_errorMessage.clear();
    emit figuresChanged();
    dismiss();
    return true;
}

void AdvancePaymentViewModel::cancel() { dismiss(); }

void AdvancePaymentViewModel::dismiss()
{
    // m_dismissed is never set back to false, so dismissedChanged is sent at most once per form.
    if (m_dismissed)
        return;
    m_dismissed = true;
    emit dismissedChanged();
}

#include "moc_AdvancePaymentViewModel.cpp"
