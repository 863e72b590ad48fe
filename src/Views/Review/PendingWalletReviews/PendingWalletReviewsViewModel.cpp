/*
 * Feeds the review sheet from two sources: the purchases in the store and the drafts in m_drafts,
 * keyed by record id. refresh() joins them into card rows and updates the count and menus; it runs
 * on store changes and after each card edit. Edits touch only the draft until the editor opens or
 * a confirmation writes it to the purchase. Confirmations check amounts first, then missing picks,
 * then write, and end in commit(), as discards do. A confirmation that stops after its writes
 * began goes through failConfirmation(), which rolls them back.
 */
#include "Views/Review/PendingWalletReviews/PendingWalletReviewsViewModel.h"

#include "App/WalletCardMappingManager.h"
#include "Assistant/MerchantCategoryEngine.h"
#include "Engine/MovementDeletion.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Review/PendingWalletReviews/PendingPurchasesModel.h"
#include "Views/Review/ReviewAmountText.h"
#include "Views/Review/ReviewLogging.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

// Ids reach the view as upper-case text without braces, and a null id as an empty string.
// QUuid::fromString() reads this form back, and turns the empty string into a null id again, which
// the edit methods ignore.
QString walletIdText(const QUuid& id)
{
    return id.isNull() ? QString() : id.toString(QUuid::WithoutBraces).toUpper();
}

// Both menus use these same keys. refresh() compares whole lists of these maps, so a change in one
// value is enough to announce a new menu.
QVariantMap walletOption(const QUuid& id, const QString& name, const QString& icon, const QString& colorHex)
{
    return { { QStringLiteral("id"), walletIdText(id) }, { QStringLiteral("name"), name }, { QStringLiteral("icon"), icon },
        { QStringLiteral("colorHex"), colorHex } };
}

} // namespace

PendingWalletReviewsViewModel::PendingWalletReviewsViewModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_purchases(new PendingPurchasesModel(this))
{
    connect(&context, &ModelContext::objectsDidChange, this, &PendingWalletReviewsViewModel::refresh);
    // This first run fills the count, rows and menus, but makes no drafts, because m_appeared is
    // still false.
    refresh();
}

void PendingWalletReviewsViewModel::followSettings(AppSettings& settings)
{
    connect(&settings, &AppSettings::appThemeColorChanged, this, &PendingWalletReviewsViewModel::appThemeColorChanged);
}

PendingWalletReviewsViewModel::~PendingWalletReviewsViewModel() = default;

bool PendingWalletReviewsViewModel::isPending(const FinanceTransaction& t)
{
    return t.needsAccountReview.value_or(false) || t.needsCategoryReview.value_or(false);
}

// --- Lists ---

QList<FinanceTransaction*> PendingWalletReviewsViewModel::pendingTransactions() const
{
    if (!m_context)
        return {};
    FetchDescriptor<FinanceTransaction> d;
    d.predicate = [](const FinanceTransaction& t) { return isPending(t); };
    // This order is also the order of the rows and of the checks in confirmAll(), so the first
    // purchase refused there is the topmost incomplete card.
    d.sortBy = { SortDescriptor<FinanceTransaction>::by(&FinanceTransaction::date, SortOrder::reverse) };
    return m_context->fetch(d);
}

QList<TransactionCategory*> PendingWalletReviewsViewModel::expenseCategories() const
{
    if (!m_context)
        return {};
    FetchDescriptor<TransactionCategory> d;
    d.sortBy = { SortDescriptor<TransactionCategory>::by(&TransactionCategory::name) };
    const QList<TransactionCategory*> all = m_context->fetch(d);
    QList<TransactionCategory*> out;
    for (TransactionCategory* c : all) {
        // A category counts by its parsed type or by its stored text in any letter case, so
        // "Gasto" passes even if type() says something else.
        if (c->type() == TransactionType::expense || c->typeRaw.get().toLower() == QStringLiteral("gasto"))
            out.append(c);
    }
    return out.isEmpty() ? all : out;
}

