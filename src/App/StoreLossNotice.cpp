/*
 * Turns each loss signalled by the model context into a paragraph and gathers the paragraphs in
 * one text. describe chooses among three wordings by the number of lost saves: none known, one
 * moment, or a span of time. add and dismiss are the two places that change the text, and both
 * emit textChanged when they do.
 */
#include "App/StoreLossNotice.h"

#include <algorithm>

#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/AppAlert.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Models/WalletCardMapping.h"
#include "Platform/AppIdentity.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"

namespace {

// What the person calls the records of a table, in the schema's order.
QStringList kindsOf(const StoreLoss& loss)
{
    // Built on each call, so the words follow the current language. An entity without a row here
    // is left out of the message, and the order of the rows is the order in the sentence.
    const std::pair<const EntityDescriptor*, QString> kinds[] = {
        { &FinanceAccount::entityDescriptor(), loc("cuentas") },
        { &TransactionCategory::entityDescriptor(), loc("categorías") },
        { &FinanceTransaction::entityDescriptor(), loc("movimientos") },
        { &Budget::entityDescriptor(), loc("presupuestos") },
        { &VariableRecurringExpense::entityDescriptor(), loc("gastos variables") },
        { &FinanceObjective::entityDescriptor(), loc("metas") },
        { &ObjectiveProgressEntry::entityDescriptor(), loc("aportaciones a metas") },
        { &AppAlert::entityDescriptor(), loc("avisos") },
        { &AIChatSession::entityDescriptor(), loc("conversaciones del asistente") },
        { &AIChatMessage::entityDescriptor(), loc("mensajes del asistente") },
        { &WalletCardMapping::entityDescriptor(), loc("enlaces de tarjetas") },
        { &MerchantCategoryRule::entityDescriptor(), loc("reglas de comercios") },
    };
    QStringList out;
    for (const auto& kind : kinds) {
        const QString& name = kind.first->name;
        // Asked once per kind over all saves, so a kind found in several saves is named once.
        const bool lost = std::any_of(loss.saves.cbegin(), loss.saves.cend(), [&name](const StoreLoss::Save& save) { return save.entities.contains(name); });
        if (lost)
            out.append(kind.second);
    }
    return out;
}

QString when(Date date)
{
    return formattedDate(date, DateTextStyle::Abbreviated, TimeTextStyle::Shortened);
}

} // namespace

StoreLossNotice::StoreLossNotice(ModelContext& context, QObject* parent)
    : QObject(parent)
{
    connect(&context, &ModelContext::savesLost, this, &StoreLossNotice::add);
}

QString StoreLossNotice::describe(const StoreLoss& loss)
{
    const QString cause = Text::formatted(
        loc("Otro programa borró los archivos -wal y -shm de %@ y guardó sobre él antes de que esos cambios pasaran al archivo."),
        { loss.fileName });
    // With no saves listed, only the time of discovery can be given, so this wording names no
    // kinds and does not ask for anything to be entered again.
    if (loss.saves.empty())
        return Text::formatted(AppIdentity::withApplicationName(
                                   loc("Pudieron perderse cambios guardados por otra ventana o herramienta de ${applicationName} antes del %@.")),
                   { when(loss.foundAt) })
            + QLatin1Char(' ') + cause;
    const QStringList kinds = kindsOf(loss);
    // The text brings its own leading space and brackets, since the sentences place it directly
    // after the date: " (cuentas, metas)" or nothing at all, with no gap before the full stop.
    const QString what = kinds.isEmpty() ? QString() : Text::formatted(loc(" (%@)"), { kinds.join(QLatin1String(", ")) });
    // The first and last elements serve as the start and end of the span, so the saves must be in
    // order of time.
    const QString lost = loss.saves.size() == 1
        ? Text::formatted(loc("Se perdió lo que guardaste el %@%@."), { when(loss.saves.front().at), what })
        : Text::formatted(loc("Se perdió lo que guardaste entre el %@ y el %@%@."), { when(loss.saves.front().at), when(loss.saves.back().at), what });
    return lost + QLatin1Char(' ') + cause + QLatin1Char(' ') + loc("Vuelve a registrarlo si lo necesitas.");
}

void StoreLossNotice::add(const StoreLoss& loss)
{
    const QString paragraph = describe(loss);
    m_text = m_text.isEmpty() ? paragraph : m_text + QStringLiteral("\n\n") + paragraph;
    emit textChanged();
}

void StoreLossNotice::dismiss()
{
    // With nothing shown, no change is signalled.
    if (m_text.isEmpty())
        return;
    m_text.clear();
    emit textChanged();
}
