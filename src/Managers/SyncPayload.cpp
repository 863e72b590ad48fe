/*
 * Converts the payload and its records to JSON and back. Each toJson fills an ObjectWriter under
 * fixed key names and the matching fromJson reads the same names from an ObjectReader, so the two
 * must change together. SyncPayload is the root: it walks the record lists, and objectives and
 * chat sessions nest a further list of their own. Bytes come in through decode or decodeBackup,
 * which parse before calling fromJson, and go out through encodedCompact or encodedForBackup,
 * which share one toJson. No state is kept between calls.
 */
#include "Managers/SyncPayload.h"

using SyncJson::Json;
using SyncJson::ObjectReader;
using SyncJson::ObjectWriter;

// Another account is named only by its identifier, in cashbackDestinationAccountId, so no account
// is nested in another and their order in the list carries no meaning for that link.
Json AccountDTO::toJson() const
{
    ObjectWriter out;
    out.set("id", id);
    out.set("name", name);
    // The raw type goes out as the stored string, with no check that it names a known type. The
    // fallback for an unknown one is chosen on restore, in insertPayloadRecords.
    out.set("typeRaw", typeRaw);
    out.set("initialBalance", initialBalance);
    out.set("creditLimit", creditLimit);
    out.set("statementDay", statementDay);
    out.set("paymentDay", paymentDay);
    out.set("annualInterestRate", annualInterestRate);
    out.set("colorHex", colorHex);
    out.set("icon", icon);
    out.set("isDefault", isDefault);
    out.set("isHidden", isHidden);
    out.set("currencyCode", currencyCode);
    out.set("loanTotalAmount", loanTotalAmount);
    out.set("loanMonths", loanMonths);
    out.set("loanStartDate", loanStartDate);
    out.set("yieldEnabled", yieldEnabled);
    out.set("yieldRate", yieldRate);
    out.set("yieldMaxAmount", yieldMaxAmount);
    out.set("yieldFrequencyRaw", yieldFrequencyRaw);
    out.set("lastYieldCalculationDate", lastYieldCalculationDate);
    out.set("rewardUnitTypeRaw", rewardUnitTypeRaw);
    out.set("rewardUnitName", rewardUnitName);
    out.set("estimatedPointValueInCurrency", estimatedPointValueInCurrency);
    out.set("hasCashbackEnabled", hasCashbackEnabled);
    out.set("cashbackPercentage", cashbackPercentage);
    out.set("cashbackDestinationAccountId", cashbackDestinationAccountId);
    out.set("notifyStatementAndPayment", notifyStatementAndPayment);
    return out.take();
}

// The plain readers take the fields an account cannot do without: id, name, typeRaw,
// initialBalance, colorHex, icon and isDefault. The rest go through the opt readers and stay
// optional in the record, so the choice of a default is left to insertPayloadRecords.
AccountDTO AccountDTO::fromJson(const ObjectReader& in)
{
    AccountDTO r;
    r.id = in.uuid("id");
    r.name = in.string("name");
    r.typeRaw = in.string("typeRaw");
    r.initialBalance = in.number("initialBalance");
    r.creditLimit = in.optNumber("creditLimit");
    r.statementDay = in.optInteger("statementDay");
    r.paymentDay = in.optInteger("paymentDay");
    r.annualInterestRate = in.optNumber("annualInterestRate");
    r.colorHex = in.string("colorHex");
    r.icon = in.string("icon");
    r.isDefault = in.boolean("isDefault");
    r.isHidden = in.optBoolean("isHidden");
    // Left optional here; insertPayloadRecords puts MXN in place of an absent code.
    r.currencyCode = in.optString("currencyCode");
    r.loanTotalAmount = in.optNumber("loanTotalAmount");
    r.loanMonths = in.optInteger("loanMonths");
    r.loanStartDate = in.optDate("loanStartDate");
    r.yieldEnabled = in.optBoolean("yieldEnabled");
    r.yieldRate = in.optNumber("yieldRate");
    r.yieldMaxAmount = in.optNumber("yieldMaxAmount");
    r.yieldFrequencyRaw = in.optString("yieldFrequencyRaw");
    r.lastYieldCalculationDate = in.optDate("lastYieldCalculationDate");
    r.rewardUnitTypeRaw = in.optString("rewardUnitTypeRaw");
    r.rewardUnitName = in.optString("rewardUnitName");
    r.estimatedPointValueInCurrency = in.optNumber("estimatedPointValueInCurrency");
    // Stays optional right through the restore. isHidden, yieldEnabled and
    // notifyStatementAndPayment differ: insertPayloadRecords turns their absence into false.
    r.hasCashbackEnabled = in.optBoolean("hasCashbackEnabled");
    r.cashbackPercentage = in.optNumber("cashbackPercentage");
    // The identifier is not matched against the accounts being read, as the account it names may
    // come later in the list.
    r.cashbackDestinationAccountId = in.optUuid("cashbackDestinationAccountId");
    r.notifyStatementAndPayment = in.optBoolean("notifyStatementAndPayment");
    return r;
}

