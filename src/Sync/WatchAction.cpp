/*
 * Turns watch commands into JSON and back. A command travels as an object whose member name is the
 * case name and whose value holds the arguments under "_0" and "_1". Decoding finds that member
 * first, then goes back to read its value in the form its kind calls for; encoding writes only the
 * fields that kind uses. Both directions take the names from caseName, so they agree on the
 * spelling.
 */
#include "Sync/WatchAction.h"

#include <algorithm>
#include <iterator>

using SyncJson::DecodeError;
using SyncJson::Json;

namespace {

// decode looks a member's name up in this list, so a kind left out of it would be skipped as an
// unknown member even if caseName and readCommand handle it.
constexpr WatchAction::Kind allKinds[] = { WatchAction::Kind::addTransaction, WatchAction::Kind::addObjectiveProgress,
    WatchAction::Kind::deleteTransaction, WatchAction::Kind::editTransaction };

} // namespace

WatchAction WatchAction::addTransaction(TransactionDTO record)
{
    WatchAction a;
    a.kind = Kind::addTransaction;
    a.transaction = std::move(record);
    return a;
}

WatchAction WatchAction::addObjectiveProgress(const QUuid& objectiveId, double amount)
{
    WatchAction a;
    a.kind = Kind::addObjectiveProgress;
    a.id = objectiveId;
    a.amount = amount;
    return a;
}

WatchAction WatchAction::deleteTransaction(const QUuid& transactionId)
{
    WatchAction a;
    a.kind = Kind::deleteTransaction;
    a.id = transactionId;
    return a;
}

WatchAction WatchAction::editTransaction(TransactionDTO record)
{
    WatchAction a;
    a.kind = Kind::editTransaction;
    a.transaction = std::move(record);
    return a;
}

// Changing one of these spellings changes both what decode accepts and what toJson writes. A value
// outside the enum gives an empty string.
QString WatchAction::caseName(Kind kind)
{
    switch (kind) {
    case Kind::addTransaction: return QStringLiteral("addTransaction");
    case Kind::addObjectiveProgress: return QStringLiteral("addObjectiveProgress");
    case Kind::deleteTransaction: return QStringLiteral("deleteTransaction");
    case Kind::editTransaction: return QStringLiteral("editTransaction");
    }
    return {};
}

namespace {

// The members of each command, by their position names.
struct RecordArguments {
    TransactionDTO _0;
    static std::span<const SyncJson::Field<RecordArguments>> fields()
    {
        static constexpr SyncJson::Field<RecordArguments> list[] = { SyncJson::field<&RecordArguments::_0>("_0") };
        return list;
    }
};

struct ProgressArguments {
    QUuid _0;
    double _1 = 0;
    static std::span<const SyncJson::Field<ProgressArguments>> fields()
    {
        static constexpr SyncJson::Field<ProgressArguments> list[]
            = { SyncJson::field<&ProgressArguments::_0>("_0"), SyncJson::field<&ProgressArguments::_1>("_1") };
        return list;
    }
};

struct IdArguments {
    QUuid _0;
    static std::span<const SyncJson::Field<IdArguments>> fields()
    {
        static constexpr SyncJson::Field<IdArguments> list[] = { SyncJson::field<&IdArguments::_0>("_0") };
        return list;
    }
};

// Expects the reader to stand at the command's value, where decode has put it. Adding and editing
// carry the same single record, so they share a branch and differ only in the kind that is set.
WatchAction readCommand(WatchAction::Kind kind, SyncJson::Reader& in)
{
    constexpr auto dates = SyncJson::DateForm::Seconds;
    switch (kind) {
    case WatchAction::Kind::addTransaction:
    case WatchAction::Kind::editTransaction: {
        WatchAction a;
        a.kind = kind;
        a.transaction = SyncJson::readRecord<RecordArguments>(in, dates)._0;
        return a;
    }
    case WatchAction::Kind::addObjectiveProgress: {
        const auto args = SyncJson::readRecord<ProgressArguments>(in, dates);
        return WatchAction::addObjectiveProgress(args._0, args._1);
    }
    case WatchAction::Kind::deleteTransaction:
        return WatchAction::deleteTransaction(SyncJson::readRecord<IdArguments>(in, dates)._0);
    }
    throw DecodeError(DecodeError::Kind::DataCorrupted, QString(), QStringLiteral("unknown command"));
}

} // namespace

WatchAction WatchAction::decode(const QByteArray& bytes)
{
    std::optional<WatchAction> action;
    SyncJson::readDocument(bytes, [&](SyncJson::Reader& in) {
        // The commands are counted before any is read; a repeated member replaces the earlier one.
        int casesSeen = 0;
        Kind found = Kind::addTransaction;
        qsizetype valueAt = 0;
        in.beginObject();
        bool first = true;
        std::string_view key;
        while (in.nextMember(first, key)) {
            const auto* kind = std::find_if(std::begin(allKinds), std::end(allKinds),
                [&](Kind k) { return caseName(k).toStdString() == key; });
            if (kind != std::end(allKinds)) {
                // One bit per kind, so the same name twice still counts as one while two names
                // leave two bits. An add and a delete give 1 | 4 = 5, and 5 & 4 is not zero, so
                // the check below refuses them; two deletes give 4, and 4 & 3 is zero.
                casesSeen |= 1 << int(*kind);
                found = *kind;
                valueAt = in.offset();
            }
            in.skipValue();
        }
        if (casesSeen == 0 || casesSeen & (casesSeen - 1))
            throw DecodeError(DecodeError::Kind::TypeMismatch, QString(), QStringLiteral("Invalid number of keys found, expected one."));
        // The end of the object is kept because reading the value moves the reader back inside it;
        // the last seek returns there, so that readDocument goes on after the whole object.
        const qsizetype end = in.offset();
        in.seek(valueAt);
        try {
            action = readCommand(found, in);
        } catch (DecodeError& e) {
            // readCommand knows only the path inside the value, so the command's name is put in
            // front to make the path start at the document.
            e.prependKey(caseName(found).toStdString());
            throw;
        }
        in.seek(end);
    });
    return *action;
}

// Progress of 25 on an objective gives a member "addObjectiveProgress" whose object has the
// identifier as "_0" and 25 as "_1".
Json WatchAction::toJson() const
{
    SyncJson::ObjectWriter values;
    switch (kind) {
    case Kind::addTransaction:
    case Kind::editTransaction: values.set("_0", transaction.toJson()); break;
    case Kind::addObjectiveProgress:
        values.set("_0", id);
        values.set("_1", amount);
        break;
    case Kind::deleteTransaction: values.set("_0", id); break;
    }
    Json out = Json::object();
    out[caseName(kind).toStdString()] = values.take();
    return out;
}

QByteArray WatchAction::encoded() const { return SyncJson::compact(toJson()); }