QList<FinanceAccount*> PendingWalletReviewsViewModel::availableAccounts() const
{
    return m_context ? PendingWalletConfirmation::availableAccounts(*m_context) : QList<FinanceAccount*> {};
}

QAbstractItemModel* PendingWalletReviewsViewModel::purchasesModel() const
{
    return m_purchases;
}

QString PendingWalletReviewsViewModel::confirmAllTitle() const
{
    return loc("Confirmar todos (%d)").replace(QStringLiteral("%d"), QString::number(m_pendingCount));
}

QVariantList PendingWalletReviewsViewModel::categoryOptions() const
{
    return m_categoryOptions;
}

QVariantList PendingWalletReviewsViewModel::accountOptions() const
{
    return m_accountOptions;
}

void PendingWalletReviewsViewModel::setShowingZeroAmountAlert(bool on)
{
    // Setting the value it already has emits nothing, so a view that writes the property back when
    // its alert closes starts no second round of signals.
    if (m_showingZeroAmountAlert == on)
        return;
    m_showingZeroAmountAlert = on;
    emit showingZeroAmountAlertChanged();
}

void PendingWalletReviewsViewModel::setShowingDiscardSingleAlert(bool on)
{
    if (m_showingDiscardSingleAlert == on)
        return;
    m_showingDiscardSingleAlert = on;
    emit showingDiscardSingleAlertChanged();
}

void PendingWalletReviewsViewModel::setShowingDiscardAllAlert(bool on)
{
    if (m_showingDiscardAllAlert == on)
        return;
    m_showingDiscardAllAlert = on;
    emit showingDiscardAllAlertChanged();
}

QObject* PendingWalletReviewsViewModel::editorObject() const
{
    return m_editor;
}

QString PendingWalletReviewsViewModel::appThemeColor() const
{
    return m_settings.get().appThemeColor();
}

// --- Defaults ---

QString PendingWalletReviewsViewModel::defaultTitle(const FinanceTransaction& t)
{
    // An empty name counts as absent: with an empty merchant and the store "Mercado" the result is
    // "Mercado". Only when both are missing is the title used.
    if (t.rawMerchantName && !t.rawMerchantName->isEmpty())
        return *t.rawMerchantName;
    if (t.ticketStoreName && !t.ticketStoreName->isEmpty())
        return *t.ticketStoreName;
    return WalletCardMappingManager::isUntitledCaptureTitle(t.title) ? QString() : t.title.get();
}

void PendingWalletReviewsViewModel::appear()
{
    // Set before the defaults run: from here on each refresh() also fills the drafts of purchases
    // it has not seen.
    m_appeared = true;
    initializeDefaults();
}

void PendingWalletReviewsViewModel::initializeDefaults()
{
    // False also visits purchases that already have a draft, but fills only their absent fields,
    // so typed values stay.
    fillDefaults(false);
    refresh();
}

void PendingWalletReviewsViewModel::fillDefaults(bool onlyNew)
{
    if (!m_context)
        return;
    for (FinanceTransaction* t : pendingTransactions()) {
        // Without this skip each refresh, and so each keystroke on a card, would repeat the
        // category guess for drafts that still have none.
        if (onlyNew && m_drafts.contains(t->id))
            continue;
        // Creates an empty draft when there is none. Absent and empty differ here: a title the
        // person cleared is present but empty, so it is not filled in again.
        PurchaseDraft& d = m_drafts[t->id];
        const QString title = defaultTitle(*t);
        if (!d.title)
            d.title = title;
        if (!d.amountText) {
            // An amount of 12.5 becomes "12.50", while one of 0.0001 or less leaves the field
            // empty for the person to type. The currency is set along with it, so that text and
            // currency come from the same reading of the purchase.
            d.amountText = t->totalAmount > 0.0001 ? ReviewAmountText::walletAmountText(t->totalAmount) : QString();
            d.amountCurrency = t->currencyCode.value_or(QString());
        }
        if (!d.rememberCategory)
            d.rememberCategory = true;
        if (!d.rememberCard)
            d.rememberCard = true;
        if (!d.categoryId) {
            if (t->category) {
                d.categoryId = t->category->id;
            } else {
                // Only a rule or a known merchant word guesses; otherwise the card asks.
                const QString merchant = title.isEmpty() ? t->rawCardName.value_or(QString()) : title;
                // With no title the card's name is tried instead. When nothing matches, categoryId
                // stays absent and the card shows its "choose a category" text.
                if (TransactionCategory* found = MerchantCategoryEngine::resolveCategory(merchant, *m_context).category)
                    d.categoryId = found->id;
            }
        }
        // A purchase without its account waits for the person to choose one: no guess files it
        // (and links its card) for good.
        if (!d.accountId && t->account && !WalletCardMappingManager::isReviewAccount(t->account.get()))
            d.accountId = t->account->id;
    }
}

