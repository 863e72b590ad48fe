/*
 * Runs one command of a command-line host: performing an intent, answering an entity query,
 * searching the index or listing the shortcuts. main builds the application object and the
 * services, parses the arguments and passes them to runCommand, which picks the function by the
 * first word. Answers go to stdout as JSON lines, while errors and questions go to stderr, and the
 * returned int becomes the exit status. The search command with a chosen hit goes on through
 * runIntent, so it opens the app the same way as a run. All ways out pass through the shutdown
 * steps at the end of main, whose order matters.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QThreadPool>
#include <QTimer>

#include "App/SpotlightManager.h"
#include "CofreloVersion.h"
#include "App/AppServices.h"
#include "Intents/AppIntent.h"
#include "Intents/FinanceEntities.h"
#include "Intents/FinanceEntityQueries.h"
#include "Intents/FinanceShortcuts.h"
#include "Intents/GetBalanceIntent.h"
#include "Intents/RegistrarGastoInteligenteIntent.h"
#include "Intents/StoreWriterWiring.h"
#include "Intents/TransactionTypeEnum.h"
#include "Intents/WidgetNavigationIntents.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Notifications/NotificationManager.h"
#include "Platform/Display.h"
#include "Platform/Json.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Preferences.h"
#include "Platform/SearchableIndex.h"
#include "Platform/SingleInstance.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Platform/UserNotificationCenter.h"
#include "Sync/FinanceBackupManager.h"
#include "Sync/FinanceSyncManager.h"
#include "Views/Intents/SnippetRenderer.h"
#include "Views/Styling/Styling.h"

namespace {

// Longest wait for the notices and the data-changed hook before the host exits anyway.
constexpr int settleTimeoutMs = 15000;
// Gap between two looks at whether a run has settled. The timeout is checked at the same looks, so
// the real end may come one gap after it.
constexpr int settlePollMs = 50;
// Counted in bytes of the typed line before it is decoded, so accented letters use up more than
// one.
constexpr int maxAnswerLength = 4096;
// The parser and runCommand share this name, but wantsSnippetImage spells it out again because it
// reads argv before a parser exists. A rename has to reach both places.
const QString snippetPngOption = QStringLiteral("snippet-png");
const QString openResultOption = QStringLiteral("open");

// Writes the text and its line break in one call, with the length taken from the byte array. The
// flush matters because a run may go on waiting for seconds after its answer, and the reader of a
// pipe should have the line by then.
void printLine(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Tells a running app (if any) what changed; it never starts the app.
bool handOff(const QString& argument)
{
    // The callers here drop the returned value, so a message that reaches no running app changes
    // neither the output nor the exit status of the run.
    return SingleInstance::sendToRunning(SingleInstance::defaultServerName(), { argument }, 1000);
}

// Returns the exit status along with printing, so that a command can end with "return fail(...)".
// The message goes to stderr and leaves stdout to the JSON answers.
int fail(const QString& message)
{
    printLine(stderr, QStringLiteral("Error: ") + message);
    return 1;
}

// Shared by the entity branches that read UUIDs. The text it gets was already cut to 100
// characters by identifiers.
QString notAnId(const QString& text)
{
    return Text::formatted(loc("«%@» no es un id."), { text });
}

// Asks for a missing required value on a terminal; empty when there is none to ask.
std::optional<QString> ask(const IntentParameterInfo& parameter)
{
    // With stdin piped or redirected nobody can answer, so the run fails at once with the
    // parameter's name instead of blocking on a read.
    if (!isatty(STDIN_FILENO))
        return std::nullopt;
    // A parameter without a prompt of its own is asked for by its title, as in "Title: ".
    const QString question = parameter.prompt.isEmpty() ? parameter.title + QLatin1Char(':') : parameter.prompt;
    const QByteArray prompt = (question + QLatin1Char(' ')).toUtf8();
    // The question goes to stderr, so that a caller capturing stdout still gets nothing but the
    // JSON. It doesn't end in a line break, hence the explicit flush.
    std::fwrite(prompt.constData(), 1, size_t(prompt.size()), stderr);
    std::fflush(stderr);
    std::string line;
    // An int, not a char: EOF must stay distinct from the byte 0xFF.
    int c = 0;
    while ((c = std::fgetc(stdin)) != EOF && c != '\n' && line.size() < maxAnswerLength)
        line.push_back(char(c));
    // End of input counts as no answer only when nothing was typed before it. Just pressing Enter
    // gives an empty text, which goes on to setParameter like any other value.
    if (c == EOF && line.empty())
        return std::nullopt;
    // Decoded as UTF-8 once the line is complete, since a single letter may have arrived as
    // several bytes.
    return QString::fromStdString(line);
}

// The part common to the entity objects, under their "display" key. A missing subtitle or image
// leaves its key out here, unlike the entities' own optional fields, which are written as null.
OrderedJson displayJson(const EntityDisplayRepresentation& display)
{
    OrderedJson out { { "title", display.title.toStdString() } };
    if (display.subtitle)
        out["subtitle"] = display.subtitle->toStdString();
    if (display.image)
        out["image"] = display.image->toStdString();
    return out;
}

// One overload per entity type, picked by listJson from the element type. The absent subtitle and
// icon become null, so a reader finds the same keys in any account.
OrderedJson entityJson(const FinanceAccountEntity& e)
{
    OrderedJson out { { "id", Text::uuidString(e.id).toStdString() }, { "name", e.name.toStdString() } };
    out["subtitle"] = e.subtitle ? OrderedJson(e.subtitle->toStdString()) : OrderedJson();
    out["iconName"] = e.iconName ? OrderedJson(e.iconName->toStdString()) : OrderedJson();
    out["display"] = displayJson(e.displayRepresentation());
    return out;
}

OrderedJson entityJson(const TransactionCategoryEntity& e)
{
    return { { "id", Text::uuidString(e.id).toStdString() }, { "name", e.name.toStdString() }, { "type", e.type.toStdString() },
        { "display", displayJson(e.displayRepresentation()) } };
}

// A default-built OrderedJson is null, which keeps the key in the object and tells "no value"
// apart from an empty text.
OrderedJson optionalJson(const std::optional<QString>& text)
{
    return text ? OrderedJson(text->toStdString()) : OrderedJson();
}

// The number counterpart of optionalJson. Zero is a value and is written as 0; only an empty
// optional gives null.
template<class T>
OrderedJson optionalNumberJson(const std::optional<T>& value)
{
    return value ? OrderedJson(*value) : OrderedJson();
}

// The limit and both days may be unset, and then show as null rather than 0, which would read as a
// real figure.
OrderedJson entityJson(const CreditCardEntity& e)
{
    return { { "id", Text::uuidString(e.id).toStdString() }, { "name", e.name.toStdString() }, { "creditLimit", optionalNumberJson(e.creditLimit) },
        { "statementDay", optionalNumberJson(e.statementDay) }, { "paymentDay", optionalNumberJson(e.paymentDay) },
        { "subtitleDetail", optionalJson(e.subtitleDetail) }, { "display", displayJson(e.displayRepresentation()) } };
}

OrderedJson entityJson(const BudgetCategoryEntity& e)
{
    return { { "id", Text::uuidString(e.id).toStdString() }, { "name", e.name.toStdString() }, { "monthlyLimit", e.monthlyLimit },
        { "subtitleDetail", optionalJson(e.subtitleDetail) }, { "display", displayJson(e.displayRepresentation()) } };
}

// This entity is labelled by "title" where the others have "name"; readers of the JSON depend on
// that key.
OrderedJson entityJson(const FinanceObjectiveEntity& e)
{
    return { { "id", Text::uuidString(e.id).toStdString() }, { "title", e.title.toStdString() }, { "targetAmount", e.targetAmount },
        { "currentAmount", e.currentAmount }, { "subtitleDetail", optionalJson(e.subtitleDetail) },
        { "display", displayJson(e.displayRepresentation()) } };
}

// The id is plain text here, not a UUID, which is why the "get" command hands its arguments to
// this entity's query without parsing them first.
OrderedJson entityJson(const RecurringExpenseEntity& e)
{
    return { { "id", e.id.toStdString() }, { "name", e.name.toStdString() }, { "estimatedMonthlyAmount", e.estimatedMonthlyAmount },
        { "frequencyName", e.frequencyName.toStdString() }, { "subtitleDetail", optionalJson(e.subtitleDetail) },
        { "dueDate", e.dueDate ? OrderedJson(e.dueDate->isoString().toStdString()) : OrderedJson() },
        { "display", displayJson(e.displayRepresentation()) } };
}

// Needs an entityJson overload for E declared above this template, so a new entity type brings its
// own overload first.
template<class E>
OrderedJson listJson(const QList<E>& entities)
{
    // Made an array explicitly: a default-built value would print an empty list as null instead of
    // [].
    OrderedJson out = OrderedJson::array();
    for (const E& e : entities)
        out.push_back(entityJson(e));
    return out;
}

// Reads all the texts or none: the first that isn't a UUID ends the loop, leaves its first 100
// characters in `bad` and drops the ids read before it. Callers have to look at `bad` before they
// use the list, because an empty list alone doesn't tell a failure from no ids given.
QList<QUuid> identifiers(const QStringList& texts, QString* bad)
{
    QList<QUuid> out;
    for (const QString& text : texts) {
        // Spaces around an id are ignored, while the error message quotes the text as it was
        // given.
        const auto id = Text::parseUuid(text.trimmed());
        if (!id) {
            *bad = text.left(100);
            return {};
        }
        out.append(*id);
    }
    return out;
}

// "entity list|search|default|get TYPE [TEXT | ID...]": answers an entity query as JSON.
int runEntityQuery(FinanceContainerProvider& store, const FinanceManager& engine, const QStringList& arguments)
{
    // Built up front because an argument count that is too low, an unknown command and an unknown
    // type all end in this same message.
    const QString usage = Text::formatted(loc("entity necesita list, search TEXTO, default o get ID... y un tipo: %@."),
        { QStringLiteral("FinanceAccountEntity, TransactionCategoryEntity, FinanceBalanceEntity, CreditCardEntity, BudgetCategoryEntity, "
                         "FinanceObjectiveEntity, RecurringExpenseEntity") });
    if (arguments.size() < 2)
        return fail(usage);
    const QString& command = arguments[0];
    const QString& type = arguments[1];
    // What follows the command and the type has two readings: separate ids for "get", or the words
    // of one search text.
    const QStringList rest = arguments.mid(2);
    // Joined with single spaces, so a text needs no shell quotes: the arguments "search", TYPE,
    // "Tarjeta", "Oro" look for "Tarjeta Oro".
    const QString text = rest.join(QLatin1Char(' '));
    QString bad;
    // Starts as null, which is also what gets printed when a query has no default to give.
    OrderedJson out;
    if (type == QLatin1String("FinanceAccountEntity")) {
        if (command == QLatin1String("list"))
            out = listJson(FinanceAccountQuery::allEntities(store));
        else if (command == QLatin1String("search"))
            out = listJson(FinanceAccountQuery::entities(store, text));
        else if (command == QLatin1String("default")) {
            const auto found = FinanceAccountQuery::defaultResult(store);
            out = found ? entityJson(*found) : OrderedJson();
        } else if (command == QLatin1String("get")) {
            const QList<QUuid> ids = identifiers(rest, &bad);
            // One unreadable id refuses the whole request before the store is asked, so a caller
            // doesn't get a shorter list without knowing why.
            if (!bad.isEmpty())
                return fail(notAnId(bad));
            out = listJson(FinanceAccountQuery::entities(store, ids));
        } else
            return fail(usage);
    } else if (type == QLatin1String("TransactionCategoryEntity")) {
        // For categories "list" gives the suggested ones, and "default" is a valid command whose
        // answer is always null.
        if (command == QLatin1String("list"))
            out = listJson(TransactionCategoryQuery::suggestedEntities(store));
        else if (command == QLatin1String("search"))
            out = listJson(TransactionCategoryQuery::entities(store, text));
        else if (command == QLatin1String("default"))
            out = OrderedJson();
        else if (command == QLatin1String("get")) {
            const QList<QUuid> ids = identifiers(rest, &bad);
            if (!bad.isEmpty())
                return fail(notAnId(bad));
            out = listJson(TransactionCategoryQuery::entities(store, ids));
        } else
            return fail(usage);
    } else if (type == QLatin1String("CreditCardEntity") || type == QLatin1String("BudgetCategoryEntity")
        || type == QLatin1String("FinanceObjectiveEntity")) {
        // Runs the chosen command for three entity types that differ only in their queries, which
        // come in as four callables. Being a generic lambda, it is compiled anew for each set of
        // them, so every type keeps its own entityJson overload. An empty optional means failure,
        // either an unknown command or a bad id; a missing default is a success holding a JSON
        // null.
        const auto answer = [&](auto list, auto search, auto byDefault, auto byIds) -> std::optional<OrderedJson> {
            if (command == QLatin1String("list"))
                return listJson(list());
            if (command == QLatin1String("search"))
                return listJson(search(text));
            if (command == QLatin1String("default")) {
                const auto found = byDefault();
                return found ? entityJson(*found) : OrderedJson();
            }
            if (command == QLatin1String("get")) {
                const QList<QUuid> ids = identifiers(rest, &bad);
                return bad.isEmpty() ? std::optional(listJson(byIds(ids))) : std::nullopt;
            }
            return std::nullopt;
        };
        std::optional<OrderedJson> found;
        // Budget queries take the engine besides the store; the callables hide that difference
        // from `answer`.
        if (type == QLatin1String("CreditCardEntity"))
            found = answer([&] { return CreditCardQuery::allEntities(store); }, [&](const QString& t) { return CreditCardQuery::entities(store, t); },
                [&] { return CreditCardQuery::defaultResult(store); }, [&](const QList<QUuid>& ids) { return CreditCardQuery::entities(store, ids); });
        else if (type == QLatin1String("BudgetCategoryEntity"))
            found = answer([&] { return BudgetCategoryQuery::allEntities(store, engine); }, [&](const QString& t) { return BudgetCategoryQuery::entities(store, engine, t); },
                [&] { return BudgetCategoryQuery::defaultResult(store, engine); }, [&](const QList<QUuid>& ids) { return BudgetCategoryQuery::entities(store, engine, ids); });
        else
            found = answer([&] { return FinanceObjectiveQuery::allEntities(store); }, [&](const QString& t) { return FinanceObjectiveQuery::entities(store, t); },
                [&] { return FinanceObjectiveQuery::defaultResult(store); }, [&](const QList<QUuid>& ids) { return FinanceObjectiveQuery::entities(store, ids); });
        // Tested before `found`, because a bad id leaves `found` empty too and would otherwise be
        // reported as wrong usage.
        if (!bad.isEmpty())
            return fail(notAnId(bad));
        if (!found)
            return fail(usage);
        out = *found;
    } else if (type == QLatin1String("RecurringExpenseEntity")) {
        // Same commands as for accounts, except that "get" passes its words on as they are, since
        // these ids are texts.
        if (command == QLatin1String("list"))
            out = listJson(RecurringExpenseQuery::allEntities(store));
        else if (command == QLatin1String("search"))
            out = listJson(RecurringExpenseQuery::entities(store, text));
        else if (command == QLatin1String("default")) {
            const auto found = RecurringExpenseQuery::defaultResult(store);
            out = found ? entityJson(*found) : OrderedJson();
        } else if (command == QLatin1String("get"))
            out = listJson(RecurringExpenseQuery::entities(store, rest));
        else
            return fail(usage);
    } else if (type == QLatin1String("FinanceBalanceEntity")) {
        // A balance lives only as the value of one run: nothing to list or find.
        if (command == QLatin1String("default"))
            out = OrderedJson();
        else if (command == QLatin1String("list") || command == QLatin1String("search") || command == QLatin1String("get"))
            out = OrderedJson::array();
        else
            return fail(usage);
    } else {
        return fail(usage);
    }
    // The successful branches meet here, so an answer is one line of compact JSON whatever the
    // type: an array, an object or null.
    printLine(stdout, QString::fromStdString(out.dump()));
    return 0;
}

// "shortcuts": the app shortcuts with their phrases (the application's name in its slot; a
// parameter's slot once per value kept by the last refresh) and parameter presentations.
int listShortcuts()
{
    // A copy of its own, since the cases of the enumerations are added to it below. It maps a
    // parameter's name to the values that fill its slot.
    QHash<QString, QStringList> values = FinanceShortcuts::parameterValues();
    // An enumeration's slot stands for each of its cases.
    for (const TransactionTypeEnum type : TransactionTypeEnum::allCases())
        values[QStringLiteral("type")].append(type.rawValue());
    // Spoken phrases use a period's title, whereas typeText lists its raw value for the command
    // line.
    for (const BackupPeriodOption period : BackupPeriodOption::allCases())
        values[QStringLiteral("period")].append(period.title());
    OrderedJson out = OrderedJson::array();
    for (const AppShortcut& shortcut : FinanceShortcuts::appShortcuts()) {
        OrderedJson phrases = OrderedJson::array();
        for (const AppShortcutPhrase& phrase : shortcut.phrases) {
            // An empty name means the phrase has no slot and is listed once as it stands.
            // Otherwise it is listed once per value: three values give three phrases, and a
            // parameter without values gives none.
            const QString parameter = phrase.parameter();
            const QStringList slotValues = values.value(parameter);
            if (parameter.isEmpty())
                phrases.push_back(phrase.text().toStdString());
            for (const QString& value : slotValues)
                phrases.push_back(phrase.text(value).toStdString());
        }
        OrderedJson entry { { "intent", shortcut.intent.toStdString() }, { "shortTitle", shortcut.shortTitle.toStdString() },
            { "systemImage", shortcut.systemImage.toStdString() }, { "phrases", phrases } };
        // Shortcuts without a presentation have no "parameter" key at all.
        if (const auto& p = shortcut.presentation) {
            OrderedJson titles = OrderedJson::array();
            // The prefix and the value are joined as they are, so any space between them has to be
            // part of the prefix.
            for (const QString& value : values.value(p->parameter))
                titles.push_back((p->summaryPrefix + value).toStdString());
            entry["parameter"] = { { "name", p->parameter.toStdString() }, { "options", p->optionsQuery.toStdString() },
                { "collectionTitle", p->collectionTitle.toStdString() }, { "collectionImage", p->collectionImage.toStdString() },
                { "shortcutTitles", titles } };
        }
        out.push_back(entry);
    }
    printLine(stdout, QString::fromStdString(out.dump()));
    return 0;
}

// "run TYPE [name=value]...": sets the parameters (asking a terminal for missing required
// ones), performs the intent, prints its result as one JSON object (dialog, value, snippet),
// opens the app on the intent's link, draws the snippet when asked, then waits until the
// notices it scheduled were delivered and the data-changed hook has run.
int runIntent(QCoreApplication& app, const AppServices& services, const QStringList& arguments, const QString& snippetPng)
{
    if (arguments.isEmpty())
        return fail(Text::formatted(loc("run necesita un tipo de intent: %@."), { IntentRegistry::typeNames().join(QStringLiteral(", ")) }));
    // Made by name from the first argument; the rest are its parameters. An unknown name gives a
    // null pointer, and the error then lists the names that exist.
    std::unique_ptr<AppIntent> intent = IntentRegistry::make(arguments.first());
    if (!intent)
        return fail(Text::formatted(loc("No hay ningún intent «%@»; los que hay: %@."),
            { arguments.first().left(100), IntentRegistry::typeNames().join(QStringLiteral(", ")) }));
    // Handed over before the first setParameter, so the intent has its services by the time it
    // reads values and performs. They belong to `services`, which main keeps until the process
    // ends.
    intent->setEngine(services.engine());
    intent->setNotificationCenter(services.notificationCenter());
    intent->setStore(services.store());
    intent->setMessageBoard(services.messageBoard());
    // A parameter given twice is refused: neither value is taken over the other.
    QSet<QString> given;
    for (const QString& assignment : arguments.mid(1)) {
        // Splits at the first "=", so "titleText=a=b" sets titleText to "a=b" and "titleText="
        // passes an empty value on. A word without "=" gives -1 and "=5" gives 0; both are refused
        // for lack of a name.
        const qsizetype equals = assignment.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return fail(loc("Los parámetros se escriben nombre=valor."));
        // Only a name the intent took once comes again here.
        const QString name = assignment.left(equals);
        if (given.contains(name))
            return fail(Text::formatted(loc("El parámetro «%@» se dio más de una vez; escríbelo una sola vez."), { name }));
        QString error;
        if (!intent->setParameter(name, assignment.mid(equals + 1), &error))
            return fail(error);
        // Noted only after the intent accepted it, so the set holds known names and nothing else.
        given.insert(name);
    }
    // Asked after the given values are set, so a question comes up just for what the command line
    // left out.
    for (const IntentParameterInfo& missing : intent->missingRequiredParameters()) {
        const auto answer = ask(missing);
        if (!answer)
            return fail(Text::formatted(loc("Falta el valor de «%@»."), { loc(missing.title) }));
        QString error;
        // An answer goes through the same check as a value from the command line. One that is
        // refused ends the run; the question isn't repeated.
        if (!intent->setParameter(missing.name, *answer, &error))
            return fail(error);
    }

    // A running app opens the pending Wallet reviews when the intent asks for them.
    ObserverToken reviews = services.messageBoard().addObserver(
        QStringLiteral("OpenPendingWalletReviews"), [](const Notification&) { handOff(IntentHandOff::openPendingWalletReviews); });
    // From here to wireStoreWriter the handling of notices and saves is put in place. It has to
    // come before perform, which is where the intent may schedule and save.
    UserNotificationCenter& notices = services.notificationCenter();
    NotificationManager::checkLateNoticesAgainstStore(notices);
    // This process ends at once: its notices are shown and answered by processes of their own.
    notices.setShowsThroughNoticeProcesses(true, false);
    notices.startDelivery();
    // The intent's saves run their follow-ups in this process.
    wireStoreWriter(services);

    const IntentOutcome outcome = intent->perform();
    // A failed intent prints its reason and leaves with status 1: no JSON, no message to a running
    // app and no wait for notices.
    if (!outcome.ok())
        return fail(outcome.error);
    // Copied out of the const outcome because notes about the input values are added to its
    // dialog, each after a space.
    IntentResult result = *outcome.result;
    for (const QString& note : intent->inputNotes())
        result.dialog += QLatin1Char(' ') + note;
    // The intent saved: a running app merges the change before anything else reaches it.
    if (result.savedChanges)
        handOff(IntentHandOff::storeChanged);
    // Comes after the message about saved changes, so that the app has been told of them before it
    // is sent to the link.
    if (!result.openLink.isEmpty() && !SingleInstance::openInApp({ result.openLink }))
        return fail(loc("No se pudo abrir la app."));
    OrderedJson json { { "dialog", result.dialog.toStdString() }, { "value", result.value.toStdString() },
        { "snippet", result.snippet.toStdString() } };
    // Printed before the drawing and the wait, so a caller has the result without sitting through
    // up to 15 seconds of settling. A drawing that fails later still turns the status into 1.
    printLine(stdout, QString::fromStdString(json.dump()));
    if (!snippetPng.isEmpty()) {
        QStringList errors;
        const std::unique_ptr<Styling> styling = Styling::make(services.settings());
        // An intent without a snippet view takes the path of a null image, so the one check below
        // covers both "nothing to draw" and a failed rendering. Reasons collected by the renderer
        // are added to the message.
        const QImage image = result.snippetView.isEmpty() ? QImage()
                                                          : SnippetRenderer::render(*styling, services.settings(), services.language(), result.snippetView, result.snippetValues,
                                                                SnippetRenderer::defaultWidth, &errors);
        if (image.isNull())
            return fail((QStringList(loc("El intent no muestra ninguna tarjeta que dibujar.")) + errors).join(QLatin1Char(' ')));
        // The format is named outright, so the file is a PNG whatever its name ends in.
        if (!image.save(snippetPng, "PNG"))
            return fail(Text::formatted(loc("No se pudo escribir %@."), { snippetPng }));
    }

    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    // Settled means that no notice is left undelivered and no sync is pending. The limit is
    // strict: a look at exactly 15000 ms still waits, and the next one quits. The lambda holds
    // references to locals of this function, which stay alive because app.exec() returns before
    // they go.
    const auto quitWhenSettled = [&] {
        const bool settled = notices.undeliveredCount() == 0 && !services.watchSync().hasPendingSync();
        if (settled || waited.elapsed() > settleTimeoutMs)
            app.quit();
    };
    QObject::connect(&poll, &QTimer::timeout, &app, quitWhenSettled);
    // The timer fires only inside the event loop below. A run that saved gets its first look after
    // one full interval.
    poll.start(settlePollMs);
    // A run that saved nothing looks as soon as what it queued was handled, not a poll later.
    if (!result.savedChanges)
        QTimer::singleShot(0, &app, quitWhenSettled);
    // Returns once quitWhenSettled asks for it. The status is 0 after a timeout as well: the
    // intent itself has succeeded by then.
    app.exec();
    return 0;
}

// The index's hits for `text`. A damaged index is made again empty: it is filled by `search`
// from the store, and its writes are done, before it answers.
QList<SearchableItem> searchIndex(SpotlightManager& search, FinanceContainerProvider& store, const QString& text)
{
    // The count is compared around the search because a reset happens inside it, and an index just
    // emptied answers with no hits, exactly like a text that matches nothing.
    const int resets = SearchableIndex::resetCount();
    QList<SearchableItem> hits = SearchableIndex::defaultIndex().search(text);
    // Unchanged count: the hits stand, and the store isn't opened for them.
    if (SearchableIndex::resetCount() == resets)
        return hits;
    StoreError error;
    // If the store can't be opened there is nothing to fill the index from. The failure goes to
    // the log and the search still answers with the hits it has.
    ModelContainer* container = store.container(&error);
    if (!container) {
        logLine(QStringLiteral("⚠️ The search index could not be filled again: ") + error.toString());
        return hits;
    }
    search.indexAllData(container->mainContext(), true);
    // The second search has to see the new entries, so it can't start while they are being
    // written. Its own reset count isn't looked at, so a search refills the index at most once.
    search.waitForWrites();
    return SearchableIndex::defaultIndex().search(text);
}

// Drawing a snippet needs a GUI application (offscreen without a display).
// "search TEXT": the system search's hits for TEXT, one JSON line each, best first, with the
// link that opens them. With --open N, the Nth hit (from 1) is opened through its entity's
// open intent instead.
int runSearch(QCoreApplication& app, const AppServices& services, const QStringList& words, const QString& openIndex)
{
    if (words.isEmpty())
        return fail(loc("search necesita un texto."));
    // The words are joined into one text, so a phrase needs no quotes.
    const QList<SearchableItem> hits = searchIndex(services.search(), services.store(), words.join(QLatin1Char(' ')));
    if (!openIndex.isEmpty()) {
        bool ok = false;
        // Numbers count from 1 in the order the plain search prints. With three hits, "3" opens
        // hits[2], while "0", "4" and "abc" are refused.
        const int n = openIndex.toInt(&ok);
        if (!ok || n < 1 || n > hits.size())
            return fail(Text::formatted(loc("No hay ningún resultado número %@."), { openIndex.left(20) }));
        const SearchableItem& hit = hits[n - 1];
        // Anything but an objective goes to the account intent, so an index entry of a further
        // type would need its own case here.
        const QString intent = hit.entityType == SpotlightManager::objectiveEntityType ? OpenObjectiveEntityIntent::staticTypeName()
                                                                                       : OpenAccountEntityIntent::staticTypeName();
        // Goes through runIntent like a typed command, with the entry's identifier as the target.
        // What gets printed is therefore the intent's result, not the hit. The empty last argument
        // means no picture.
        return runIntent(app, services, { intent, QStringLiteral("target=") + hit.uniqueIdentifier }, {});
    }
    // No hits print nothing and still count as success.
    for (const SearchableItem& hit : hits) {
        const OrderedJson line { { "id", hit.uniqueIdentifier.toStdString() }, { "type", hit.entityType.toStdString() },
            { "title", hit.title.toStdString() }, { "subtitle", hit.subtitle.toStdString() }, { "link", hit.link.toStdString() } };
        printLine(stdout, QString::fromStdString(line.dump()));
    }
    return 0;
}

// A value to show in an example of a parameter: a sample of its name, else of its type. The
// open intents take records by id only.
QString sampleValue(const IntentParameterInfo& parameter, bool idsOnly)
{
    if (idsOnly && parameter.type == IntentValueType::entity)
        return QStringLiteral("<id>");
    // Kept across calls, since the help asks for a sample once per parameter shown.
    static const QHash<QString, QString> samples {
        { QStringLiteral("amount"), QStringLiteral("250") }, { QStringLiteral("titleText"), QStringLiteral("Café") },
        { QStringLiteral("merchant"), QStringLiteral("Starbucks") }, { QStringLiteral("cardName"), QStringLiteral("Oro") },
        { QStringLiteral("card"), QStringLiteral("Oro") }, { QStringLiteral("account"), QStringLiteral("Nómina") },
        { QStringLiteral("category"), QStringLiteral("Comida") }, { QStringLiteral("objective"), QStringLiteral("Viaje") },
        { QStringLiteral("expense"), QStringLiteral("Renta") }, { QStringLiteral("basis"), QStringLiteral("cash") },
        { QStringLiteral("period"), QStringLiteral("month") }, { QStringLiteral("type"), QStringLiteral("Gasto") },
        { QStringLiteral("customFileName"), QStringLiteral("mi-respaldo") },
    };
    // The name wins over the type: a number called "amount" shows 250, and any other number falls
    // through to 100.50.
    if (const auto it = samples.constFind(parameter.name); it != samples.constEnd())
        return *it;
    // Enumerations and texts without a sample of their own leave the switch and get the general
    // word below it.
    switch (parameter.type) {
    case IntentValueType::number: return QStringLiteral("100.50");
    case IntentValueType::integer: return QStringLiteral("3");
    case IntentValueType::boolean: return QStringLiteral("true");
    case IntentValueType::date: return QStringLiteral("2026-06-15");
    case IntentValueType::entity: return QStringLiteral("<id>");
    case IntentValueType::enumeration:
    case IntentValueType::text: break;
    }
    return QStringLiteral("texto");
}

// The words in brackets after a parameter's name in the help. They describe the written form a
// value takes on the command line.
QString typeText(const IntentParameterInfo& parameter, bool idsOnly)
{
    switch (parameter.type) {
    case IntentValueType::number: return loc("número, como 100.50");
    case IntentValueType::integer: return loc("número entero");
    case IntentValueType::boolean: return loc("true o false");
    case IntentValueType::date: return loc("fecha, yyyy-MM-dd o yyyy-MM-ddTHH:mm");
    case IntentValueType::entity: return idsOnly ? loc("un id de «entity list»") : loc("un nombre o un id de «entity list»");
    // The options are known here by the parameter's name, for "type" and "period". An enumeration
    // under another name gets the general wording until it has its own branch.
    case IntentValueType::enumeration: {
        QStringList options;
        if (parameter.name == QLatin1String("type"))
            for (const TransactionTypeEnum type : TransactionTypeEnum::allCases())
                options.append(type.rawValue());
        if (parameter.name == QLatin1String("period"))
            for (const BackupPeriodOption period : BackupPeriodOption::allCases())
                options.append(period.rawValue());
        return options.isEmpty() ? loc("una de sus opciones") : options.join(QStringLiteral(", "));
    }
    case IntentValueType::text: break;
    }
    return loc("texto");
}

// The intents "run" takes: each with its parameters and a command line that runs it.
QString intentsHelp()
{
    QStringList lines { loc("Intents (run INTENT nombre=valor ...):"),
        loc("Los nombres de los ejemplos (Oro, Nómina, Comida, Viaje, Renta) son muestras: da los que tienen tus datos, como los "
            "lista «entity list TIPO». Un registro se nombra por su nombre entero, o por palabras enteras de él que solo su nombre "
            "tiene (card=Oro para «Tarjeta Oro»); las palabras que tienen varios nombres se rechazan, nombrándolos.") };
    for (const QString& name : IntentRegistry::typeNames()) {
        // Made just to be asked for its texts and parameters; it gets no services and is never
        // performed.
        const std::unique_ptr<AppIntent> intent = IntentRegistry::make(name);
        lines.append(QString());
        const QString description = intent->intentDescription();
        lines.append(QStringLiteral("  ") + name + QStringLiteral(": ") + intent->title() + QLatin1Char('.')
            + (description.isEmpty() ? QString() : QLatin1Char(' ') + description));
        const QList<IntentParameterInfo> parameters = intent->parameters();
        // Decided by the name alone: an intent whose type name starts with "Open" is shown as
        // taking ids and not names. A new intent with that prefix gets the same help text.
        const bool idsOnly = name.startsWith(QLatin1String("Open"));
        // The command counts as one element, which is how the check after the loop sees that no
        // required parameter was added.
        QStringList example { QStringLiteral("cofrelo-shortcuts run ") + name };
        for (const IntentParameterInfo& parameter : parameters) {
            // A required number comes out as "amount= (número, como 100.50, obligatorio) "
            // followed by its title.
            lines.append(QStringLiteral("    ") + parameter.name + QStringLiteral("=") + QStringLiteral(" (") + typeText(parameter, idsOnly)
                + (parameter.required ? QStringLiteral(", ") + loc("obligatorio") : QString()) + QStringLiteral(") ") + parameter.title);
            if (parameter.required)
                example.append(parameter.name + QLatin1Char('=') + sampleValue(parameter, idsOnly));
        }
        // Without required values, the first parameters show how values are written.
        if (example.size() == 1)
            for (qsizetype i = 0; i < std::min<qsizetype>(parameters.size(), 2); ++i)
                example.append(parameters[i].name + QLatin1Char('=') + sampleValue(parameters[i], idsOnly));
        lines.append(QStringLiteral("    ") + loc("Ejemplo:") + QLatin1Char(' ') + example.join(QLatin1Char(' ')));
    }
    return lines.join(QLatin1Char('\n'));
}

// The command of the parsed command line.
int runCommand(QCoreApplication& app, const AppServices& services, const QCommandLineParser& parser)
{
    // The words left once the options are taken out, so --open and --snippet-png may stand before
    // or after the command.
    const QStringList positional = parser.positionalArguments();
    // No command at all is not an error: nothing is printed and the status is 0.
    if (positional.isEmpty())
        return 0;
    // An option that wasn't given has an empty value, which runIntent and runSearch take as not
    // asked for.
    if (positional.first() == QLatin1String("run"))
        return runIntent(app, services, positional.mid(1), parser.value(snippetPngOption));
    if (positional.first() == QLatin1String("entity"))
        return runEntityQuery(services.store(), services.engine(), positional.mid(1));
    if (positional.first() == QLatin1String("search"))
        return runSearch(app, services, positional.mid(1), parser.value(openResultOption));
    if (positional.first() == QLatin1String("shortcuts"))
        return listShortcuts();
    return fail(Text::formatted(loc("No hay ninguna orden «%@»."), { positional.first().left(100) }));
}

// Looks at the raw arguments because the kind of application object depends on the answer, and the
// parser needs that object's argument list. Both spellings count: "--snippet-png FILE" and
// "--snippet-png=FILE".
bool wantsSnippetImage(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--snippet-png" || arg.startsWith("--snippet-png="))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Name and version are set first; the version line and the ${applicationName} slot of the help
    // text take them from here.
    QCoreApplication::setApplicationName(QStringLiteral("cofrelo-shortcuts"));
    QCoreApplication::setApplicationVersion(QStringLiteral(COFRELO_VERSION));
    std::unique_ptr<QCoreApplication> app;
    if (wantsSnippetImage(argc, argv)) {
        // The variable has to be set before QGuiApplication is built, which reads it while
        // starting. A platform the user chose is left as it is, and so is a session with a
        // display.
        if (!hasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        // The other commands draw nothing, so they run without a window system or a platform
        // plugin.
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    installLogHandler();
    // The host converts with the rates the app stored and never fetches them: a run starts no
    // network request.
    ExchangeRateService::setReadOnlyProcess(true);
    RegistrarGastoInteligenteIntent::useMerchantCategoryEngine();
    // Built first: the host's messages, its help among them, and Qt's own are in the app's language.
    const std::unique_ptr<AppServices> services = AppServices::forShortcuts();
    // Has to come before the parser below: its descriptions are turned into text as they are
    // added, and a later change of language wouldn't reach them.
    services->language().installQtTranslations();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringList { loc("Atajos de ${applicationName}: ejecuta los intents de la app, responde a las consultas de sus entidades y busca en su índice."),
            loc("Un intent que rechaza sus valores sale con el estado 1 y dice por qué."), QString(), intentsHelp() }
            .join(QLatin1Char('\n')));
    // Kept because parse() only notes that the option was given; the checks below act on it
    // through these objects.
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();
    // The last argument names a value, and that is what makes the option take one. The next option
    // does the same with N.
    parser.addOption({ snippetPngOption, loc("Con run: también dibuja la tarjeta del intent en ARCHIVO (PNG)."), loc("ARCHIVO") });
    parser.addOption({ openResultOption, loc("Con search: abre en la app el resultado número N (desde 1)."), QStringLiteral("N") });
    parser.addPositionalArgument(loc("orden"),
        loc("run INTENT [nombre=valor ...]: ejecuta un intent e imprime su resultado. entity list|search|default|get TIPO [TEXTO | ID "
            "...]: responde a una consulta de entidades. search TEXTO: lista los resultados de la búsqueda del sistema con sus enlaces. "
            "shortcuts: lista los atajos de la app."));
    // The branches below set this and fall through instead of returning, since the steps after
    // them must run after failures too. Help wins over the version, and either one over a command.
    int status = 0;
    // Parsed, not processed: every way out leaves through the end below.
    if (!parser.parse(app->arguments()))
        status = fail(parser.errorText());
    else if (parser.isSet(helpOption))
        printLine(stdout, parser.helpText().chopped(1));
    else if (parser.isSet(versionOption))
        printLine(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion());
    else
        status = runCommand(*app, *services, parser);
    // Preferences that waited for a lock another process holds are written before leaving.
    PreferenceSuite::finishSharedWrites();
    // The container goes while the application and the store's bookkeeping still exist, on
    // every way out, not among the statics at exit.
    services->store().close();
    // Background jobs still running end while the application exists.
    QThreadPool::globalInstance()->waitForDone(2000);
    // Everything the host wrote is saved and announced by now. The application stays to the
    // end: a thread that starts an event loop once it is gone prints Qt's complaint into the
    // host's answer. Static destructors of the platform layers race with Qt's own teardown
    // threads in a short-lived process, so the host leaves without running them.
    std::fflush(nullptr);
    // Skips the destructors of `app` and `services` along with the static ones. It isn't bound to
    // write out stdio buffers either, so the flush of all streams has to come right before it.
    std::_Exit(status);
}
