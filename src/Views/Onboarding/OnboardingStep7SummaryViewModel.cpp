/*
 * Counts four kinds of stored record and presents the totals as cards beside a fixed set of tips.
 * Both construction paths reach init, which listens for store changes and takes the first count.
 * recount compares fresh totals with the stored ones and signals only on a difference; metrics
 * then builds its cards from the stored totals, without querying the store.
 */
#include "Views/Onboarding/OnboardingStep7SummaryViewModel.h"

#include <QVariantMap>

#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Styling/ServicesLookup.h"

OnboardingStep7SummaryViewModel::OnboardingStep7SummaryViewModel(QObject* parent)
    : QObject(parent)
{
}

void OnboardingStep7SummaryViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    init();
}

OnboardingStep7SummaryViewModel::OnboardingStep7SummaryViewModel(ModelContext& context, QObject* parent)
    : QObject(parent)
    , m_context(&context)
{
    init();
}

void OnboardingStep7SummaryViewModel::init()
{
    // Without a store there is nothing to listen to, and the recount below returns at once,
    // leaving the counts at zero.
    if (m_context) {
        connect(m_context.data(), &ModelContext::objectsDidChange, this, [this](const QStringList& names) {
            // Names come from the entity descriptors, so they follow the model types instead of
            // repeating string literals.
            for (const QString& name : { FinanceAccount::entityDescriptor().name, Budget::entityDescriptor().name,
                     FinanceTransaction::entityDescriptor().name, FinanceObjective::entityDescriptor().name }) {
                if (names.contains(name)) {
                    recount();
                    // One recount covers all four kinds, so a change that names several of them is
                    // handled once.
                    return;
                }
            }
        });
    }
    recount();
}

void OnboardingStep7SummaryViewModel::recount()
{
    // m_context is a QPointer and also becomes null if the context is destroyed; the last counts
    // are then kept.
    if (!m_context)
        return;
    FetchDescriptor<FinanceTransaction> fixed;
    // Tests isFixed alone, so fixed movements whose end date has passed are counted as well.
    fixed.predicate = [](const FinanceTransaction& t) { return t.isFixed.get(); };
    const int accounts = int(m_context->fetchCount<FinanceAccount>());
    const int budgets = int(m_context->fetchCount<Budget>());
    const int recurring = int(m_context->fetchCount(fixed));
    const int objectives = int(m_context->fetchCount<FinanceObjective>());
    // An edit that leaves the totals alone, such as a renamed account, sends no signal and so does
    // not make the cards rebuild.
    if (accounts == m_accounts && budgets == m_budgets && recurring == m_recurring && objectives == m_objectives)
        return;
    // All four are stored before the signal, because metrics reads them together.
    m_accounts = accounts;
    m_budgets = budgets;
    m_recurring = recurring;
    m_objectives = objectives;
    emit countsChanged();
}

QVariantList OnboardingStep7SummaryViewModel::metrics() const
{
    const auto card = [](const char* icon, const char* tint, int count, const QString& label) {
        return QVariantMap { { QStringLiteral("icon"), QString::fromLatin1(icon) }, { QStringLiteral("tint"), QString::fromLatin1(tint) },
            { QStringLiteral("count"), count }, { QStringLiteral("label"), label } };
    };
    return {
        card("creditcard.fill", "theme", m_accounts, QStringLiteral("Cuentas")),
        card("chart.pie.fill", "orange", m_budgets, QStringLiteral("Presupuestos")),
        card("arrow.2.squarepath", "blue", m_recurring, QStringLiteral("Recurrentes")),
        card("target", "purple", m_objectives, QStringLiteral("Objetivos")),
    };
}

QVariantList OnboardingStep7SummaryViewModel::tips()
{
    const auto tip = [](const char* icon, const char* tint, const char* text) {
        // The tip texts hold accented letters and need UTF-8 decoding; the icon and tint names are
        // plain ASCII, for which Latin-1 is enough.
        return QVariantMap { { QStringLiteral("icon"), QString::fromLatin1(icon) }, { QStringLiteral("tint"), QString::fromLatin1(tint) },
            { QStringLiteral("text"), QString::fromUtf8(text) } };
    };
    // Nothing leaves this device, so the third tip says so.
    return {
        tip("plus.circle.fill", "theme", "Toca el botón '+' en Inicio para registrar tus gastos e ingresos cotidianos rápidamente."),
        tip("sparkles", "teal", "Pregunta a la IA sobre tu ritmo de gasto, análisis de presupuestos o consejos de ahorro."),
        tip("lock.fill", "blue", "Tus datos son 100% privados y se guardan solo en este dispositivo."),
    };
}

#include "moc_OnboardingStep7SummaryViewModel.cpp"
