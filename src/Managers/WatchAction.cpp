/*
 * Turns commands into JSON and back. A command is an object whose single known key is the
 * command's name, and that key's value holds the arguments under "_0" and, for objective progress,
 * "_1". Reading runs from decode through SyncJson::parse to fromJson; writing runs from encoded
 * through toJson to SyncJson::compact. Both directions take the key from caseName, which keeps
 * them matched, and kind decides which of transaction, id and amount carry meaning.
 */
#include "Managers/WatchAction.h"

using SyncJson::DecodeError;
using SyncJson::Json;

namespace {

// fromJson looks only for the kinds listed here. A new kind left out of this list would still be
// written by toJson, but reading it back would end in the "expected one" error.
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

// These texts are the keys of the encoded document, so changing one makes commands encoded under
// the old text unreadable. The empty result after the switch is reached only by a value outside
// the enumerators.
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

WatchAction WatchAction::decode(const QByteArray& bytes) { return fromJson(SyncJson::parse(bytes)); }

WatchAction WatchAction::fromJson(const Json& document)
{
    if (!document.is_object())
        throw DecodeError(DecodeError::Kind::TypeMismatch, QString(), QStringLiteral("expected an object"));
    const Json* member = nullptr;
    Kind kind = Kind::addTransaction;
    int found = 0;
    for (Kind k : allKinds) {
        const auto it = document.find(caseName(k).toStdString());
        if (it != document.end()) {
            ++found;
            // Points into the caller's document instead of copying the value, so the document has
            // to stay alive until the arguments are read.
            member = &*it;
            kind = k;
        }
    }
    // Only known names are counted: an empty object gives 0 and an object with both
    // "addTransaction" and "deleteTransaction" gives 2, and both are refused. An unknown extra key
    // next to one known command does not change the count.
    if (found != 1)
        throw DecodeError(DecodeError::Kind::TypeMismatch, QString(), QStringLiteral("Invalid number of keys found, expected one."));

    const QString path = caseName(kind);
    const SyncJson::ObjectReader values(*member, path, SyncJson::DateForm::Seconds);
    switch (kind) {
    case Kind::addTransaction:
    case Kind::editTransaction: {
        const Json* record = values.member("_0");
        if (!record)
            throw DecodeError(DecodeError::Kind::KeyNotFound, values.pathOf("_0"), QStringLiteral("the required key is missing"));
        WatchAction a;
        a.kind = kind;
        // The nested record gets its own reader, so the date form has to be passed again here, and
        // the extended path lets an error point inside "_0".
        a.transaction = TransactionDTO::fromJson(SyncJson::ObjectReader(*record, values.pathOf("_0"), SyncJson::DateForm::Seconds));
        return a;
    }
    case Kind::addObjectiveProgress: {
        // Read in its own statement so that "_0" is checked before "_1". As two arguments of one
        // call their order would be unspecified, and so would the error reported when both are
        // bad.
        const QUuid id = values.uuid("_0");
        return addObjectiveProgress(id, values.number("_1"));
    }
    case Kind::deleteTransaction:
        return deleteTransaction(values.uuid("_0"));
    }
    throw DecodeError(DecodeError::Kind::DataCorrupted, QString(), QStringLiteral("unknown command"));
}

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
    // Wraps the arguments under the command's name; a deletion becomes
    // {"deleteTransaction":{"_0":id}}.
    out[caseName(kind).toStdString()] = values.take();
    return out;
}

QByteArray WatchAction::encoded() const { return SyncJson::compact(toJson()); }
