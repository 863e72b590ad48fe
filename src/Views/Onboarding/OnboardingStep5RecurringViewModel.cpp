/*
 * Keeps a list of fixed movements and the display rows derived from it, and opens a prefilled
 * movement editor from a template or from a blank start. Store, language and base currency changes
 * all lead to rebuild, which refetches the movements, refills the rows and then signals. Both tap
 * handlers fill a TransactionConfig and pass it to open, which places the editor in m_sheet and
 * gives the sheet a new id; closeMovementSheet undoes both. The context and settings must be in
 * place before init runs.
 */
#include "Views/Onboarding/OnboardingStep5RecurringViewModel.h"

#include <algorithm>
#include <cmath>

#include "Engine/FinanceManager.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/AppSettings.h"
#include "Platform/Clock.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Views/Onboarding/OnboardingServices.h"
#include "Views/Styling/ServicesLookup.h"

OnboardingStep5RecurringViewModel::OnboardingStep5RecurringViewModel(QObject* parent)
    : QObject(parent)
{
}

void OnboardingStep5RecurringViewModel::classBegin()
{
    // Without an opened store m_context stays null: init then skips the store connection, rebuild
    // yields an empty list and the tap handlers return early.
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    m_settings = &ServicesLookup::settings(this);
    init();
}

OnboardingStep5RecurringViewModel::OnboardingStep5RecurringViewModel(ModelContext& context, AppSettings& settings, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_settings(&settings)
{
    init();
}

OnboardingStep5RecurringViewModel::~OnboardingStep5RecurringViewModel() = default;

void OnboardingStep5RecurringViewModel::init()
{
    m_templates = OnboardingRecurringTemplates::all();
    if (m_context) {
        connect(m_context, &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            // Transactions supply the rows and categories supply their icons and names, so a
            // change to either rebuilds; other kinds are ignored.
            if (names.contains(QLatin1String("FinanceTransaction")) || names.contains(QLatin1String("TransactionCategory")))
                rebuild();
        });
    }
    // The count title and template titles are translated when read, so after a language change the
    // signals make their readers ask again.
    ServicesLookup::followLanguage(*this, [this] {
        rebuild();
        emit templatesChanged();
    });
    // Amounts can fall back to the base currency, so their stored texts go stale when it changes.
    connect(m_settings, &AppSettings::baseCurrencyCodeChanged, this, &OnboardingStep5RecurringViewModel::rebuild);
    rebuild();
}

QList<FinanceTransaction*> OnboardingStep5RecurringViewModel::recurringTransactions(const QList<FinanceTransaction*>& movements, Date now)
{
    QList<FinanceTransaction*> kept;
    for (FinanceTransaction* movement : movements) {
        const std::optional<Date> end = movement->endDate;
        // The end is exclusive: a movement whose endDate equals now is already dropped.
        if (movement->isFixed && (!end || now < *end))
            kept.append(movement);
    }
    // The operands are swapped to sort descending, and the stable sort keeps movements with equal
    // dates in their incoming order.
    std::stable_sort(kept.begin(), kept.end(), [](const FinanceTransaction* a, const FinanceTransaction* b) { return b->date.get() < a->date.get(); });
    return kept;
}

QString OnboardingStep5RecurringViewModel::amountText(const FinanceTransaction& movement, const QString& baseCurrency)
{
    const bool income = movement.type() == TransactionType::income;
    const QString code = FinanceBalances::amountCurrency(&movement, baseCurrency);
    // The sign comes from the type alone, so the amount's own sign is removed first: an expense
    // stored as -50 or as 50 reads as minus 50 either way, without a doubled minus.
    return (income ? QStringLiteral("+") : QStringLiteral("-")) + Currency::format(std::abs(movement.totalAmount.get()), code, true);
}

QVariantMap OnboardingStep5RecurringViewModel::rowOf(const FinanceTransaction& movement) const
{
    const bool income = movement.type() == TransactionType::income;
    // Used when the movement has no category, and also passed separately as fallbackIcon whether
    // or not a category exists.
    const QString fallback = income ? QStringLiteral("arrow.down.left") : QStringLiteral("arrow.up.right");
    const TransactionCategory* category = movement.category;
    return {
        { QStringLiteral("transactionId"), Text::uuidString(movement.id) },
        { QStringLiteral("title"), movement.title.get() },
        { QStringLiteral("icon"), category ? category->icon.get() : fallback },
        { QStringLiteral("fallbackIcon"), fallback },
        { QStringLiteral("isIncome"), income },
        { QStringLiteral("frequencyText"), movement.recurrenceFrequency().shortDisplayName() },
        { QStringLiteral("categoryName"), category ? category->name.get() : QString() },
        { QStringLiteral("amountText"), amountText(movement, m_settings->baseCurrencyCode()) },
    };
}