Json CategoryDTO::toJson() const
{
    ObjectWriter out;
    out.set("id", id);
    out.set("name", name);
    out.set("typeRaw", typeRaw);
    out.set("colorHex", colorHex);
    out.set("icon", icon);
    return out.take();
}

// All five fields use the plain readers, so a category has no optional part and needs no default
// for a missing field on restore.
CategoryDTO CategoryDTO::fromJson(const ObjectReader& in)
{
    CategoryDTO r;
    r.id = in.uuid("id");
    r.name = in.string("name");
    r.typeRaw = in.string("typeRaw");
    r.colorHex = in.string("colorHex");
    r.icon = in.string("icon");
    return r;
}

// Related records appear as identifiers, not as nested objects. On restore the category and the
// two accounts are turned back into pointers, while parentTransactionID, ticketID and
// linkedCashbackTransactionId remain plain identifiers.
Json TransactionDTO::toJson() const
{
    ObjectWriter out;
    out.set("id", id);
    out.set("title", title);
    out.set("totalAmount", totalAmount);
    out.set("date", date);
    out.set("scheduledDate", scheduledDate);
    out.set("typeRaw", typeRaw);
    out.set("categoryId", categoryId);
    out.set("accountId", accountId);
    out.set("destinationAccountId", destinationAccountId);
    out.set("originalAmount", originalAmount);
    out.set("originalCurrency", originalCurrency);
    out.set("exchangeRateUsed", exchangeRateUsed);
    out.set("fxFee", fxFee);
    out.set("destinationAmount", destinationAmount);
    out.set("isFixed", isFixed);
    out.set("installments", installments);
    out.set("hasReminders", hasReminders);
    out.set("recurrenceFrequencyRaw", recurrenceFrequencyRaw);
    out.set("endDate", endDate);
    out.set("isActive", isActive);
    out.set("isCompleted", isCompleted);
    out.set("hiddenDates", hiddenDates);
    out.set("parentTransactionID", parentTransactionID);
    out.set("advancedPaymentsTotal", advancedPaymentsTotal);
    out.set("ticketID", ticketID);
    out.set("ticketStoreName", ticketStoreName);
    out.set("isConfirmedOccurrence", isConfirmedOccurrence);
    out.set("countImmediately", countImmediately);
    out.set("isAutomated", isAutomated);
    out.set("linkedCashbackTransactionId", linkedCashbackTransactionId);
    out.set("generatesCashback", generatesCashback);
    out.set("requiresManualConfirmation", requiresManualConfirmation);
    out.set("currencyCode", currencyCode);
    return out.take();
}

