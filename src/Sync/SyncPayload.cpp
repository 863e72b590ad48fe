/*
 * Converts stored finance records to document records and back, and a whole payload to JSON bytes
 * and back. The field lists of the stored records drive it: macros expand each list into a key
 * table, a copy out of the record, a copy into it and a check of its numbers. Writing goes from
 * those copies through the key tables to the compact or the pretty writer. Reading uses the same
 * tables, either into one payload held in memory or with most lists handed record by record to a
 * sink. Links to other records travel as identifiers only and are not restored by the copies here.
 */
#include "Sync/SyncPayload.h"

#include <array>
#include <cmath>
#include <new>
#include <string_view>
#include <type_traits>

using SyncJson::Field;
using SyncJson::field;

namespace {

// Each document key of a field list, as SyncJson reads and writes it, for the record `Dto`.
#define COFRELO_KEY_FIELD(member, form, ...) COFRELO_KEY_FIELD_##form(member)
// The member's own name, turned into text, is the JSON key, so renaming a member changes the
// document format and older documents no longer match it.
#define COFRELO_KEY_FIELD_same(member) field<&Dto::member>(#member),
// An alias without parameters: the preprocessor replaces the name first, then reads the
// parenthesis after it as the argument of the "same" form.
#define COFRELO_KEY_FIELD_orAbsent COFRELO_KEY_FIELD_same
#define COFRELO_KEY_FIELD_backupOnly COFRELO_KEY_FIELD_same
// Expands to nothing, so such a field has no key; the matching member macro declares no member for
// it either.
#define COFRELO_KEY_FIELD_storeOnly(member)
// Points at the identifier member named by `key`, not at the link, which the document record does
// not have.
#define COFRELO_KEY_LINK(member, key) field<&Dto::key>(#key),
#define COFRELO_DOCUMENT_KEYS(LIST) LIST(COFRELO_KEY_FIELD, COFRELO_KEY_LINK)

// The form is pasted onto the macro name to choose the statement: a field with form backupOnly
// becomes COFRELO_COPY_OUT_backupOnly(member). The trailing arguments, the member's default value,
// are dropped here.
#define COFRELO_COPY_OUT(member, form, ...) COFRELO_COPY_OUT_##form(member)
#define COFRELO_COPY_OUT_same(member) out.member = record.member.get();
#define COFRELO_COPY_OUT_orAbsent COFRELO_COPY_OUT_same
// Without `withBackupFields` the member keeps the default it was declared with. The parameter is
// unused for lists that have no such field, hence the cast to void in `from`.
#define COFRELO_COPY_OUT_backupOnly(member)                                                                                         \
    if (withBackupFields)                                                                                                          \
        out.member = record.member.get();
#define COFRELO_COPY_OUT_storeOnly(member)
#define COFRELO_COPY_OUT_LINK(member, key) out.key = idOf(record.member.get());

#define COFRELO_COPY_IN(member, form, ...) COFRELO_COPY_IN_##form(member)
#define COFRELO_COPY_IN_same(member) record.member = member;
#define COFRELO_COPY_IN_backupOnly COFRELO_COPY_IN_same
// The document member is an optional here. Assigning only when it holds a value lets the record
// keep its own default for a key the document lacks.
#define COFRELO_COPY_IN_orAbsent(member)                                                                                            \
    if (member)                                                                                                                    \
        record.member = *member;
#define COFRELO_COPY_IN_storeOnly(member)
// Turning an identifier into a record needs a lookup that `applyTo` has no means for;
// RecordBuilder in the payload store does it after this copy.
#define COFRELO_COPY_IN_LINK(member, key)

#define COFRELO_FINITE(member, form, ...) COFRELO_FINITE_##form(member)
// Each entry adds its own leading "&&" to the "return true" of `numbersAreFinite`, so two fields
// give "true && isFiniteValue(a) && isFiniteValue(b)" and a list without any still compiles.
#define COFRELO_FINITE_same(member) &&isFiniteValue(member)
#define COFRELO_FINITE_orAbsent COFRELO_FINITE_same
#define COFRELO_FINITE_backupOnly COFRELO_FINITE_same
#define COFRELO_FINITE_storeOnly(member)
#define COFRELO_FINITE_LINK(member, key)

// The copies both ways and the check of the numbers of `Dto`, from its field list.
#define COFRELO_DEFINE_DOCUMENT_COPIES(Dto, LIST)                                                                                   \
    Dto Dto::from(const Source& record, bool withBackupFields)                                                                     \
    {                                                                                                                              \
        Dto out;                                                                                                                   \
        (void)withBackupFields;                                                                                                    \
        LIST(COFRELO_COPY_OUT, COFRELO_COPY_OUT_LINK)                                                                              \
        return out;                                                                                                                \
    }                                                                                                                              \
    void Dto::applyTo(Source& record) const { LIST(COFRELO_COPY_IN, COFRELO_COPY_IN_LINK) }                                        \
    bool Dto::numbersAreFinite() const { return true LIST(COFRELO_FINITE, COFRELO_FINITE_LINK); }

// An empty link gives an empty optional.
template<class T>
std::optional<QUuid> idOf(const T* record)
{
    return record ? std::optional<QUuid>(record->id) : std::nullopt;
}

// Only doubles and optional doubles can fail, on NaN or an infinity. An absent optional passes,
// and so does every other type.
template<class T>
bool isFiniteValue(const T& value)
{
    if constexpr (std::is_same_v<T, double>)
        return std::isfinite(value);
    else if constexpr (std::is_same_v<T, std::optional<double>>)
        return !value || std::isfinite(*value);
    else
        return true;
}

// `list` with the field of key `moved` taken out and put back right after the one of `after`.
template<class R, std::size_t N>
constexpr std::array<Field<R>, N> movedAfter(std::array<Field<R>, N> list, std::string_view moved, std::string_view after)
{
    // N means not found. The reads of `list[from]` would then be out of range, which a constant
    // expression rejects, so a misspelt `moved` key stops the build.
    std::size_t from = N;
    for (std::size_t i = 0; i < N; ++i)
        if (std::string_view(list[i].key) == moved)
            from = i;
    const Field<R> taken = list[from];
    // Closes the gap, leaving a stale copy in the last slot. That is why the search below stops
    // before it.
    for (std::size_t i = from; i + 1 < N; ++i)
        list[i] = list[i + 1];
    // Without a match for `after` the field goes last.
    std::size_t to = N - 1;
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (std::string_view(list[i].key) == after)
            to = i + 1;
    // Opens the slot from the back so that nothing is overwritten before it is moved. With A B C
    // D, moving D after A gives to = 1; C and B shift right and D lands in slot 1: A D B C.
    for (std::size_t i = N - 1; i > to; --i)
        list[i] = list[i - 1];
    list[to] = taken;
    return list;
}

} // namespace