// --- Card edits ---

void PendingWalletReviewsViewModel::editDraft(const QString& purchaseId, const std::function<void(PurchaseDraft&)>& edit)
{
    // Text that is not an id gives a null QUuid; stopping here keeps a draft from being stored
    // under the null key.
    const QUuid id = QUuid::fromString(purchaseId);
    if (id.isNull())
        return;
    // The edit may be the first thing to create the draft. The refresh after it brings the values
    // derived from the draft, such as titleMissing and the two "remember" texts, up to date on the
    // card.
    edit(m_drafts[id]);
    refresh();
}

void PendingWalletReviewsViewModel::setTitle(const QString& purchaseId, const QString& title)
{
    // The function runs before editDraft() returns, so the references it captures are still alive.
    // The same holds for the other setters.
    editDraft(purchaseId, [&](PurchaseDraft& d) {
        d.title = title;
        // A merchant the categoriser knows picks its category.
        if (m_context && !title.trimmed().isEmpty()) {
            // The title is stored as typed, and only the lookup uses it trimmed. A match replaces
            // the category the draft had, even one picked by hand; no match leaves it as it was.
            if (TransactionCategory* found = MerchantCategoryEngine::resolveCategory(title.trimmed(), *m_context).category)
                d.categoryId = found->id;
        }
    });
}

void PendingWalletReviewsViewModel::setAmountText(const QString& purchaseId, const QString& text)
{
    // Kept as typed, with no check here, so that half-written amounts can stay in the field; the
    // confirmations test the value.
    editDraft(purchaseId, [&](PurchaseDraft& d) { d.amountText = text; });
}

void PendingWalletReviewsViewModel::chooseCategory(const QString& purchaseId, const QString& categoryId)
{
    const QUuid id = QUuid::fromString(categoryId);
    // An id with no record behind it is ignored and the earlier pick stays. The record may still
    // be deleted later, which is why describe() fetches it again.
    if (!m_context || !m_context->fetchById<TransactionCategory>(id))
        return;
    editDraft(purchaseId, [&](PurchaseDraft& d) { d.categoryId = id; });
}

void PendingWalletReviewsViewModel::chooseAccount(const QString& purchaseId, const QString& accountId)
{
    const QUuid id = QUuid::fromString(accountId);
    if (!m_context || !m_context->fetchById<FinanceAccount>(id))
        return;
    editDraft(purchaseId, [&](PurchaseDraft& d) { d.accountId = id; });
}

void PendingWalletReviewsViewModel::setRememberCategory(const QString& purchaseId, bool on)
{
    editDraft(purchaseId, [&](PurchaseDraft& d) { d.rememberCategory = on; });
}

void PendingWalletReviewsViewModel::setRememberCard(const QString& purchaseId, bool on)
{
    editDraft(purchaseId, [&](PurchaseDraft& d) { d.rememberCard = on; });
}

// --- Editor ---

