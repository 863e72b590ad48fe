#include "Sync/SyncPayload.h"

#include <new>

using SyncJson::Field;
using SyncJson::field;

std::span<const Field<AccountDTO>> AccountDTO::fields()
{
    static constexpr Field<AccountDTO> list[] = {
        field<&AccountDTO::id>("id"),
        field<&AccountDTO::name>("name"),
        field<&AccountDTO::typeRaw>("typeRaw"),
        field<&AccountDTO::initialBalance>("initialBalance"),
        field<&AccountDTO::creditLimit>("creditLimit"),
        field<&AccountDTO::statementDay>("statementDay"),
        field<&AccountDTO::paymentDay>("paymentDay"),
        field<&AccountDTO::annualInterestRate>("annualInterestRate"),
        field<&AccountDTO::colorHex>("colorHex"),
        field<&AccountDTO::icon>("icon"),
        field<&AccountDTO::isDefault>("isDefault"),
        field<&AccountDTO::isHidden>("isHidden"),
        field<&AccountDTO::currencyCode>("currencyCode"),
        field<&AccountDTO::loanTotalAmount>("loanTotalAmount"),
        field<&AccountDTO::loanMonths>("loanMonths"),
        field<&AccountDTO::loanStartDate>("loanStartDate"),
        field<&AccountDTO::yieldEnabled>("yieldEnabled"),
        field<&AccountDTO::yieldRate>("yieldRate"),
        field<&AccountDTO::yieldMaxAmount>("yieldMaxAmount"),
        field<&AccountDTO::yieldFrequencyRaw>("yieldFrequencyRaw"),
        field<&AccountDTO::lastYieldCalculationDate>("lastYieldCalculationDate"),
        field<&AccountDTO::rewardUnitTypeRaw>("rewardUnitTypeRaw"),
        field<&AccountDTO::rewardUnitName>("rewardUnitName"),
        field<&AccountDTO::estimatedPointValueInCurrency>("estimatedPointValueInCurrency"),
        field<&AccountDTO::hasCashbackEnabled>("hasCashbackEnabled"),
        field<&AccountDTO::cashbackPercentage>("cashbackPercentage"),
        field<&AccountDTO::cashbackDestinationAccountId>("cashbackDestinationAccountId"),
        field<&AccountDTO::notifyStatementAndPayment>("notifyStatementAndPayment"),
    };
    return list;
}

std::span<const Field<CategoryDTO>> CategoryDTO::fields()
{
    static constexpr Field<CategoryDTO> list[] = {
        field<&CategoryDTO::id>("id"),
        field<&CategoryDTO::name>("name"),
        field<&CategoryDTO::typeRaw>("typeRaw"),
        field<&CategoryDTO::colorHex>("colorHex"),
        field<&CategoryDTO::icon>("icon"),
    };
    return list;
}

std::span<const Field<TransactionDTO>> TransactionDTO::fields()
{
    static constexpr Field<TransactionDTO> list[] = {
        field<&TransactionDTO::id>("id"),
        field<&TransactionDTO::title>("title"),
        field<&TransactionDTO::totalAmount>("totalAmount"),
        field<&TransactionDTO::date>("date"),
        field<&TransactionDTO::scheduledDate>("scheduledDate"),
        field<&TransactionDTO::typeRaw>("typeRaw"),
        field<&TransactionDTO::categoryId>("categoryId"),
        field<&TransactionDTO::accountId>("accountId"),
        field<&TransactionDTO::destinationAccountId>("destinationAccountId"),
        field<&TransactionDTO::originalAmount>("originalAmount"),
        field<&TransactionDTO::originalCurrency>("originalCurrency"),
        field<&TransactionDTO::exchangeRateUsed>("exchangeRateUsed"),
        field<&TransactionDTO::fxFee>("fxFee"),
        field<&TransactionDTO::destinationAmount>("destinationAmount"),
        field<&TransactionDTO::isFixed>("isFixed"),
        field<&TransactionDTO::installments>("installments"),
        field<&TransactionDTO::hasReminders>("hasReminders"),
        field<&TransactionDTO::recurrenceFrequencyRaw>("recurrenceFrequencyRaw"),
        field<&TransactionDTO::endDate>("endDate"),
        field<&TransactionDTO::isActive>("isActive"),
        field<&TransactionDTO::isCompleted>("isCompleted"),
        field<&TransactionDTO::hiddenDates>("hiddenDates"),
        field<&TransactionDTO::parentTransactionID>("parentTransactionID"),
        field<&TransactionDTO::advancedPaymentsTotal>("advancedPaymentsTotal"),
        field<&TransactionDTO::ticketID>("ticketID"),
        field<&TransactionDTO::ticketStoreName>("ticketStoreName"),
        field<&TransactionDTO::isConfirmedOccurrence>("isConfirmedOccurrence"),
        field<&TransactionDTO::countImmediately>("countImmediately"),
        field<&TransactionDTO::isAutomated>("isAutomated"),
        field<&TransactionDTO::linkedCashbackTransactionId>("linkedCashbackTransactionId"),
        field<&TransactionDTO::generatesCashback>("generatesCashback"),
        field<&TransactionDTO::requiresManualConfirmation>("requiresManualConfirmation"),
        field<&TransactionDTO::currencyCode>("currencyCode"),
        field<&TransactionDTO::loanAccountId>("loanAccountId"),
        field<&TransactionDTO::importHash>("importHash"),
        field<&TransactionDTO::importSource>("importSource"),
        field<&TransactionDTO::importBatchID>("importBatchID"),
        field<&TransactionDTO::externalTransactionID>("externalTransactionID"),
        field<&TransactionDTO::needsAccountReview>("needsAccountReview"),
        field<&TransactionDTO::needsCategoryReview>("needsCategoryReview"),
        field<&TransactionDTO::rawCardName>("rawCardName"),
        field<&TransactionDTO::rawMerchantName>("rawMerchantName"),
    };
    return list;
}

