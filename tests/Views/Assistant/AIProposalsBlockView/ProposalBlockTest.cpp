/*
 * Checks what a proposal block does to the message it came from and to the stored finances. A
 * reply is saved with its proposals as fenced text, the view-model is built from that text, and an
 * edit or a delete writes the changed fence back into the message. Confirming turns the proposals
 * into records and marks the block as confirmed. Many tests start from a typed sentence, so the
 * reader, the card, the editor and the stored record are compared for one meaning. Tests that pin
 * the clock keep the earlier time and put it back at their end, since the clock is shared beyond
 * the fixture.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "Assistant/AssistantContextBuilder.h"
#include "Assistant/AssistantContextSnapshots.h"
#include "Assistant/FastActions/FastActionParser.h"
#include "Engine/Projections/FinanceProjections.h"
#include "Assistant/FastActions/TypedSentences.h"
#include "Platform/Clock.h"
#include "Language/Currency.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/ObjectiveProgressEntry.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Language/LocalizationManager.h"
#include "Platform/Calendar.h"
#include "Platform/Text.h"
#include "Support/TestEnvironment.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalBlockFixture.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalRules.h"
#include "Views/Budgets/AddBudgetView/AddBudgetViewModel.h"
#include "Views/Categories/AddCategoryView/AddCategoryViewModel.h"
#include "Views/Editors/AddAccountView/AccountIdentityController.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

using FinanceAIParser::DecodedProposals;

using ProposalBlock = ProposalBlockFixture;

TEST_F(ProposalBlock, StartsConfirmedFromTheMessageFlagOrItsListedId)
{
    const DecodedProposals first = proposals({ movement(QStringLiteral("Café"), 45) });
    const DecodedProposals second = proposals({ movement(QStringLiteral("Taxi"), 120) });
    // Two fences with prose between them, so that the same message gives block 0 and block 1 and a
    // confirmation can be told apart by block.
    const QString text = fenced(first) + QStringLiteral("\n\nY además:\n\n") + fenced(second);

    struct Case {
        const char* name;
        bool flag;
        bool listSecond;
        bool firstConfirmed;
        bool secondConfirmed;
    };
    const Case cases[] = {
        { "nothing recorded", false, false, false, false },
        { "the second id listed after another", false, true, false, true },
        { "the message flag confirms every block", true, false, true, true },
    };
    for (const Case& c : cases) {
        AIChatMessage* m = reply(text);
        // The owner keeps the view-models it has made. Dropping it makes `block` build new ones,
        // which read their confirmed state from this case's message.
        blocks.reset();
        // A block's id comes from its proposals and its position, so the second block is asked for
        // with index 1.
        const QString secondId = FinanceAIParser::generateProposalBlockId(second, 1);
        // Ids are listed in one string with "|||" between them. Putting another id first shows
        // that the entries are compared one by one and that the second block is found although it
        // does not open the string.
        if (c.listSecond)
            m->confirmedBlockIdsString = QStringLiteral("otro#0|||") + secondId;
        m->isProposalConfirmed = c.flag;
        EXPECT_EQ(block(m, 0)->isConfirmed(), c.firstConfirmed) << c.name;
        EXPECT_EQ(block(m, 1)->isConfirmed(), c.secondConfirmed) << c.name;
        EXPECT_EQ(block(m, 1)->blockId(), secondId) << c.name;
    }

    // A block handed over without an id takes the one the reader gives its place, so its
    // confirmation is recorded under it.
    AIChatMessage* m = reply(fenced(first));
    // `owner` is declared before `unnamed` because the view-model works through the owner's
    // records and has to be destroyed first.
    ProposalBlocks owner(&context());
    ServicesLookup::hand(owner, engine);
    AIProposalsBlockViewModel unnamed(owner.records(), { m->id, QString(), fenced(first), 0, first });
    EXPECT_EQ(unnamed.blockId(), FinanceAIParser::generateProposalBlockId(first, 0));
    EXPECT_FALSE(unnamed.isConfirmed());
    ASSERT_TRUE(unnamed.confirmAllProposals());
    // Confirming leaves both marks that the cases above read back: the block's id in the list and
    // the flag on the message.
    EXPECT_TRUE(m->confirmedBlockIds().contains(unnamed.blockId()));
    EXPECT_TRUE(m->isProposalConfirmed.value_or(false));
}

TEST_F(ProposalBlock, TitlesAndAlertFollowTheKindsAndTheCount)
{
    AIProposedBudget budget;
    budget.categoryName = QStringLiteral("Mascotas");
    budget.monthlyLimit = 800;
    AIProposedAccount account;
    account.name = QStringLiteral("Nómina");
    account.type = QStringLiteral("Débito");
    AIProposedCategory category;
    category.name = QStringLiteral("Mascotas");
    AIProposedGoal goal(QStringLiteral("Viaje"), 5000, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt);

    // One row for each kind of proposal alone, then a mixed one. A single element gets texts that
    // name its kind, while the mixed row has one movement and one budget and so gets the plural
    // texts with the count 2.
    struct Case {
        DecodedProposals proposals;
        const char* button;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        { proposals({ movement(QStringLiteral("Café"), 45) }), "Confirmar Movimiento", "¿Confirmar elemento?",
            "¿Deseas registrar este movimiento en tus finanzas?" },
        { proposals({}, { account }), "Confirmar y Crear Cuenta", "¿Confirmar elemento?", "¿Deseas crear esta cuenta en tus finanzas?" },
        { proposals({}, {}, { category }), "Confirmar y Crear Categoría", "¿Confirmar elemento?",
            "¿Deseas crear esta categoría en tus finanzas?" },
        { proposals({}, {}, {}, { goal }), "Confirmar y Crear Objetivo", "¿Confirmar elemento?", "¿Deseas crear este objetivo en tus finanzas?" },
        { proposals({}, {}, {}, {}, { budget }), "Confirmar y Aplicar Presupuesto", "¿Confirmar elemento?",
            "¿Deseas aplicar este presupuesto en tus finanzas?" },
        { proposals({ movement(QStringLiteral("Café"), 45) }, {}, {}, {}, { budget }), "Confirmar Todo (2 elementos)", "¿Confirmar todo?",
            "¿Deseas registrar y aplicar los 2 elementos sugeridos en tus finanzas?" },
    };
    for (const Case& c : cases) {
        // `wholeBlock` is used because the last row mixes kinds, which the chat's reader would
        // split into a block for each fence. The fixture keeps all these view-models until
        // TearDown, so `b` stays valid after the next one is added.
        AIProposalsBlockViewModel* b = wholeBlock(reply(fenced(c.proposals)), c.proposals);
        EXPECT_EQ(b->confirmButtonTitle(), QString::fromUtf8(c.button));
        EXPECT_EQ(b->alertTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(b->alertMessage(), QString::fromUtf8(c.message));
    }

    // The cards follow the fixed order of kinds.
    const DecodedProposals both = proposals({ movement(QStringLiteral("Café"), 45) }, {}, {}, {}, { budget });
    AIChatMessage* together = reply(fenced(both));
    // `column` gives one role's value for each card in card order, so a single comparison checks
    // both the order and the number of cards.
    EXPECT_EQ(wholeBlock(together, both)->cards()->column(QStringLiteral("kind")), (QVariantList { "transaction", "budget" }));

    // Cancelling the alert changes nothing.
    AIProposalsBlockViewModel* b = wholeBlock(together, both);
    b->requestConfirmation();
    EXPECT_TRUE(b->showingConfirmAlert());
    b->cancelConfirmation();
    EXPECT_FALSE(b->showingConfirmAlert());
    EXPECT_FALSE(b->isConfirmed());
    // Read through a new context, so this sees what is stored and not just the message object in
    // memory.
    EXPECT_EQ(storedText(together->id), fenced(both));
}

TEST_F(ProposalBlock, DeletesAreWrittenBackAndTheLastCardTakesTheBlockAway)
{
    const AIProposedTransaction cafe = movement(QStringLiteral("Café"), 45);
    const AIProposedTransaction taxi = movement(QStringLiteral("Taxi"), 120);
    // The prose on both sides shows that a delete replaces the fence alone and leaves the rest of
    // the reply as it was.
    AIChatMessage* m = reply(QStringLiteral("Antes\n\n") + fenced(proposals({ cafe, taxi })) + QStringLiteral("\n\nDespués"));
    AIProposalsBlockViewModel* b = block(m);
    // Cards are addressed by the `proposalId` the view-model gives them, so the id is read from
    // the cards and not made up here.
    const QString cafeId = b->cards()->column(QStringLiteral("proposalId")).first().toString();

    // An id the block does not hold changes nothing.
    EXPECT_FALSE(b->deleteProposal(Text::newUuidString()));

    ASSERT_TRUE(b->deleteProposal(cafeId));
    // The expected fence is encoded anew from what is left. Comparing whole texts also proves that
    // nothing of the deleted proposal stays behind.
    const QString rest = fenced(proposals({ taxi }));
    EXPECT_EQ(storedText(m->id), QStringLiteral("Antes\n\n") + rest + QStringLiteral("\n\nDespués"));
    EXPECT_EQ(b->currentRawBlock(), rest);
    EXPECT_EQ(b->totalCount(), 1);
    // The id is derived from the proposals, so it changes with the delete. The position is still
    // 0, as the block has not moved within the reply.
    EXPECT_EQ(b->blockId(), FinanceAIParser::generateProposalBlockId(proposals({ taxi }), 0));
    // The chat finds the same block again under the rewritten text.
    EXPECT_EQ(block(m), b);

    ASSERT_TRUE(b->deleteProposal(b->cards()->column(QStringLiteral("proposalId")).first().toString()));
    // Only the fence goes. The two line breaks before it and the two after it remain, which makes
    // four in a row between the words.
    EXPECT_EQ(storedText(m->id), QStringLiteral("Antes\n\n\n\nDespués"));
    EXPECT_TRUE(b->currentRawBlock().isEmpty());
    EXPECT_EQ(b->totalCount(), 0);
    EXPECT_EQ(b->cards()->count(), 0);
}

TEST_F(ProposalBlock, AMovementEditedInDraftModeStoresNothing)
{
    // A second account is stored so that finding the right one depends on the name and not on
    // there being a single choice.
    auto* cash = add(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 500));
    add(new FinanceAccount(QStringLiteral("Nómina"), AccountType::debit, 9000));
    AIProposedTransaction p = movement(QStringLiteral("Súper"), 300);
    // Written in lower case: the editor must still select the stored "Cartera", and the edited
    // proposal takes the account's own spelling.
    p.accountName = QStringLiteral("cartera");
    AIChatMessage* m = reply(QStringLiteral("Hola\n\n") + fenced(proposals({ p })));
    AIProposalsBlockViewModel* b = block(m);

    b->editProposal(b->cards()->column(QStringLiteral("proposalId")).first().toString());
    ASSERT_EQ(b->editorKind(), QStringLiteral("transaction"));
    auto* editor = qobject_cast<AddTransactionViewModel*>(b->editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->selectedAccount, cash);
    EXPECT_EQ(editor->title, QStringLiteral("Súper"));
    // What the proposal brought is no typed change; a new title is, and the sheet hears of it.
    EXPECT_FALSE(b->editorHasUnsavedChanges());
    QSignalSpy draftChanges(b, &AIProposalsBlockViewModel::editorDraftChanged);
    // Written by property name, the way a QML field would write it, so that the change is
    // announced and the sheet can learn of it.
    editor->setProperty("title", QStringLiteral("Súper semanal"));
    EXPECT_TRUE(b->editorHasUnsavedChanges());
    EXPECT_GE(draftChanges.count(), 1);

    editor->amountString = QStringLiteral("450");
    editor->isFixed = true;
    editor->recurrenceFrequency = RecurrenceFrequency::weekly;
    // The editor's own save. Opened for a proposal, it hands the values back to the block and
    // stores no movement.
    editor->evaluateDateChangeAndSave();

    // The test's context would show a movement added but not yet saved, and the fresh one a
    // movement already stored. Both have to be empty.
    EXPECT_TRUE(context().fetch<FinanceTransaction>().isEmpty());
    EXPECT_TRUE(freshContext()->fetch<FinanceTransaction>().isEmpty());
    const AIProposedTransaction& edited = b->proposals().transactions.first();
    EXPECT_EQ(edited.title, QStringLiteral("Súper semanal"));
    EXPECT_EQ(edited.amount, 450);
    EXPECT_EQ(edited.type, QStringLiteral("Gasto"));
    EXPECT_EQ(edited.accountName, QStringLiteral("Cartera"));
    EXPECT_EQ(edited.isFixed, true);
    // The editor works with an enum, but the proposal carries the Spanish word, as the fenced text
    // does: `weekly` goes back as "Semanal".
    EXPECT_EQ(edited.recurrenceFrequency, QStringLiteral("Semanal"));
    EXPECT_EQ(edited.date, QStringLiteral("2026-07-01"));
    EXPECT_FALSE(edited.installments);
    EXPECT_EQ(storedText(m->id), QStringLiteral("Hola\n\n") + fenced(proposals({ edited })));
    // An empty kind means that the block has closed its editor, so `editor` is not used from here
    // on.
    EXPECT_TRUE(b->editorKind().isEmpty());
    EXPECT_FALSE(b->editorHasUnsavedChanges());
    // Only the message's text was saved.
    EXPECT_EQ(dataChanges, 1);
}

// "Editar" on a model's series opens the editor with every term the proposal gives, the same
// form the home's editor opens for it.
TEST_F(ProposalBlock, ASeriesIsEditedWithAllItsTerms)
{
    auto* nomina = add(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 9000));
    AIProposedTransaction p = movement(QStringLiteral("Gimnasio"), 600);
    // Neither the accent nor the word "Banco" is given, and the account must still be found.
    p.accountName = QStringLiteral("NOMINA");
    p.isFixed = true;
    p.recurrenceFrequency = QStringLiteral("Quincenal");
    p.endDate = QStringLiteral("2026-11-30");
    p.requiresManualConfirmation = false;
    p.hasReminders = false;
    p.countImmediately = true;
    p.generatesCashback = false;
    p.currency = QStringLiteral("USD");
    AIChatMessage* m = reply(fenced(proposals({ p })));
    AIProposalsBlockViewModel* b = block(m);
    b->editProposal(b->cards()->column(QStringLiteral("proposalId")).first().toString());
    auto* editor = qobject_cast<AddTransactionViewModel*>(b->editor());
    ASSERT_NE(editor, nullptr);
    // The sheet calls this when it is shown. It is run before the checks because filling in the
    // form's defaults must not replace the terms the proposal brought.
    editor->onAppear();
    EXPECT_EQ(editor->selectedAccount, nomina);
    EXPECT_TRUE(editor->isFixed);
    EXPECT_EQ(editor->recurrenceFrequency, RecurrenceFrequency::semiMonthly);
    EXPECT_TRUE(editor->hasEndDate);
    // Compared as a day key, so the time of day the editor keeps with the date does not matter.
    EXPECT_EQ(Calendar::current().dayKey(editor->endDate), QStringLiteral("2026-11-30"));
    EXPECT_FALSE(editor->requiresManualConfirmation);
    EXPECT_FALSE(editor->hasReminders);
    EXPECT_TRUE(editor->countImmediately);
    EXPECT_FALSE(editor->generatesCashback);
    EXPECT_EQ(editor->transactionCurrency, QStringLiteral("USD"));
}

// A transfer without a destination: "Confirmar" marks the card and says why instead of asking
// to confirm; the destination picked through "Editar" clears both, and the alert follows.
TEST_F(ProposalBlock, AMissingDestinationIsAskedForBeforeTheAlertAndClearsOnceEdited)
{
    add(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 500));
    auto* savings = add(new FinanceAccount(QStringLiteral("Banco Nómina"), AccountType::debit, 9000));
    AIProposedTransaction p = movement(QStringLiteral("Apartado"), 300, QStringLiteral("Transferencia"));
    p.accountName = QStringLiteral("Cartera");
    AIChatMessage* m = reply(QStringLiteral("Hola\n\n") + fenced(proposals({ p })));
    AIProposalsBlockViewModel* b = block(m);
    ASSERT_NE(b, nullptr);

    b->requestConfirmation();
    EXPECT_FALSE(b->showingConfirmAlert());
    // The refusal is told in two places: a general message on the block, and the reason on the
    // card it belongs to.
    EXPECT_EQ(b->errorMessage(), QStringLiteral("Revisa los movimientos marcados antes de confirmar."));
    EXPECT_EQ(b->cards()->column(QStringLiteral("problem")).first().toString(),
        QStringLiteral("Elige una cuenta destino para la transferencia."));

    b->editProposal(b->cards()->column(QStringLiteral("proposalId")).first().toString());
    auto* editor = qobject_cast<AddTransactionViewModel*>(b->editor());
    ASSERT_NE(editor, nullptr);
    // Accounts are picked by the text of their id, the same form the picker's rows pass on.
    editor->pickDestinationAccount(Text::uuidString(savings->id));
    editor->evaluateDateChangeAndSave();
    ASSERT_TRUE(b->editorKind().isEmpty());
    // The proposal stores the destination by name and not by id, since it is the reply's text that
    // carries it.
    EXPECT_EQ(b->proposals().transactions.first().destinationAccountName, QStringLiteral("Banco Nómina"));
    EXPECT_TRUE(b->errorMessage().isEmpty());
    EXPECT_TRUE(b->cards()->column(QStringLiteral("problem")).first().toString().isEmpty());
    b->requestConfirmation();
    EXPECT_TRUE(b->showingConfirmAlert());
    ASSERT_TRUE(b->confirmAllProposals());
    // The name is resolved again when confirming, and it has to lead to the very account that was
    // picked.
    EXPECT_TRUE(context().fetch<FinanceTransaction>().first()->destinationAccount.get() == savings);
    // Confirming also adds a sentence at the end of the reply that says what was registered. The
    // amount goes through the same formatter the app uses, so the check does not depend on how
    // pesos are written.
    EXPECT_TRUE(m->text.endsWith(QStringLiteral("Registré la transferencia de %1 de Cartera a Banco Nómina.")
            .arg(Currency::format(300, QStringLiteral("MXN")))));
}

// "Editar" on a movement said in dollars opens the editor in dollars; what it hands back stays
// in dollars, and the confirmation stores the pesos with the dollars as the original. A
// currency changed in the editor is the proposal's from then on.
TEST_F(ProposalBlock, AMovementSaidInDollarsIsEditedInDollars)
{
    auto* cash = add(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 500));
    add(new TransactionCategory(QStringLiteral("Libros"), TransactionType::expense));
    saveSetup();
    AIAccountDTO named;
    // The reader sees accounts as plain copies made of names and types, so the stored account
    // needs a matching one here.
    named.name = QStringLiteral("Efectivo");
    named.type = AccountType(AccountType::cash).rawValue();
    const auto instant = FastActionParser::tryParse(QStringLiteral("gasté 20 usd en libros con Efectivo"), { named },
        { { QStringLiteral("Libros"), QStringLiteral("Gasto") } }, {}, QStringLiteral("Efectivo"), QStringLiteral("2026-07-01"));
    ASSERT_TRUE(instant);
    // Two rounds over the same sentence: one saves the editor as it opened, the other changes
    // currency and amount before saving.
    for (const bool toPesos : { false, true }) {
        SCOPED_TRACE(toPesos ? "changed to pesos" : "kept in dollars");
        AIChatMessage* m = reply(instant->formattedReply());
        // Each round stores its own reply, so the view-models of the earlier one are dropped.
        blocks.reset();
        AIProposalsBlockViewModel* b = block(m);
        ASSERT_NE(b, nullptr);
        b->editProposal(b->cards()->column(QStringLiteral("proposalId")).first().toString());
        auto* editor = qobject_cast<AddTransactionViewModel*>(b->editor());
        ASSERT_NE(editor, nullptr);
        editor->onAppear();
        EXPECT_EQ(editor->transactionCurrency, QStringLiteral("USD"));
        EXPECT_EQ(editor->amountString, QStringLiteral("20"));
        if (toPesos) {
            // The amount is set along with the currency: 300 pesos is a new figure, not a
            // conversion of the 20 dollars.
            editor->transactionCurrency = QStringLiteral("MXN");
            editor->amountString = QStringLiteral("300");
        }
        editor->evaluateDateChangeAndSave();
        ASSERT_TRUE(b->editorKind().isEmpty());
        const AIProposedTransaction& p = b->proposals().transactions.first();
        EXPECT_DOUBLE_EQ(p.amount, toPesos ? 300 : 20);
        // Pesos are written as no currency at all, so a proposal changed to "MXN" comes back
        // without one, while dollars stay named.
        EXPECT_EQ(p.currency, toPesos ? std::nullopt : std::optional(QStringLiteral("USD")));
        ASSERT_TRUE(b->confirmAllProposals());
        FinanceTransaction* stored = nullptr;
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            if (t->account.get() == cash && !stored)
                stored = t;
        ASSERT_NE(stored, nullptr);
        // Kept in dollars, 20 is stored as 400, which is a rate of 20 pesos to the dollar, and the
        // 20 and "USD" are kept beside it. Typed as pesos, 300 is stored as it is and no original
        // is recorded.
        EXPECT_DOUBLE_EQ(stored->totalAmount, toPesos ? 300 : 400);
        EXPECT_EQ(stored->originalAmount.get(), toPesos ? std::nullopt : std::optional(20.0));
        EXPECT_EQ(stored->originalCurrency.get(), toPesos ? std::nullopt : std::optional(QStringLiteral("USD")));
        // The record is looked up by its account, so it has to go before the next round or that
        // round would find this one.
        context().remove(stored);
        ASSERT_TRUE(context().save());
    }
}

// Every typed sentence of the shared table, in the chat: the instant reply's proposal, once
// confirmed, stores the movement the sentence means, in the account's currency and with the
// reminder the movement editor gives it, whatever the order of the accounts. A kind no word
// tells is asked and proposes nothing; a withdrawal without an origin cannot be confirmed.
TEST_F(ProposalBlock, EachTypedSentenceConfirmedInTheChatStoresTheMovementItMeans)
{
    const Date was = Clock::now();
    // The sentences may name days relative to today, so the clock stands at the moment the table
    // was written for.
    Clock::pin(testing_support::typedSentencesNow());
    QList<AICategoryDTO> categoryNames;
    // The stored categories and the names given to the reader are filled from the same rows, so a
    // category the reader picks is one that confirming can find.
    for (const auto& [name, type] : testing_support::typedSentenceCategories) {
        // The raw value is dereferenced without a check, so the table's types have to be valid raw
        // values.
        add(new TransactionCategory(QString::fromUtf8(name), *TransactionType::fromRawValue(QString::fromUtf8(type))));
        categoryNames.append({ QString::fromUtf8(name), QString::fromUtf8(type) });
    }
    // The whole table runs twice, with the accounts stored and listed in opposite orders. A
    // reading that merely took the first account would pass in one order and fail in the other.
    for (const bool reversed : { false, true }) {
        // A copy, because the shared table itself must keep its order for the other tests.
        QList<std::pair<const char*, const char*>> order(std::begin(testing_support::typedSentenceAccounts), std::end(testing_support::typedSentenceAccounts));
        if (reversed)
            std::reverse(order.begin(), order.end());
        QList<AIAccountDTO> accountNames;
        // Finds the stored account by the name a row expects, in this round's set of accounts.
        QHash<QString, FinanceAccount*> accounts;
        for (const auto& [name, type] : order) {
            const QString n = QString::fromUtf8(name);
            accounts.insert(n, add(new FinanceAccount(n, *AccountType::fromRawValue(QString::fromUtf8(type)), 1000)));
            AIAccountDTO dto;
            dto.name = n;
            dto.type = QString::fromUtf8(type);
            accountNames.append(dto);
        }
        saveSetup();
        for (const testing_support::TypedSentence& c : testing_support::typedSentences) {
            SCOPED_TRACE(std::string(c.input) + (reversed ? " (list reversed)" : ""));
            appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
            // The cash account as the chat's service names it to the reader.
            const auto instant = FastActionParser::tryParse(QString::fromUtf8(c.input), accountNames, categoryNames, {},
                MovementResolution::cashAccountName(accountNames), Calendar::current().dayKey(Clock::now()));
            ASSERT_TRUE(instant);
            AIChatMessage* m = reply(instant->formattedReply());
            blocks.reset();
            if (testing_support::asksFirst(c)) {
                // For a question the reply has no fence. The loop moves on before `block` is
                // called, because `block` reports a failure when it finds no proposal.
                EXPECT_TRUE(FinanceAIParser::parseAllProposals(m->text).proposals.isEmpty());
                continue;
            }
            AIProposalsBlockViewModel* b = block(m);
            ASSERT_NE(b, nullptr);
            // Its card and its edit sheet show the same reading.
            const FinanceAccount* origin = *c.origin ? accounts.value(QString::fromUtf8(c.origin)) : nullptr;
            // `value(0)` gives an empty value when there are no cards, where `first()` would need
            // at least one.
            const QString detail = b->cards()->column(QStringLiteral("detail")).value(0).toString();
            if (!c.destination)
                EXPECT_EQ(detail, origin ? QString(origin->name) : QStringLiteral("Sin cuenta"));
            // A transfer's card names its origin, or none, never the destination twice.
            else
                EXPECT_NE(detail.section(QStringLiteral(" → "), 0, 0), QString::fromUtf8(*c.destination)) << detail.toStdString();
            b->editProposal(b->cards()->column(QStringLiteral("proposalId")).value(0).toString());
            auto* sheet = qobject_cast<AddTransactionViewModel*>(b->editor());
            ASSERT_NE(sheet, nullptr);
            sheet->onAppear();
            // A row without a category and a sheet with none selected both become the empty
            // string, so this one line covers both cases.
            EXPECT_EQ(sheet->selectedCategory ? sheet->selectedCategory->name.get().toStdString() : std::string(), c.category.value_or(""));
            if (origin) {
                EXPECT_EQ(sheet->selectedAccount, origin);
            }
            // The frequency is a C string, and its first character is zero when it is empty. An
            // empty frequency therefore means a single movement, and the sheet must not be set to
            // a series.
            EXPECT_EQ(sheet->isFixed, *c.frequency != 0);
            // Closed without saving, so that what gets confirmed is the proposal as the reader
            // wrote it and not a version that passed through the editor.
            b->closeEditor();
            // The records are noted beforehand so that the new one can be found by what was not
            // there, without relying on its title or on the order of the fetch.
            const QList<FinanceTransaction*> before = context().fetch<FinanceTransaction>();
            if (!*c.origin) {
                // Without an origin, confirming has to fail and leave the number of movements as
                // it was.
                EXPECT_FALSE(b->confirmAllProposals());
                EXPECT_EQ(context().fetch<FinanceTransaction>().size(), before.size());
                continue;
            }
            ASSERT_TRUE(b->confirmAllProposals()) << b->errorMessage().toStdString();
            FinanceTransaction* stored = nullptr;
            for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
                if (!before.contains(t))
                    stored = t;
            ASSERT_NE(stored, nullptr);
            // The comparison is shared with the other users of the table. The lambda lets it turn
            // account names into this round's records.
            testing_support::expectStoredAsTyped(*stored, c, [&](const QString& name) { return accounts.value(name); });
            // Taken out again so that the next sentence meets the same stored data.
            context().remove(stored);
            ASSERT_TRUE(context().save());
        }
        // The view-models go first, then the accounts. The next round stores accounts with the
        // same names, and leftovers would make a name stand for two.
        blocks.reset();
        for (FinanceAccount* a : accounts)
            context().remove(a);
        ASSERT_TRUE(context().save());
    }
    Clock::pin(was);
}

// Turns a key such as "2026-12-31" into a date of the current calendar, so it compares equal to
// what the view-models hold. The result is dereferenced directly, which requires a valid ISO day.
Date dayOf(const char* key)
{
    const QDate d = QDate::fromString(QString::fromLatin1(key), Qt::ISODate);
    return *Calendar::current().date(d.year(), d.month(), d.day());
}

// Every due day the chat reads is read by `ProposalRules::day`, and day words alone mean the day
// the sentence reader gives them.
TEST(ProposalDueDays, DueDaysReadAsWrittenAndAsTheSentenceReaderReadsThem)
{
    // Both the moment and the time zone are fixed here, because which day a text means depends on
    // the two together.
    const testing_support::PinnedClock clock { testing_support::typedSentencesNow(), QStringLiteral("America/Mexico_City") };
    const Calendar calendar = Calendar::current();
    for (const testing_support::TypedDueDay& c : testing_support::typedDueDays) {
        SCOPED_TRACE(c.text);
        const std::optional<Date> day = ProposalRules::day(QString::fromUtf8(c.text));
        // Both sides must agree on whether there is a day at all. As an ASSERT it stops the test
        // on a mismatch, so `*c.due` below is not read while empty.
        ASSERT_EQ(day.has_value(), c.due.has_value());
        if (day) {
            EXPECT_EQ(calendar.dayKey(*day).toStdString(), *c.due);
        }
    }
    for (const testing_support::TypedDay& c : testing_support::typedDays) {
        // Rows whose text has more in it than the day words are left out, since
        // `ProposalRules::day` gets a day and not a sentence. Going through `string_view` compares
        // the characters and not the pointers.
        if (std::string_view(c.words) != c.text)
            continue;
        SCOPED_TRACE(c.text);
        const std::optional<Date> day = ProposalRules::day(QString::fromUtf8(c.text));
        ASSERT_EQ(day.has_value(), c.due.has_value());
        if (day) {
            EXPECT_EQ(calendar.dayKey(*day).toStdString(), *c.due);
        }
    }
    // No text at all gives no day, so a caller can pass an optional field straight on.
    EXPECT_FALSE(ProposalRules::day(std::nullopt));
}

// The card, "Editar" and "Confirmar" read a series' last day and an objective's deadline alike;
// a text that names no single day is asked on the series' card and leaves the deadline to the
// person, never today.
TEST_F(ProposalBlock, DueDaysMeanTheSameOnTheCardInEditarAndOnceConfirmed)
{
    const Date was = Clock::now();
    Clock::pin(testing_support::typedSentencesNow());
    const Calendar calendar = Calendar::current();
    add(new FinanceAccount(QStringLiteral("Efectivo"), AccountType::cash, 500));
    int n = 0;
    for (const testing_support::TypedDueDay& c : testing_support::typedDueDays) {
        SCOPED_TRACE(c.text);
        // Records stay in the store from row to row, so a numbered title, "Renta 1", "Renta 2" and
        // so on, is what ties them to their row.
        const QString title = QStringLiteral("Renta %1").arg(++n);
        const QString text = QString::fromUtf8(c.text);
        const std::optional<Date> due = c.due ? std::optional(dayOf(*c.due)) : std::nullopt;
        // What a card should show: the formatted day when the text names one, and otherwise the
        // text itself, so the person sees what was written.
        const QString shown = due ? formatDate(*due, QStringLiteral("d MMM yyyy")) : text;
        AIProposedTransaction rent = movement(title, 900);
        rent.date = QStringLiteral("2027-01-06");
        rent.isFixed = true;
        rent.endDate = text;
        const AIProposedGoal goal(title, 5000, std::nullopt, text, std::nullopt, std::nullopt, std::nullopt);
        // The same text is used twice, as the end of a series in block 0 and as the deadline of an
        // objective in block 1, so that the two readings can be compared.
        AIChatMessage* m = reply(fenced(proposals({ rent })) + QStringLiteral("\n\n") + fenced(proposals({}, {}, {}, { goal })));
        AIProposalsBlockViewModel* series = block(m, 0);
        AIProposalsBlockViewModel* goals = block(m, 1);
        ASSERT_NE(series, nullptr);
        ASSERT_NE(goals, nullptr);

        // The cards.
        if (!Text::trimmed(text).isEmpty()) {
            // A blank text is not checked here, as there is no last day to show.
            EXPECT_EQ(series->cards()->column(QStringLiteral("note")).first().toString(), QStringLiteral("Finaliza: ") + shown);
        }
        EXPECT_EQ(goals->cards()->column(QStringLiteral("date")).first().toString(), shown);

        // "Editar".
        series->editProposal(series->cards()->column(QStringLiteral("proposalId")).first().toString());
        auto* editor = qobject_cast<AddTransactionViewModel*>(series->editor());
        ASSERT_NE(editor, nullptr);
        // A text that names no day must leave the switch off; the editor must not fill in a day of
        // its own.
        EXPECT_EQ(editor->hasEndDate, due.has_value());
        if (due) {
            EXPECT_EQ(editor->endDate, *due);
        }
        // Closed without saving, so the confirmation below still works from the text as written.
        series->closeEditor();
        goals->editProposal(goals->cards()->column(QStringLiteral("proposalId")).first().toString());
        auto* objective = qobject_cast<AddObjectiveViewModel*>(goals->editor());
        ASSERT_NE(objective, nullptr);
        // Run as the sheet does when it is shown, before the deadline is read, so the check sees
        // the form the person would see.
        objective->appear();
        EXPECT_EQ(objective->hasDeadline(), due.has_value());
        if (due) {
            EXPECT_EQ(objective->deadline(), *due);
        }
        goals->closeEditor();

        // "Confirmar": the series keeps the day after its last one; one with no day is asked.
        if (due || Text::trimmed(text).isEmpty()) {
            // There are three outcomes for a series. With a day it is confirmed and ends, with a
            // blank text it is confirmed and has no end, and with a text that cannot be read as
            // one day it is held back.
            ASSERT_TRUE(series->confirmAllProposals()) << series->errorMessage().toStdString();
        } else {
            series->requestConfirmation();
            EXPECT_FALSE(series->showingConfirmAlert());
            EXPECT_EQ(series->cards()->column(QStringLiteral("problem")).first().toString(),
                QStringLiteral("Elige el último día de la serie con «Editar»."));
            // Refused here too, without the alert, so the rule does not depend on the button
            // having been pressed first.
            EXPECT_FALSE(series->confirmAllProposals());
        }
        // The objective is confirmed in all the cases, because an unreadable deadline just leaves
        // it without one.
        ASSERT_TRUE(goals->confirmAllProposals()) << goals->errorMessage().toStdString();
        // Kept in a variable because the records fetched from it are used until the end of the
        // loop.
        const auto fresh = freshContext();
        // Works for movements and objectives alike: it takes the list by value and drops whatever
        // does not have this row's title.
        const auto stored = [&](auto list) {
            list.removeIf([&](const auto* r) { return r->title.get() != title; });
            return list;
        };
        const QList<FinanceTransaction*> movements = stored(fresh->fetch<FinanceTransaction>());
        // The condition groups as `(due || blank) ? 1 : 0`, so a series that was held back must
        // have stored nothing.
        ASSERT_EQ(movements.size(), due || Text::trimmed(text).isEmpty() ? 1 : 0);
        if (!movements.isEmpty()) {
            // The stored end is exclusive. A series whose last day is 31 December is stored with 1
            // January as its end.
            EXPECT_EQ(movements.first()->endDate.get(), due ? std::optional(calendar.addingDays(1, *due)) : std::nullopt);
        }
        const QList<FinanceObjective*> objectives = stored(fresh->fetch<FinanceObjective>());
        ASSERT_EQ(objectives.size(), 1);
        // Unlike a series' end, the deadline is stored as the day itself, with nothing added.
        EXPECT_EQ(objectives.first()->deadline.get(), due);
    }
    Clock::pin(was);
}

// Money put into an objective, in the chat: the card shows the contribution, and "Confirmar"
// adds it to the stored objective the sentence names (keeping what it held before its first
// recorded contribution); no second objective is made.
TEST_F(ProposalBlock, AContributionTypedInTheChatIsAddedToItsObjective)
{
    QList<AIObjectiveDTO> objectiveNames;
    QHash<QString, FinanceObjective*> objectives;
    for (const testing_support::TypedObjective& o : testing_support::typedSentenceObjectives) {
        const QString title = QString::fromUtf8(o.title);
        // The record and the copy the reader gets are made from the same row, so an objective the
        // reader names can be found in the store.
        objectives.insert(title, add(new FinanceObjective(title, o.target, o.saved)));
        AIObjectiveDTO d;
        d.title = title;
        d.targetAmount = o.target;
        d.currentAmount = o.saved;
        objectiveNames.append(d);
    }
    saveSetup();
    for (const testing_support::TypedContribution& c : testing_support::typedContributions) {
        SCOPED_TRACE(c.input);
        appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
        FinanceObjective* objective = objectives.value(QString::fromUtf8(c.objective));
        // Taken before confirming, because several rows may add to the same objective. Each row is
        // checked against what the objective held just before it, not against the table's first
        // figure.
        const double saved = objective->currentAmount;
        const double target = objective->targetAmount;
        // Accounts, categories and budgets are passed empty and the objectives last, so the
        // sentence can be matched against objectives alone.
        const auto instant = FastActionParser::tryParse(QString::fromUtf8(c.input), {}, {}, {}, QStringLiteral("Efectivo"),
            QStringLiteral("2027-01-06"), QStringLiteral("MXN"), objectiveNames);
        ASSERT_TRUE(instant);
        AIChatMessage* m = reply(instant->formattedReply());
        blocks.reset();
        AIProposalsBlockViewModel* b = block(m);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->cards()->column(QStringLiteral("amount")).value(0).toString(), Currency::format(c.amount, QStringLiteral("MXN")));
        // Its texts in the app language; the button adds to the objective, it creates none.
        EXPECT_EQ(b->cards()->column(QStringLiteral("badge")).value(0).toString(),
            c.english ? QStringLiteral("Contribution") : QStringLiteral("Aportación"));
        EXPECT_EQ(b->confirmButtonTitle(), c.english ? QStringLiteral("Confirm Contribution") : QStringLiteral("Confirmar Aportación"));
        EXPECT_TRUE(instant->confirmationText.startsWith(c.english ? QStringLiteral("I prepared your contribution of ")
                                                                   : QStringLiteral("Preparé tu aportación de ")))
            << instant->confirmationText.toStdString();
        ASSERT_TRUE(b->confirmAllProposals()) << b->errorMessage().toStdString();
        // The chat says what it did: a contribution, not an objective saved.
        const QString said = (c.english ? QStringLiteral("I recorded your contribution of %1 to %2.")
                                        : QStringLiteral("Registré tu aportación de %1 a %2."))
                                 .arg(Currency::format(c.amount, QStringLiteral("MXN")), objective->title.get());
        EXPECT_TRUE(m->text.get().endsWith(QStringLiteral("\n\n") + said)) << m->text.get().toStdString();
        EXPECT_FALSE(m->text.get().contains(c.english ? QStringLiteral("I saved the goal") : QStringLiteral("Guardé el objetivo")));
        // The count must still be the table's size, which shows that the amount went to the
        // existing objective and no new one was made.
        EXPECT_EQ(context().fetch<FinanceObjective>().size(), std::size(testing_support::typedSentenceObjectives));
        EXPECT_DOUBLE_EQ(objective->currentAmount, saved + c.amount);
        // A contribution raises what is saved and must leave the target alone.
        EXPECT_DOUBLE_EQ(objective->targetAmount, target);
        // Entries from earlier rows are still there, so any entry with this amount will do; its
        // place in the list is not assumed.
        bool found = false;
        for (const ObjectiveProgressEntry* e : objective->progressEntries)
            found = found || e->amount == c.amount;
        EXPECT_TRUE(found);
    }
    // A word two objectives share: the reply is the question alone, with no card to confirm.
    for (const auto& [text, english] : testing_support::typedContributionQuestions) {
        SCOPED_TRACE(text);
        appLanguage.setLanguage(english ? AppLanguage::English : AppLanguage::Spanish);
        const auto instant = FastActionParser::tryParse(QString::fromUtf8(text), {}, {}, {}, QStringLiteral("Efectivo"),
            QStringLiteral("2027-01-06"), QStringLiteral("MXN"), objectiveNames);
        ASSERT_TRUE(instant);
        AIChatMessage* m = reply(instant->formattedReply());
        EXPECT_TRUE(FinanceAIParser::parseAllProposals(m->text).proposals.isEmpty());
        // The whole text is compared, so the reply can hold nothing besides the question.
        EXPECT_EQ(m->text.get(), instant->confirmationText);
    }
    blocks.reset();
    appLanguage.setLanguage(AppLanguage::Spanish);
}

// A series payment typed in the chat: its card says it confirms the payment of the series'
// waiting occurrence, on the series' account, for the amount typed or the series' own, and
// "Confirmar" confirms that occurrence: one record, counted once, which no longer waits; a card
// confirmed again is refused and writes nothing. What the reader asks proposes nothing, and a
// payment with nothing waiting stores a movement of its own, confirming none.
TEST_F(ProposalBlock, ASeriesPaymentTypedInTheChatConfirmsItsWaitingOccurrence)
{
    const Date was = Clock::now();
    Clock::pin(testing_support::typedSentencesNow());
    QHash<QString, FinanceAccount*> accounts;
    for (const auto& [name, type] : testing_support::typedSentenceAccounts)
        accounts.insert(QString::fromUtf8(name),
            add(new FinanceAccount(QString::fromUtf8(name), *AccountType::fromRawValue(QString::fromUtf8(type)), 1000)));
    // The names come from the stored accounts through the app's own function, so the reader gets
    // the list that the app would give it.
    const QList<AIAccountDTO> accountNames = MovementResolution::readerAccounts(context().fetch<FinanceAccount>());
    QHash<QString, FinanceTransaction*> series;
    // The records are built by the shared table's helper, with account names resolved to the
    // accounts stored above.
    for (const testing_support::TypedSeries& s : testing_support::typedSentenceSeries)
        series.insert(QString::fromUtf8(s.title), add(testing_support::typedSeriesRecord(s, [&](const QString& n) { return accounts.value(n); })));
    saveSetup();
    const Calendar calendar = Calendar::current();
    // Confirming a second time is tried once, on the first row that pays an occurrence. The rule
    // does not depend on the sentence, so the later rows skip it.
    bool refusedTwice = false;
    for (const testing_support::TypedSeriesPayment& c : testing_support::typedSeriesPayments) {
        SCOPED_TRACE(c.input);
        appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
        // The series as the chat's context copies them for the reader.
        const auto instant = FastActionParser::tryParse(QString::fromUtf8(c.input), accountNames, {}, {},
            MovementResolution::cashAccountName(accountNames), calendar.dayKey(Clock::now()), QStringLiteral("MXN"), {},
            AssistantContextSnapshots::series(context().fetch<FinanceTransaction>()));
        ASSERT_TRUE(instant);
        AIChatMessage* m = reply(instant->formattedReply());
        blocks.reset();
        if (c.asks) {
            EXPECT_TRUE(FinanceAIParser::parseAllProposals(m->text).proposals.isEmpty());
            continue;
        }
        AIProposalsBlockViewModel* b = block(m);
        ASSERT_NE(b, nullptr);
        // Its edit sheet opens on the series' account.
        if (*c.series) {
            b->editProposal(b->cards()->column(QStringLiteral("proposalId")).value(0).toString());
            auto* sheet = qobject_cast<AddTransactionViewModel*>(b->editor());
            ASSERT_NE(sheet, nullptr);
            sheet->onAppear();
            // The sentence need not name an account, so the sheet has to take it from the series.
            EXPECT_EQ(sheet->selectedAccount, series.value(QString::fromUtf8(c.series))->account.get());
            b->closeEditor();
        }
        const QList<FinanceTransaction*> before = context().fetch<FinanceTransaction>();
        ASSERT_TRUE(b->confirmAllProposals()) << b->errorMessage().toStdString();
        QList<FinanceTransaction*> stored;
        for (FinanceTransaction* t : context().fetch<FinanceTransaction>())
            if (!before.contains(t))
                stored.append(t);
        // Exactly one new record: the payment must not be stored once as an occurrence and again
        // as an ordinary movement.
        ASSERT_EQ(stored.size(), 1);
        FinanceTransaction* record = stored.first();
        EXPECT_DOUBLE_EQ(record->totalAmount, c.amount);
        if (!*c.series) {
            // With nothing waiting, the record must carry neither the mark nor the parent id, or
            // it would count as an occurrence of some series.
            EXPECT_FALSE(record->isConfirmedOccurrence);
            EXPECT_FALSE(record->parentTransactionID.get().has_value());
            context().remove(record);
            ASSERT_TRUE(context().save());
            continue;
        }
        FinanceTransaction* paid = series.value(QString::fromUtf8(c.series));
        EXPECT_EQ(b->cards()->column(QStringLiteral("badge")).value(0).toString(),
            c.english ? QStringLiteral("Confirm payment") : QStringLiteral("Confirmar pago"));
        EXPECT_EQ(b->confirmButtonTitle(), c.english ? QStringLiteral("Confirm Payment") : QStringLiteral("Confirmar Pago"));
        EXPECT_EQ(b->alertMessage(), c.english ? QStringLiteral("Do you want to confirm this payment in your finances?")
                                               : QStringLiteral("¿Deseas confirmar este pago en tus finanzas?"));
        EXPECT_EQ(b->cards()->column(QStringLiteral("detail")).value(0).toString(), QString(paid->account->name));
        EXPECT_EQ(b->cards()->column(QStringLiteral("amount")).value(0).toString(), Currency::format(c.amount, QStringLiteral("MXN")));
        EXPECT_TRUE(record->isConfirmedOccurrence);
        // The parent id and the scheduled date together say which occurrence was paid. That is
        // what keeps it from being shown as waiting again.
        EXPECT_EQ(record->parentTransactionID.get(), std::optional<QUuid>(paid->id));
        EXPECT_EQ(record->account.get(), paid->account.get());
        ASSERT_TRUE(record->scheduledDate.get());
        // Two days are kept apart: `scheduledDate` is when the occurrence was due, and `date` is
        // the day the payment counts on, which may differ.
        EXPECT_EQ(calendar.dayKey(*record->scheduledDate.get()).toStdString(), c.occurrence);
        EXPECT_EQ(calendar.dayKey(record->date).toStdString(), testing_support::typedPaymentDay(c));
        // Not "Por confirmar" any more: the month's list holds no waiting occurrence of it that day.
        const Date day = *MovementResolution::day(QString::fromUtf8(c.occurrence));
        // Projects the month that holds the occurrence, from its first day to the first of the
        // next month. For 2027-01-01 that is 1 January to 1 February.
        for (const VirtualTransaction& v : FinanceProjections::generateProjections(context().fetch<FinanceTransaction>(),
                 DateRange { calendar.startOfMonth(day), calendar.addingMonths(1, calendar.startOfMonth(day)) }))
            EXPECT_FALSE(v.originalTransaction == paid && v.isPendingConfirmation && calendar.startOfDay(v.date) == day);
        if (!refusedTwice) {
            refusedTwice = true;
            // The same reply stored again gives a second card for an occurrence that is now paid.
            // The record is still in the store at this point, and that is what the refusal rests
            // on.
            AIChatMessage* again = reply(instant->formattedReply());
            blocks.reset();
            AIProposalsBlockViewModel* second = block(again);
            ASSERT_NE(second, nullptr);
            const qsizetype count = context().fetch<FinanceTransaction>().size();
            EXPECT_FALSE(second->confirmAllProposals());
            EXPECT_EQ(context().fetch<FinanceTransaction>().size(), count);
        }
        // With the record gone the occurrence waits again, so a later sentence can pay the same
        // series.
        context().remove(record);
        ASSERT_TRUE(context().save());
    }
    // A model's payment said in another currency than the series' is asked about, never confirmed.
    appLanguage.setLanguage(AppLanguage::Spanish);
    // Built by hand, as a model could write it: the series and the day are given outright, so the
    // currency is the one thing that stands in the way.
    AIProposedTransaction usd = movement(QStringLiteral("Renta"), 350, QStringLiteral("Gasto"));
    usd.currency = QStringLiteral("USD");
    usd.seriesId = Text::uuidString(series.value(QStringLiteral("Renta"))->id);
    usd.occurrenceDate = QStringLiteral("2027-01-01");
    blocks.reset();
    AIProposalsBlockViewModel* b = block(reply(fenced(proposals({ usd }))));
    ASSERT_NE(b, nullptr);
    const qsizetype count = context().fetch<FinanceTransaction>().size();
    // The 350 dollars are not converted. The card asks for the amount in the series' own currency
    // and nothing is stored.
    EXPECT_FALSE(b->confirmAllProposals());
    EXPECT_EQ(context().fetch<FinanceTransaction>().size(), count);
    EXPECT_EQ(b->cards()->column(QStringLiteral("problem")).first().toString(),
        QStringLiteral("Tu pago de 'Renta' es en MXN. ¿Cuánto pagaste en MXN?"));
    blocks.reset();
    Clock::pin(was);
}

// A card payment typed in the chat, read over the chat's own copy of the finances: its card shows
// the transfer into the card for the amount typed or the statement due, from the account named;
// with none named, "Confirmar" asks for the origin and stores nothing until "Editar" picks it.
// "Confirmar" stores the transfer the card's own payment stores. What the reader asks (which
// card, how much) is the question alone, with nothing to confirm.
TEST_F(ProposalBlock, ACardPaymentTypedInTheChatStoresTheTransferIntoTheCard)
{
    const Date was = Clock::now();
    Clock::pin(testing_support::typedSentencesNow());
    QHash<QString, FinanceAccount*> accounts;
    for (const auto& [name, type] : testing_support::typedSentenceAccounts) {
        const AccountType kind = *AccountType::fromRawValue(QString::fromUtf8(type));
        // Cards start with no debt and the other accounts with 1000, so what is due on a card
        // comes from the purchase added below.
        FinanceAccount* a = add(new FinanceAccount(QString::fromUtf8(name), kind, kind == AccountType::credit ? 0 : 1000));
        if (kind == AccountType::credit)
            testing_support::setTypedCardDays(*a);
        accounts.insert(QString::fromUtf8(name), a);
    }
    // This purchase is what gives "Tarjeta Oro" a statement to pay, so a sentence that names no
    // amount has one to fall back on.
    add(testing_support::typedCardPurchase(accounts.value(QStringLiteral("Tarjeta Oro"))));
    saveSetup();
    const Calendar calendar = Calendar::current();
    // First with both cards stored, then with one. Whether a sentence has to say which card
    // depends on how many there are. The order matters, because the second card is removed and not
    // put back.
    for (const bool oneCard : { false, true }) {
        if (oneCard) {
            // `take` removes the entry from the hash and returns the account, so no later lookup
            // can reach the removed record.
            context().remove(accounts.take(QStringLiteral("Tarjeta Azul")));
            saveSetup();
        }
        // Built again in each round, since it is a copy of the finances and the first one would
        // still list the removed card.
        const AIContextData chat = AssistantContextBuilder::buildAIContextData(engine,
            AssistantContextBuilder::Records::fetch(context()), QStringLiteral("MXN"), std::nullopt);
        for (const AIAccountDTO& a : chat.accounts)
            if (a.name == QLatin1String("Tarjeta Oro")) {
                // Checked before the sentences, so that a wrong amount further down can be told
                // apart from a wrong statement.
                EXPECT_EQ(a.pagoExigible, std::optional(testing_support::typedCardDue));
            }
        for (const testing_support::TypedCardPayment& c : testing_support::typedCardPayments) {
            if (c.oneCard != oneCard)
                continue;
            SCOPED_TRACE(c.input);
            appLanguage.setLanguage(c.english ? AppLanguage::English : AppLanguage::Spanish);
            const auto instant = FastActionParser::tryParse(QString::fromUtf8(c.input), chat.accounts, chat.categories, chat.budgets,
                MovementResolution::cashAccountName(chat.accounts), calendar.dayKey(Clock::now()), QStringLiteral("MXN"), chat.objectives,
                chat.series);
            ASSERT_TRUE(instant);
            AIChatMessage* m = reply(instant->formattedReply());
            blocks.reset();
            const qsizetype before = context().fetch<FinanceTransaction>().size();
            if (!*c.card) {
                // An empty card name marks a sentence that the reader answers with a question, so
                // there is no block to open.
                EXPECT_TRUE(FinanceAIParser::parseAllProposals(m->text).proposals.isEmpty());
                continue;
            }
            AIProposalsBlockViewModel* b = block(m);
            ASSERT_NE(b, nullptr);
            FinanceAccount* card = accounts.value(QString::fromUtf8(c.card));
            // When the sentence names no origin, "Banco Nómina" is the account picked in the
            // editor further down. After that, both kinds of row share the same checks.
            FinanceAccount* origin = accounts.value(QString::fromUtf8(*c.origin ? c.origin : "Banco Nómina"));
            const QString cardName = QString::fromUtf8(c.card);
            EXPECT_EQ(b->cards()->column(QStringLiteral("amount")).value(0).toString(), Currency::format(c.amount, QStringLiteral("MXN")));
            const QString id = b->cards()->column(QStringLiteral("proposalId")).value(0).toString();
            if (!*c.origin) {
                // The origin is still missing, so only the end of the detail, the card's name, is
                // certain here.
                EXPECT_TRUE(b->cards()->column(QStringLiteral("detail")).value(0).toString().endsWith(cardName));
                b->requestConfirmation();
                EXPECT_FALSE(b->showingConfirmAlert());
                EXPECT_FALSE(b->cards()->column(QStringLiteral("problem")).value(0).toString().isEmpty());
                // Asked directly as well, since holding back the alert would not by itself stop a
                // confirmation.
                EXPECT_FALSE(b->confirmAllProposals());
                EXPECT_EQ(context().fetch<FinanceTransaction>().size(), before);
                b->editProposal(id);
                auto* editor = qobject_cast<AddTransactionViewModel*>(b->editor());
                ASSERT_NE(editor, nullptr);
                editor->onAppear();
                // The card is already in place as the destination, and the origin must be empty
                // rather than filled with a guess.
                EXPECT_EQ(editor->destinationAccount, card);
                EXPECT_EQ(editor->selectedAccount, nullptr);
                editor->pickOriginAccount(Text::uuidString(origin->id));
                editor->evaluateDateChangeAndSave();
                ASSERT_TRUE(b->editorKind().isEmpty());
            }
            // Checked after the edit, so it holds whether the origin came from the sentence or
            // from the editor.
            EXPECT_EQ(b->cards()->column(QStringLiteral("detail")).value(0).toString(), QString(origin->name) + QStringLiteral(" → ") + cardName);
            ASSERT_TRUE(b->confirmAllProposals()) << b->errorMessage().toStdString();
            QList<FinanceTransaction*> stored = context().fetch<FinanceTransaction>();
            ASSERT_EQ(stored.size(), before + 1);
            FinanceTransaction* record = nullptr;
            // The purchase is stored too, so the payment is found by its type. Each row removes
            // its transfer at the end, so there is a single one to find.
            for (FinanceTransaction* t : stored)
                if (t->type() == TransactionType::transfer)
                    record = t;
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->account.get(), origin);
            EXPECT_EQ(record->destinationAccount.get(), card);
            EXPECT_DOUBLE_EQ(record->totalAmount, c.amount);
            EXPECT_EQ(record->title.get(), QStringLiteral("Pago ") + cardName);
            EXPECT_EQ(calendar.dayKey(record->date).toStdString(), c.day);
            context().remove(record);
            ASSERT_TRUE(context().save());
        }
    }
    blocks.reset();
    appLanguage.setLanguage(AppLanguage::Spanish);
    Clock::pin(was);
}

TEST_F(ProposalBlock, AnAccountCardEditUpdatesItsProposalFromTheEditorsCallback)
{
    AIProposedAccount proposed;
    proposed.name = QStringLiteral("Oro");
    // The short form is understood: the badge and the editor both show a credit card, and after
    // the edit the proposal carries the full name of the type.
    proposed.type = QStringLiteral("TDC");
    proposed.creditLimit = 20000;
    proposed.reason.emplace(QStringLiteral("Tu nueva tarjeta"));
    AIChatMessage* m = reply(fenced(proposals({}, { proposed })));
    AIProposalsBlockViewModel* b = block(m);
    EXPECT_EQ(b->cards()->column(QStringLiteral("badge")), (QVariantList { "Tarjeta de Crédito" }));

    b->editProposal(b->cards()->column(QStringLiteral("proposalId")).first().toString());
    auto* editor = qobject_cast<AddAccountViewModel*>(b->editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->identity()->accountType(), AccountType::credit);
    editor->fillFormOnAppear(); // as its sheet does when shown
    // Filling in the form is not a change made by the person, so closing the sheet now would lose
    // nothing.
    EXPECT_FALSE(b->editorHasUnsavedChanges());
    editor->identity()->setName(QStringLiteral("Oro Plus"));
    EXPECT_TRUE(b->editorHasUnsavedChanges());
    // Unlike a movement's editor, this one stores its record straight away and then passes the
    // values back to the block.
    ASSERT_TRUE(editor->saveAccount()) << editor->errorMessage().toStdString();

    // The editor stored the account; its values came back into the proposal.
    ASSERT_EQ(context().fetch<FinanceAccount>().size(), 1);
    const AIProposedAccount& edited = b->proposals().accounts.first();
    EXPECT_EQ(edited.name, QStringLiteral("Oro Plus"));
    EXPECT_EQ(edited.type, QStringLiteral("Tarjeta de Crédito"));
    EXPECT_EQ(edited.creditLimit, 20000);
    // The reason is part of the proposal alone, so an edit has to carry it over and not drop it
    // with the old values.
    EXPECT_EQ(edited.reason, QStringLiteral("Tu nueva tarjeta"));
    EXPECT_EQ(storedText(m->id), fenced(proposals({}, { edited })));
    // An account of that name is now stored, so the same card offers to modify it and no longer to
    // create it.
    EXPECT_EQ(b->cards()->column(QStringLiteral("badge")), (QVariantList { "Modificar Cuenta" }));
}

// «crea una cuenta»: the reply's card has no name yet; it asks for one, and once the name is
// written through "Editar" the card confirms.
TEST_F(ProposalBlock, ANamelessAccountCardAsksForItsName)
{
    const auto instant = FastActionParser::tryParse(QStringLiteral("crea una cuenta"), {}, {}, {}, QStringLiteral("Cartera"),
        QStringLiteral("2026-07-01"));
    ASSERT_TRUE(instant);
    AIChatMessage* m = reply(instant->formattedReply());
    AIProposalsBlockViewModel* b = block(m);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->totalCount(), 1);
    EXPECT_EQ(b->cards()->column(QStringLiteral("title")).first().toString(), QStringLiteral("Cuenta sin nombre"));
    // The problem is on the card from the start, before any attempt to confirm, unlike the block's
    // general error, which comes with the attempt.
    EXPECT_EQ(b->cards()->column(QStringLiteral("problem")).first().toString(), QStringLiteral("Escribe el nombre de la cuenta con «Editar»."));
    b->requestConfirmation();
    EXPECT_FALSE(b->showingConfirmAlert());
    // The direct call is refused as well, so an account without a name cannot be stored by
    // skipping the alert.
    EXPECT_FALSE(b->confirmAllProposals());
    EXPECT_TRUE(context().fetch<FinanceAccount>().isEmpty());
    EXPECT_FALSE(b->errorMessage().isEmpty());

    b->editProposal(b->cards()->column(QStringLiteral("proposalId")).first().toString());
    auto* editor = qobject_cast<AddAccountViewModel*>(b->editor());
    ASSERT_NE(editor, nullptr);
    editor->identity()->setName(QStringLiteral("Ahorros"));
    // This already stores the account. The confirmation at the end then works on an existing
    // account and must still succeed.
    ASSERT_TRUE(editor->saveAccount()) << editor->errorMessage().toStdString();
    EXPECT_EQ(b->proposals().accounts.first().name, QStringLiteral("Ahorros"));
    EXPECT_TRUE(b->cards()->column(QStringLiteral("problem")).first().toString().isEmpty());
    EXPECT_TRUE(b->errorMessage().isEmpty());
    b->requestConfirmation();
    EXPECT_TRUE(b->showingConfirmAlert());
    EXPECT_TRUE(b->confirmAllProposals());
}

TEST_F(ProposalBlock, TheOrdinaryEditorsStoreAtOnceAndHandTheirRecordBack)
{
    add(new TransactionCategory(QStringLiteral("Transporte"), TransactionType::expense, QStringLiteral("#112233"), QStringLiteral("car.fill")));
    // The stored title is in capitals and the proposed one is not; they must still be taken as the
    // same objective.
    add(new FinanceObjective(QStringLiteral("VIAJE"), 1000));
    saveSetup();
    AIProposedCategory pets;
    pets.name = QStringLiteral("Mascotas");
    pets.type = QStringLiteral("Gasto");
    pets.reason = QStringLiteral("Gastos del perro");
    AIProposedGoal trip(QStringLiteral("Viaje"), 5000, 300, QStringLiteral("2026-12-15"), std::nullopt, std::nullopt, std::nullopt);
    AIProposedBudget transport;
    transport.categoryName = QStringLiteral("Transporte");
    transport.monthlyLimit = 1500;
    // Three fences in one reply, opened below as blocks 0, 1 and 2. An edit in one must not
    // disturb the text of the others.
    AIChatMessage* m = reply(fenced(proposals({}, {}, { pets })) + QStringLiteral("\n\n") + fenced(proposals({}, {}, {}, { trip }))
        + QStringLiteral("\n\n") + fenced(proposals({}, {}, {}, {}, { transport })));
    // Opens the editor of a block's first card and returns it; the caller casts it to the
    // view-model that fits the kind.
    const auto open = [](AIProposalsBlockViewModel* b) {
        b->editProposal(b->cards()->column(QStringLiteral("proposalId")).first().toString());
        return b->editor();
    };

    // A new category: stored by the editor, its values back in the proposal.
    AIProposalsBlockViewModel* categories = block(m, 0);
    auto* category = qobject_cast<AddCategoryViewModel*>(open(categories));
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->name(), QStringLiteral("Mascotas"));
    EXPECT_FALSE(categories->editorHasUnsavedChanges());
    // The trailing space is there to be trimmed: the proposal gets "Mascotas" back.
    category->setName(QStringLiteral("Mascotas "));
    category->setType(TransactionType::income);
    EXPECT_TRUE(categories->editorHasUnsavedChanges());
    ASSERT_TRUE(category->save());
    const AIProposedCategory& savedCategory = categories->proposals().categories.first();
    EXPECT_EQ(savedCategory.name, QStringLiteral("Mascotas"));
    EXPECT_EQ(savedCategory.type, QStringLiteral("Ingreso"));
    EXPECT_EQ(savedCategory.reason, QStringLiteral("Gastos del perro"));
    // "Transporte" from the setup and the new "Mascotas" make two.
    EXPECT_EQ(freshContext()->fetch<TransactionCategory>().size(), 2);
    EXPECT_EQ(categories->cards()->column(QStringLiteral("badge")), (QVariantList { "Modificar Categoría" }));

    // The objective of the same title is edited in place; the proposal takes its values.
    AIProposalsBlockViewModel* goals = block(m, 1);
    auto* objective = qobject_cast<AddObjectiveViewModel*>(open(goals));
    ASSERT_NE(objective, nullptr);
    objective->appear();
    objective->setTargetAmountString(QStringLiteral("8000"));
    // The switch is set before the day, since a deadline counts for the objective only while it
    // has one.
    objective->setHasDeadline(true);
    objective->setDeadline(*Calendar::current().date(2026, 12, 31));
    ASSERT_TRUE(objective->saveObjective());
    const AIProposedGoal& savedGoal = goals->proposals().goals.first();
    const QList<FinanceObjective*> objectives = context().fetch<FinanceObjective>();
    // Still a single objective, so the editor changed "VIAJE" and did not add a second one beside
    // it.
    ASSERT_EQ(objectives.size(), 1);
    EXPECT_EQ(savedGoal.title, objectives.first()->title.get());
    EXPECT_EQ(savedGoal.targetAmount, 8000);
    EXPECT_EQ(objectives.first()->targetAmount, 8000);
    EXPECT_EQ(savedGoal.deadline, QStringLiteral("2026-12-31"));
    // The 300 came with the proposal and was not touched in the editor, so it has to survive the
    // new target and deadline.
    EXPECT_EQ(savedGoal.currentAmount, 300);

    // A budget for a stored category: created by the editor with the proposal's limit.
    AIProposalsBlockViewModel* budgets = block(m, 2);
    auto* budget = qobject_cast<AddBudgetViewModel*>(open(budgets));
    ASSERT_NE(budget, nullptr);
    EXPECT_EQ(budget->name(), QStringLiteral("Transporte"));
    budget->setAmountString(QStringLiteral("1800"));
    ASSERT_TRUE(budget->saveBudget());
    const AIProposedBudget& savedBudget = budgets->proposals().budgets.first();
    EXPECT_EQ(savedBudget.monthlyLimit, 1800);
    // The proposal gave neither colour nor icon; both come from the stored category that the
    // budget belongs to.
    EXPECT_EQ(savedBudget.colorHex, QStringLiteral("#112233"));
    EXPECT_EQ(savedBudget.icon, QStringLiteral("car.fill"));
    EXPECT_EQ(freshContext()->fetch<Budget>().size(), 1);

    // Every change is in the stored message.
    const QString text = storedText(m->id);
    // Each fence is looked for by itself, encoded from the values the block now holds, so memory
    // and stored text are shown to agree for all three.
    EXPECT_TRUE(text.contains(fenced(proposals({}, {}, { savedCategory }))));
    EXPECT_TRUE(text.contains(fenced(proposals({}, {}, {}, { savedGoal }))));
    EXPECT_TRUE(text.contains(fenced(proposals({}, {}, {}, {}, { savedBudget }))));
}

TEST_F(ProposalBlock, AnEditOfABlockTheMessageNoLongerHoldsWritesNothing)
{
    add(new FinanceAccount(QStringLiteral("Cartera"), AccountType::cash, 500));
    const AIProposedTransaction p = movement(QStringLiteral("Café"), 45);
    AIChatMessage* m = reply(fenced(proposals({ p })));
    AIProposalsBlockViewModel* b = block(m);
    // Changed behind the view-model's back: `b` still holds the fence it was built from, which the
    // text no longer contains.
    m->text = QStringLiteral("El mensaje cambió.");
    saveSetup();

    b->editProposal(b->cards()->column(QStringLiteral("proposalId")).first().toString());
    auto* editor = qobject_cast<AddTransactionViewModel*>(b->editor());
    ASSERT_NE(editor, nullptr);
    editor->title = QStringLiteral("Café grande");
    // The save has no fence to replace, so the edit must be dropped as a whole: the text stays,
    // the proposal keeps its old title, and the block reports an error.
    editor->evaluateDateChangeAndSave();

    EXPECT_EQ(storedText(m->id), QStringLiteral("El mensaje cambió."));
    EXPECT_EQ(b->proposals().transactions.first().title, QStringLiteral("Café"));
    EXPECT_FALSE(b->errorMessage().isEmpty());
    // A delete rewrites the text in the same way, so it is refused for the same reason.
    EXPECT_FALSE(b->deleteProposal(b->cards()->column(QStringLiteral("proposalId")).first().toString()));
    EXPECT_EQ(storedText(m->id), QStringLiteral("El mensaje cambió."));
}

} // namespace
