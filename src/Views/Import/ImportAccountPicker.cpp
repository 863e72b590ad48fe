/*
 * Holds the choice of the account an import writes to, as one index over the stored accounts plus
 * a last entry for a new one. load() fills the list, the proposed name and the base currency, then
 * restores the account remembered for the same header row; setFileCurrencies() may refine the
 * proposed currency before or after that. A kind or currency the person picks sets a flag that
 * later proposals respect. After the import, rememberChoice() writes the choice into the settings
 * for the next load().
 */
#include "Views/Import/ImportAccountPicker.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QSet>
#include <QVariantMap>

#include "Language/LocalizationManager.h"
#include "Platform/AppSettings.h"
#include "Models/FinanceAccount.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Services/Import/Validation/ImportValueRules.h"

ImportAccountPicker::ImportAccountPicker(QObject* parent)
    : QObject(parent)
    , m_newAccountName(loc("Cuenta Importada"))
{
}

QList<ImportAccountChoice> ImportAccountPicker::visibleAccounts(ModelContext& context)
{
    QList<ImportAccountChoice> accounts;
    for (const FinanceAccount* account : context.fetch<FinanceAccount>()) {
        if (account->isHidden || account->isReviewPlaceholder())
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
    // With no stored account, a new one is the only place the file can go.
    m_index = accounts.isEmpty() ? 0 : -1;
    emit changed();
}

void ImportAccountPicker::load(ModelContext& context, const QStringList& headers, const AppSettings& settings)
{
    // Hidden accounts and the review placeholder count as taken too, since this loop has no filter
    // like that of visibleAccounts(). Names are compared folded: with "Cuenta Importada" and
    // "cuenta importada 2" stored, the proposal is "Cuenta Importada 3".
    QSet<QString> taken;
    for (const FinanceAccount* account : context.fetch<FinanceAccount>())
        taken.insert(Text::foldingCaseAndDiacritics(Text::trimmed(account->name)));
    const QString base = loc("Cuenta Importada");
    QString name = base;
    for (int n = 2; taken.contains(Text::foldingCaseAndDiacritics(name)); ++n)
        name = base + QLatin1Char(' ') + QString::number(n);
    m_newAccountName = name;
    m_baseCurrency = settings.baseCurrencyCode();
    proposeCurrency();
    m_layoutKey = layoutKey(headers);
    // Must come before the remembered account is looked up: setAccounts() resets the index, and
    // setIndex() checks its range against the new list. A remembered account that is no longer
    // visible matches nothing and leaves that reset in place.
    setAccounts(visibleAccounts(context));
    if (const std::optional<QUuid> last = rememberedAccount(settings, m_layoutKey))
        for (qsizetype i = 0; i < m_accounts.size(); ++i)
            if (m_accounts[i].id == *last)
                setIndex(int(i));
}

void ImportAccountPicker::setFileCurrencies(const QStringList& cells)
{
    m_fileCurrency = ImportValueRules::soleCurrency(cells);
    proposeCurrency();
}

void ImportAccountPicker::proposeCurrency()
{
    if (m_currencyPicked)
        return;
    const QString code = m_fileCurrency.value_or(m_baseCurrency);
    if (code == m_newAccountCurrency)
        return;
    m_newAccountCurrency = code;
    emit changed();
}

void ImportAccountPicker::setShowingCurrencyPicker(bool showing)
{
    if (showing == m_showingCurrencyPicker)
        return;
    m_showingCurrencyPicker = showing;
    emit changed();
}

void ImportAccountPicker::pickCurrency(const QString& code)
{
    const std::optional<QString> picked = ImportValueRules::currencyCode(code);
    if (picked) {
        m_currencyPicked = true;
        m_newAccountCurrency = *picked;
    }
    // A code that currencyCode() rejects still closes the picker, but the currency and
    // m_currencyPicked stay as they were.
    m_showingCurrencyPicker = false;
    emit changed();
}

QString ImportAccountPicker::layoutKey(const QStringList& headers)
{
    if (headers.isEmpty())
        return {};
    QStringList folded;
    for (const QString& header : headers)
        folded.append(Text::foldingCaseAndDiacritics(Text::trimmed(header)));
    // The unit separator keeps the cell borders in the hash, so "ab", "c" and "a", "bc" get
    // different keys. Column order counts; case, accents and outer spaces do not.
    return QString::fromLatin1(QCryptographicHash::hash(folded.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha1).toHex());
}

namespace {

// A layout's note: its account, and its turn (higher is more recent). A note of the older form,
// the account's text alone, is older than any other.
struct LayoutNote {
    QUuid account;
    qint64 turn = 0;
};

LayoutNote layoutNote(const QVariant& note)
{
    if (note.typeId() != QMetaType::QVariantMap)
        return { QUuid(note.toString()), 0 };
    const QVariantMap map = note.toMap();
    return { QUuid(map.value(QStringLiteral("account")).toString()), map.value(QStringLiteral("turn")).toLongLong() };
}

} // namespace

std::optional<QUuid> ImportAccountPicker::rememberedAccount(const AppSettings& settings, const QString& layoutKey)
{
    if (layoutKey.isEmpty())
        return std::nullopt;
    const QUuid id = layoutNote(settings.importAccountsByLayout().value(layoutKey)).account;
    return id.isNull() ? std::nullopt : std::optional(id);
}

void ImportAccountPicker::remember(AppSettings& settings, const QString& layoutKey, const QUuid& accountId)
{
    if (layoutKey.isEmpty() || accountId.isNull())
        return;
    QVariantMap layouts = settings.importAccountsByLayout();
    // Pairs sort by turn first, so the oldest layouts lead and the last pair holds the highest
    // turn. The layout being noted is left out, as it is rewritten below and must not count
    // against the limit.
    QList<std::pair<qint64, QString>> byTurn;
    for (auto it = layouts.cbegin(); it != layouts.cend(); ++it)
        if (it.key() != layoutKey)
            byTurn.append({ layoutNote(*it).turn, it.key() });
    std::sort(byTurn.begin(), byTurn.end());
    const qint64 latest = byTurn.isEmpty() ? 0 : byTurn.back().first;
    // The layouts used longest ago make room for this one.
    for (qsizetype i = 0; i + maxRememberedLayouts <= byTurn.size(); ++i)
        layouts.remove(byTurn[i].second);
    // At most maxRememberedLayouts - 1 others are left here. With a limit of 3 and 3 others, i = 0
    // removes the oldest, i = 1 fails 1 + 3 <= 3, and this entry becomes the third. Its turn is
    // one above the highest of the others.
    layouts.insert(layoutKey,
        QVariantMap { { QStringLiteral("account"), accountId.toString(QUuid::WithoutBraces) }, { QStringLiteral("turn"), latest + 1 } });
    settings.setImportAccountsByLayout(layouts);
}

void ImportAccountPicker::rememberChoice(ModelContext& context, AppSettings& settings) const
{
    if (const ImportAccountChoice* account = chosen()) {
        remember(settings, m_layoutKey, account->id);
        return;
    }
    if (!createsAccount())
        return;
    // The picker does not hold the id of an account the import created, so the stored accounts are
    // searched for its trimmed name; this finds it only after the account is stored.
    for (const FinanceAccount* account : context.fetch<FinanceAccount>())
        if (account->name == chosenName())
            remember(settings, m_layoutKey, account->id);
}

const ImportAccountChoice* ImportAccountPicker::chosen() const
{
    // Null both for -1 (nothing chosen) and for the entry past the stored accounts (a new
    // account). The pointer goes into m_accounts, so it must not be kept across a change of that
    // list.
    return m_index >= 0 && m_index < int(m_accounts.size()) ? &m_accounts[m_index] : nullptr;
}

QStringList ImportAccountPicker::options() const
{
    QStringList options;
    for (const ImportAccountChoice& account : m_accounts)
        options.append(account.name);
    options.append(loc("Crear cuenta"));
    return options;
}

QStringList ImportAccountPicker::optionTexts() const
{
    QStringList texts;
    for (const ImportAccountChoice& account : m_accounts)
        texts.append(account.name + QStringLiteral(" · ") + account.currencyCode);
    texts.append(loc("Crear cuenta"));
    return texts;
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
    // Set before the comparison, so confirming the kind already shown also counts as a pick and
    // stops later proposals.
    m_kindPicked = true;
    if (card == m_newAccountIsCard)
        return;
    m_newAccountIsCard = card;
    emit changed();
}

void ImportAccountPicker::proposeNewAccountIsCard(bool card)
{
    if (m_kindPicked || card == m_newAccountIsCard)
        return;
    m_newAccountIsCard = card;
    emit changed();
}

bool ImportAccountPicker::choosesCard() const
{
    if (createsAccount())
        return m_newAccountIsCard;
    const ImportAccountChoice* account = chosen();
    return account && account->type == AccountType::credit;
}

bool ImportAccountPicker::readsPositivesAsCharges(bool fileConvention, bool fileNamesCard) const
{
    // While the kind is merely proposed, either the file's convention or a proposed card is
    // enough. Once it is picked, fileConvention no longer matters: a picked debit account gives
    // true only when the file names a card.
    if (createsAccount() && !m_kindPicked)
        return fileConvention || m_newAccountIsCard;
    if (!createsAccount() && !chosen())
        return fileConvention;
    return choosesCard() || fileNamesCard;
}

bool ImportAccountPicker::isReady() const
{
    return createsAccount() ? !Text::trimmed(m_newAccountName).isEmpty() : chosen() != nullptr;
}

QString ImportAccountPicker::chosenName() const
{
    if (createsAccount())
        return Text::trimmed(m_newAccountName);
    const ImportAccountChoice* account = chosen();
    return account ? account->name : QString();
}

QString ImportAccountPicker::chosenCurrency() const
{
    if (createsAccount())
        return m_newAccountCurrency;
    const ImportAccountChoice* account = chosen();
    return account ? account->currencyCode : m_baseCurrency;
}

void ImportAccountPicker::applyTo(ImportBatch& batch) const
{
    // Fills either the three new-account fields or accountID, never both; with nothing chosen the
    // batch stays as it was.
    if (createsAccount()) {
        batch.newAccountName = Text::trimmed(m_newAccountName);
        batch.newAccountType = m_newAccountIsCard ? AccountType::credit : AccountType::debit;
        batch.newAccountCurrency = m_newAccountCurrency;
    } else if (const ImportAccountChoice* account = chosen()) {
        batch.accountID = account->id;
    }
}

#include "moc_ImportAccountPicker.cpp"
