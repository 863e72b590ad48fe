/*
 * Backs the settings page for linked cards and merchant category rules, turning stored records
 * into row maps and writing the user's changes back. Rows and sheet contents are read from the
 * store on each call, and the signals wired in init() tell the page when to read again. The record
 * being edited is held as an id and looked up anew, so it may vanish while its sheet is open.
 * Saving from a sheet checks the input, writes, sets or clears the error text, and closes the
 * sheet only on success. Without a model context the lists are empty and the writes return false.
 */
#include "Views/Review/LinkedCardsSettings/LinkedCardsSettingsViewModel.h"

#include <QClipboard>
#include <QGuiApplication>

#include "App/WalletCardMappingManager.h"
#include "Assistant/MerchantCategoryEngine.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/TransactionCategory.h"
#include "Models/WalletCardMapping.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Review/PendingWalletReviews/PendingWalletConfirmation.h"
#include "Views/Review/ReviewLogging.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Gives ids one text form, upper case without braces, which QUuid::fromString() reads back in the
// lookups below. A null id becomes an empty string instead of a row of zeros.
QString settingsIdText(const QUuid& id)
{
    return id.isNull() ? QString() : id.toString(QUuid::WithoutBraces).toUpper();
}

// Works for any record with id, name, icon and colorHex, here accounts and categories. The
// fallback is used when the stored icon is empty.
template<class Record>
QVariantMap settingsOption(const Record* r, const QString& fallbackIcon)
{
    const QString icon = r->icon;
    return { { QStringLiteral("id"), settingsIdText(r->id) }, { QStringLiteral("name"), QString(r->name) },
        { QStringLiteral("icon"), icon.isEmpty() ? fallbackIcon : icon }, { QStringLiteral("colorHex"), QString(r->colorHex) } };
}

} // namespace

LinkedCardsSettingsViewModel::LinkedCardsSettingsViewModel(QObject* parent)
    : QObject(parent)
{
}

// Set-up for an object created by QML, whose constructor leaves the context unset. If the store
// did not open, the context stays null and init() connects nothing. The other constructor calls
// init() itself, so an object must take one of the two routes: both would connect twice and double
// the signals.
void LinkedCardsSettingsViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init();
}

LinkedCardsSettingsViewModel::LinkedCardsSettingsViewModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    init();
}

// A change to any object in the context raises the three signals, without checking what changed.
// The two edit signals are needed because a deleted or altered record changes what mappingToEdit()
// and ruleToEdit() return, although the held id is the same.
void LinkedCardsSettingsViewModel::init()
{
    if (m_context) {
        connect(m_context, &ModelContext::objectsDidChange, this, [this] {
            emit listsChanged();
            emit mappingToEditChanged();
            emit ruleToEditChanged();
        });
    }
}

// Passes the settings signal straight on, so bindings to appThemeColor() are read again.
void LinkedCardsSettingsViewModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::appThemeColorChanged, this, &LinkedCardsSettingsViewModel::appThemeColorChanged);
}

// --- Lists ---

QList<WalletCardMapping*> LinkedCardsSettingsViewModel::mappings() const
{
    if (!m_context)
        return {};
    // Newest links first. saveCard() fetches without this order, so the first match there need not
    // be the first row here.
    FetchDescriptor<WalletCardMapping> d;
    d.sortBy = { SortDescriptor<WalletCardMapping>::by(&WalletCardMapping::createdAt, SortOrder::reverse) };
    return m_context->fetch(d);
}

QList<MerchantCategoryRule*> LinkedCardsSettingsViewModel::categoryRules() const
{
    if (!m_context)
        return {};
    FetchDescriptor<MerchantCategoryRule> d;
    d.sortBy = { SortDescriptor<MerchantCategoryRule>::by(&MerchantCategoryRule::createdAt, SortOrder::reverse) };
    return m_context->fetch(d);
}

QList<FinanceAccount*> LinkedCardsSettingsViewModel::availableAccounts() const
{
    // Takes the list from the pending-review code, so both places offer the same accounts.
    return m_context ? PendingWalletConfirmation::availableAccounts(*m_context) : QList<FinanceAccount*> {};
}