// A reader must suit the type of its member: an opt reader's result may be empty, and only members
// that can hold that emptiness let insertPayloadRecords tell "absent" from zero or false.
TransactionDTO TransactionDTO::fromJson(const ObjectReader& in)
{
    TransactionDTO r;
    r.id = in.uuid("id");
    r.title = in.string("title");
    r.totalAmount = in.number("totalAmount");
    // How this value is understood depends on the DateForm carried by the reader. A DecodeError
    // raised while reading it under the first form makes decodeBackup try the other.
    r.date = in.date("date");
    r.scheduledDate = in.optDate("scheduledDate");
    r.typeRaw = in.string("typeRaw");
    r.categoryId = in.optUuid("categoryId");
    r.accountId = in.optUuid("accountId");
    r.destinationAccountId = in.optUuid("destinationAccountId");
    r.originalAmount = in.optNumber("originalAmount");
    r.originalCurrency = in.optString("originalCurrency");
    r.exchangeRateUsed = in.optNumber("exchangeRateUsed");
    r.fxFee = in.optNumber("fxFee");
    r.destinationAmount = in.optNumber("destinationAmount");
    r.isFixed = in.boolean("isFixed");
    r.installments = in.integer("installments");
    r.hasReminders = in.boolean("hasReminders");
    r.recurrenceFrequencyRaw = in.optString("recurrenceFrequencyRaw");
    r.endDate = in.optDate("endDate");
    r.isActive = in.optBoolean("isActive");
    r.isCompleted = in.optBoolean("isCompleted");
    // Read as a list of strings, not through the date readers, so the DateForm does not apply to
    // its elements.
    r.hiddenDates = in.optStringList("hiddenDates");
    r.parentTransactionID = in.optUuid("parentTransactionID");
    r.advancedPaymentsTotal = in.optNumber("advancedPaymentsTotal");
    r.ticketID = in.optUuid("ticketID");
    r.ticketStoreName = in.optString("ticketStoreName");
    r.isConfirmedOccurrence = in.boolean("isConfirmedOccurrence");
    r.countImmediately = in.optBoolean("countImmediately");
    r.isAutomated = in.boolean("isAutomated");
    r.linkedCashbackTransactionId = in.optUuid("linkedCashbackTransactionId");
    // Absence counts as true on restore, while an absent requiresManualConfirmation is handed on
    // still absent.
    r.generatesCashback = in.optBoolean("generatesCashback");
    r.requiresManualConfirmation = in.optBoolean("requiresManualConfirmation");
    r.currencyCode = in.optString("currencyCode");
    return r;
}

// An entry does not name the objective it belongs to. Its place inside that objective's "entries"
// array is the only link, so entries must not be moved to a list of their own without adding an
// identifier.
Json ObjectiveProgressEntryDTO::toJson() const
{
    ObjectWriter out;
    out.set("id", id);
    out.set("amount", amount);
    out.set("date", date);
    return out.take();
}

ObjectiveProgressEntryDTO ObjectiveProgressEntryDTO::fromJson(const ObjectReader& in)
{
    ObjectiveProgressEntryDTO r;
    r.id = in.uuid("id");
    r.amount = in.number("amount");
    r.date = in.date("date");
    return r;
}

Json ObjectiveDTO::toJson() const
{
    ObjectWriter out;
    out.set("id", id);
    out.set("title", title);
    out.set("targetAmount", targetAmount);
    out.set("currentAmount", currentAmount);
    out.set("icon", icon);
    out.set("colorHex", colorHex);
    out.set("creationDate", creationDate);
    out.set("deadline", deadline);
    out.set("currencyCode", currencyCode);
    // The key is written only when a list is set. A list that is set but empty still gives an
    // "entries" array, which keeps "no entries" apart from "entries not stated".
    if (entries)
        out.set("entries", SyncJson::arrayOf(*entries));
    return out.take();
}

// The nested entries are decoded by this same call, with their own fromJson applied to the
// elements.
ObjectiveDTO ObjectiveDTO::fromJson(const ObjectReader& in)
{
    ObjectiveDTO r;
    r.id = in.uuid("id");
    r.title = in.string("title");
    r.targetAmount = in.number("targetAmount");
    // Taken from the document and not summed from the entries: a currentAmount of 300 with entries
    // of 100 and 50 decodes as 300, not 150.
    r.currentAmount = in.number("currentAmount");
    r.icon = in.string("icon");
    r.colorHex = in.string("colorHex");
    r.creationDate = in.date("creationDate");
    r.deadline = in.optDate("deadline");
    r.currencyCode = in.optString("currencyCode");
    r.entries = in.optObjects<ObjectiveProgressEntryDTO>("entries", &ObjectiveProgressEntryDTO::fromJson);
    return r;
}

// A budget has no name of its own. It is known by its category, whose name insertPayloadRecords
// uses to detect a second budget for the same thing.
Json BudgetDTO::toJson() const
{
    ObjectWriter out;
    out.set("id", id);
    out.set("monthlyLimit", monthlyLimit);
    out.set("categoryId", categoryId);
    out.set("colorHex", colorHex);
    out.set("icon", icon);
    return out.take();
}