void PendingWalletReviewsViewModel::edit(const QString& purchaseId)
{
    const QUuid id = QUuid::fromString(purchaseId);
    FinanceTransaction* t = m_context && !id.isNull() ? m_context->fetchById<FinanceTransaction>(id) : nullptr;
    // One editor at a time: a second request while one is open does nothing.
    if (!t || m_editor)
        return;
    // Must come before the editor is made, so that it opens on the values of the card. A purchase
    // without a draft passes an empty one, since value() adds nothing to m_drafts.
    PendingWalletConfirmation::syncCardToTransaction(*t, m_drafts.value(id), *m_context, ServicesLookup::exchangeRates(this));
    TransactionConfig prefill;
    prefill.transactionToEdit = t;
    m_editing = id;
    m_editor = new AddTransactionViewModel(*m_context, m_settings.get(), prefill, this);
    connect(m_editor, &AddTransactionViewModel::formChanged, this, &PendingWalletReviewsViewModel::editorStateChanged);
    emit editorChanged();
    // editorHasUnsavedChanges depends on m_editor as well as on the form, so its signal goes out
    // whenever an editor opens or closes.
    emit editorDraftChanged();
}

bool PendingWalletReviewsViewModel::editorHasUnsavedChanges() const
{
    return m_editor && m_editor->hasUnsavedChanges();
}

void PendingWalletReviewsViewModel::editorStateChanged()
{
    emit editorDraftChanged();
    // The editor reports its own dismissal through formChanged, so this is where a finished editor
    // leads to closeEditor().
    if (m_editor && m_editor->isDismissed())
        closeEditor();
}

void PendingWalletReviewsViewModel::closeEditor()
{
    if (!m_editor)
        return;
    // The card's values were written for the editor only: unless it saved them, they go.
    if (m_context && m_context->hasChanges())
        m_context->rollback();
    // Deleted later, not at once: closeEditor() can be running inside a signal of this same
    // editor, which must outlive its own emission.
    m_editor->deleteLater();
    m_editor = nullptr;
    m_editing = QUuid();
    emit editorChanged();
    emit editorDraftChanged();
    // Runs last, after the rollback, so that defaults and rows are read from the purchases as they
    // now stand. Draft fields already filled keep their values.
    initializeDefaults();
}

// --- Discarding and confirming ---

void PendingWalletReviewsViewModel::askDiscard(const QString& purchaseId)
{
    // Only remembers the purchase; discardAsked() deletes it. An unreadable id is stored as null,
    // and the answer to the alert then deletes nothing.
    m_toDiscard = QUuid::fromString(purchaseId);
    setShowingDiscardSingleAlert(true);
}

bool PendingWalletReviewsViewModel::discardAsked()
{
    setShowingDiscardSingleAlert(false);
    FinanceTransaction* t = m_context && !m_toDiscard.isNull() ? m_context->fetchById<FinanceTransaction>(m_toDiscard) : nullptr;
    if (!t)
        return false;
    // The list as shown before the delete: its last purchase closes the sheet.
    const bool last = m_pendingCount <= 1;
    if (!deletePurchases({ t }, QStringLiteral("Discard Wallet purchase")))
        return false;
    // Uses the count taken earlier because the delete can already have refreshed m_pendingCount:
    // with two purchases it could read 1 here, and the sheet would close with one still waiting.
    if (last)
        dismiss();
    return true;
}

void PendingWalletReviewsViewModel::askDiscardAll()
{
    setShowingDiscardAllAlert(true);
}

bool PendingWalletReviewsViewModel::discardAll()
{
    setShowingDiscardAllAlert(false);
    // The list is fetched now and not when the alert opened, so a purchase that arrived in between
    // is discarded too.
    if (!deletePurchases(pendingTransactions(), QStringLiteral("Discard all Wallet purchases")))
        return false;
    dismiss();
    return true;
}

bool PendingWalletReviewsViewModel::deletePurchases(const QList<FinanceTransaction*>& purchases, const QString& what)
{
    if (!m_context)
        return false;
    MovementDeletion::deleteWithDependents(*m_context, purchases);
    // The deletion and whatever depends on the purchases go in one save, so a failure leaves none
    // of it half done.
    return commit(what);
}