void OnboardingStep5RecurringViewModel::rebuild()
{
    ++m_rebuilds;
    // The end-date test uses the time of this pass, so a movement that expires while the step is
    // open stays listed until the next rebuild.
    m_recurring = m_context ? recurringTransactions(m_context->fetch<FinanceTransaction>(), Clock::now()) : QList<FinanceTransaction*>();
    m_rows.clear();
    for (const FinanceTransaction* movement : std::as_const(m_recurring))
        m_rows.append(rowOf(*movement));
    // Sent only after the list and the rows are both refilled, because the properties it announces
    // read from both.
    emit commitmentsChanged();
}

QString OnboardingStep5RecurringViewModel::countTitle() const
{
    if (m_recurring.isEmpty())
        return {};
    // Capitals are applied after translation, so three commitments give "COMPROMISOS REGISTRADOS
    // (3)" in Spanish.
    return (loc("Compromisos Registrados") + QStringLiteral(" (%1)").arg(m_recurring.size())).toUpper();
}

QVariantList OnboardingStep5RecurringViewModel::templateItems() const
{
    QVariantList out;
    for (const TemplateItem& item : m_templates)
        out.append(QVariantMap { { QStringLiteral("emoji"), item.emoji }, { QStringLiteral("title"), loc(item.title) } });
    return out;
}

QString OnboardingStep5RecurringViewModel::activeSheetId() const
{
    return m_activeSheet.isNull() ? QString() : Text::uuidString(m_activeSheet);
}

QObject* OnboardingStep5RecurringViewModel::movementEditorObject() const
{
    return m_sheet.editor();
}

void OnboardingStep5RecurringViewModel::tapTemplate(int index)
{
    // The index comes from the caller, so an out-of-range value is ignored, as is a tap without a
    // store; open dereferences the context unchecked and relies on this.
    if (index < 0 || index >= m_templates.size() || !m_context)
        return;
    m_services.get().lightImpact();
    const TemplateItem& item = m_templates.at(index);
    const TemplateCategoryMatch match = OnboardingRecurringTemplates::matchOrCreateCategory(item, m_context->fetch<TransactionCategory>());
    TransactionConfig prefill;
    prefill.type = item.type;
    prefill.title = loc(item.title);
    prefill.installments = item.installments;
    prefill.originAccount = OnboardingRecurringTemplates::matchAccount(item.type, m_context->fetch<FinanceAccount>());
    // Either the existing category or the one to create is set, not both. A new category only
    // travels in the prefill; this method does not insert it.
    prefill.category = match.existing;
    if (!match.existing)
        prefill.newCategory = match.create;
    open(std::move(prefill));
}

void OnboardingStep5RecurringViewModel::addFixedMovement()
{
    if (!m_context)
        return;
    m_services.get().mediumImpact();
    TransactionConfig prefill;
    // No type or title is set here; the category and account are the ones picked for an expense.
    prefill.category = OnboardingRecurringTemplates::firstExpenseCategory(m_context->fetch<TransactionCategory>());
    prefill.originAccount = OnboardingRecurringTemplates::matchAccount(TransactionType::expense, m_context->fetch<FinanceAccount>());
    open(std::move(prefill));
}

void OnboardingStep5RecurringViewModel::open(TransactionConfig prefill)
{
    // Set here so that both ways in produce a fixed movement, whatever the prefill held.
    prefill.isFixed = true;
    m_sheet.open(this, new AddTransactionViewModel(*m_context, *m_settings, std::move(prefill), this), [this] { closeMovementSheet(); },
        &OnboardingStep5RecurringViewModel::editorDraftChanged);
    // A new id for each opening lets an observer of activeSheetId tell one sheet from the next,
    // even when the same template is tapped twice.
    m_activeSheet = QUuid::createUuid();
    emit movementEditorChanged();
    emit editorDraftChanged();
}

void OnboardingStep5RecurringViewModel::closeMovementSheet()
{
    // With neither an id nor an editor there is nothing to close, so a repeated call sends no
    // signals.
    if (m_activeSheet.isNull() && !m_sheet.editor())
        return;
    m_sheet.close();
    // Cleared before the signals, since activeSheetId is read again in response to them.
    m_activeSheet = QUuid();
    emit movementEditorChanged();
    emit editorDraftChanged();
}

void OnboardingStep5RecurringViewModel::finishTapped()
{
    emit finishRequested();
}

#include "moc_OnboardingStep5RecurringViewModel.cpp"