std::span<const Field<ObjectiveProgressEntryDTO>> ObjectiveProgressEntryDTO::fields()
{
    static constexpr Field<ObjectiveProgressEntryDTO> list[] = {
        field<&ObjectiveProgressEntryDTO::id>("id"),
        field<&ObjectiveProgressEntryDTO::amount>("amount"),
        field<&ObjectiveProgressEntryDTO::date>("date"),
    };
    return list;
}

std::span<const Field<ObjectiveDTO>> ObjectiveDTO::fields()
{
    static constexpr Field<ObjectiveDTO> list[] = {
        field<&ObjectiveDTO::id>("id"),
        field<&ObjectiveDTO::title>("title"),
        field<&ObjectiveDTO::targetAmount>("targetAmount"),
        field<&ObjectiveDTO::currentAmount>("currentAmount"),
        field<&ObjectiveDTO::icon>("icon"),
        field<&ObjectiveDTO::colorHex>("colorHex"),
        field<&ObjectiveDTO::creationDate>("creationDate"),
        field<&ObjectiveDTO::deadline>("deadline"),
        field<&ObjectiveDTO::currencyCode>("currencyCode"),
        field<&ObjectiveDTO::entries>("entries"),
    };
    return list;
}

std::span<const Field<BudgetDTO>> BudgetDTO::fields()
{
    static constexpr Field<BudgetDTO> list[] = {
        field<&BudgetDTO::id>("id"),
        field<&BudgetDTO::monthlyLimit>("monthlyLimit"),
        field<&BudgetDTO::categoryId>("categoryId"),
        field<&BudgetDTO::colorHex>("colorHex"),
        field<&BudgetDTO::icon>("icon"),
    };
    return list;
}

std::span<const Field<VariableExpenseDTO>> VariableExpenseDTO::fields()
{
    static constexpr Field<VariableExpenseDTO> list[] = {
        field<&VariableExpenseDTO::id>("id"),
        field<&VariableExpenseDTO::name>("name"),
        field<&VariableExpenseDTO::estimatedMonthlyAmount>("estimatedMonthlyAmount"),
        field<&VariableExpenseDTO::categoryId>("categoryId"),
        field<&VariableExpenseDTO::accountId>("accountId"),
        field<&VariableExpenseDTO::colorHex>("colorHex"),
        field<&VariableExpenseDTO::icon>("icon"),
        field<&VariableExpenseDTO::startDate>("startDate"),
        field<&VariableExpenseDTO::endDate>("endDate"),
        field<&VariableExpenseDTO::recurrenceFrequencyRaw>("recurrenceFrequencyRaw"),
        field<&VariableExpenseDTO::hasReminders>("hasReminders"),
        field<&VariableExpenseDTO::requiresManualConfirmation>("requiresManualConfirmation"),
        field<&VariableExpenseDTO::hiddenMonths>("hiddenMonths"),
        field<&VariableExpenseDTO::movementTypeRaw>("movementTypeRaw"),
    };
    return list;
}

