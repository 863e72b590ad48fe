/*
 * Drives the shortcuts host with command-line arguments and compares its exit code, its printed
 * answer or error, what it handed to the app (handOffs) and what the store holds afterwards. The
 * usual path is to insert records through ctx(), save them so that the host can read them, run the
 * host, then refresh ctx() before reading back what the host wrote. Three tests call an intent's
 * perform() in this process instead, on sharedStore and engine, to set the language or force a
 * failure from inside. The language is shared state: a test sets it before a run and puts it back
 * to System afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTranslator>
#include <QTest>

#include <nlohmann/json.hpp>

#include "App/PrivacyManager.h"
#include "App/SpotlightManager.h"
#include "Intents/AddTransactionIntent.h"
#include "Intents/AppIntent.h"
#include "Intents/FinanceShortcuts.h"
#include "Intents/WalletFixture.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/Budget.h"
#include "Models/FinanceObjective.h"
#include "Models/MerchantCategoryRule.h"
#include "Models/WalletCardMapping.h"
#include "Models/TransactionCategory.h"
#include "Models/VariableRecurringExpense.h"
#include "Platform/AppPaths.h"
#include "Platform/Calendar.h"
#include "Platform/Preferences.h"
#include "Platform/NotificationCenter.h"
#include "Platform/SearchableIndex.h"
#include "Platform/SingleInstance.h"
#include "Platform/Text.h"
#include "Platform/WidgetCenter.h"
#include "Support/Faults.h"
#include "Support/TestEnvironment.h"
#include "Sync/FinanceSyncManager.h"
#include "Views/Shell/MainTabViewModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ShellNotifications.h"

namespace {

// Holds no state of its own: the context, the store, the settings, the recorded hand-offs and
// host() itself are inherited. The helpers here shorten the two steps that recur, adding a
// movement through the host and reading back the one just stored.
class IntentHostTest : public HostFixture {
protected:
    // Passes the name=value strings on as they are, in the order given and with repeats, so a test
    // can give the same parameter twice and see the host refuse it.
    Run add(const QStringList& parameters) { return host(QStringList { QStringLiteral("run"), QStringLiteral("AddTransactionIntent") } + parameters); }
    // Refreshes first because the host writes outside this context, which would otherwise keep
    // showing the records it had before the run. It takes the end of an unsorted fetch as the
    // newest movement, and returns null on an empty store. Callers that dereference the result
    // directly do so after a run that is expected to store something.
    FinanceTransaction* last()
    {
        ctx().refreshIfStoreChanged();
        const auto all = ctx().fetch<FinanceTransaction>();
        return all.isEmpty() ? nullptr : all.last();
    }
    // The text form in which links and JSON answers carry an id. Tests compare it letter by
    // letter, so its upper case matters: a lower-case id given to the host comes back in this
    // form.
    static QString id(const FinanceAccount* a) { return Text::uuidString(a->id); }
};

// Three passes over the same intent: one movement with neither account nor category, a table of
// accepted variants, and a list of refused inputs. The hand-offs are cleared before the third
// pass, so what they hold at the end can only come from a refusal.
TEST_F(IntentHostTest, AddMovementBooksReviewsAndAnswers)
{
    // This account's currency is set apart from the one account() gives by default, so the
    // currency in the dialog and on the stored movement shows which account was picked.
    FinanceAccount* euros = account(QStringLiteral("Euros"), AccountType::debit, QStringLiteral("EUR"));
    euros->isDefault = true;
    FinanceAccount* pesos = account(QStringLiteral("Pesos"));
    auto* comida = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    ASSERT_TRUE(ctx().save());
    // The closing sentence when both the account and the category are still to be chosen. With
    // just one of them missing, the table below expects a shorter sentence naming that one.
    const QString longDialogEnd = QStringLiteral("Confírmalo en Cofrelo para elegir cuenta y categoría.");

    // Neither account nor category: the visible default account, both review flags.
    Run run = add({ QStringLiteral("amount=1200"), QStringLiteral("titleText=Laptop"), QStringLiteral("installments=12") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Compared as a whole, not by parts: the amount must be formatted in the default account's
    // currency, and the space after the first sentence joins it to the closing one.
    EXPECT_EQ(run.dialog(), QStringLiteral("Listo. Registré un gasto de %1 para Laptop. ").arg(Currency::format(1200, QStringLiteral("EUR"))) + longDialogEnd);
    EXPECT_EQ(run.json()["value"], "Movimiento registrado exitosamente");
    // One write gives exactly one hand-off, holding one argument. It tells a running app to reread
    // the store, so a second entry or a missing one is a failure.
    EXPECT_EQ(handOffs, QList<QStringList> { { QStringLiteral("--store-changed") } });
    EXPECT_TRUE(QFile::exists(WidgetCenter::reloadStampPath())); // the data-changed hook ran before the host left
    FinanceTransaction* t = last();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->account.get(), euros);
    EXPECT_EQ(t->currencyCode, QStringLiteral("EUR"));
    EXPECT_EQ(t->installments, 12);
    // Compares the optional itself with true, so a flag left unset fails here. The table below
    // reads the flags with value_or(false), where unset and false count as the same.
    EXPECT_EQ(t->needsAccountReview, true);
    EXPECT_EQ(t->needsCategoryReview, true);
    // Both merchant fields take the title as it was given. The check after the table shows that
    // they do not take the fallback title when the given one was blank.
    EXPECT_EQ(t->rawMerchantName, QStringLiteral("Laptop"));
    EXPECT_EQ(t->ticketStoreName, QStringLiteral("Laptop"));

    // The row's parameters are added to amount=80 and, unless the row has a title of its own, to
    // titleText=Pago. shortDialog means that nothing is left to choose, so the answer carries no
    // request to confirm; in the rows below it is true exactly when both review flags are false.
    struct Case {
        QStringList parameters;
        int installments;
        bool accountReview, categoryReview;
        QString title;
        bool shortDialog;
    };
    const QString comidaId = Text::uuidString(comida->id);
    // Instalments that make no sense are corrected, not refused: 6 on an income and -3 on an
    // expense are both stored as 1. The name pesos finds Pesos, so case does not count. A title
    // made of nothing, plain blanks, a no-break and an ideographic space, or a zero-width space
    // around a blank counts as empty. The last row must stay last, because the checks after the
    // loop read its movement.
    const Case cases[] = {
        { { QStringLiteral("type=Ingreso"), QStringLiteral("installments=6"), QStringLiteral("account=") + id(pesos),
              QStringLiteral("category=") + comidaId },
            1, false, false, QStringLiteral("Pago"), true },
        { { QStringLiteral("installments=-3"), QStringLiteral("account=") + id(pesos) }, 1, false, true, QStringLiteral("Pago"), false },
        { { QStringLiteral("account=pesos"), QStringLiteral("category=Comida") }, 1, false, false, QStringLiteral("Pago"), true }, // by name
        { { QStringLiteral("titleText="), QStringLiteral("account=") + QUuid::createUuid().toString(QUuid::WithoutBraces) }, 1, true, true,
            QStringLiteral("Movimiento"), false },
        // Nothing to see in the title: stored as "Movimiento", and the answer says so.
        { { QStringLiteral("titleText=   "), QStringLiteral("account=pesos"), QStringLiteral("category=Comida") }, 1, false, false,
            QStringLiteral("Movimiento"), true },
        { { QStringLiteral("titleText=") + QChar(0xA0) + QChar(0x3000), QStringLiteral("account=pesos"), QStringLiteral("category=Comida") },
            1, false, false, QStringLiteral("Movimiento"), true },
        { { QStringLiteral("titleText=") + QChar(0x200B) + QStringLiteral(" ") + QChar(0xFEFF), QStringLiteral("account=") + QUuid::createUuid().toString(QUuid::WithoutBraces) },
            1, true, true, QStringLiteral("Movimiento"), false },
    };
    // Expected in the answer exactly when the stored title is the fallback, so a movement with a
    // real title must not carry the note either.
    const QString untitledNote = QStringLiteral("El título estaba vacío: lo registré como «Movimiento».");
    // t is declared outside the loop and still points to the last row's movement when it ends. Its
    // blank title and unknown account are what the two checks after the loop rely on.
    for (const Case& c : cases) {
        QStringList parameters { QStringLiteral("amount=80") };
        // The default title goes only to rows that bring none: a second titleText would be refused
        // as a repeated parameter, even where the row means to test an empty one.
        if (!c.parameters.join(QLatin1Char(' ')).contains(QStringLiteral("titleText=")))
            parameters.append(QStringLiteral("titleText=Pago"));
        parameters += c.parameters;
        run = add(parameters);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        t = last();
        EXPECT_EQ(t->installments, c.installments) << c.parameters.join(' ').toStdString();
        EXPECT_EQ(t->needsAccountReview.value_or(false), c.accountReview) << c.parameters.join(' ').toStdString();
        EXPECT_EQ(t->needsCategoryReview.value_or(false), c.categoryReview) << c.parameters.join(' ').toStdString();
        EXPECT_EQ(t->title, c.title);
        // Only what is missing is left to choose.
        const QString end = c.accountReview && c.categoryReview ? longDialogEnd
            : c.accountReview                                   ? QStringLiteral("Confírmalo en Cofrelo para elegir la cuenta.")
                                                                : QStringLiteral("Confírmalo en Cofrelo para elegir la categoría.");
        // When neither flag is set, end falls through to the category sentence, and this check
        // then demands that it is absent. The next check looks for the common first word, so that
        // no other closing sentence can slip in for a complete movement.
        EXPECT_EQ(run.dialog().endsWith(end), !c.shortDialog) << run.dialog().toStdString();
        EXPECT_EQ(run.dialog().contains(QStringLiteral("Confírmalo")), !c.shortDialog) << run.dialog().toStdString();
        const bool untitled = c.title == QStringLiteral("Movimiento");
        EXPECT_EQ(run.dialog().contains(untitledNote), untitled) << run.dialog().toStdString();
        if (untitled) {
            // Uses the currency of the stored movement, since the untitled rows land in different
            // accounts. The note about the blank title must follow the first sentence directly,
            // before any request to confirm.
            EXPECT_TRUE(run.dialog().startsWith(
                QStringLiteral("Listo. Registré un gasto de %1 para Movimiento. %2").arg(Currency::format(80, t->currencyCode.get().value_or(QString())), untitledNote)))
                << run.dialog().toStdString();
        }
    }
    EXPECT_EQ(t->rawMerchantName, QString()); // the title as given, not its fallback
    EXPECT_EQ(t->account.get(), euros); // an account that no longer exists falls back to the default

    // Each bad parameter: an error, nothing written, no hand-off.
    handOffs.clear();
    // Counted once before the refusals and compared once after them, so a single stored movement
    // among the refused runs is enough to fail.
    const qsizetype stored = ctx().fetch<FinanceTransaction>().size();
    // Several entries sit just past a limit: 501 characters where 500 are allowed, 361 instalments
    // where 360 are, the last day of 1899 where dates start in 1900. 2026-02-30 has the right
    // shape but names no day, and nan must not pass as an amount merely because number parsers may
    // read it.
    const QStringList bad[] = {
        { QStringLiteral("amount=0"), QStringLiteral("titleText=x") },
        { QStringLiteral("amount=-5"), QStringLiteral("titleText=x") },
        { QStringLiteral("amount=1e13"), QStringLiteral("titleText=x") },
        { QStringLiteral("amount=nan"), QStringLiteral("titleText=x") },
        { QStringLiteral("amount=5"), QStringLiteral("titleText=") + QString(501, QLatin1Char('t')) },
        { QStringLiteral("amount=5"), QStringLiteral("titleText=x"), QStringLiteral("installments=361") },
        { QStringLiteral("amount=5"), QStringLiteral("titleText=x"), QStringLiteral("date=1899-12-31") },
        { QStringLiteral("amount=5"), QStringLiteral("titleText=x"), QStringLiteral("date=2026-02-30") },
        { QStringLiteral("amount=5"), QStringLiteral("titleText=x"), QStringLiteral("type=Transferencia") },
        { QStringLiteral("titleText=x") }, // no terminal to ask for the amount
    };
    for (const QStringList& parameters : bad) {
        run = add(parameters);
        // The label is cut to 60 characters, so that the entry with the 501-character title does
        // not flood a failure message.
        EXPECT_EQ(run.exitCode, 1) << parameters.join(' ').left(60).toStdString();
        // Standard output must stay empty on a refusal: a caller that reads the answer from there
        // gets nothing it could take for a result.
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("Error: "))) << run.err.toStdString();
    }
    // Runs the case without an amount once more to read its wording: the missing parameter is
    // named by its visible label, not by its key amount.
    EXPECT_TRUE(add({ QStringLiteral("titleText=x") }).err.contains(QStringLiteral("«Monto»")));
    // last() already refreshed the context after the final accepted run, so true here would mean
    // that a refused run had written to the store.
    EXPECT_FALSE(ctx().refreshIfStoreChanged());
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), stored);
    EXPECT_TRUE(handOffs.isEmpty());
}

// Each answer says what was done with what was given: an account or category that names no
// record left for review, bidirectional controls taken out (never stored nor echoed), a
// parameter given twice refused with nothing written.
TEST_F(IntentHostTest, AnswersSayWhatWasDoneWithTheInput)
{
    // The default account has a name the answers must repeat, as they say where the movement went
    // when the account asked for was not found.
    FinanceAccount* euros = account(QStringLiteral("Euros"), AccountType::debit, QStringLiteral("EUR"));
    euros->isDefault = true;
    ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    ASSERT_TRUE(ctx().save());

    Run run = add({ QStringLiteral("amount=80"), QStringLiteral("titleText=Pago"), QStringLiteral("account=Nómina Vieja"),
        QStringLiteral("category=Comida") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // An unknown name does not stop the movement: the run succeeds, the default account takes it,
    // and the answer quotes both the name asked for and the account used. The review flag checked
    // below is what leaves the choice open.
    EXPECT_TRUE(run.dialog().contains(QStringLiteral("No encontré la cuenta «Nómina Vieja»: lo registré en «Euros» para que lo revises.")))
        << run.dialog().toStdString();
    EXPECT_TRUE(last()->needsAccountReview.value_or(false));
    run = add({ QStringLiteral("amount=80"), QStringLiteral("titleText=Pago"), QStringLiteral("account=Euros"), QStringLiteral("category=Ropa") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.dialog().contains(QStringLiteral("No encontré la categoría «Ropa»: lo dejé sin categoría para que lo revises.")))
        << run.dialog().toStdString();
    // The account was found by its name in this run, so the note about the category must come
    // alone.
    EXPECT_FALSE(run.dialog().contains(QStringLiteral("No encontré la cuenta")));
    // An id that matches nothing is not repeated to the user: this sentence has no quoted name,
    // unlike the one for Nómina Vieja two runs earlier.
    run = add({ QStringLiteral("amount=80"), QStringLiteral("titleText=Pago"), QStringLiteral("account=") + QUuid::createUuid().toString(QUuid::WithoutBraces),
        QStringLiteral("category=Comida") });
    EXPECT_TRUE(run.dialog().contains(QStringLiteral("No encontré la cuenta: lo registré en «Euros» para que lo revises.")))
        << run.dialog().toStdString();

    // Every bidirectional control, in a title and in a capture's merchant.
    QString marks;
    for (const char16_t mark : { u'\u061C', u'\u200E', u'\u200F', u'\u202A', u'\u202B', u'\u202C', u'\u202D', u'\u202E', u'\u2066',
             u'\u2067', u'\u2068', u'\u2069' })
        marks += QChar(mark);
    // True if any one of the collected marks occurs in the text, so a filter that misses a single
    // mark is noticed.
    const auto hasMark = [&marks](const QString& text) { return std::any_of(marks.begin(), marks.end(), [&](QChar c) { return text.contains(c); }); };
    run = add({ QStringLiteral("amount=80"), QStringLiteral("titleText=Cafe") + marks + QStringLiteral("gpj.exe"),
        QStringLiteral("account=Euros"), QStringLiteral("category=Comida") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The marks are dropped with nothing put in their place: Cafe, twelve marks and gpj.exe become
    // the eleven characters Cafegpj.exe, with no space between the halves.
    EXPECT_EQ(last()->title.get(), QStringLiteral("Cafegpj.exe"));
    // Looks through the whole output and not just the dialog, so a mark echoed in another field of
    // the answer would be found too.
    EXPECT_FALSE(hasMark(run.out));
    EXPECT_TRUE(run.dialog().contains(QStringLiteral("Quité de «Título» los caracteres que cambian la dirección del texto.")))
        << run.dialog().toStdString();
    // The second road that stores a text from outside. A capture's merchant ends up in the title,
    // the raw merchant name and the ticket's store name, so the three are checked, and the note
    // must name this intent's own label for the field.
    run = host({ QStringLiteral("run"), QStringLiteral("RegistrarGastoInteligenteIntent"), QStringLiteral("amount=45"),
        QStringLiteral("merchant=Oxxo") + QChar(0x202E) + QStringLiteral("lanruoj"), QStringLiteral("cardName=Euros") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    FinanceTransaction* captured = last();
    EXPECT_FALSE(hasMark(captured->title.get()) || hasMark(captured->rawMerchantName.get().value_or(QString()))
        || hasMark(captured->ticketStoreName.get().value_or(QString())));
    EXPECT_FALSE(hasMark(run.out));
    EXPECT_TRUE(run.dialog().contains(QStringLiteral("Quité de «Comercio» los caracteres que cambian la dirección del texto.")))
        << run.dialog().toStdString();

    // A parameter given twice: neither value is taken.
    const qsizetype stored = ctx().fetch<FinanceTransaction>().size();
    // The two amounts differ, 5 and 500, so taking either the first or the last would store a
    // movement. The error names the key as it was typed, amount, since that is what the caller has
    // to correct.
    run = add({ QStringLiteral("amount=5"), QStringLiteral("titleText=x"), QStringLiteral("amount=500") });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err.trimmed(), QStringLiteral("Error: El parámetro «amount» se dio más de una vez; escríbelo una sola vez."));
    // False means the store is unchanged since last() refreshed the context after the capture; the
    // count below then confirms it from the records themselves.
    EXPECT_FALSE(ctx().refreshIfStoreChanged());
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), stored);
}

// Another process of the app is stopped holding both preference locks: the host stores the
// movement once and still answers, within the bound of each lock, instead of never.
TEST_F(IntentHostTest, AStoppedProcessHoldingThePreferenceLocksOnlyDelaysTheAnswer)
{
    FinanceAccount* pesos = account(QStringLiteral("Pesos"));
    pesos->isDefault = true;
    ASSERT_TRUE(ctx().save());
    // Both lock files are held, that of the standard suite and that of the app group. Each is the
    // suite's file path with .lock added, so a change in how that name is built must be made here
    // as well.
    testing_support::StoppedLockHolder holder(
        { PreferenceSuite::standard().filePath() + QStringLiteral(".lock"), PreferenceSuite::appGroup().filePath() + QStringLiteral(".lock") });
    // Without this the test could pass for the wrong reason: with the locks free, the host would
    // answer quickly and nothing would have been tried.
    ASSERT_TRUE(holder.isHolding());
    QElapsedTimer elapsed;
    // Started once the locks are known to be held, so the time taken to set up the holder does not
    // count against the host.
    elapsed.start();
    // Read before release(), because the check that looks for it in the host's messages comes
    // after the holder is let go.
    const pid_t holderPid = holder.pid();
    const Run run = add({ QStringLiteral("amount=75"), QStringLiteral("titleText=Café") });
    // Eight waits are a ceiling and not an expected duration. It is written in terms of
    // lockWaitMs, so it moves along when the wait for one lock is changed.
    EXPECT_LT(elapsed.elapsed(), 8 * PreferenceSuite::lockWaitMs) << "the host waited for the locks beyond their bound";
    // Let go as soon as the timing is known, before the first ASSERT of the results can leave the
    // test and before ctx() is used again.
    holder.release();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.dialog().startsWith(QStringLiteral("Listo. Registré un gasto de "))) << run.out.toStdString();
    // The run succeeds and still reports on standard error: a lock that could not be had is a
    // warning with the path and the wait, not a reason to refuse the movement.
    EXPECT_TRUE(run.err.contains(QStringLiteral(".lock for 2 s"))) << run.err.toStdString();
    // The holder is named: this program, forked.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(run.err.contains(QStringLiteral("%1 (pid %2) has held").arg(program).arg(holderPid))) << run.err.toStdString();
    ctx().refreshIfStoreChanged();
    const auto movements = ctx().fetch<FinanceTransaction>();
    // Exactly one: waiting for the locks must not make the host store the movement again.
    ASSERT_EQ(movements.size(), 1);
    EXPECT_EQ(movements.first()->title, QStringLiteral("Café"));
    EXPECT_EQ(movements.first()->account.get(), pesos);
}

// The answer about a blank title in the app's other language.
TEST_F(IntentHostTest, AnUntitledMovementIsToldInEnglishToo)
{
    account(QStringLiteral("Pesos"))->isDefault = true;
    ASSERT_TRUE(ctx().save());
    // The intent reads and writes through sharedStore, so it has to be given the container holding
    // the saved account before perform() runs. The host does not take part in this test.
    sharedStore.adopt(container.get());
    appLanguage.setLanguage(AppLanguage::English);
    AddTransactionIntent intent;
    intent.setStore(sharedStore);
    intent.setEngine(engine);
    intent.amount = 10;
    intent.titleText = QStringLiteral(" ");
    const IntentOutcome outcome = intent.perform();
    // Put back before the ASSERT below, which would leave the test at once on a failure and let
    // English carry over to later tests in the same process.
    appLanguage.setLanguage(AppLanguage::System);
    ASSERT_TRUE(outcome.ok()) << outcome.error.toStdString();
    // The sentence is English but the word in quotes is not translated: the fallback title is
    // stored as Movimiento in either language, and the answer must quote what was stored.
    EXPECT_TRUE(outcome.result->dialog.contains(QStringLiteral("The title was empty: I recorded it as “Movimiento”."))) << outcome.result->dialog.toStdString();
    ctx().refreshIfStoreChanged();
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().last()->title, QStringLiteral("Movimiento"));
}

// No context for the intent (memory ran out): its answer says why, and nothing is written.
TEST_F(IntentHostTest, AnIntentWithoutAContextSaysWhy)
{
    account(QStringLiteral("Pesos"))->isDefault = true;
    ASSERT_TRUE(ctx().save());
    sharedStore.adopt(container.get());
    AddTransactionIntent intent;
    intent.setStore(sharedStore);
    intent.setEngine(engine);
    intent.amount = 10;
    intent.titleText = QStringLiteral("Café");
    // The switch is static and so reaches beyond this intent. It is on just for the one call to
    // perform() and is turned off before the checks, which need a working store.
    ModelContainer::failContextsForTesting(true);
    const IntentOutcome outcome = intent.perform();
    ModelContainer::failContextsForTesting(false);
    EXPECT_FALSE(outcome.ok());
    // The message gives the cause, the data could not be opened, and the consequence, nothing was
    // recorded. A failed save has a different text, checked in the next test.
    EXPECT_EQ(outcome.error, QStringLiteral("No se pudieron abrir tus datos, así que no registré el movimiento. Inténtalo de nuevo."));
    EXPECT_TRUE(ctx().fetch<FinanceTransaction>().isEmpty());
}

// The store is read-only, so the intent gets as far as saving and fails there. It must report the
// error, leave no movement behind and start no sync, which is the trace a completed save would
// leave.
TEST_F(IntentHostTest, FailedSaveIsAnErrorAndRunsNoHook)
{
    account(QStringLiteral("Pesos"));
    reopenReadOnly();
    // Done after reopening: sharedStore must be given the read-only container, or perform() would
    // save without trouble in the earlier one.
    sharedStore.adopt(container.get());
    // Adding the account may itself have scheduled a sync. It must be over before the intent runs,
    // because the check at the end takes a pending sync as proof that the failed save had set one
    // off.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !sync.hasPendingSync(); }, 2000));
    AddTransactionIntent intent;
    intent.setStore(sharedStore);
    intent.setEngine(engine);
    intent.amount = 10;
    intent.titleText = QStringLiteral("Café");
    const IntentOutcome outcome = intent.perform();
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error, QStringLiteral("No se pudo registrar el movimiento. Inténtalo de nuevo."));
    EXPECT_FALSE(sync.hasPendingSync());
    // The movement was built before the save failed, so this also shows that it does not linger as
    // a record of the store.
    EXPECT_TRUE(ctx().fetch<FinanceTransaction>().isEmpty());
}

// Follows a link the whole way: the host hands it off, deliver() gives it to the tab view model,
// and observers on the same board note what is posted. The host alone could only show that the
// link is right, not that the app acts on it in the proper order.
TEST_F(IntentHostTest, OpenIntentsReachTheAppInOrder)
{
    FinanceAccount* pesos = account(QStringLiteral("Pesos"));
    ASSERT_TRUE(ctx().save());
    PrivacyManager privacy { settings };
    const std::unique_ptr<AssistantInputState> input = AssistantInputState::make();
    // Built on the fixture's board, the one the observers below are registered with. With another
    // board the posts would never reach them.
    MainTabViewModel tabs(board, *input);
    tabs.setPrivacy(&privacy);
    QList<std::pair<QString, QVariant>> posts;
    // Kept for the whole test, because the observers are needed again by the second deliver().
    std::vector<ObserverToken> tokens;
    // The five observers append to one list, so the order across different names can be compared
    // as well as the contents. name is captured by value since the loop variable is gone by the
    // time a post arrives.
    for (const QString& name : { ShellNotifications::openAccountFromWidget, ShellNotifications::openAccountFromSpotlight,
             ShellNotifications::dismissAccountDetail, ShellNotifications::setAccountingBasis, ShellNotifications::resetSelectedAccount })
        tokens.push_back(board.addObserver(name, [&posts, name](const Notification& n) { posts.append({ name, n.object }); }));
    // Plays the part of the running app: it sends every recorded argument through the view model
    // and expects it to be accepted as a link. What it sends is whatever handOffs holds, so the
    // list has to be emptied between runs.
    const auto deliver = [&] {
        for (const QStringList& arguments : std::as_const(handOffs))
            for (const QString& link : arguments)
                EXPECT_TRUE(tabs.handleIncomingUrl(link)) << link.toStdString();
    };

    // A lower-case id of a stored account: the two posts, upper-case, account first from the widget.
    Run run = host({ QStringLiteral("run"), QStringLiteral("OpenAccountIntent"), QStringLiteral("account=") + id(pesos).toLower() });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The id was given in lower case and must leave the host in its stored form, since whoever
    // receives the link compares it as text.
    EXPECT_EQ(handOffs, QList<QStringList> { { QStringLiteral("cofrelo://account?id=") + id(pesos) } });
    deliver();
    // The posts need not have arrived when deliver() returns, so this keeps the event loop running
    // until there are two, for at most two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return posts.size() == 2; }, 2000));
    EXPECT_EQ(posts, (QList<std::pair<QString, QVariant>> { { ShellNotifications::openAccountFromWidget, id(pesos) },
                         { ShellNotifications::openAccountFromSpotlight, id(pesos) } }));

    // Both lists are emptied: leftover posts would upset the count, and a leftover link would make
    // deliver() open the account a second time.
    posts.clear();
    handOffs.clear();
    run = host({ QStringLiteral("run"), QStringLiteral("OpenBasisIntent"), QStringLiteral("basis=accrual") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    deliver();
    EXPECT_TRUE(QTest::qWaitFor([&] { return posts.size() == 3; }, 2000));
    // The order matters to the screen: an open account detail is closed first, then the basis is
    // set, and last the selected account is reset. The two posts without a value must carry an
    // empty one.
    EXPECT_EQ(posts, (QList<std::pair<QString, QVariant>> { { ShellNotifications::dismissAccountDetail, QVariant() },
                         { ShellNotifications::setAccountingBasis, QStringLiteral("accrual") },
                         { ShellNotifications::resetSelectedAccount, QVariant() } }));
    // Without a basis the intent chooses cash. This run is not delivered, so only the recorded
    // link is looked at and posts can be left as it is.
    handOffs.clear();
    EXPECT_EQ(host({ QStringLiteral("run"), QStringLiteral("OpenBasisIntent") }).exitCode, 0);
    EXPECT_EQ(handOffs, QList<QStringList> { { QStringLiteral("cofrelo://overview?filter=cash") } });

    // Refused: an id that names no stored account, a text that is no id, an unknown basis.
    handOffs.clear();
    // Pesos is the name of a stored account and is refused all the same: this intent takes an id
    // and does not search by name as the one for adding a movement does. Caja is likewise a word
    // of the settings and not one of the link's two values, cash and accrual.
    for (const QStringList& bad : { QStringList { QStringLiteral("OpenAccountIntent"), QStringLiteral("account=") + QUuid::createUuid().toString(QUuid::WithoutBraces) },
             QStringList { QStringLiteral("OpenAccountIntent"), QStringLiteral("account=Pesos") }, QStringList { QStringLiteral("OpenAccountIntent") },
             QStringList { QStringLiteral("OpenBasisIntent"), QStringLiteral("basis=Caja") } }) {
        run = host(QStringList { QStringLiteral("run") } + bad);
        EXPECT_EQ(run.exitCode, 1) << bad.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("Error: "))) << run.err.toStdString();
    }
    EXPECT_TRUE(handOffs.isEmpty());
}

// Listing and opening are two modes of one command. The listing shows the link a hit would open,
// and --open hands off that same link, so the two must agree.
TEST_F(IntentHostTest, SearchListsIndexedEntriesAndOpensOneThroughItsIntent)
{
    FinanceAccount* pesos = account(QStringLiteral("Pesos"));
    ASSERT_TRUE(ctx().save());
    search.indexAccount(*pesos);
    Run run = host({ QStringLiteral("search"), QStringLiteral("pes") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // With a single hit the output is one JSON object, so it can be read directly. The three
    // letters pes are enough to find Pesos.
    const auto hit = run.json();
    EXPECT_EQ(hit["id"], id(pesos).toStdString());
    EXPECT_EQ(hit["type"], "FinanceAccountEntity");
    EXPECT_EQ(hit["link"], (QStringLiteral("cofrelo://account?id=") + id(pesos)).toStdString());
    EXPECT_TRUE(handOffs.isEmpty()) << "listing opens nothing";

    run = host({ QStringLiteral("search"), QStringLiteral("pes"), QStringLiteral("--open"), QStringLiteral("1") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The number counts from 1 in the order listed. With one hit, 1 opens it and 2 is an error
    // instead of falling back to the nearest entry.
    EXPECT_EQ(handOffs, QList<QStringList> { { QStringLiteral("cofrelo://account?id=") + id(pesos) } });
    EXPECT_EQ(host({ QStringLiteral("search"), QStringLiteral("pes"), QStringLiteral("--open"), QStringLiteral("2") }).exitCode, 1);
    // A search without hits prints no line at all, not a message that a caller might take for a
    // result.
    EXPECT_TRUE(host({ QStringLiteral("search"), QStringLiteral("dólares") }).out.trimmed().isEmpty());
}

// A search that finds the index damaged fills it again from the store before it answers,
// and leaves it filled for the next reader.
TEST_F(IntentHostTest, SearchOnADamagedIndexAnswersFromTheStoreAndLeavesItFilled)
{
    // The one account the query pes can find. The 600 others make the index large without adding
    // hits, which is why each search below expects exactly one.
    FinanceAccount* pesos = account(QStringLiteral("Pesos"));
    // Enough entries that filling the index again takes a while.
    for (int i = 0; i < 600; ++i)
        account(QStringLiteral("Cuenta %1").arg(i));
    ASSERT_TRUE(ctx().save());
    const QString path = SearchableIndex::defaultPath();
    // Two kinds of damage: a file whose contents make no sense, and something that is no file at
    // all. Each runs as a function because the index must first be filled again before it is
    // damaged.
    const std::pair<const char*, std::function<void()>> damages[] = {
        { "garbled",
            [&] {
                // ReadWrite does not cut the file short, so the first 8192 bytes are overwritten
                // in place and whatever lies beyond them stays as it was.
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                file.write(QByteArray(8192, '\x5a'));
            } },
        { "a folder",
            [&] {
                // The file has to go first, as no folder can be made under a name already taken.
                // The inner folder leaves the outer one not empty, so an attempt to delete it like
                // a plain file or an empty folder does not succeed.
                QFile::remove(path);
                ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inner")));
            } },
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        search.indexAccount(*pesos);
        // The entry must be on disk before the damage is done. A write still under way could land
        // afterwards and change what the host finds.
        search.waitForWrites();
        // Proves that the index is readable just before it is damaged, so the complaint expected
        // from the host can only be about this round's damage.
        ASSERT_EQ(SearchableIndex::defaultIndex().search(QStringLiteral("pes")).size(), 1);
        damage();
        const Run run = host({ QStringLiteral("search"), QStringLiteral("pes") });
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The damage is reported on standard error while the exit code stays 0: a lost index costs
        // time, as the store can fill it again, but not the answer.
        EXPECT_TRUE(run.err.contains(QStringLiteral("Search index unreadable"))) << run.err.toStdString();
        ASSERT_FALSE(run.out.trimmed().isEmpty()) << run.err.toStdString();
        EXPECT_EQ(run.json()["id"], id(pesos).toStdString());
        // Read here directly and not through another run of the host, which might repair the index
        // once more and hide that the first run left it unfilled.
        const auto kept = SearchableIndex::defaultIndex().search(QStringLiteral("pes"));
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(kept[0].uniqueIdentifier, id(pesos));
    }
}

TEST_F(IntentHostTest, EntityQueriesBalanceAndItsCard)
{
    FinanceAccount* pesos = account(QStringLiteral("Pesos"));
    pesos->initialBalance = 250;
    // The hidden account tests the entity queries below: it must neither add a second entry to the
    // list nor be offered as the default.
    account(QStringLiteral("Oculta"))->isHidden = true;
    ASSERT_TRUE(ctx().save());

    // Blanks around the text are ignored, as is case, and part of a name is enough: PES between
    // two spaces finds Pesos.
    Run run = host({ QStringLiteral("entity"), QStringLiteral("search"), QStringLiteral("FinanceAccountEntity"), QStringLiteral(" PES ") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    auto json = run.json();
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["id"], id(pesos).toStdString());
    EXPECT_EQ(json[0]["display"]["title"], "Pesos");
    EXPECT_EQ(host({ QStringLiteral("entity"), QStringLiteral("list"), QStringLiteral("FinanceAccountEntity") }).json().size(), 1u);
    EXPECT_EQ(host({ QStringLiteral("entity"), QStringLiteral("default"), QStringLiteral("FinanceAccountEntity") }).json()["name"], "Pesos");
    // An account's id is well formed but names no balance entity, so the answer is an empty list.
    // The x in the next call is no id at all, and that is an error. A caller can thus tell not
    // found from badly written.
    EXPECT_EQ(host({ QStringLiteral("entity"), QStringLiteral("get"), QStringLiteral("FinanceBalanceEntity"), id(pesos) }).json().size(), 0u);
    EXPECT_EQ(host({ QStringLiteral("entity"), QStringLiteral("get"), QStringLiteral("FinanceAccountEntity"), QStringLiteral("x") }).exitCode, 1);

    const QString png = QStringLiteral(COFRELO_BINARY_DIR) + QStringLiteral("/screenshots/balance-snippet-host.png");
    // An image left by an earlier run would pass the checks below even if this run drew nothing,
    // so it is removed first.
    QFile::remove(png);
    handOffs.clear();
    run = host({ QStringLiteral("run"), QStringLiteral("GetBalanceIntent"), QStringLiteral("month=2026-06"), QStringLiteral("includeEstimates=false"),
        QStringLiteral("--snippet-png"), png });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString amount = Currency::format(250, QStringLiteral("MXN"));
    EXPECT_EQ(run.dialog(), QStringLiteral("Tu balance previsto para junio 2026 es de %1.").arg(amount));
    // No movement is stored, so the month's figures are 250 for the balance and 0 both in and out.
    // The same formatted zero stands in two places, which is why %2 appears twice.
    EXPECT_EQ(QString::fromStdString(run.json()["snippet"].get<std::string>()),
        QStringLiteral("Balance Previsto: %1 · ↑ %2 · ↓ %2").arg(amount, Currency::format(0, QStringLiteral("MXN"))));
    EXPECT_TRUE(handOffs.isEmpty()); // nothing written, nothing to merge
    const QImage image(png);
    // A file that does not exist or cannot be decoded gives a null image, so this one check covers
    // both a missing and a broken picture.
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 360);
}

TEST_F(IntentHostTest, InquiriesEntitiesShortcutsAndTheirCards)
{
    FinanceAccount* oro = account(QStringLiteral("Oro"), AccountType::credit);
    oro->creditLimit = 1000;
    oro->statementDay = 10;
    oro->paymentDay = 25;
    account(QStringLiteral("Caja"), AccountType::cash)->initialBalance = 800;
    // Dated an hour ago, so the purchase has already happened when the host asks what is owed.
    // With the limit of 1000 it leaves 1000 - 705 = 295 available, the figure in the card's
    // subtitle below.
    ctx().insert(new FinanceTransaction(QStringLiteral("Compra"), 705, Date::now().addingTimeInterval(-3600), TransactionType::expense, nullptr, oro));
    auto* comida = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    ctx().insert(new Budget(comida, 300));
    ASSERT_TRUE(ctx().save());

    // Returns just the parsed answer and leaves the exit code aside, so it suits queries that are
    // expected to succeed.
    const auto entities = [&](const char* command, const char* type, const QStringList& rest = {}) {
        return host(QStringList { QStringLiteral("entity"), QString::fromLatin1(command), QString::fromLatin1(type) } + rest).json();
    };
    auto cards = entities("list", "CreditCardEntity");
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]["display"]["subtitle"], "Disponible $295.00 • Corte: día 10");
    // The searched text is a whole spoken phrase and the name only its last word, so here the
    // match works from the phrase to the name and not the other way round.
    EXPECT_EQ(entities("search", "BudgetCategoryEntity", { QStringLiteral("mi presupuesto de comida") })[0]["name"], "Comida");
    // With no recurring expense stored there is no default, and the answer is JSON null. A list
    // with nothing in it is an empty array instead, as the next line shows.
    EXPECT_TRUE(entities("default", "RecurringExpenseEntity").is_null());
    EXPECT_TRUE(entities("list", "FinanceObjectiveEntity").empty());

    // The shortcuts offer the values kept by the app's last refresh.
    sharedStore.adopt(container.get());
    // Has to run before the shortcuts command, which prints the names kept by this call. Otherwise
    // the phrases would not mention Oro.
    ASSERT_TRUE(FinanceShortcuts::updateAppShortcutParameters(sharedStore, engine));
    const auto shortcuts = host({ QStringLiteral("shortcuts") }).json();
    ASSERT_EQ(shortcuts.size(), 8u);
    // Shortcuts are found by position: 4 is the one about a card's debt. Adding or moving a
    // shortcut shifts these numbers and the count of 8 above.
    EXPECT_EQ(shortcuts[4]["phrases"][0], "Ver deuda de Oro en Cofrelo");
    EXPECT_EQ(shortcuts[4]["parameter"]["shortcutTitles"][0], "Ver deuda de Oro");
    EXPECT_EQ(shortcuts[2]["phrases"].size(), 5u);

    // Each card answer draws its snippet into the build folder.
    const struct {
        const char* intent;
        QStringList parameters;
    } runs[] = {
        { "GetAvailableMoneyIntent", {} },
        { "GetCurrentBalanceIntent", {} },
        { "GetCreditCardPaymentIntent", { QStringLiteral("card=oro") } },
        { "GetCreditCardCutoffIntent", { QStringLiteral("card=") + id(oro) } },
        { "GetCreditCardLimitIntent", { QStringLiteral("card=Oro") } },
    };
    // The three card inquiries name the same card in three ways, by its name in lower case, by its
    // id and by its exact name, so each way is also tried together with drawing a picture.
    for (const auto& r : runs) {
        const QString png = QStringLiteral(COFRELO_BINARY_DIR) + QStringLiteral("/screenshots/") + QString::fromLatin1(r.intent) + QStringLiteral(".png");
        QFile::remove(png);
        const Run run = host(QStringList { QStringLiteral("run"), QString::fromLatin1(r.intent) } + r.parameters + QStringList { QStringLiteral("--snippet-png"), png });
        ASSERT_EQ(run.exitCode, 0) << r.intent << ": " << run.err.toStdString();
        EXPECT_FALSE(run.dialog().isEmpty());
        const QImage image(png);
        EXPECT_FALSE(image.isNull()) << r.intent;
        EXPECT_GE(image.width(), 360);
    }
    // The value is the limit itself, 1000, and not the 295 still available, which belongs to the
    // same card and would be easy to confuse with it.
    const Run limit = host({ QStringLiteral("run"), QStringLiteral("GetCreditCardLimitIntent"), QStringLiteral("card=Oro") });
    EXPECT_EQ(QString::fromStdString(limit.json()["value"].get<std::string>()), Currency::format(1000, QStringLiteral("MXN")));
    const Run missing = host({ QStringLiteral("run"), QStringLiteral("GetCreditCardLimitIntent"), QStringLiteral("card=") + Text::uuidString(QUuid::createUuid()) });
    EXPECT_EQ(missing.exitCode, 1);
    // An id that is not found gets the short sentence alone. A name that is not found is answered
    // with the list of existing names as well, as a later test expects.
    EXPECT_EQ(missing.err.trimmed(), QStringLiteral("Error: No se encontró la tarjeta de crédito solicitada."));
    EXPECT_TRUE(handOffs.isEmpty()); // nothing written
}

// The rates the app stored are a day old and their service listens on this machine: an inquiry
// answers from the stored rates and opens no connection, in a run that converts and one that
// draws its card.
TEST_F(IntentHostTest, AnInquiryWithStaleRatesOpensNoNetworkConnection)
{
    QTcpServer rates;
    ASSERT_TRUE(rates.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&rates, &QTcpServer::newConnection, [&] {
        // One signal may stand for several waiting connections, so the loop takes them until none
        // is left and counts each.
        while (QTcpSocket* socket = rates.nextPendingConnection()) {
            ++connections;
            socket->deleteLater();
        }
    });
    // The port is chosen by the system when the listener starts, so the address can only be
    // written after listen().
    settings.setExchangeRatesBaseAddress(QStringLiteral("http://127.0.0.1:%1").arg(rates.serverPort()));
    // 86400 is 24 × 3600, the seconds of one day, which makes the stored rates old enough to tempt
    // a refresh.
    settings.setLastExchangeRatesUpdate(QDateTime::currentSecsSinceEpoch() - 86400.0);
    account(QStringLiteral("Caja"), AccountType::cash)->initialBalance = 800;
    // A second currency forces the balance to convert. With pesos alone the rates would not be
    // needed and the test would show nothing.
    account(QStringLiteral("Euros"), AccountType::debit, QStringLiteral("EUR"))->initialBalance = 100;
    ASSERT_TRUE(ctx().save());

    const QString png = home.path() + QStringLiteral("/card.png");
    // Runs once with the spoken answer alone and once with the card drawn. The count of
    // connections is not reset in between, as it must still be 0 after the second run.
    for (const QStringList& extra : { QStringList {}, QStringList { QStringLiteral("--snippet-png"), png } }) {
        const Run run = host(QStringList { QStringLiteral("run"), QStringLiteral("GetCurrentBalanceIntent") } + extra);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(run.dialog().isEmpty());
        // A connection the host began is seen once this process serves its listener.
        QTest::qWait(300);
        EXPECT_EQ(connections, 0) << extra.join(' ').toStdString();
        // The first letter is left out so that the text matches whether the message begins with a
        // capital or not.
        EXPECT_FALSE(run.err.contains(QStringLiteral("xchange rates"))) << run.err.toStdString();
    }
}

// The host's examples name "Oro": a card the store holds as "Tarjeta Oro" is found by that
// word, for the inquiries as for a new movement's account; two cards holding it are refused,
// naming both, and nothing is written.
TEST_F(IntentHostTest, ACardIsNamedByAWholeWordOnlyItsNameHolds)
{
    // The name has two words and the query only the second, so an exact comparison of names would
    // not find this card.
    FinanceAccount* oro = account(QStringLiteral("Tarjeta Oro"), AccountType::credit);
    oro->creditLimit = 1000;
    ASSERT_TRUE(ctx().save());
    const Run limit = host({ QStringLiteral("run"), QStringLiteral("GetCreditCardLimitIntent"), QStringLiteral("card=Oro") });
    ASSERT_EQ(limit.exitCode, 0) << limit.err.toStdString();
    // The sentence already says tarjeta, so the name is worked into it without saying the word
    // twice. Nothing has been spent, which is why the limit and the amount available are the same
    // figure.
    EXPECT_EQ(limit.dialog(), QStringLiteral("Tu tarjeta Oro tiene un límite de %1 y todavía tienes %1 disponibles para gastar.")
                                  .arg(Currency::format(1000, QStringLiteral("MXN"))));
    Run added = add({ QStringLiteral("amount=80"), QStringLiteral("titleText=Cine"), QStringLiteral("account=oro") });
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    ASSERT_NE(last(), nullptr);
    // The same rule of whole words serves the account of a new movement, and a match found this
    // way is sure enough to need no review.
    EXPECT_EQ(last()->account.get(), oro);
    EXPECT_FALSE(last()->needsAccountReview.value_or(false));

    // From here on the word Oro stands in two names, so the query that was answered above must now
    // be refused.
    account(QStringLiteral("Oro Empresarial"), AccountType::credit);
    ASSERT_TRUE(ctx().save());
    // The accepted movement above was handed off to the app. Clearing it lets the final check
    // speak for the refused runs alone.
    handOffs.clear();
    // Quotes the text as it was typed and then the names that hold it. Both roads, the inquiry and
    // the new movement, must give this same message.
    const QString refusal = QStringLiteral("Error: «Oro» nombra a varios: «Tarjeta Oro», «Oro Empresarial». Escribe el nombre completo.");
    const Run ambiguous = host({ QStringLiteral("run"), QStringLiteral("GetCreditCardLimitIntent"), QStringLiteral("card=Oro") });
    EXPECT_EQ(ambiguous.exitCode, 1);
    EXPECT_EQ(ambiguous.err.trimmed(), refusal);
    added = add({ QStringLiteral("amount=80"), QStringLiteral("titleText=Cine"), QStringLiteral("account=Oro") });
    EXPECT_EQ(added.exitCode, 1);
    EXPECT_EQ(added.err.trimmed(), refusal);
    ctx().refreshIfStoreChanged();
    // The one movement is the one accepted while the word still named a single card. When in doubt
    // nothing is stored, not even in the default account with a review flag.
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), 1);
    EXPECT_TRUE(handOffs.isEmpty());
}

// Through the host, each inquiry about one record refuses a name that names none of its
// records, part of a word or more words than a name holds, listing the names there are, and
// words several names hold, naming those; nothing is answered about a record that is not there.
TEST_F(IntentHostTest, InquiriesRefuseANameThatNamesNoneOrSeveral)
{
    FinanceAccount* pesos = account(QStringLiteral("Pesos"));
    account(QStringLiteral("Tarjeta Oro"), AccountType::credit)->creditLimit = 1000;
    // Inserts a fixed expense that repeats monthly, due the given number of days from now. Both
    // the flag and the frequency are set, as the balance test further down also does for its rent.
    const auto monthly = [&](const QString& title, double amount, int inDays) {
        auto* t = ctx().insert(new FinanceTransaction(title, amount, Date::now().addingTimeInterval(inDays * 86400.0), TransactionType::expense, nullptr, pesos));
        t->isFixed = true;
        t->setRecurrenceFrequency(RecurrenceFrequency::monthly);
    };
    monthly(QStringLiteral("Renta Casa"), 8000, 3);
    monthly(QStringLiteral("Renta Bodega"), 1500, 5);
    // A forecast and not a dated movement, yet it is expected in the same list of names as the two
    // rents: the inquiry looks for a recurring expense among both kinds of record.
    ctx().insert(new VariableRecurringExpense(QStringLiteral("Luz"), 450, TransactionType::expense, nullptr, pesos));
    ctx().insert(new Budget(ctx().insert(new TransactionCategory(QStringLiteral("Comida Rápida"), TransactionType::expense)), 500));
    ctx().insert(new Budget(ctx().insert(new TransactionCategory(QStringLiteral("Comida Casa"), TransactionType::expense)), 3000));
    ctx().insert(new FinanceObjective(QStringLiteral("Viaje Japón"), 50000, 1000));
    ctx().insert(new FinanceObjective(QStringLiteral("Viaje Playa"), 20000, 500));
    ASSERT_TRUE(ctx().save());

    // The names are expected in a fixed order, the two dated expenses first and the forecast after
    // them, each group in the order it was inserted.
    const QString expenses = QStringLiteral("No se encontró el gasto recurrente solicitado. Los nombres registrados son: «Renta Casa», «Renta Bodega», «Luz».");
    const QString budgets = QStringLiteral("No se encontró el presupuesto solicitado. Los nombres registrados son: «Comida Rápida», «Comida Casa».");
    const QString objectives = QStringLiteral("No se encontró el objetivo de ahorro solicitado. Los nombres registrados son: «Viaje Japón», «Viaje Playa».");
    const QString cards = QStringLiteral("No se encontró la tarjeta de crédito solicitada. Los nombres registrados son: «Tarjeta Oro».");
    struct Case {
        const char* intent;
        QString parameter;
        // Empty when answered; then the dialog starts with `answer`.
        QString refusal;
        QString answer;
    };
    // The word a occurs inside names but is no word of its own, and Renta Casa Grande has one word
    // more than any name, so both are refused. Renta stands in two names and is ambiguous, while
    // casa stands in one and is answered. Comida Casa holds that word too, but it is a budget:
    // names compete only with others of the same kind.
    const Case cases[] = {
        { "GetRecurringExpenseIntent", QStringLiteral("expense=zzz"), expenses, {} },
        { "GetRecurringExpenseIntent", QStringLiteral("expense=a"), expenses, {} },
        { "GetRecurringExpenseIntent", QStringLiteral("expense=Renta Casa Grande"), expenses, {} },
        { "GetRecurringExpenseIntent", QStringLiteral("expense=Renta"),
            QStringLiteral("«Renta» nombra a varios: «Renta Casa», «Renta Bodega». Escribe el nombre completo."), {} },
        { "GetRecurringExpenseIntent", QStringLiteral("expense=casa"), {},
            QStringLiteral("Pagas %1 al mes por Renta Casa (frecuencia mensual, cobrado en Pesos, con próximo vencimiento el ")
                .arg(Currency::format(8000, QStringLiteral("MXN"))) },
        { "GetRecurringExpenseIntent", QStringLiteral("expense=luz"), {},
            QStringLiteral("Pagas aproximadamente %1 al mes por Luz (previsión mensual).").arg(Currency::format(450, QStringLiteral("MXN"))) },
        { "GetBudgetStatusIntent", QStringLiteral("category=Rápi"), budgets, {} },
        { "GetBudgetStatusIntent", QStringLiteral("category=comida"),
            QStringLiteral("«comida» nombra a varios: «Comida Rápida», «Comida Casa». Escribe el nombre completo."), {} },
        { "GetObjectiveProgressIntent", QStringLiteral("objective=Viaje Japón 2027"), objectives, {} },
        { "GetObjectiveProgressIntent", QStringLiteral("objective=viaje"),
            QStringLiteral("«viaje» nombra a varios: «Viaje Japón», «Viaje Playa». Escribe el nombre completo."), {} },
        { "GetCreditCardPaymentIntent", QStringLiteral("card=Plata"), cards, {} },
        { "GetCreditCardCutoffIntent", QStringLiteral("card=O"), cards, {} },
    };
    handOffs.clear();
    for (const Case& c : cases) {
        const std::string label = std::string(c.intent) + " " + c.parameter.toStdString();
        const Run run = host({ QStringLiteral("run"), QString::fromLatin1(c.intent), c.parameter });
        // Compares just the start of an answer, because the one for Renta Casa ends with its next
        // due date, which depends on the day the test runs.
        if (c.refusal.isEmpty()) {
            ASSERT_EQ(run.exitCode, 0) << label << ": " << run.err.toStdString();
            EXPECT_TRUE(run.dialog().startsWith(c.answer)) << label << ": " << run.dialog().toStdString();
        } else {
            EXPECT_EQ(run.exitCode, 1) << label << ": " << run.out.toStdString();
            EXPECT_EQ(run.err.trimmed(), QStringLiteral("Error: ") + c.refusal) << label;
        }
    }
    EXPECT_TRUE(handOffs.isEmpty()); // nothing written
}

// Through the host the projected balance keeps its own basis: the home's basis and estimates
// settings change nothing, and includeEstimates (true unless given) decides whether the forecast
// counts; the rent waiting for its confirmation counts either way, as on the home.
TEST_F(IntentHostTest, TheBalanceCountsIncludeEstimatesWhateverTheHomeShows)
{
    FinanceAccount* pesos = account(QStringLiteral("Pesos"));
    pesos->initialBalance = 1000;
    // Noon on a fixed day keeps the movement inside June even if the time is shifted by some
    // hours. The date comes as an optional and is taken without a check, since the day given
    // exists.
    ctx().insert(new FinanceTransaction(QStringLiteral("Sueldo"), 500, *Calendar::current().date(2026, 6, 3, 12), TransactionType::income, nullptr, pesos));
    auto* renta = ctx().insert(
        new FinanceTransaction(QStringLiteral("Renta"), 300, *Calendar::current().date(2026, 6, 10, 12), TransactionType::expense, nullptr, pesos));
    renta->isFixed = true;
    renta->setRecurrenceFrequency(RecurrenceFrequency::monthly);
    ctx().insert(new VariableRecurringExpense(QStringLiteral("Luz"), 100, TransactionType::expense, nullptr, pesos));
    ASSERT_TRUE(ctx().save());
    // June 2026: 1,000 + 500 - 300 (Renta, never confirmed) - 100 (Luz) = 1,100 with estimates;
    // 1,200 without.
    const QString with = Currency::format(1100, QStringLiteral("MXN"));
    const QString without = Currency::format(1200, QStringLiteral("MXN"));
    // Twelve runs: two bases, two settings of the home's estimates and three forms of the
    // parameter. Only the parameter may change the figure, and leaving it out must give the same
    // 1,100 as true.
    for (const QString& basis : { QStringLiteral("Caja"), QStringLiteral("Devengado") }) {
        for (const bool homeEstimates : { true, false }) {
            // The settings are written before the host runs, so it does find the home's choices
            // and has to leave them out of account.
            settings.setDashboardAccountingBasis(basis);
            settings.setShowVariableEstimates(homeEstimates);
            for (const auto& [parameter, amount] : { std::pair { QStringLiteral("includeEstimates=true"), with },
                     std::pair { QStringLiteral("includeEstimates=false"), without }, std::pair { QString(), with } }) {
                QStringList arguments { QStringLiteral("run"), QStringLiteral("GetBalanceIntent"), QStringLiteral("month=2026-06") };
                // The empty string stands for the parameter left out. Passed on as an argument it
                // would not have the form name=value.
                if (!parameter.isEmpty())
                    arguments.append(parameter);
                const Run run = host(arguments);
                const std::string label = (basis + QLatin1Char(' ') + QString::number(homeEstimates) + QLatin1Char(' ') + parameter).toStdString();
                ASSERT_EQ(run.exitCode, 0) << label << ": " << run.err.toStdString();
                EXPECT_EQ(run.dialog(), QStringLiteral("Tu balance previsto para junio 2026 es de %1.").arg(amount)) << label;
            }
        }
    }
}

// "cofrelo --help" prints its usage and exits at once: without a display, and with an app
// running, which is handed nothing.
TEST_F(IntentHostTest, TheAppsHelpPrintsItsUsageAndOpensNothing)
{
    for (const char* option : { "--help", "-h" }) {
        QProcess process;
        QProcessEnvironment env = testing_support::childEnvironment();
        // Points the child at this test's own folder, where it would find the running app that the
        // fixture stands for. Without it the check on handOffs would prove nothing.
        env.insert(QStringLiteral("COFRELO_HOME"), home.path());
        // With these variables gone the program cannot open a window, so it has to print its help
        // before it tries to set up a display.
        for (const char* name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            env.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(COFRELO_APP_BINARY), { QString::fromLatin1(option) });
        process.closeWriteChannel();
        // qWaitFor keeps this process's event loop running while it waits, so a hand-off sent by
        // the child would be received in the meantime. The 30 seconds are a limit for a child that
        // hangs, not the time expected.
        ASSERT_TRUE(QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 30000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        // The exit code means something only if the process ended normally, so a crash has to be
        // ruled out along with it.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << option << ": " << process.readAllStandardError().toStdString();
        EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: cofrelo [LINK]\n"))) << out.toStdString();
        for (const QString& named : { QStringLiteral("cofrelo://account?id="), QStringLiteral("--reminder-agent"),
                 QStringLiteral("--await-notification-response"), QStringLiteral("--help") })
            EXPECT_TRUE(out.contains(named)) << named.toStdString();
    }
    // A message sent just before the child ended may still be on its way. The short wait gives it
    // time to arrive before the list is expected to be empty.
    QTest::qWait(50);
    EXPECT_TRUE(handOffs.isEmpty());
}

// The help lists every intent "run" takes, each with all its parameters and a command line
// that runs it.
TEST_F(IntentHostTest, TheHelpListsEachIntentWithItsParametersAndAnExample)
{
    const Run run = host({ QStringLiteral("--help") });
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    // Goes by the registry and not by a list written here, so a newly registered intent without a
    // help entry fails without any change to this test.
    for (const QString& name : IntentRegistry::typeNames()) {
        // An intent's heading is indented by two spaces and has its name, a colon and some
        // description. The description is required, as the pattern asks for at least one character
        // after the colon.
        const qsizetype start = lines.indexOf(QRegularExpression(QStringLiteral("^  ") + name + QStringLiteral(": .+")));
        // indexOf gives -1 when there is no match, and the loop below would then start reading at
        // the first line of the help.
        ASSERT_GE(start, 0) << name.toStdString() << "\n" << run.out.toStdString();
        QStringList block;
        // The entry goes on for as long as lines have at least four spaces. The next heading has
        // two and so ends it.
        for (qsizetype i = start + 1; i < lines.size() && lines[i].startsWith(QLatin1String("    ")); ++i)
            block.append(lines[i].trimmed());
        for (const IntentParameterInfo& parameter : IntentRegistry::make(name)->parameters()) {
            // The equals sign after the name keeps a parameter from being taken for another whose
            // name merely begins the same way.
            const bool listed = std::any_of(block.begin(), block.end(), [&](const QString& line) { return line.startsWith(parameter.name + QLatin1Char('=')); });
            EXPECT_TRUE(listed) << name.toStdString() << " " << parameter.name.toStdString();
            if (parameter.required) {
                // The last line of the entry is its example, which must give each required
                // parameter so that it can be run as it stands. The space in front keeps a longer
                // name with the same ending from counting.
                EXPECT_TRUE(block.last().contains(QLatin1Char(' ') + parameter.name + QLatin1Char('='))) << block.last().toStdString();
            }
        }
        ASSERT_FALSE(block.isEmpty());
        EXPECT_TRUE(block.last().startsWith(QStringLiteral("Ejemplo: cofrelo-shortcuts run ") + name)) << block.last().toStdString();
    }
}

// The host's own messages, its help and Qt's words about its command line are in the language
// the app is set to, whatever the host is asked.
TEST_F(IntentHostTest, TheHostsMessagesFollowTheAppsLanguage)
{
    QTranslator qtSpanish;
    // Whether the catalog is installed depends on the machine, so the result is kept and not
    // asserted. It decides below which words are expected from Qt.
    const bool haveQtSpanish = qtSpanish.load(QStringLiteral("qtbase_es"), LocalizationManager::defaultQtTranslationsFolder());
    // Gives the words Qt is expected to print. An empty translation means that the catalog has no
    // entry for the text, and the English source stands in for it.
    const auto qtText = [&](bool spanish, const char* context, const char* source) {
        // Without Qt's Spanish catalog on this machine its words stay English.
        const QString translated = spanish && haveQtSpanish ? qtSpanish.translate(context, source) : QString();
        return translated.isEmpty() ? QString::fromLatin1(source) : translated;
    };
    // Joined in the registry's own order, which the host's messages must keep as well because they
    // are compared as a whole.
    const QString types = IntentRegistry::typeNames().join(QStringLiteral(", "));
    const QString entityTypes = QStringLiteral("FinanceAccountEntity, TransactionCategoryEntity, FinanceBalanceEntity, CreditCardEntity, "
                                               "BudgetCategoryEntity, FinanceObjectiveEntity, RecurringExpenseEntity");
    struct Case {
        QStringList arguments;
        QString spanish;
        QString english;
    };
    // These errors come from reading the command line, before an intent gets to do any work: a
    // missing or unknown type, a parameter without an equals sign, an id that is none, a search
    // without text, a result number out of range and an unknown command. The quotation marks
    // change with the language too.
    const Case cases[] = {
        { { QStringLiteral("run") }, QStringLiteral("run necesita un tipo de intent: %1.").arg(types), QStringLiteral("run needs an intent type: %1.").arg(types) },
        { { QStringLiteral("run"), QStringLiteral("NoSuchIntent") }, QStringLiteral("No hay ningún intent «NoSuchIntent»; los que hay: %1.").arg(types),
            QStringLiteral("There is no intent “NoSuchIntent”; known: %1.").arg(types) },
        { { QStringLiteral("run"), QStringLiteral("AddTransactionIntent"), QStringLiteral("amount") }, QStringLiteral("Los parámetros se escriben nombre=valor."),
            QStringLiteral("Parameters are written name=value.") },
        { { QStringLiteral("entity") }, QStringLiteral("entity necesita list, search TEXTO, default o get ID... y un tipo: %1.").arg(entityTypes),
            QStringLiteral("entity needs list, search TEXT, default or get ID... and a type: %1.").arg(entityTypes) },
        { { QStringLiteral("entity"), QStringLiteral("get"), QStringLiteral("CreditCardEntity"), QStringLiteral("xyz") }, QStringLiteral("«xyz» no es un id."),
            QStringLiteral("“xyz” is not an id.") },
        { { QStringLiteral("search") }, QStringLiteral("search necesita un texto."), QStringLiteral("search needs a text.") },
        { { QStringLiteral("search"), QStringLiteral("Café"), QStringLiteral("--open"), QStringLiteral("9") }, QStringLiteral("No hay ningún resultado número 9."),
            QStringLiteral("There is no search result number 9.") },
        { { QStringLiteral("nothing") }, QStringLiteral("No hay ninguna orden «nothing»."), QStringLiteral("There is no command “nothing”.") },
    };
    for (const AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        // Set before the first run in this round: the host's words, its help and those of Qt must
        // follow it without being told the language on the command line.
        appLanguage.setLanguage(language);
        const bool spanish = language == AppLanguage::Spanish;
        for (const Case& c : cases) {
            const Run run = host(c.arguments);
            EXPECT_EQ(run.exitCode, 1) << c.arguments.join(' ').toStdString();
            EXPECT_EQ(run.err.trimmed(), QStringLiteral("Error: ") + (spanish ? c.spanish : c.english)) << c.arguments.join(' ').toStdString();
        }
        // Qt's own words: an unknown option, and the help's headings.
        const Run unknown = host({ QStringLiteral("--bogus") });
        EXPECT_EQ(unknown.exitCode, 1);
        // The option is named without its dashes, so bogus is what goes into Qt's sentence. The
        // prefix Error: is the host's own and stays the same in both languages.
        EXPECT_EQ(unknown.err.trimmed(), QStringLiteral("Error: ") + qtText(spanish, "QCommandLineParser", "Unknown option '%1'.").arg(QStringLiteral("bogus")));
        const Run help = host({ QStringLiteral("--help") });
        EXPECT_EQ(help.exitCode, 0);
        for (const QString& part : { qtText(spanish, "QCommandLineParser", "Displays help on commandline options."),
                 spanish ? QStringLiteral("Atajos de Cofrelo: ejecuta los intents de la app") : QStringLiteral("Cofrelo shortcuts: runs the app's intents"),
                 spanish ? QStringLiteral("    Ejemplo: cofrelo-shortcuts run AddTransactionIntent amount=250")
                         : QStringLiteral("    Example: cofrelo-shortcuts run AddTransactionIntent amount=250"),
                 spanish ? QStringLiteral("(número, como 100.50, obligatorio)") : QStringLiteral("(number, such as 100.50, required)") })
            EXPECT_TRUE(help.out.contains(part)) << part.toStdString() << "\n" << help.out.left(1500).toStdString();
    }
    // Back to the system's choice, as the language is shared with whatever test runs next.
    appLanguage.setLanguage(AppLanguage::System);
}

// Every value an outside caller gets wrong is refused in the app's language, naming the
// parameter and what it takes; an amount that comes to nothing in its currency is refused
// saying so; nothing is written and the app is told nothing.
TEST_F(IntentHostTest, EveryRefusalIsInTheAppsLanguageAndWritesNothing)
{
    account(QStringLiteral("Pesos"))->isDefault = true;
    // Saved before the first run, so that an amount refused for its size is refused with a usable
    // default account at hand and not for want of one.
    ASSERT_TRUE(ctx().save());
    struct Case {
        QStringList arguments;
        QString spanish;
        QString english;
    };
    // Only puts the arguments together; the host is called in the loop below, once for each
    // language.
    const auto run = [](const char* intent, const QStringList& parameters) { return QStringList { QStringLiteral("run"), QString::fromLatin1(intent) } + parameters; };
    // An amount and a title that would be accepted, so that the one parameter a row adds to them
    // is the sole reason for the refusal.
    const QStringList titled { QStringLiteral("amount=5"), QStringLiteral("titleText=Café") };
    // Most messages use the translated label of the field, while those about unknown or repeated
    // parameters quote the key as typed. Flags take just the words true and false, so 1 is
    // refused. The last four rows ask for records that do not exist: no card, goal, recurring
    // expense or budget is stored, so there are no names to list and the sentence stands alone.
    const Case cases[] = {
        { run("AddTransactionIntent", titled + QStringList { QStringLiteral("type=Transferencia") }), QStringLiteral("«Tipo» debe ser «Gasto» o «Ingreso»."),
            QStringLiteral("“Type” must be “Gasto” or “Ingreso”.") },
        { run("AddTransactionIntent", titled + QStringList { QStringLiteral("date=2026-02-30") }),
            QStringLiteral("«Fecha» debe ser una fecha, como 2026-06-15 o 2026-06-15T13:30."),
            QStringLiteral("“Date” must be a date such as 2026-06-15 or 2026-06-15T13:30.") },
        { run("AddTransactionIntent", titled + QStringList { QStringLiteral("isFixed=sí") }), QStringLiteral("«Es Gasto Fijo» debe ser true o false."),
            QStringLiteral("“Fixed Expense” must be true or false.") },
        { run("AddTransactionIntent", titled + QStringList { QStringLiteral("installments=2.5") }),
            QStringLiteral("«Plazos (Meses)» debe ser un número entero, como 3."), QStringLiteral("“Installments (Months)” must be a whole number such as 3.") },
        { run("AddTransactionIntent", { QStringLiteral("amount=doce") }), QStringLiteral("«Monto» debe ser un número, como 12.5."),
            QStringLiteral("“Amount” must be a number such as 12.5.") },
        { run("AddTransactionIntent", titled + QStringList { QStringLiteral("colour=red") }),
            QStringLiteral("AddTransactionIntent no tiene el parámetro «colour»; los que tiene: type, amount, titleText, date, category, account, isFixed, installments."),
            QStringLiteral("AddTransactionIntent has no parameter “colour”; its parameters: type, amount, titleText, date, category, account, isFixed, installments.") },
        { run("GetAvailableMoneyIntent", { QStringLiteral("account=Pesos") }), QStringLiteral("GetAvailableMoneyIntent no tiene parámetros; no tiene «account»."),
            QStringLiteral("GetAvailableMoneyIntent takes no parameters, so none named “account”.") },
        { run("ExportBackupIntent", { QStringLiteral("period=year") }), QStringLiteral("«Periodo» debe ser all, day, week o month."),
            QStringLiteral("“Period” must be all, day, week or month.") },
        { run("GetBalanceIntent", { QStringLiteral("month=junio") }), QStringLiteral("«Mes» debe ser un mes, como 2026-06, o una fecha, como 2026-06-15."),
            QStringLiteral("“Month” must be a month such as 2026-06 or a date such as 2026-06-15.") },
        { run("GetBalanceIntent", { QStringLiteral("includeEstimates=1") }), QStringLiteral("«Incluir Previsiones» debe ser true o false."),
            QStringLiteral("“Include Forecasts” must be true or false.") },
        { run("OpenAccountEntityIntent", { QStringLiteral("target=Pesos") }), QStringLiteral("«Cuenta» debe ser el id del registro, como lo da «entity list»."),
            QStringLiteral("“Account” must be the record's id, as “entity list” gives it.") },
        { run("OpenObjectiveEntityIntent", { QStringLiteral("target=12") }), QStringLiteral("«Objetivo» debe ser el id del registro, como lo da «entity list»."),
            QStringLiteral("“Goal” must be the record's id, as “entity list” gives it.") },
        { run("AddTransactionIntent", { QStringLiteral("amount=nan"), QStringLiteral("titleText=Café") }), QStringLiteral("«Monto» debe ser un número, como 12.5."),
            QStringLiteral("“Amount” must be a number such as 12.5.") },
        { run("AddTransactionIntent", { QStringLiteral("amount=-5"), QStringLiteral("titleText=Café") }),
            QStringLiteral("El monto debe ser mayor que 0 y como máximo 1,000,000,000,000."),
            QStringLiteral("The amount must be greater than 0 and at most 1,000,000,000,000.") },
        { run("AddTransactionIntent", { QStringLiteral("amount=1e13"), QStringLiteral("titleText=Café") }),
            QStringLiteral("El monto debe ser mayor que 0 y como máximo 1,000,000,000,000."),
            QStringLiteral("The amount must be greater than 0 and at most 1,000,000,000,000.") },
        { run("AddTransactionIntent", { QStringLiteral("amount=5"), QStringLiteral("titleText=") + QString(501, QLatin1Char('t')) }),
            QStringLiteral("«Título» debe tener como máximo 500 caracteres y ningún carácter de control."),
            QStringLiteral("“Title” must have at most 500 characters and no control characters.") },
        { run("AddTransactionIntent", titled + QStringList { QStringLiteral("installments=361") }), QStringLiteral("Los plazos deben ser como máximo 360."),
            QStringLiteral("Instalments must be 360 at most.") },
        { run("AddTransactionIntent", titled + QStringList { QStringLiteral("date=1899-12-31") }), QStringLiteral("La fecha debe estar entre 1900 y 2200."),
            QStringLiteral("The date must be between 1900 and 2200.") },
        { run("AddTransactionIntent", { QStringLiteral("titleText=Café") }), QStringLiteral("Falta el valor de «Monto»."),
            QStringLiteral("The value of “Amount” is missing.") },
        { run("AddTransactionIntent", titled + QStringList { QStringLiteral("amount=500") }),
            QStringLiteral("El parámetro «amount» se dio más de una vez; escríbelo una sola vez."),
            QStringLiteral("The parameter “amount” was given more than once; write it only once.") },
        { run("RegistrarGastoInteligenteIntent", { QStringLiteral("merchant=abc") }), QStringLiteral("Falta el monto del gasto."),
            QStringLiteral("The expense's amount is missing.") },
        { run("RegistrarGastoInteligenteIntent", { QStringLiteral("amount=0"), QStringLiteral("merchant=Oxxo") }),
            QStringLiteral("El monto debe ser mayor que 0 y como máximo 1,000,000,000,000."),
            QStringLiteral("The amount must be greater than 0 and at most 1,000,000,000,000.") },
        { run("OpenBasisIntent", { QStringLiteral("basis=devengado") }), QStringLiteral("La base contable debe ser «cash» o «accrual»."),
            QStringLiteral("The accounting basis must be “cash” or “accrual”.") },
        { run("OpenAccountIntent", { QStringLiteral("account=Pesos") }), QStringLiteral("Esa cuenta no existe. Elige una de tus cuentas."),
            QStringLiteral("That account does not exist. Choose one of your accounts.") },
        // Records the store does not hold.
        { run("GetCreditCardLimitIntent", { QStringLiteral("card=Oro") }), QStringLiteral("No se encontró la tarjeta de crédito solicitada."),
            QStringLiteral("The requested credit card was not found.") },
        { run("GetObjectiveProgressIntent", { QStringLiteral("objective=Viaje") }), QStringLiteral("No se encontró el objetivo de ahorro solicitado."),
            QStringLiteral("The requested savings goal was not found.") },
        { run("GetRecurringExpenseIntent", { QStringLiteral("expense=Renta") }), QStringLiteral("No se encontró el gasto recurrente solicitado."),
            QStringLiteral("The requested recurring expense was not found.") },
        { run("GetBudgetStatusIntent", { QStringLiteral("category=Comida") }), QStringLiteral("No se encontró el presupuesto solicitado."),
            QStringLiteral("The requested budget was not found.") },
    };
    const qsizetype stored = ctx().fetch<FinanceTransaction>().size();
    for (const AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        appLanguage.setLanguage(language);
        const bool spanish = language == AppLanguage::Spanish;
        for (const Case& c : cases) {
            const Run refused = host(c.arguments);
            EXPECT_EQ(refused.exitCode, 1) << c.arguments.join(' ').toStdString();
            EXPECT_TRUE(refused.out.isEmpty()) << refused.out.toStdString();
            // Compares the complete text of standard error, so a further line, such as a log
            // message, would fail here as well.
            EXPECT_EQ(refused.err.trimmed(), QStringLiteral("Error: ") + (spanish ? c.spanish : c.english)) << c.arguments.join(' ').toStdString();
        }
        // Below the currency's smallest unit, on both roads that add: said, and not stored.
        const QString none = Currency::format(0, QStringLiteral("MXN"), true);
        // The smallest amount the currency can hold, formatted the same way as the zero above it.
        // The refusal names both, the figure the amount came to and the least that would have
        // counted.
        const QString cent = Currency::format(0.01, QStringLiteral("MXN"), true);
        // Built anew for each language because the last sentence depends on it. The three amounts
        // lie below half a cent: 0.001, 0.004 and 0.004999 round to 0.00, whereas 0.005 is the
        // first that could round up. Each is above zero, so the check for a positive amount alone
        // would let it through.
        const struct {
            QStringList arguments;
            QString typed;
            QString notDone;
        } tiny[] = {
            { run("AddTransactionIntent", { QStringLiteral("amount=0.001"), QStringLiteral("titleText=Café") }), QStringLiteral("0.001"),
                spanish ? QStringLiteral("No registré el movimiento.") : QStringLiteral("I did not record the transaction.") },
            { run("AddTransactionIntent", { QStringLiteral("amount=0.004999"), QStringLiteral("titleText=Café"), QStringLiteral("account=Pesos") }),
                QStringLiteral("0.004999"), spanish ? QStringLiteral("No registré el movimiento.") : QStringLiteral("I did not record the transaction.") },
            { run("RegistrarGastoInteligenteIntent", { QStringLiteral("amount=0.004"), QStringLiteral("merchant=Oxxo"), QStringLiteral("cardName=Pesos") }),
                QStringLiteral("0.004"), spanish ? QStringLiteral("No registré el gasto.") : QStringLiteral("I did not record the expense.") },
        };
        for (const auto& c : tiny) {
            const Run refused = host(c.arguments);
            EXPECT_EQ(refused.exitCode, 1) << c.arguments.join(' ').toStdString();
            const QString reason = spanish ? QStringLiteral("El monto %1 queda en %2 al redondearlo a la unidad más pequeña de MXN (%3).")
                                           : QStringLiteral("The amount %1 comes to %2 when rounded to the smallest unit of MXN (%3).");
            // The amount is repeated as it was typed, with all its digits: 0.004999 must not
            // appear already rounded, or the sentence would explain nothing. The closing sentence
            // tells a movement from an expense.
            EXPECT_EQ(refused.err.trimmed(), QStringLiteral("Error: ") + reason.arg(c.typed, none, cent) + QLatin1Char(' ') + c.notDone)
                << c.arguments.join(' ').toStdString();
        }
    }
    appLanguage.setLanguage(AppLanguage::System);
    // Covers the refused runs in both languages at once. The count below is compared with the one
    // taken before the first of them.
    EXPECT_FALSE(ctx().refreshIfStoreChanged());
    EXPECT_EQ(ctx().fetch<FinanceTransaction>().size(), stored);
    EXPECT_TRUE(handOffs.isEmpty());
}

// A store that cannot be opened: each road says, in the app's language, what it did not do,
// never the store's own words.
TEST_F(IntentHostTest, AStoreThatCannotBeOpenedIsToldInTheAppsLanguage)
{
    // The path is copied out before the container is dropped, since it is the container that knows
    // it.
    const QString path = container->configuration().filePath;
    // The store is closed before its files are replaced. Nothing after this line reads ctx(),
    // which is why the test judges by messages and hand-offs alone.
    container.reset();
    // The two side files belong to the database as well. Left behind, they could be read together
    // with the new file and change the way in which opening fails.
    for (const QString& side : { path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm") })
        QFile::remove(side);
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 8192 equal bytes do not begin with the header of a database, so the file exists and can be
    // read, yet it cannot be opened as a store.
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    struct Case {
        QStringList arguments;
        QString spanish;
        QString english;
    };
    const Case cases[] = {
        { { QStringLiteral("run"), QStringLiteral("AddTransactionIntent"), QStringLiteral("amount=5"), QStringLiteral("titleText=Café") },
            QStringLiteral("No se pudieron abrir tus datos, así que no registré el movimiento. Inténtalo de nuevo."),
            QStringLiteral("Your data could not be opened, so I did not record the transaction. Try again.") },
        { { QStringLiteral("run"), QStringLiteral("RegistrarGastoInteligenteIntent"), QStringLiteral("amount=5"), QStringLiteral("merchant=Oxxo") },
            QStringLiteral("No se pudieron abrir tus datos, así que no registré el gasto. Inténtalo de nuevo."),
            QStringLiteral("Your data could not be opened, so I did not record the expense. Try again.") },
        { { QStringLiteral("run"), QStringLiteral("GetAvailableMoneyIntent") },
            QStringLiteral("No se pudieron leer tus datos, así que no tengo la respuesta. Inténtalo de nuevo."),
            QStringLiteral("Your data could not be read, so I have no answer. Try again.") },
        { { QStringLiteral("run"), QStringLiteral("ExportBackupIntent") },
            QStringLiteral("No se pudieron abrir tus datos, así que no exporté ningún respaldo. Inténtalo de nuevo."),
            QStringLiteral("Your data could not be opened, so I exported no backup. Try again.") },
    };
    for (const AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        appLanguage.setLanguage(language);
        for (const Case& c : cases) {
            const Run refused = host(c.arguments);
            EXPECT_EQ(refused.exitCode, 1) << c.arguments.join(' ').toStdString();
            // The store's own complaint may be printed in earlier lines, so only the last line is
            // compared: that is the one addressed to the user, and it must hold none of the
            // technical wording.
            const QString last = refused.err.trimmed().section(QLatin1Char('\n'), -1);
            EXPECT_EQ(last, QStringLiteral("Error: ") + (language == AppLanguage::Spanish ? c.spanish : c.english)) << refused.err.toStdString();
        }
    }
    appLanguage.setLanguage(AppLanguage::System);
    EXPECT_TRUE(handOffs.isEmpty());
}

// A card or category the capture names that no record has is named in the answer, and no
// merchant rule's category is taken in its place.
TEST_F(IntentHostTest, ACaptureNamesTheCardAndCategoryItDidNotFind)
{
    FinanceAccount* pesos = account(QStringLiteral("Pesos"));
    auto* comida = ctx().insert(new TransactionCategory(QStringLiteral("Comida"), TransactionType::expense));
    // A rule that gives this merchant a category without being asked. It makes the case of the
    // unknown category telling: the movement must stay without one although the rule has one to
    // offer.
    ctx().insert(new MerchantCategoryRule(QStringLiteral("oxxo"), comida));
    ctx().insert(new WalletCardMapping(QStringLiteral("Visa Pesos"), pesos));
    // A card that is known but linked to no account. It gets a note of its own, different from
    // that for a card never seen before.
    ctx().insert(new WalletCardMapping(QStringLiteral("Oro"), nullptr));
    ASSERT_TRUE(ctx().save());
    struct Case {
        QStringList parameters;
        bool categorised;
        bool accountKnown;
        QString spanishNote;
        QString englishNote;
    };
    // The first two rows find everything and expect no note. The third names an unknown category,
    // so the rule is passed over. In the last two the category comes from the rule and the account
    // is what stays open.
    const Case cases[] = {
        { { QStringLiteral("cardName=Visa Pesos") }, true, true, {}, {} },
        { { QStringLiteral("cardName=Visa Pesos"), QStringLiteral("category=Comida") }, true, true, {}, {} },
        { { QStringLiteral("cardName=Visa Pesos"), QStringLiteral("category=Ropa") }, false, true,
            QStringLiteral("No encontré la categoría «Ropa»: lo dejé sin categoría para que lo revises."),
            QStringLiteral("I did not find the category “Ropa”: I left it without a category for you to review.") },
        // A card never seen before: the Spanish run's is known to the English one.
        { { QStringLiteral("cardName=Platino %L") }, true, false,
            QStringLiteral("No encontré la tarjeta «Platino es» entre tus cuentas: la guardé para que la vincules a una."),
            QStringLiteral("I did not find the card “Platino en” among your accounts: I kept it for you to link it to one.") },
        { { QStringLiteral("cardName=Oro") }, true, false, QStringLiteral("La tarjeta «Oro» aún no está vinculada a ninguna cuenta."),
            QStringLiteral("The card “Oro” is not linked to any account yet.") },
    };
    for (const AppLanguage language : { AppLanguage::Spanish, AppLanguage::English }) {
        appLanguage.setLanguage(language);
        const bool spanish = language == AppLanguage::Spanish;
        for (const Case& c : cases) {
            QStringList parameters = c.parameters;
            // Puts the language into the name of the new card. The Spanish run keeps the card it
            // did not find, so the same name in the English run would be known but not linked and
            // would get the other note.
            parameters.replaceInStrings(QStringLiteral("%L"), spanish ? QStringLiteral("es") : QStringLiteral("en"));
            const std::string label = parameters.join(' ').toStdString();
            const Run run = host(QStringList { QStringLiteral("run"), QStringLiteral("RegistrarGastoInteligenteIntent"), QStringLiteral("amount=45"),
                                     QStringLiteral("merchant=Oxxo") }
                + parameters);
            ASSERT_EQ(run.exitCode, 0) << label << ": " << run.err.toStdString();
            FinanceTransaction* t = last();
            ASSERT_NE(t, nullptr);
            // Compares the very record and not its name: either the Comida inserted above or none.
            EXPECT_EQ(t->category.get(), c.categorised ? comida : nullptr) << label;
            EXPECT_EQ(t->needsCategoryReview.value_or(false), !c.categorised) << label;
            EXPECT_EQ(t->needsAccountReview.value_or(false), !c.accountKnown) << label;
            // Where the card leads to no account, this says just that the movement was not put in
            // Pesos. The note tells the user what to do about it.
            EXPECT_EQ(t->account.get() == pesos, c.accountKnown) << label;
            const QString note = spanish ? c.spanishNote : c.englishNote;
            if (note.isEmpty()) {
                // Looks for the words of the current language that open a not-found note, so that
                // any such note fails here, whichever field it is about.
                EXPECT_FALSE(run.dialog().contains(spanish ? QStringLiteral("No encontré") : QStringLiteral("did not find"))) << run.dialog().toStdString();
            } else {
                // The note must end the answer, so nothing may be added after it without changing
                // this check.
                EXPECT_TRUE(run.dialog().endsWith(note)) << label << ": " << run.dialog().toStdString();
            }
        }
    }
    appLanguage.setLanguage(AppLanguage::System);
}

// A run whose values the intent refuses, or that names no intent, exits with a failure.
TEST_F(IntentHostTest, RefusalsExitWithAFailure)
{
    // The first two are refused by the intent for its values, the other three by the host before
    // an intent does any work. A caller sees no difference: the exit code is not 0 and the error
    // has the same prefix.
    for (const QStringList& refused : { QStringList { QStringLiteral("run"), QStringLiteral("AddTransactionIntent"), QStringLiteral("amount=-5"), QStringLiteral("titleText=Café") },
             QStringList { QStringLiteral("run"), QStringLiteral("RegistrarGastoInteligenteIntent"), QStringLiteral("amount=0"), QStringLiteral("merchant=X") },
             QStringList { QStringLiteral("run"), QStringLiteral("NoSuchIntent") }, QStringList { QStringLiteral("run"), QStringLiteral("AddTransactionIntent"), QStringLiteral("amount") },
             QStringList { QStringLiteral("nothing") } }) {
        const Run run = host(refused);
        EXPECT_NE(run.exitCode, 0) << refused.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("Error: "))) << refused.join(' ').toStdString() << ": " << run.err.toStdString();
    }
}

} // namespace