BudgetDTO BudgetDTO::fromJson(const ObjectReader& in)
{
    BudgetDTO r;
    r.id = in.uuid("id");
    r.monthlyLimit = in.number("monthlyLimit");
    // May be absent without failing the decode, but insertPayloadRecords creates no budget unless
    // this identifier leads to a category in the payload.
    r.categoryId = in.optUuid("categoryId");
    r.colorHex = in.string("colorHex");
    r.icon = in.string("icon");
    return r;
}

// The category and the account go out as identifiers, so the payload must also hold those records
// for the links to be found again on restore.
Json VariableExpenseDTO::toJson() const
{
    ObjectWriter out;
    out.set("id", id);
    out.set("name", name);
    out.set("estimatedMonthlyAmount", estimatedMonthlyAmount);
    out.set("categoryId", categoryId);
    out.set("accountId", accountId);
    out.set("colorHex", colorHex);
    out.set("icon", icon);
    out.set("startDate", startDate);
    out.set("endDate", endDate);
    out.set("recurrenceFrequencyRaw", recurrenceFrequencyRaw);
    out.set("hasReminders", hasReminders);
    out.set("requiresManualConfirmation", requiresManualConfirmation);
    out.set("hiddenMonths", hiddenMonths);
    out.set("movementTypeRaw", movementTypeRaw);
    return out.take();
}

VariableExpenseDTO VariableExpenseDTO::fromJson(const ObjectReader& in)
{
    VariableExpenseDTO r;
    r.id = in.uuid("id");
    r.name = in.string("name");
    r.estimatedMonthlyAmount = in.number("estimatedMonthlyAmount");
    r.categoryId = in.optUuid("categoryId");
    r.accountId = in.optUuid("accountId");
    r.colorHex = in.string("colorHex");
    r.icon = in.string("icon");
    r.startDate = in.optDate("startDate");
    r.endDate = in.optDate("endDate");
    r.recurrenceFrequencyRaw = in.optString("recurrenceFrequencyRaw");
    r.hasReminders = in.optBoolean("hasReminders");
    // An absent value becomes true on restore, whereas an absent hasReminders just above becomes
    // false.
    r.requiresManualConfirmation = in.optBoolean("requiresManualConfirmation");
    r.hiddenMonths = in.optStringList("hiddenMonths");
    // An absent or unknown movement type does not stop the decode; insertPayloadRecords has
    // expense as its fallback.
    r.movementTypeRaw = in.optString("movementTypeRaw");
    return r;
}

Json AIChatMessageDTO::toJson() const
{
    ObjectWriter out;
    out.set("id", id);
    out.set("text", text);
    out.set("isUser", isUser);
    out.set("date", date);
    out.set("isSystem", isSystem);
    out.set("isProposalConfirmed", isProposalConfirmed);
    // Written as the one string it is stored as; the identifiers in it are not split into an
    // array.
    out.set("confirmedBlockIdsString", confirmedBlockIdsString);
    out.set("isError", isError);
    out.set("modelName", modelName);
    return out.take();
}

// A message does not name its session, so it can only be placed by the session that contains it.
AIChatMessageDTO AIChatMessageDTO::fromJson(const ObjectReader& in)
{
    AIChatMessageDTO r;
    r.id = in.uuid("id");
    r.text = in.string("text");
    r.isUser = in.boolean("isUser");
    r.date = in.date("date");
    r.isSystem = in.boolean("isSystem");
    r.isProposalConfirmed = in.optBoolean("isProposalConfirmed");
    r.confirmedBlockIdsString = in.optString("confirmedBlockIdsString");
    r.isError = in.optBoolean("isError");
    r.modelName = in.optString("modelName");
    return r;
}

Json AIChatSessionDTO::toJson() const
{
    ObjectWriter out;
    out.set("id", id);
    out.set("title", title);
    out.set("createdAt", createdAt);
    out.set("updatedAt", updatedAt);
    out.set("lastContextHash", lastContextHash);
    // Written unconditionally, unlike an objective's entries: a session without messages still has
    // a "messages" array, which fromJson reads with the plain list reader.
    out.set("messages", SyncJson::arrayOf(messages));
    return out.take();
}