std::span<const Field<AIChatMessageDTO>> AIChatMessageDTO::fields()
{
    static constexpr Field<AIChatMessageDTO> list[] = {
        field<&AIChatMessageDTO::id>("id"),
        field<&AIChatMessageDTO::text>("text"),
        field<&AIChatMessageDTO::isUser>("isUser"),
        field<&AIChatMessageDTO::date>("date"),
        field<&AIChatMessageDTO::isSystem>("isSystem"),
        field<&AIChatMessageDTO::isProposalConfirmed>("isProposalConfirmed"),
        field<&AIChatMessageDTO::confirmedBlockIdsString>("confirmedBlockIdsString"),
        field<&AIChatMessageDTO::isError>("isError"),
        field<&AIChatMessageDTO::modelName>("modelName"),
    };
    return list;
}

std::span<const Field<AIChatSessionDTO>> AIChatSessionDTO::fields()
{
    static constexpr Field<AIChatSessionDTO> list[] = {
        field<&AIChatSessionDTO::id>("id"),
        field<&AIChatSessionDTO::title>("title"),
        field<&AIChatSessionDTO::createdAt>("createdAt"),
        field<&AIChatSessionDTO::updatedAt>("updatedAt"),
        field<&AIChatSessionDTO::lastContextHash>("lastContextHash"),
        field<&AIChatSessionDTO::messages>("messages"),
    };
    return list;
}

std::span<const Field<SyncPayload>> SyncPayload::fields()
{
    static constexpr Field<SyncPayload> list[] = {
        field<&SyncPayload::accounts>("accounts"),
        field<&SyncPayload::categories>("categories"),
        field<&SyncPayload::transactions>("transactions"),
        field<&SyncPayload::objectives>("objectives"),
        field<&SyncPayload::budgets>("budgets"),
        field<&SyncPayload::variableExpenses>("variableExpenses"),
        field<&SyncPayload::chatSessions>("chatSessions"),
        field<&SyncPayload::appThemeColor>("appThemeColor"),
        field<&SyncPayload::baseCurrencyCode>("baseCurrencyCode"),
        field<&SyncPayload::timestamp>("timestamp"),
        field<&SyncPayload::backupPeriod>("backupPeriod"),
    };
    return list;
}

QByteArray SyncPayload::encodedCompact() const { return SyncJson::compact(toJson()); }

QByteArray SyncPayload::encodedForBackup() const
{
    QByteArray out;
    SyncJson::PrettyWriter writer([&out](std::string_view piece) { out.append(piece.data(), qsizetype(piece.size())); });
    writer.document(*this);
    return out;
}

SyncPayload SyncPayload::decode(const QByteArray& bytes, SyncJson::DateForm dates)
{
    return SyncJson::decodeDocument<SyncPayload>(bytes, dates);
}

SyncPayload SyncPayload::decodeBackup(const QByteArray& bytes)
{
    // Memory can also run out outside the reading itself (between the two attempts, while an
    // error is built or the records handed back): every such end is a decode error too.
    try {
        std::optional<SyncPayload> out;
        SyncJson::readEitherDateForm([&](SyncJson::DateForm dates) { out.emplace(decode(bytes, dates)); });
        return std::move(*out);
    } catch (const std::bad_alloc&) {
        throw SyncJson::DecodeError::outOfMemory();
    }
}

SyncPayload SyncPayload::decodeEach(const QByteArray& bytes, SyncJson::DateForm dates, SyncPayloadSink& sink)
{
    std::optional<SyncPayload> out;
    SyncJson::readDocument(bytes, [&](SyncJson::Reader& in) {
        AccountDTO account;
        CategoryDTO category;
        TransactionDTO transaction;
        ObjectiveDTO objective;
        BudgetDTO budget;
        VariableExpenseDTO expense;
        const auto claim = [&](const Field<SyncPayload>& f, SyncJson::Reader& r) {
            const std::string_view key(f.key, f.keyLength);
            if (key == "transactions")
                SyncJson::readEach(r, dates, transaction, [&](const TransactionDTO& t) { sink.transaction(t); });
            else if (key == "accounts")
                SyncJson::readEach(r, dates, account, [&](const AccountDTO& a) { sink.account(a); });
            else if (key == "categories")
                SyncJson::readEach(r, dates, category, [&](const CategoryDTO& c) { sink.category(c); });
            else if (key == "objectives")
                SyncJson::readEach(r, dates, objective, [&](const ObjectiveDTO& o) { sink.objective(o); });
            else if (key == "budgets")
                SyncJson::readEach(r, dates, budget, [&](const BudgetDTO& b) { sink.budget(b); });
            else if (key == "variableExpenses")
                SyncJson::readEach(r, dates, expense, [&](const VariableExpenseDTO& v) { sink.variableExpense(v); });
            else
                return false;
            return true;
        };
        out.emplace();
        SyncJson::readRecordInto(*out, in, dates, claim);
    });
    return std::move(*out);
}