bool PendingWalletReviewsViewModel::confirmAll()
{
    if (!m_context || m_dismissed)
        return false;
    const QList<FinanceTransaction*> purchases = pendingTransactions();
    for (const FinanceTransaction* t : purchases) {
        // All amounts are checked before anything is written. With 12.50, 0 and 8.00 the second
        // one raises the alert and the first stays unconfirmed.
        if (PendingWalletConfirmation::confirmedAmount(*t, m_drafts.value(t->id)) <= 0.0001) {
            setShowingZeroAmountAlert(true);
            return false;
        }
    }
    // Comes after the amounts, so a list with both problems shows the zero-amount alert first and
    // marks no card yet.
    if (refuseIncomplete(purchases))
        return false;
    // The list was fetched before the loop, so a purchase that stops being pending once confirmed
    // does not disturb it. Nothing is saved inside the loop: if the third purchase fails, the
    // rollback takes back the first two as well.
    for (FinanceTransaction* t : purchases) {
        const auto outcome = PendingWalletConfirmation::confirmReviewInternal(*t, m_drafts.value(t->id), *m_context, ServicesLookup::exchangeRates(this));
        if (outcome != PendingWalletConfirmation::Outcome::confirmed)
            return failConfirmation(QStringLiteral("Confirm all Wallet purchases"), *t, outcome);
    }
    if (!commit(QStringLiteral("Confirm all Wallet purchases")))
        return false;
    dismiss();
    return true;
}

bool PendingWalletReviewsViewModel::confirmReview(const QString& purchaseId)
{
    const QUuid id = QUuid::fromString(purchaseId);
    FinanceTransaction* t = m_context && !m_dismissed && !id.isNull() ? m_context->fetchById<FinanceTransaction>(id) : nullptr;
    if (!t)
        return false;
    if (PendingWalletConfirmation::confirmedAmount(*t, m_drafts.value(id)) <= 0.0001) {
        setShowingZeroAmountAlert(true);
        return false;
    }
    if (refuseIncomplete({ t }))
        return false;
    // The list as shown before the save: its last purchase closes the sheet.
    const bool last = m_pendingCount <= 1;
    const auto outcome = PendingWalletConfirmation::confirmReviewInternal(*t, m_drafts.value(id), *m_context, ServicesLookup::exchangeRates(this));
    if (outcome != PendingWalletConfirmation::Outcome::confirmed)
        return failConfirmation(QStringLiteral("Confirm Wallet purchase"), *t, outcome);
    if (!commit(QStringLiteral("Confirm Wallet purchase")))
        return false;
    // Both conditions are needed: the card was the last one shown, and no other purchase has
    // arrived since. One that came in meanwhile keeps the sheet open.
    if (last && pendingTransactions().isEmpty())
        dismiss();
    return true;
}

// Needs a live m_context, which both callers have checked. It goes through the whole list instead
// of stopping at the first gap, so every incomplete card is marked in one go.
bool PendingWalletReviewsViewModel::refuseIncomplete(const QList<FinanceTransaction*>& purchases)
{
    std::optional<QUuid> first;
    for (const FinanceTransaction* t : purchases) {
        if (!PendingWalletConfirmation::lacks(*t, m_drafts.value(t->id), *m_context).any())
            continue;
        // Ids are not taken out again. describe() asks lacks() anew for each marked purchase, so
        // the notice goes away once the pick is made.
        m_refused.insert(t->id);
        if (!first)
            first = t->id;
    }
    if (!first)
        return false;
    // The rows are rebuilt before the signal, so the row number matches what the view holds and
    // the card already names what it lacks. If the second and third purchases are incomplete, the
    // signal carries the row of the second.
    refresh();
    emit incompleteRefused(m_purchases->rowOf(*first));
    return true;
}