QList<TransactionCategory*> LinkedCardsSettingsViewModel::expenseCategories() const
{
    if (!m_context)
        return {};
    FetchDescriptor<TransactionCategory> d;
    // Compares without regard to case, so "Gasto" and "gasto" both count as expense categories.
    d.predicate = [](const TransactionCategory& c) { return c.typeRaw.get().compare(QStringLiteral("gasto"), Qt::CaseInsensitive) == 0; };
    d.sortBy = { SortDescriptor<TransactionCategory>::by(&TransactionCategory::name) };
    return m_context->fetch(d);
}

// Capitalises the first character after white space and lowers the rest, keeping the spacing as it
// is. Other characters do not start a word: "la tienda-sur 24H" becomes "La Tienda-sur 24h".
QString LinkedCardsSettingsViewModel::titleCase(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        if (c.isSpace()) {
            out.append(c);
            wordStart = true;
            continue;
        }
        out.append(wordStart ? c.toUpper() : c.toLower());
        wordStart = false;
    }
    return out;
}

QVariantList LinkedCardsSettingsViewModel::mappingRows() const
{
    QVariantList rows;
    for (const WalletCardMapping* m : mappings()) {
        // Null for a card with no linked account. The row then has linked set to false, empty
        // account texts, and the orange badge with the generic card icon.
        const FinanceAccount* a = m->account.get();
        rows.append(QVariantMap { { QStringLiteral("id"), settingsIdText(m->id) }, { QStringLiteral("title"), QString(m->rawCardName) },
            { QStringLiteral("linked"), a != nullptr }, { QStringLiteral("accountName"), a ? QString(a->name) : QString() },
            { QStringLiteral("accountColor"), a ? QString(a->colorHex) : QString() },
            { QStringLiteral("badgeColor"), a ? QString(a->colorHex) : QStringLiteral("#FF9500") },
            { QStringLiteral("badgeIcon"), a ? QString(a->icon) : QStringLiteral("creditcard.fill") } });
    }
    return rows;
}

QVariantList LinkedCardsSettingsViewModel::ruleRows() const
{
    QVariantList rows;
    for (const MerchantCategoryRule* r : categoryRules()) {
        // A rule can be without a category, in which case the badge takes the theme color and a
        // tag icon. The title is cased for display and the stored pattern is left alone.
        const TransactionCategory* c = r->category.get();
        rows.append(QVariantMap { { QStringLiteral("id"), settingsIdText(r->id) }, { QStringLiteral("title"), titleCase(r->merchantPattern) },
            { QStringLiteral("hasCategory"), c != nullptr }, { QStringLiteral("categoryName"), c ? QString(c->name) : QString() },
            { QStringLiteral("categoryColor"), c ? QString(c->colorHex) : QString() },
            { QStringLiteral("badgeColor"), c ? QString(c->colorHex) : appThemeColor() },
            { QStringLiteral("badgeIcon"), c ? QString(c->icon) : QStringLiteral("tag.fill") } });
    }
    return rows;
}

QVariantList LinkedCardsSettingsViewModel::accountOptions() const
{
    QVariantList out;
    for (const FinanceAccount* a : availableAccounts())
        out.append(settingsOption(a, QStringLiteral("creditcard")));
    return out;
}

QVariantList LinkedCardsSettingsViewModel::categoryOptions() const
{
    QVariantList out;
    for (const TransactionCategory* c : expenseCategories())
        out.append(settingsOption(c, QStringLiteral("tag.fill")));
    return out;
}

// --- Page state ---

void LinkedCardsSettingsViewModel::setSelectedTab(int tab)
{
    // Setting the current value again emits nothing, so a two-way binding does not keep triggering
    // itself.
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    emit selectedTabChanged();
}

void LinkedCardsSettingsViewModel::setShowingInstructions(bool on)
{
    if (on == m_showingInstructions)
        return;
    m_showingInstructions = on;
    emit isShowingInstructionsChanged();
}