AIChatSessionDTO AIChatSessionDTO::fromJson(const ObjectReader& in)
{
    AIChatSessionDTO r;
    r.id = in.uuid("id");
    r.title = in.string("title");
    r.createdAt = in.date("createdAt");
    r.updatedAt = in.date("updatedAt");
    r.lastContextHash = in.optString("lastContextHash");
    r.messages = in.objects<AIChatMessageDTO>("messages", &AIChatMessageDTO::fromJson);
    return r;
}

// The record lists are written even when empty, because fromJson reads them with the plain list
// reader. Only the chat sessions can be left out.
Json SyncPayload::toJson() const
{
    ObjectWriter out;
    out.set("accounts", SyncJson::arrayOf(accounts));
    out.set("categories", SyncJson::arrayOf(categories));
    out.set("transactions", SyncJson::arrayOf(transactions));
    out.set("objectives", SyncJson::arrayOf(objectives));
    out.set("budgets", SyncJson::arrayOf(budgets));
    out.set("variableExpenses", SyncJson::arrayOf(variableExpenses));
    // The test must come before the dereference, as an unset optional has no list to write. It
    // also lets a payload say that chat sessions are not part of it, which differs from having
    // none.
    if (chatSessions)
        out.set("chatSessions", SyncJson::arrayOf(*chatSessions));
    out.set("appThemeColor", appThemeColor);
    out.set("baseCurrencyCode", baseCurrencyCode);
    out.set("timestamp", timestamp);
    return out.take();
}

// Builds a fresh payload and returns it only when all the lists have been read. If a record raises
// an error, the half-filled payload is discarded, so a caller gets a whole payload or an
// exception.
SyncPayload SyncPayload::fromJson(const Json& document, SyncJson::DateForm dates)
{
    // The fromJson methods of the records take no date argument, so the chosen date form can reach
    // them only through the reader.
    const ObjectReader in(document, QString(), dates);
    SyncPayload p;
    p.accounts = in.objects<AccountDTO>("accounts", &AccountDTO::fromJson);
    p.categories = in.objects<CategoryDTO>("categories", &CategoryDTO::fromJson);
    p.transactions = in.objects<TransactionDTO>("transactions", &TransactionDTO::fromJson);
    p.objectives = in.objects<ObjectiveDTO>("objectives", &ObjectiveDTO::fromJson);
    p.budgets = in.objects<BudgetDTO>("budgets", &BudgetDTO::fromJson);
    p.variableExpenses = in.objects<VariableExpenseDTO>("variableExpenses", &VariableExpenseDTO::fromJson);
    // The opt list reader matches the conditional write in toJson: a payload without this key
    // leaves chatSessions unset.
    p.chatSessions = in.optObjects<AIChatSessionDTO>("chatSessions", &AIChatSessionDTO::fromJson);
    p.appThemeColor = in.optString("appThemeColor");
    p.baseCurrencyCode = in.optString("baseCurrencyCode");
    p.timestamp = in.optDate("timestamp");
    return p;
}

// Differs from encodedForBackup only in layout; the content of both comes from the same toJson.
QByteArray SyncPayload::encodedCompact() const { return SyncJson::compact(toJson()); }

QByteArray SyncPayload::encodedForBackup() const { return SyncJson::prettySorted(toJson()); }

// For callers that know which date form the bytes use. There is no second attempt, so an error
// from parsing or from reading a record goes straight to the caller.
SyncPayload SyncPayload::decode(const QByteArray& bytes, SyncJson::DateForm dates)
{
    return fromJson(SyncJson::parse(bytes), dates);
}

// Finds the date form by trial, as the caller does not state it: seconds first, then ISO 8601. The
// form applies to the whole document, so dates of both kinds in one backup are not mixed and
// matched.
SyncPayload SyncPayload::decodeBackup(const QByteArray& bytes)
{
    // Parsed once, outside the try block. Bytes that are not valid JSON therefore fail at once,
    // and the second attempt reuses the parsed document.
    const Json document = SyncJson::parse(bytes);
    try {
        return fromJson(document, SyncJson::DateForm::Seconds);
    } catch (const SyncJson::DecodeError&) {
        // Any DecodeError leads here, not just one about dates. A document with a fault unrelated
        // to dates is read twice, and the error that reaches the caller is the one from this
        // second reading.
        return fromJson(document, SyncJson::DateForm::Iso8601);
    }
}