// Returns false in both cases, so that the confirm methods can hand its result straight back.
bool PendingWalletReviewsViewModel::failConfirmation(const QString& what, const FinanceTransaction& purchase, PendingWalletConfirmation::Outcome outcome)
{
    if (outcome == PendingWalletConfirmation::Outcome::noRate) {
        // Read before the rollback; the purchase keeps waiting as it was.
        const QString from = purchase.currencyCode.value_or(QString());
        const QString title = defaultTitle(purchase);
        ReviewLogging::rollBack(*m_context, what, QStringLiteral("no exchange rate from ") + from);
        m_errorMessage = Text::formatted(loc("No hay tipo de cambio para %@ hoy: «%@» sigue pendiente."), { from, title });
    } else {
        // The read error is turned into text before rollBack() starts, as an argument of the call.
        // The message shown is the one rollBack() returns, unlike the missing-rate case, which
        // writes its own with the currency and title.
        m_errorMessage = ReviewLogging::rollBack(*m_context, what, QStringLiteral("the card links could not be read: ") + m_context->readError().toString());
    }
    emit errorMessageChanged();
    refresh();
    return false;
}

bool PendingWalletReviewsViewModel::commit(const QString& what)
{
    // After a failed save the rows are rebuilt, because the purchases are back to their earlier
    // values while the drafts keep what was typed.
    if (const std::optional<QString> failure = ReviewLogging::saveFailure(*m_context, what)) {
        m_errorMessage = *failure;
        emit errorMessageChanged();
        refresh();
        return false;
    }
    // A success removes the message of an earlier failure, which would otherwise stay on a sheet
    // that goes on with other purchases.
    if (!m_errorMessage.isEmpty()) {
        m_errorMessage.clear();
        emit errorMessageChanged();
    }
    return true;
}

void PendingWalletReviewsViewModel::cancel()
{
    dismiss();
}

void PendingWalletReviewsViewModel::dismissError()
{
    if (m_errorMessage.isEmpty())
        return;
    m_errorMessage.clear();
    emit errorMessageChanged();
}

void PendingWalletReviewsViewModel::dismiss()
{
    // Closing is one-way: m_dismissed is not set back, the signal goes out once, and both confirm
    // methods refuse to run afterwards.
    if (m_dismissed)
        return;
    m_dismissed = true;
    emit isDismissedChanged();
}

// --- Cards ---