std::span<const Field<AccountDTO>> AccountDTO::fields()
{
    using Dto = AccountDTO;
    // The key macros refer to `Dto`, so the alias above must stand before this line. Static
    // storage keeps the returned span valid after the call.
    static constexpr Field<Dto> list[] = { COFRELO_DOCUMENT_KEYS(COFRELO_FINANCE_ACCOUNT_FIELDS) };
    return list;
}
COFRELO_DEFINE_DOCUMENT_COPIES(AccountDTO, COFRELO_FINANCE_ACCOUNT_FIELDS)

std::span<const Field<CategoryDTO>> CategoryDTO::fields()
{
    using Dto = CategoryDTO;
    static constexpr Field<Dto> list[] = { COFRELO_DOCUMENT_KEYS(COFRELO_TRANSACTION_CATEGORY_FIELDS) };
    return list;
}
COFRELO_DEFINE_DOCUMENT_COPIES(CategoryDTO, COFRELO_TRANSACTION_CATEGORY_FIELDS)

std::span<const Field<TransactionDTO>> TransactionDTO::fields()
{
    using Dto = TransactionDTO;
    // The last macro supplies both remaining arguments, the key to move and the key it follows.
    // Only the written order changes; the copies below still follow the plain field list.
    static constexpr auto list = movedAfter(std::array { COFRELO_DOCUMENT_KEYS(COFRELO_FINANCE_TRANSACTION_FIELDS) },
        COFRELO_FINANCE_TRANSACTION_WRITTEN_AFTER);
    return list;
}
COFRELO_DEFINE_DOCUMENT_COPIES(TransactionDTO, COFRELO_FINANCE_TRANSACTION_FIELDS)

std::span<const Field<ObjectiveProgressEntryDTO>> ObjectiveProgressEntryDTO::fields()
{
    using Dto = ObjectiveProgressEntryDTO;
    static constexpr Field<Dto> list[] = { COFRELO_DOCUMENT_KEYS(COFRELO_OBJECTIVE_PROGRESS_ENTRY_FIELDS) };
    return list;
}
COFRELO_DEFINE_DOCUMENT_COPIES(ObjectiveProgressEntryDTO, COFRELO_OBJECTIVE_PROGRESS_ENTRY_FIELDS)