QVariantList LinkedCardsSettingsViewModel::instructionSteps() const
{
    // The parameter lines are joined into one text with line breaks, because a step has a single
    // description. This text goes with the last step.
    const QString parameters = QStringList { loc("Después del comando, escribe cada dato como nombre=valor:"),
        loc("• amount ➔ Monto (por ejemplo 149.90)"), loc("• merchant ➔ Comercio"), loc("• cardName ➔ Tarjeta o pase"),
        loc("• category ➔ Categoría (opcional)") }
                                   .join(QLatin1Char('\n'));
    const QList<std::pair<QString, QString>> steps {
        { loc("Copia el comando"), loc("Pulsa 'Copiar' en la línea de abajo: es la acción 'Registrar Gasto Inteligente' de ${applicationName}.") },
        { loc("Crea una automatización"),
            loc("Ponla en un atajo de teclado, un lanzador o una automatización de tu escritorio, o ejecútala en una terminal.") },
        { loc("Revisa la respuesta"),
            loc("El comando imprime el gasto detectado; si falta un dato o no es válido, lo dice y termina con un código de error.") },
        { loc("Confirma en ${applicationName}"),
            loc("La compra queda en tus movimientos por revisar: vincula la tarjeta una vez y las siguientes se asignan solas.") },
        { loc("Llena los datos de la compra"), parameters },
    };
    QVariantList out;
    // Step numbers shown to the user start at 1, the list index at 0.
    for (int i = 0; i < steps.size(); ++i)
        out.append(QVariantMap { { QStringLiteral("number"), i + 1 }, { QStringLiteral("title"), steps.at(i).first },
            { QStringLiteral("desc"), steps.at(i).second } });
    return out;
}

// Not translated, since the user runs it literally after replacing the ellipses. The names have to
// stay in line with those explained in instructionSteps(); the optional category is left out.
QString LinkedCardsSettingsViewModel::shortcutCommand() const
{
    return QStringLiteral("cofrelo-shortcuts run RegistrarGastoInteligenteIntent amount=… merchant=… cardName=…");
}

void LinkedCardsSettingsViewModel::copyShortcutCommand() const
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(shortcutCommand());
}

QString LinkedCardsSettingsViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

// An empty message means no error. Repeating the message already held emits nothing, so a second
// identical failure does not notify the page again.
void LinkedCardsSettingsViewModel::setError(const QString& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit errorMessageChanged();
}

void LinkedCardsSettingsViewModel::dismissError()
{
    setError(QString());
}

// Tab 0 is the card list; any other value opens the rule sheet.
void LinkedCardsSettingsViewModel::add()
{
    if (m_selectedTab == 0) {
        m_showingAddCardSheet = true;
        emit showingAddCardSheetChanged();
    } else {
        m_showingAddRuleSheet = true;
        emit showingAddRuleSheetChanged();
    }
}