QVariantMap PendingWalletReviewsViewModel::describe(const FinanceTransaction& t) const
{
    // A purchase without a draft gives an empty one, so before appear() the card shows no title or
    // amount and both "remember" switches on.
    const PurchaseDraft d = m_drafts.value(t.id);
    const QString title = d.trimmedTitle();
    // Fetched by id each time: if the picked category or account has been deleted, the pointer is
    // null and the card asks for a choice again.
    const TransactionCategory* category = d.categoryId ? m_context->fetchById<TransactionCategory>(*d.categoryId) : nullptr;
    const FinanceAccount* account = d.accountId ? m_context->fetchById<FinanceAccount>(*d.accountId) : nullptr;
    const bool zero = PendingWalletConfirmation::isZeroAmount(t, d);
    const QString card = PendingWalletConfirmation::cardName(t);
    // Named only once a confirmation was refused for it, and only while it lasts.
    const PendingWalletConfirmation::Lacks lacking
        = m_refused.contains(t.id) ? PendingWalletConfirmation::lacks(t, d, *m_context) : PendingWalletConfirmation::Lacks {};
    QString cardRuleName = card;
    // An unidentified card has no name worth showing in the link text, so the title takes its
    // place: "Vincular 'Café Sol' a esta cuenta para siempre". The test compares localized text,
    // so it depends on cardName() returning this same string.
    if (card == loc("Tarjeta no identificada"))
        cardRuleName = title.isEmpty() ? loc("esta tarjeta") : title;
    const QString date = formattedDate(t.date, DateTextStyle::Abbreviated, TimeTextStyle::Shortened);
    return {
        { QStringLiteral("cardName"), card },
        { QStringLiteral("dateText"), date },
        { QStringLiteral("headerText"), card.isEmpty() ? date : card + QStringLiteral(" • ") + date },
        { QStringLiteral("amountText"), d.amountText.value_or(QString()) },
        { QStringLiteral("currencySymbol"), Currency::symbolFor(d.amountCurrency.value_or(t.currencyCode.value_or(QString()))) },
        { QStringLiteral("isZeroAmount"), zero },
        { QStringLiteral("title"), d.title.value_or(QString()) },
        { QStringLiteral("titleMissing"), title.isEmpty() },
        { QStringLiteral("categoryId"), category ? walletIdText(category->id) : QString() },
        { QStringLiteral("categoryName"), category ? category->name.get() : loc("Elegir categoría...") },
        { QStringLiteral("categoryIcon"), category ? category->icon.get() : QStringLiteral("questionmark.circle") },
        { QStringLiteral("categoryColor"), category ? category->colorHex.get() : QString() },
        { QStringLiteral("accountId"), account ? walletIdText(account->id) : QString() },
        { QStringLiteral("accountName"), account ? account->name.get() : loc("Vincular a una cuenta...") },
        { QStringLiteral("categoryLackText"), lacking.categoryText() },
        { QStringLiteral("accountLackText"), lacking.accountText() },
        { QStringLiteral("rememberCategory"), d.rememberCategory.value_or(true) },
        { QStringLiteral("rememberCategoryText"), loc("Recordar siempre '%@' como esta categoría").replace(QStringLiteral("%@"), title) },
        // No card, no link to make.
        { QStringLiteral("showsRememberCard"), PendingWalletConfirmation::cameWithCard(t) },
        { QStringLiteral("rememberCard"), d.rememberCard.value_or(true) },
        { QStringLiteral("rememberCardText"), loc("Vincular '%@' a esta cuenta para siempre").replace(QStringLiteral("%@"), cardRuleName) },
    };
}

void PendingWalletReviewsViewModel::refresh()
{
    if (!m_context)
        return;
    // Comes before the rows are built, so a new purchase appears with its defaults already in
    // place.
    if (m_appeared)
        fillDefaults(true);
    const QList<FinanceTransaction*> pending = pendingTransactions();
    QList<PendingPurchasesModel::Row> rows;
    rows.reserve(pending.size());
    for (const FinanceTransaction* t : pending)
        rows.append({ t->id, describe(*t) });
    // The rows go in before the count signals, so whoever reacts to those finds the model up to
    // date.
    m_purchases->setRows(rows);
    if (m_pendingCount != int(rows.size())) {
        // showsDiscardAll() is worked out from m_pendingCount, so the old answer must be read
        // before the count changes. Going from 3 to 2 it stays true and no signal is sent; from 2
        // to 1 it is.
        const bool discardAllBefore = showsDiscardAll();
        m_pendingCount = int(rows.size());
        emit pendingCountChanged();
        emit confirmAllTitleChanged();
        if (discardAllBefore != showsDiscardAll())
            emit showsDiscardAllChanged();
    }
    QVariantList categories;
    for (const TransactionCategory* c : expenseCategories())
        categories.append(walletOption(c->id, c->name, c->icon, c->colorHex));
    // refresh() runs on each card edit, so unchanged menus are not announced; otherwise the view
    // would rebuild them at every keystroke.
    if (categories != m_categoryOptions) {
        m_categoryOptions = categories;
        emit categoryOptionsChanged();
    }
    QVariantList accounts;
    // An account without an icon gets "creditcard"; categories pass theirs on unchanged.
    for (const FinanceAccount* a : availableAccounts())
        accounts.append(walletOption(a->id, a->name, a->icon.get().isEmpty() ? QStringLiteral("creditcard") : a->icon.get(), a->colorHex));
    if (accounts != m_accountOptions) {
        m_accountOptions = accounts;
        emit accountOptionsChanged();
    }
}

#include "moc_PendingWalletReviewsViewModel.cpp"
