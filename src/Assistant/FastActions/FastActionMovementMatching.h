#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "Assistant/AIContextData.h"

// Which of the user's accounts and categories a movement sentence means.
namespace FastActionParser {

struct AccountMatch {
    QString accountName;
    // The words of `input` that named the account, which leave the title.
    std::optional<QString> phrase;
    // The words (as typed) that fit several accounts, or a kind of account the person keeps
    // none of: no account is taken, the person says which of `candidates`.
    std::optional<QString> ambiguousWord;
    QStringList candidates;
};

// How a short name the person typed ("Banco", "Nómina") picks one of the accounts: the
// accounts whose folded name starts with it or holds it as a whole word. Only one such account
// is a match; two or more are ambiguous.
struct PartialNameMatch {
    enum class Kind { none, unique, ambiguous };
    Kind kind = Kind::none;
    // The account's name as stored, for a unique match.
    std::optional<QString> accountName;
};
// `words` is compared folded; names equal to `excluded` are skipped, and a text shorter than
// three letters picks nothing.
PartialNameMatch matchAccountByPartialName(const QString& words, const QList<AIAccountDTO>& accounts,
    const QString& excluded = QString());

// Every account the short name fits, in the given order, one per folded name.
QList<const AIAccountDTO*> accountsByPartialName(const QString& words, const QList<AIAccountDTO>& accounts,
    const QString& excluded = QString());

// The account a name given elsewhere (a model's proposal, a picker's text) means: the same name
// folded, else the longest whole account name inside it, else a unique partial name, else the
// one account of the kind it names ("tarjeta de débito", "cuenta bancaria"), else a word of it
// that names one account only. Nothing when none or several fit.
std::optional<QString> accountNamed(const QString& words, const QList<AIAccountDTO>& accounts);

// By name (the first account in the given order that the sentence names; a name inside a longer
// account's name counts as the longer one), then the words of a kind of account after any
// linking word ("con tarjeta de débito", "de la tarjeta", "from the bank": the accounts whose
// name holds them, else those of that kind), then a unique partial name after "con", "desde" or
// "pagado con", then cash words; the cash account when none is named. Words that fit several
// accounts, or a kind the person keeps none of, take none: the person says which.
AccountMatch matchMovementAccount(const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts,
    const QString& cashAccountName);

struct TransferMatch {
    AccountMatch origin;
    std::optional<QString> destination;
    // The words of `input` that named the destination, which leave the title.
    std::optional<QString> destinationPhrase;
    // The origin was named after "de", "del" or "desde" and the destination after "a", "al",
    // "hacia" or "para": the sentence moves money between two accounts whatever its verb.
    bool joined = false;
};
// The account after "de", "del" or "desde" is the origin and the one after "a", "al", "hacia"
// or "para" the destination, wherever they stand in the sentence and whatever the accounts'
// order; whole names before the words of a kind of account ("de la tarjeta de débito", "a la
// cuenta digital"), and those before partial ones; a kind or a word several accounts fit on the
// origin's side is asked, never cash. Without a linking word before it, a named account is
// the origin; without any, the origin follows `matchMovementAccount`. The two are never the same
// account.
TransferMatch matchTransferAccounts(const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts,
    const QString& cashAccountName);
// `lower` with every whole account name it holds blanked out (same length; the longest name
// where names overlap), so that no word of a name reads as a type or a category.
QString withoutAccountNames(const QString& lower, const QList<AIAccountDTO>& accounts);

// What a movement sentence says before its amount and title: its type ("Gasto", "Ingreso",
// "Transferencia", or empty when neither its words nor a category they give can tell) and its
// accounts. The account names are found and left out before any type word is read; two
// accounts joined by "de/desde/from … a/hacia/para/to …" (or "a … de …") make a transfer from the
// first to the second whatever the verb. The first verb of the sentence tells the type in
// Spanish or English; "pasé", "mandé", "moví", "sent" make a transfer only once a destination
// account is named. A withdrawal ("retiré", "saqué", "withdrew") is a transfer into the cash
// account from the account it names, else from the only other account, else from none; a deposit
// ("deposité", "deposit") mirrors it, from cash into the account it names. Money someone paid in
// ("me depositaron", "me transfirieron", "someone deposited") is an income into the account it
// names, else into the one debit or digital account, else the person says which: a deposit never
// lands in cash unless the words say so. For an expense or an income the origin follows
// `matchMovementAccount` and there is no destination.
struct MovementReading {
    QString type;
    TransferMatch accounts;
    bool withdrawal = false;
    // Cash put into an account: an account asked about is where it went.
    bool deposit = false;
};
MovementReading readMovement(const QString& lower, const QString& input, const QList<AIAccountDTO>& accounts,
    const QString& cashAccountName, const QList<AICategoryDTO>& categories);

// The first verb of `lower` (folded, its account names left out) and the kind it tells.
enum class VerbKind { none, transfer, withdrawal, received, income, deposit, expense, moving };
struct VerbMatch {
    VerbKind kind = VerbKind::none;
    qsizetype start = 0;
    qsizetype length = 0;
};
std::optional<VerbMatch> firstVerb(const QString& lower);

// Whether a sentence (folded, its account names left out) is written in English: by its own
// verbs and small words ("spent … on", "pagué … de"), which tell how the person was speaking
// whatever the app's language; the app's language when they tell neither.
bool readsAsEnglish(const QString& lower);

// By topic words of the title, then a category name standing as a word of the title; nothing
// when no word gives one (the person chooses). Some words are read in the sentence's language
// ("gas" is fuel in English, the household's in Spanish): `language` ("es", "en") when the
// caller read it from the whole sentence, else as readsAsEnglish reads the title.
std::optional<QString> matchMovementCategory(const QString& title, const QString& type, const QList<AICategoryDTO>& categories,
    const QString& language = {});

} // namespace FastActionParser