// Common ending for the card writes: a failure is logged under the given label and shown to the
// user, a success clears an older error. The result is returned so callers can close their sheet
// on success alone.
bool LinkedCardsSettingsViewModel::finish(bool saved, const QString& what)
{
    if (!saved) {
        // The manager rolled the write back already.
        qCCritical(lcReview).noquote() << what + QStringLiteral(": the save failed");
        setError(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
        return false;
    }
    setError(QString());
    return true;
}

// --- Lookups ---

WalletCardMapping* LinkedCardsSettingsViewModel::mapping(const QString& id) const
{
    // Malformed text parses to a null id, which is rejected before the store is asked, so a bad id
    // and an unknown one both end as nullptr.
    const QUuid uuid = QUuid::fromString(id);
    return m_context && !uuid.isNull() ? m_context->fetchById<WalletCardMapping>(uuid) : nullptr;
}

MerchantCategoryRule* LinkedCardsSettingsViewModel::rule(const QString& id) const
{
    const QUuid uuid = QUuid::fromString(id);
    return m_context && !uuid.isNull() ? m_context->fetchById<MerchantCategoryRule>(uuid) : nullptr;
}

// Searches the offered accounts instead of fetching by id, so an account that exists but is not on
// offer is refused.
FinanceAccount* LinkedCardsSettingsViewModel::offeredAccount(const QString& id) const
{
    const QUuid uuid = QUuid::fromString(id);
    for (FinanceAccount* a : availableAccounts())
        if (a->id == uuid)
            return a;
    return nullptr;
}

// Same idea for categories: the id of a category that is not an expense gives nullptr, so a rule
// cannot be bound to it here.
TransactionCategory* LinkedCardsSettingsViewModel::offeredCategory(const QString& id) const
{
    const QUuid uuid = QUuid::fromString(id);
    for (TransactionCategory* c : expenseCategories())
        if (c->id == uuid)
            return c;
    return nullptr;
}

// --- Card link sheet ---

QVariantMap LinkedCardsSettingsViewModel::mappingToEdit() const
{
    // Looked up on each read. If the record was deleted while the sheet was open, the result is an
    // empty map even though the id is still held.
    const WalletCardMapping* m = m_context && !m_mappingToEdit.isNull() ? m_context->fetchById<WalletCardMapping>(m_mappingToEdit) : nullptr;
    if (!m)
        return {};
    return { { QStringLiteral("id"), settingsIdText(m->id) }, { QStringLiteral("name"), QString(m->rawCardName) },
        { QStringLiteral("accountId"), m->account ? settingsIdText(m->account->id) : QString() } };
}

// The sheet opens only for a record that exists; an unknown id leaves the current state as it was.
void LinkedCardsSettingsViewModel::editMapping(const QString& mappingId)
{
    const WalletCardMapping* m = mapping(mappingId);
    if (!m)
        return;
    m_mappingToEdit = m->id;
    emit mappingToEditChanged();
}

bool LinkedCardsSettingsViewModel::selectMappingAccount(const QString& accountId)
{
    WalletCardMapping* m = m_context && !m_mappingToEdit.isNull() ? m_context->fetchById<WalletCardMapping>(m_mappingToEdit) : nullptr;
    FinanceAccount* a = offeredAccount(accountId);
    // A vanished card or an account not on offer returns false without setting an error text.
    if (!m || !a)
        return false;
    // The sheet is closed after the save has succeeded. On failure it stays open with the error,
    // so the user can choose again.
    if (!finish(WalletCardMappingManager::linkCard(*m, *a, *m_context, ServicesLookup::exchangeRates(this)), QStringLiteral("Linking a Wallet card")))
        return false;
    dismissMappingSheet();
    return true;
}

void LinkedCardsSettingsViewModel::dismissMappingSheet()
{
    if (m_mappingToEdit.isNull())
        return;
    // A null id is the closed state of the sheet, which is why it is tested before emitting.
    m_mappingToEdit = QUuid();
    emit mappingToEditChanged();
}

// --- Add-card sheet ---

bool LinkedCardsSettingsViewModel::canSave(const QString& text, const QString& choiceId)
{
    // Checks form only: "   " fails as a name, and the choice must parse as an id. Whether that id
    // is on offer is decided in saveCard() and saveRule().
    return !text.trimmed().isEmpty() && !QUuid::fromString(choiceId).isNull();
}

// Adds a card link, or relinks the stored card whose name key is the same. In the second case the
// typed name serves just for the comparison and no record is added.
bool LinkedCardsSettingsViewModel::saveCard(const QString& name, const QString& accountId)
{
    FinanceAccount* a = offeredAccount(accountId);
    const QString trimmed = name.trimmed();
    if (!m_context || !a || trimmed.isEmpty())
        return false;
    // A second link of the same name would never be used: the first in store order wins.
    const QString key = WalletCardMappingManager::nameKey(trimmed);
    WalletCardMapping* m = nullptr;
    for (WalletCardMapping* stored : m_context->fetch<WalletCardMapping>()) {
        if (WalletCardMappingManager::nameKey(stored->rawCardName) == key) {
            m = stored;
            break;
        }
    }
    // The new record is inserted first because linkCard() works on an existing mapping. From here
    // on, new and found cards share one path and one success check.
    if (!m)
        m = m_context->insert(new WalletCardMapping(trimmed, a, Clock::now()));
    if (!finish(WalletCardMappingManager::linkCard(*m, *a, *m_context, ServicesLookup::exchangeRates(this)), QStringLiteral("Adding a Wallet card")))
        return false;
    cancelAddCard();
    return true;
}

// Closes the sheet both when the user cancels and after saveCard() succeeds.
void LinkedCardsSettingsViewModel::cancelAddCard()
{
    if (!m_showingAddCardSheet)
        return;
    m_showingAddCardSheet = false;
    emit showingAddCardSheetChanged();
}

// --- Rule sheet ---

QVariantMap LinkedCardsSettingsViewModel::ruleToEdit() const
{
    const MerchantCategoryRule* r = m_context && !m_ruleToEdit.isNull() ? m_context->fetchById<MerchantCategoryRule>(m_ruleToEdit) : nullptr;
    if (!r)
        return {};
    // The pattern is cased for display. selectRuleCategory() changes the category alone, so this
    // altered text is not written back.
    return { { QStringLiteral("id"), settingsIdText(r->id) }, { QStringLiteral("pattern"), titleCase(r->merchantPattern) },
        { QStringLiteral("categoryId"), r->category ? settingsIdText(r->category->id) : QString() } };
}

void LinkedCardsSettingsViewModel::editRule(const QString& ruleId)
{
    const MerchantCategoryRule* r = rule(ruleId);
    if (!r)
        return;
    m_ruleToEdit = r->id;
    emit ruleToEditChanged();
}

bool LinkedCardsSettingsViewModel::selectRuleCategory(const QString& categoryId)
{
    MerchantCategoryRule* r = m_context && !m_ruleToEdit.isNull() ? m_context->fetchById<MerchantCategoryRule>(m_ruleToEdit) : nullptr;
    TransactionCategory* c = offeredCategory(categoryId);
    if (!r || !c)
        return false;
    r->category = c;
    // The optional carries the message to show when the save failed and is empty on success. This
    // path takes its error text from there, so it does not go through finish().
    if (const std::optional<QString> failure = ReviewLogging::saveFailure(*m_context, QStringLiteral("Changing a merchant rule"))) {
        setError(*failure);
        return false;
    }
    setError(QString());
    dismissRuleSheet();
    return true;
}

// Also called by deleteRule() for a rule that may not be open, so a sheet already closed is left
// without a signal.
void LinkedCardsSettingsViewModel::dismissRuleSheet()
{
    if (m_ruleToEdit.isNull())
        return;
    m_ruleToEdit = QUuid();
    emit ruleToEditChanged();
}

// --- Add-rule sheet ---

bool LinkedCardsSettingsViewModel::saveRule(const QString& pattern, const QString& categoryId)
{
    TransactionCategory* c = offeredCategory(categoryId);
    const QString trimmed = pattern.trimmed();
    if (!m_context || !c || trimmed.isEmpty())
        return false;
    // The categoriser saves and runs the data-changed hook itself.
    const MerchantCategoryEngine::SaveResult result = MerchantCategoryEngine::saveRule(trimmed, *c, *m_context);
    // The engine's own message is preferred because it can say more; the general text stands in
    // when it gives none.
    if (!result.saved) {
        setError(result.error.isEmpty() ? loc("No se pudieron guardar los cambios. Inténtalo de nuevo.") : result.error);
        return false;
    }
    setError(QString());
    cancelAddRule();
    return true;
}

void LinkedCardsSettingsViewModel::cancelAddRule()
{
    if (!m_showingAddRuleSheet)
        return;
    m_showingAddRuleSheet = false;
    emit showingAddRuleSheetChanged();
}

// --- Swipes ---

bool LinkedCardsSettingsViewModel::deleteMapping(const QString& mappingId)
{
    WalletCardMapping* m = mapping(mappingId);
    if (!m)
        return false;
    // Compared and closed before the delete, while the record can still be read, so the sheet does
    // not stay open on a card that is gone. If the delete then fails, the sheet is already closed
    // and the error text tells the user.
    if (m->id == m_mappingToEdit)
        dismissMappingSheet();
    return finish(WalletCardMappingManager::deleteMapping(*m, *m_context), QStringLiteral("Deleting a Wallet card"));
}

bool LinkedCardsSettingsViewModel::unlinkMapping(const QString& mappingId)
{
    WalletCardMapping* m = mapping(mappingId);
    // A card without an account has nothing to unlink; the call returns false and leaves the error
    // text as it was.
    if (!m || !m->account)
        return false;
    return finish(WalletCardMappingManager::unlinkCard(*m, *m_context), QStringLiteral("Unlinking a Wallet card"));
}

bool LinkedCardsSettingsViewModel::deleteRule(const QString& ruleId)
{
    MerchantCategoryRule* r = rule(ruleId);
    if (!r)
        return false;
    // Same order as in deleteMapping(): the id is read and the sheet closed before the rule is
    // deleted.
    if (r->id == m_ruleToEdit)
        dismissRuleSheet();
    // The categoriser runs the data-changed hook itself.
    if (!MerchantCategoryEngine::deleteRule(*r, *m_context)) {
        setError(loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
        return false;
    }
    setError(QString());
    return true;
}

#include "moc_LinkedCardsSettingsViewModel.cpp"
