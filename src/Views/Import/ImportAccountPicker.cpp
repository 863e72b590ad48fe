#include "Views/Import/ImportAccountPicker.h"

#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

ImportAccountPicker::ImportAccountPicker(QObject* parent)
    : QObject(parent)
    , m_newAccountName(loc("Cuenta Importada"))
{
}

QList<ImportAccountChoice> ImportAccountPicker::visibleAccounts(ModelContext& context)
{
    QList<ImportAccountChoice> accounts;
    for (const FinanceAccount* account : context.fetch<FinanceAccount>()) {
        if (account->isHidden)
            continue;
        const ImportAccountChoice choice { account->id, account->name, account->type(), account->currencyCode };
        if (account->isDefault)
            accounts.prepend(choice);
        else
            accounts.append(choice);
    }
    return accounts;
}

void ImportAccountPicker::setAccounts(const QList<ImportAccountChoice>& accounts)
{
    m_accounts = accounts;
    m_index = 0;
    emit changed();
}

QStringList ImportAccountPicker::options() const
{
    QStringList options;
    for (const ImportAccountChoice& account : m_accounts)
        options.append(account.name);
    options.append(loc("Crear cuenta"));
    return options;
}

void ImportAccountPicker::setIndex(int index)
{
    if (index < 0 || index > int(m_accounts.size()) || index == m_index)
        return;
    m_index = index;
    emit changed();
}

void ImportAccountPicker::setNewAccountName(const QString& name)
{
    if (name == m_newAccountName)
        return;
    m_newAccountName = name;
    emit changed();
}

void ImportAccountPicker::setNewAccountIsCard(bool card)
{
    if (card == m_newAccountIsCard)
        return;
    m_newAccountIsCard = card;
    emit changed();
}

bool ImportAccountPicker::choosesCard() const
{
    return createsAccount() ? m_newAccountIsCard : m_accounts[m_index].type == AccountType::credit;
}

bool ImportAccountPicker::isReady() const
{
    return !createsAccount() || !Text::trimmed(m_newAccountName).isEmpty();
}

QString ImportAccountPicker::chosenName() const
{
    return createsAccount() ? Text::trimmed(m_newAccountName) : m_accounts[m_index].name;
}

QString ImportAccountPicker::chosenCurrency() const
{
    return createsAccount() ? FinanceAccount::Params().currencyCode : m_accounts[m_index].currencyCode;
}

void ImportAccountPicker::applyTo(ImportBatch& batch) const
{
    if (createsAccount()) {
        batch.newAccountName = Text::trimmed(m_newAccountName);
        batch.newAccountType = m_newAccountIsCard ? AccountType::credit : AccountType::debit;
    } else {
        batch.accountID = m_accounts[m_index].id;
    }
}

#include "moc_ImportAccountPicker.cpp"
