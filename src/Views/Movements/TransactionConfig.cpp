/*
 * Turns a proposed movement and its resolved reading into the values the editor opens with,
 * falling back to the struct's own defaults.
 */
#include "Views/Movements/TransactionConfig.h"

TransactionConfig TransactionConfig::read(const AIProposedTransaction& p, const MovementResolution::Resolved& r)
{
    TransactionConfig in;
    in.type = r.type.value_or(TransactionType::expense);
    // With no kind read, type still holds expense; this flag alone tells that fallback from a real
    // expense.
    in.typeChosen = r.type.has_value();
    in.amount = p.amount;
    in.currency = p.currency;
    in.destinationAccount = r.destination;
    in.title = p.title;
    in.originAccount = r.account;
    in.category = r.category;
    in.date = r.day;
    in.isFixed = r.isFixed;
    in.recurrenceFrequency = r.frequency;
    in.installments = int(r.installments);
    in.asRead = true;
    in.endDate = p.endDate ? MovementResolution::dueDay(*p.endDate) : std::nullopt;
    // Taken from the resolved day, so the flag is never set without a date.
    in.hasEndDate = in.endDate.has_value();
    in.requiresManualConfirmation = p.requiresManualConfirmation.value_or(true);
    in.hasReminders = p.hasReminders.value_or(true);
    in.countImmediately = p.countImmediately.value_or(false);
    in.generatesCashback = p.generatesCashback.value_or(true);
    return in;
}