std::span<const Field<ObjectiveDTO>> ObjectiveDTO::fields()
{
    using Dto = ObjectiveDTO;
    // `entries` is added by hand because it is not in the field list. The generated `from`,
    // `applyTo` and `numbersAreFinite` therefore do not touch it: objectiveRecord fills it, and
    // RecordBuilder walks it on restore.
    static constexpr Field<Dto> list[] = { COFRELO_DOCUMENT_KEYS(COFRELO_FINANCE_OBJECTIVE_FIELDS) field<&Dto::entries>("entries") };
    return list;
}
COFRELO_DEFINE_DOCUMENT_COPIES(ObjectiveDTO, COFRELO_FINANCE_OBJECTIVE_FIELDS)

std::span<const Field<BudgetDTO>> BudgetDTO::fields()
{
    using Dto = BudgetDTO;
    static constexpr Field<Dto> list[] = { COFRELO_DOCUMENT_KEYS(COFRELO_BUDGET_FIELDS) };
    return list;
}
COFRELO_DEFINE_DOCUMENT_COPIES(BudgetDTO, COFRELO_BUDGET_FIELDS)

std::span<const Field<VariableExpenseDTO>> VariableExpenseDTO::fields()
{
    using Dto = VariableExpenseDTO;
    static constexpr Field<Dto> list[] = { COFRELO_DOCUMENT_KEYS(COFRELO_VARIABLE_RECURRING_EXPENSE_FIELDS) };
    return list;
}
COFRELO_DEFINE_DOCUMENT_COPIES(VariableExpenseDTO, COFRELO_VARIABLE_RECURRING_EXPENSE_FIELDS)

std::span<const Field<AIChatMessageDTO>> AIChatMessageDTO::fields()
{
    using Dto = AIChatMessageDTO;
    static constexpr Field<Dto> list[] = { COFRELO_DOCUMENT_KEYS(COFRELO_AI_CHAT_MESSAGE_FIELDS) };
    return list;
}
COFRELO_DEFINE_DOCUMENT_COPIES(AIChatMessageDTO, COFRELO_AI_CHAT_MESSAGE_FIELDS)

std::span<const Field<AIChatSessionDTO>> AIChatSessionDTO::fields()
{
    using Dto = AIChatSessionDTO;
    // As with objectives, the nested list is outside the generated copies: `from` returns a
    // session whose messages are empty.
    static constexpr Field<Dto> list[] = { COFRELO_DOCUMENT_KEYS(COFRELO_AI_CHAT_SESSION_FIELDS) field<&Dto::messages>("messages") };
    return list;
}
COFRELO_DEFINE_DOCUMENT_COPIES(AIChatSessionDTO, COFRELO_AI_CHAT_SESSION_FIELDS)

std::span<const Field<SyncPayload>> SyncPayload::fields()
{
    // Kept by hand: a payload member without a line here is neither written nor read. A new list
    // that should reach the sink also needs a branch in `decodeEach`.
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

// Collects the whole document in memory. SyncPayloadStore::writeBackup feeds the same writer but
// passes each piece on instead.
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
        // `decode` finishes before `emplace` runs, so an attempt that throws leaves no half-read
        // payload behind.
        SyncJson::readEitherDateForm([&](SyncJson::DateForm dates) { out.emplace(decode(bytes, dates)); });
        // The move is spelled out because returning `*out` alone would copy the payload.
        return std::move(*out);
    } catch (const std::bad_alloc&) {
        // Other decode errors pass through unchanged, as only bad_alloc is caught.
        throw SyncJson::DecodeError::outOfMemory();
    }
}

// Tries just the one date form it is given. A caller that wants the other form calls again and
// must first undo what the sink did, as insertBackup does with a rollback.
SyncPayload SyncPayload::decodeEach(const QByteArray& bytes, SyncJson::DateForm dates, SyncPayloadSink& sink)
{
    std::optional<SyncPayload> out;
    SyncJson::readDocument(bytes, [&](SyncJson::Reader& in) {
        // One record per type serves its whole list, so a reference the sink receives holds that
        // data only during the call.
        AccountDTO account;
        CategoryDTO category;
        TransactionDTO transaction;
        ObjectiveDTO objective;
        BudgetDTO budget;
        VariableExpenseDTO expense;
        // Returning true says the value was consumed here. False leaves the key to the ordinary
        // reading into `out`, as for chatSessions, timestamp and the other keys not named below.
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
