/*
 * Turns a spoken or typed command into one of three results: an editor opened with the reading
 * filled in, a record written at once, or a floating chat. handleVoiceCommand reads the order
 * locally, may hand it to the cloud model, and passes whatever it ends up with to conclude, which
 * picks the result. Records are changed before a single save, and a failed save rolls them back
 * and raises an alert. Chats are saved more leniently, with a failure going to the log. The
 * assistant controller's active session id ties the floating chat, the dashboard card and the
 * chats tab to the same stored conversation.
 */
#include "Views/Home/Assistant/DashboardAssistantRouter.h"

#include <cmath>

#include <QPointer>

#include "Assistant/Cloud/GeminiService.h"
#include "Assistant/FastActions/FastActionParser.h"
#include "Assistant/FastActions/FinanceAIParser.h"
#include "Assistant/FastActions/MovementResolution.h"
#include "Assistant/FinanceAIService.h"
#include "Engine/FinanceManager.h"
#include "Engine/InputBounds.h"
#include "Engine/ObjectiveContributions.h"
#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/Budget.h"
#include "Models/FinanceAccount.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Models/TransactionCategory.h"
#include "Platform/Log.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Home/Assistant/DashboardAssistantController.h"
#include "Views/Home/Assistant/HomeScreenContext.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Home/DashboardState.h"
#include "Views/Home/HomeLogging.h"
#include "Views/Home/DashboardPresentationController.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ChatSessionObject.h"
#include "Views/Styling/DashboardFormatters.h"
#include "Views/Styling/ShellNotifications.h"

namespace Resolution = MovementResolution;

namespace {

// Calls the command's `done` once: when asked, or when the last holder lets go (a reply that
// never came, a screen that went away).
class CommandFinish {
public:
    // Held through a shared_ptr, so a command that finishes in handleVoiceCommand and one that
    // waits for the cloud both end by dropping the last holder.
    explicit CommandFinish(std::function<void()> done)
        : m_done(std::move(done))
    {
    }
    // This is how a command reports its end here: an early return in handleVoiceCommand releases
    // the sole holder and `done` runs at that moment.
    ~CommandFinish() { operator()(); }
    // A copy would carry its own `done`, and the command would then be reported finished twice.
    CommandFinish(const CommandFinish&) = delete;
    CommandFinish& operator=(const CommandFinish&) = delete;
    void operator()()
    {
        // The member is emptied before the call, so a second call, or one made from inside `done`,
        // finds nothing to run. An empty function is skipped the same way.
        if (auto done = std::exchange(m_done, nullptr))
            done();
    }

private:
    std::function<void()> m_done;
};

// Judged by size, not sign, because an account may open in debt: -500 is checked as 500.
bool isSaneAmount(double amount)
{
    return InputBounds::isAmountInRange(std::abs(amount));
}

// No text and an empty text both count as no date given; anything else must be readable by the
// resolver.
bool isSaneOptionalDay(const std::optional<QString>& text)
{
    return !text || text->isEmpty() || Resolution::day(*text).has_value();
}

// A deadline's text the resolver reads as a due day.
bool isSaneOptionalDueDay(const std::optional<QString>& text)
{
    // Trimmed first, unlike the day check above, so a deadline made of spaces counts as absent.
    return !text || Text::trimmed(*text).isEmpty() || Resolution::dueDay(*text).has_value();
}

// The question is one the movement editor asks itself: the kind (it opens with no type chosen)
// or which day of a span (it opens on the span's first day).
bool editorAsks(const FastActionResult& result)
{
    const AIProposedTransaction* movement = result.transactionProposal();
    // Without a positive amount the answer is false even if the question is about the kind or the
    // day, so that order is asked about in the chat instead of opening a half-empty editor.
    return result.question != FastActionResult::Question::other && movement && movement->amount > 0;
}

// The reader's question is shown as it stands, and nothing is written until it is answered.
bool showsQuestion(const FastActionResult& result)
{
    return result.asksForDetails && !editorAsks(result);
}

void presentSaveFailure(DashboardAssistantController& assistant)
{
    assistant.presentAlert(loc("No se pudo guardar"), loc("No se pudieron guardar los cambios. Inténtalo de nuevo."));
}

// One save of what a command wrote; on failure the writes roll back and the person is told.
bool savedOrSaidSo(ModelContext& context, DashboardAssistantController& assistant, const char* what)
{
    // `what` goes to the log alone; the person sees the same general alert whichever record
    // failed.
    StoreError error;
    if (context.save(&error))
        return true;
    // Without this the refused changes would stay in the context and could go out with the next
    // save, after the person was told that they were not stored.
    context.rollback();
    qCWarning(lcHome).noquote() << QStringLiteral("Saving %1 from a command: %2").arg(QLatin1String(what), error.toString());
    presentSaveFailure(assistant);
    return false;
}

} // namespace

DashboardAssistantRouter::DashboardAssistantRouter(Sources sources)
    : m_sources(std::move(sources))
{
}

DashboardAssistantRouter::Sources DashboardAssistantRouter::appSources(GeminiService& cloudModel, const FinanceAIService& assistant)
{
    // Both functions hold references, not copies. The provider is looked up at each call, so a
    // change of assistant takes effect with the next command. Objectives and series are not handed
    // to the cloud reading, which gets accounts, categories and budgets.
    return {
        [&cloudModel](const QString& input, const AIContextData& context, const QString& today, std::function<void(EntityOutcome)> done) {
            cloudModel.parseSmartEntity(input, context.accounts, context.categories, context.budgets, today,
                context.baseCurrencyCode, std::move(done));
        },
        [&assistant] { return assistant.activeProvider() == AIProvider::Gemini; },
    };
}

bool DashboardAssistantRouter::isSound(const FastActionResult& result)
{
    // Installments may be absent or anywhere from 0 to the maximum, both ends included.
    if (const auto* t = std::get_if<AIProposedTransaction>(&result.proposal))
        return InputBounds::isAmountInRange(t->amount) && isSaneOptionalDay(t->date)
            && (!t->installments || (*t->installments >= 0 && *t->installments <= InputBounds::maxInstallments));
    if (const auto* a = std::get_if<AIProposedAccount>(&result.proposal))
        return (!a->initialBalance || isSaneAmount(*a->initialBalance)) && (!a->creditLimit || InputBounds::isAmountInRange(*a->creditLimit));
    // `&&` binds tighter than `?:`, so the deadline is checked only for a new objective. A
    // contribution is judged by its own amount, and the target amount is not looked at.
    if (const auto* g = std::get_if<AIProposedGoal>(&result.proposal))
        return g->contribution ? InputBounds::isAmountInRange(*g->contribution)
                               : InputBounds::isAmountInRange(g->targetAmount) && isSaneOptionalDueDay(g->deadline);
    // A budget's limit is checked where it is written, so that a bad one is reported.
    return true;
}

class DashboardAssistantRouter::CommandContext {
public:
    // The first call builds the copy; later calls ignore `screen` and return that same copy. The
    // reference points into this object, so it is good only while the object lives.
    const AIContextData& of(DashboardState& screen)
    {
        if (!m_made)
            m_made = screen.services().buildDashboardAIContext(screen);
        return *m_made;
    }

private:
    std::optional<AIContextData> m_made;
};

// There are three ways through: a question goes straight to a conversation, a local reading that
// stands is concluded at once, and the rest waits for the cloud. All of them meet in conclude, and
// `finish` reports the end on each path when its last holder goes.
void DashboardAssistantRouter::handleVoiceCommand(DashboardState& screen, const QString& transcript, std::function<void()> done)
{
    auto finish = std::make_shared<CommandFinish>(std::move(done));
    const QString text = Text::trimmed(transcript);
    // Nothing is opened for a blank transcript, yet `done` still runs as `finish` goes out of
    // scope.
    if (text.isEmpty())
        return;
    if (FastActionParser::readsAsQuestion(text, Resolution::readerAccounts(screen.allAccounts()))) {
        CommandContext context;
        // Passing no result is what makes conclude start a conversation with the text.
        conclude(screen, text, context, std::nullopt);
        return;
    }
    // Fixed once per command, so the local reading, the cloud's and a later fallback count "today"
    // from the same day even if the reply arrives after midnight.
    const QString today = DashboardFormatters::format(DashboardFormatters::Kind::isoDate, Date::now());
    const QString cash = Resolution::cashAccountName(Resolution::readerAccounts(screen.allAccounts()));
    const QString currency = screen.baseCurrencyCode();
    // The one sentence reader. It reads names, types and limits only, so an order it
    // understands builds no copy of the finances. The accounts are the screen's when it reads,
    // not when the order came: a cloud reading may end after an account is gone.
    auto instant = [text, cash, today, currency](const QList<AIAccountDTO>& accountNames, const QList<AICategoryDTO>& categories,
                       const QList<AIBudgetDTO>& budgets, const QList<AIObjectiveDTO>& objectives,
                       const QList<AISeriesDTO>& series) -> std::optional<FastActionResult> {
        // The lambda holds its own copies of the text, day, cash account and currency because it
        // may run a second time from the cloud callback, when this call's locals are gone.
        std::optional<FastActionResult> r
            = FastActionParser::tryParse(text, accountNames, categories, budgets, cash, today, currency, objectives, series);
        // A question the editor asks itself opens it with the rest filled in, where the person
        // answers it; any other question (a figure left over, which account, which payment, how
        // much) is asked as the chat asks it.
        if (r && !showsQuestion(*r) && !isSound(*r))
            return std::nullopt;
        return r;
    };
    const DashboardScreenContext::ParserLists lists = DashboardScreenContext::parserLists(screen);
    // First run, over the light lists; the same lambda serves as the fallback when the cloud
    // reading fails.
    std::optional<FastActionResult> local = instant(lists.accounts, lists.categories, lists.budgets, lists.objectives, lists.series);
    // Without the cloud, with nothing to record ("hola"), or with a payment or contribution to a
    // record of the person's own, found by its name (a series, an objective, a card), the
    // reader's answer stands.
    const AIProposedTransaction* payment = local ? local->transactionProposal() : nullptr;
    const AIProposedGoal* contribution = local ? std::get_if<AIProposedGoal>(&local->proposal) : nullptr;
    // A card payment is recognised by its shape: a transfer whose destination is a stored account
    // of type credit. Any other movement leaves this null. The pointers above look into `local`,
    // so `local` must not be reassigned while they are in use.
    const FinanceAccount* paidCard = payment && Resolution::movementType(payment->type) == TransactionType::transfer
        ? Resolution::accountNamed(payment->destinationAccountName, screen.allAccounts())
        : nullptr;
    const bool ownRecord = (payment && payment->seriesId) || (contribution && contribution->contribution)
        || (paidCard && paidCard->type() == AccountType::credit);
    // A local reading is not enough to skip the cloud. While the cloud is in use, an ordinary
    // expense is still sent even if it was understood here, and the local result is dropped. Text
    // without a local reading stays here only if it does not sound like an order.
    if (!m_sources.usesCloud() || ownRecord || (!local && !FastActionParser::soundsLikeAnOrder(text))) {
        CommandContext context;
        conclude(screen, text, context, local);
        return;
    }
    // Shared so that it outlives this call: `sent` refers into it, and the callback uses it again
    // for the fallback and the conversation.
    auto context = std::make_shared<CommandContext>();
    const AIContextData& sent = context->of(screen);
    // The screen can be destroyed before the reply arrives; the callback then does nothing beyond
    // letting go of `finish`.
    QPointer<DashboardState> target(&screen);
    // `finish` is captured without being used in the body: the capture alone keeps the command
    // open until the callback is dropped. The router is captured as a plain pointer, so it has to
    // be alive if a reply comes while the screen still exists.
    m_sources.extractEntity(text, sent, today, [this, target, text, context, instant, finish](EntityOutcome outcome) {
        if (!target)
            return;
        std::optional<FastActionResult> result = outcome.value;
        // An unusable proposal is turned into a failure so that it takes the same route as a
        // missing one: logged, then read again locally. The check also covers proposals that carry
        // a question, which the local reader lets through unchecked.
        if (result && !isSound(*result)) {
            outcome.failure = CloudModelClient::Failure { QStringLiteral("DashboardAssistant"), 1,
                QStringLiteral("proposal with an unusable amount or date") };
            result.reset();
        }
        if (!result) {
            logLine(QStringLiteral("⚠️ [handleVoiceCommand] Gemini omitió entidad o falló: ")
                + (outcome.failure ? outcome.failure->message : QString()));
            const AIContextData& made = context->of(*target);
            // This may give nothing as well; conclude then starts a conversation with the text, so
            // the order still gets an answer.
            result = instant(made.accounts, made.categories, made.budgets, made.objectives, made.series);
        }
        conclude(*target, text, *context, result);
    });
}

void DashboardAssistantRouter::conclude(DashboardState& screen, const QString& text, CommandContext& context,
    const std::optional<FastActionResult>& result)
{
    // A question that the editor can ask counts as ready to open. This comes before the chat check
    // below, so an order that can be carried out is carried out inside a chat too.
    if (result && !showsQuestion(*result)) {
        openResult(screen, *result);
        return;
    }
    AssistantInputState& input = screen.assistantInput();
    // In a chat or on the chats tab the text is the chat's, not the home screen's.
    if (input.isInsideChat() || input.currentTab() == 3)
        return;
    // A result that gets this far is one whose question must be shown, so its reply text is that
    // question. The copy of the finances is asked for only in the other branch, so asking the
    // question builds none.
    if (result)
        askInFloatingChat(screen, text, result->formattedReply());
    else
        startConversation(screen, text, context.of(screen));
}

void DashboardAssistantRouter::openResult(DashboardState& screen, const FastActionResult& result)
{
    screen.assistantInput().dismissKeyboard();
    DashboardPresentationController* presentation = screen.presentation();
    // `t` stays in scope through the else branches, so the next one takes the movements without a
    // series. `g` is used the same way further down: first with a contribution, then as a new
    // objective. Swapping either pair would open an editor for something that should be written at
    // once.
    if (const auto* t = std::get_if<AIProposedTransaction>(&result.proposal); t && t->seriesId) {
        writeSeriesPayment(screen, *t);
    } else if (t) {
        // The movement as the one resolver reads it against the person's records; what it
        // could not tell, the editor asks.
        const Resolution::Resolved r = Resolution::resolve(*t, screen.allAccounts(), screen.allCategories());
        presentation->setTransactionConfig(TransactionConfig::read(*t, r));
    } else if (const auto* a = std::get_if<AIProposedAccount>(&result.proposal)) {
        // A missing opening balance becomes 0, while a missing credit limit is passed on as
        // missing.
        presentation->setAccountConfig(AccountConfig(a->name, Resolution::accountType(a->type), a->creditLimit,
            a->initialBalance.value_or(0), a->icon, a->colorHex));
    } else if (const auto* g = std::get_if<AIProposedGoal>(&result.proposal); g && g->contribution) {
        writeContribution(screen, *g);
    } else if (g) {
        presentation->setObjectiveConfig(ObjectiveConfig(g->title, g->targetAmount, g->deadline ? Resolution::dueDay(*g->deadline) : std::nullopt));
    } else if (const auto* b = std::get_if<AIProposedBudget>(&result.proposal)) {
        writeBudget(screen, *b);
    }
    // Reached after every kind of proposal, including the writes that ended in an alert or changed
    // nothing.
    screen.notifyPresentationChanged();
}

// Adjusts the budget whose category carries the proposed name, or creates one if only the category
// exists. Names are compared by key, and the first match in the screen's lists wins.
void DashboardAssistantRouter::writeBudget(DashboardState& screen, const AIProposedBudget& proposal)
{
    DashboardAssistantController* assistant = screen.part<DashboardAssistantController>();
    const double limit = proposal.monthlyLimit;
    // isSound accepts budgets unchecked, so this is the gate: NaN, infinity, 0, negatives and
    // amounts above the maximum end in an alert before anything is looked up. The maximum itself
    // is accepted.
    if (!std::isfinite(limit) || limit <= 0 || limit > InputBounds::maxAmount) {
        assistant->presentAlert(loc("Presupuesto no válido"), loc("El límite del presupuesto debe ser una cantidad mayor que cero."));
        return;
    }
    ModelContext* context = screen.modelContext();
    if (!context)
        return;
    const QString key = Text::nameKey(proposal.categoryName);
    TransactionCategory* category = nullptr;
    for (TransactionCategory* c : screen.allCategories()) {
        if (Text::nameKey(c->name) == key) {
            category = c;
            break;
        }
    }
    // Searched by the name of the budget's category, since the proposal carries no reference to a
    // budget. A budget without a category can't match and is passed over.
    Budget* existing = nullptr;
    for (Budget* b : screen.budgets()) {
        const TransactionCategory* c = b->category.get();
        if (c && Text::nameKey(c->name) == key) {
            existing = b;
            break;
        }
    }
    // With no such category there is nothing to attach a budget to, so the budgets screen is
    // opened and nothing is written. Past this check, `category` is set whenever `existing` is
    // null, which the creation below relies on.
    if (!existing && !category) {
        screen.presentation()->setShowingBudgets(true);
        return;
    }
    if (existing)
        existing->monthlyLimit = limit;
    else
        context->insert(new Budget(category, limit));
    if (!savedOrSaidSo(*context, *assistant, "a budget"))
        return;
    const QString limitText = Currency::format(limit, screen.baseCurrencyCode());
    // After the save `existing` is only tested for null, and the texts come from the proposal and
    // the local limit, so the message does not depend on stored records.
    if (existing)
        assistant->presentAlert(loc("Presupuesto Actualizado"),
            Text::formatted(loc("Se ajustó el presupuesto para '%1$@' a %2$@."), { proposal.categoryName, limitText }));
    else
        assistant->presentAlert(loc("Presupuesto Creado"),
            Text::formatted(loc("Se creó el presupuesto para '%1$@' con un límite de %2$@."), { proposal.categoryName, limitText }));
}

void DashboardAssistantRouter::writeContribution(DashboardState& screen, const AIProposedGoal& proposal)
{
    DashboardAssistantController* assistant = screen.part<DashboardAssistantController>();
    ModelContext* context = screen.modelContext();
    // The contribution is dereferenced further down, so a proposal without one has to stop here.
    if (!context || !proposal.contribution)
        return;
    const QString key = Text::nameKey(proposal.title);
    const QList<FinanceObjective*>& objectives = screen.allObjectives();
    const auto named = std::find_if(objectives.cbegin(), objectives.cend(), [&](const FinanceObjective* o) { return Text::nameKey(o->title) == key; });
    // A title that matches no objective gets the general save alert, and no contribution is added.
    if (named == objectives.cend()) {
        presentSaveFailure(*assistant);
        return;
    }
    // The save refetches the screen's lists: what the answer names is read before it.
    FinanceObjective* objective = *named;
    const QString amount = Currency::format(*proposal.contribution, objective->currencyCode);
    const QString title = objective->title;
    // Only changes the context, dated now; the save below stores it or takes it back.
    ObjectiveContributions::add(*context, *objective, *proposal.contribution, Date::now());
    if (!savedOrSaidSo(*context, *assistant, "a contribution"))
        return;
    assistant->presentAlert(loc("Aportación registrada"), Text::formatted(loc("Se registró una aportación de %1$@ a '%2$@'."), { amount, title }));
}

// Works in three steps whose order matters: ask whether the payment can be confirmed, confirm it
// in the context, then save. The alert of success comes only after the save.
void DashboardAssistantRouter::writeSeriesPayment(DashboardState& screen, const AIProposedTransaction& proposal)
{
    DashboardAssistantController* assistant = screen.part<DashboardAssistantController>();
    ModelContext* context = screen.modelContext();
    if (!context)
        return;
    // The resolver's text is both the verdict and the body of the alert: empty means go on,
    // anything else is shown and ends the command with no payment confirmed.
    if (const QString problem = Resolution::seriesPaymentProblem(proposal, *context); !problem.isEmpty()) {
        assistant->presentAlert(loc("Pago sin confirmar"), problem);
        return;
    }
    FinanceTransaction* confirmed = Resolution::confirmSeriesPayment(screen.engine().automation(), *context, proposal, Date::now());
    if (!confirmed) {
        presentSaveFailure(*assistant);
        return;
    }
    if (!savedOrSaidSo(*context, *assistant, "a series payment"))
        return;
    // The message takes its amount from the confirmed record, not from the proposal, and writes it
    // in the currency of the account paid from. A payment without an account falls back to the
    // base currency.
    const FinanceAccount* account = confirmed->account.get();
    assistant->presentAlert(loc("Pago confirmado"),
        Text::formatted(loc("Se confirmó tu pago de '%1$@' por %2$@."),
            { proposal.title, Currency::format(confirmed->totalAmount, account ? QString(account->currencyCode) : screen.baseCurrencyCode()) }));
}

// Inserts the session without saving it; both callers go on to add the person's message and save
// the two together.
AIChatSession* DashboardAssistantRouter::newFloatingChat(DashboardState& screen)
{
    ModelContext* store = screen.modelContext();
    if (!store)
        return nullptr;
    DashboardAssistantController* assistant = screen.part<DashboardAssistantController>();
    assistant->setShowingDashboardAIChatContainer(false);
    auto* session = store->insert(new AIChatSession(loc("Nuevo Chat")));
    // Making it the active session lets the dashboard card's next prompt continue this chat, and
    // lets the chats tab open it.
    assistant->setActiveDashboardChatSessionId(session->id.get());
    return session;
}

void DashboardAssistantRouter::showFloatingChat(DashboardState& screen, AIChatSession& session)
{
    AssistantInputState& input = screen.assistantInput();
    // The variant carries a pointer to the stored session, with its id beside it. Follow-ups look
    // the session up again by id instead of using the pointer.
    input.setFloatingChatSession(QVariant::fromValue(&session), session.id.get());
    input.setKeyboardActive(true);
}

void DashboardAssistantRouter::startConversation(DashboardState& screen, const QString& text, const AIContextData& context)
{
    AIChatSession* session = newFloatingChat(screen);
    if (!session)
        return;
    // Recorded before the chat is shown, so that it opens with the person's message already in it.
    recordAndAnswer(screen, *session, text, context);
    showFloatingChat(screen, *session);
}

void DashboardAssistantRouter::askInFloatingChat(DashboardState& screen, const QString& text, const QString& question)
{
    AIChatSession* session = newFloatingChat(screen);
    if (!session)
        return;
    // The order goes in first and the question after it, and one save covers both. The
    // conversation then reads in the right sequence when the person answers.
    record(*session, text);
    session->appendMessage(new AIChatMessage(AIChatMessage::Params { question, false }));
    saveConversation(screen, "an assistant question");
    showFloatingChat(screen, *session);
}

void DashboardAssistantRouter::record(AIChatSession& session, const QString& text)
{
    AIChatMessage::Params p;
    p.text = text;
    p.isUser = true;
    session.appendMessage(new AIChatMessage(p));
    // Stamped for the person's messages; the question that askInFloatingChat appends afterwards
    // does not move it. Saving is left to the caller.
    session.updatedAt = Date::now();
}

void DashboardAssistantRouter::saveConversation(DashboardState& screen, const char* what)
{
    StoreError error;
    // There is no rollback here, unlike with the records: the messages stay in the context, so the
    // chat can still show them. The store is used without a check, so callers must have made sure
    // that there is one.
    if (!screen.modelContext()->save(&error))
        qCWarning(lcHome).noquote() << QStringLiteral("Saving %1: %2").arg(QLatin1String(what), error.toString());
}

void DashboardAssistantRouter::recordAndAnswer(DashboardState& screen, AIChatSession& session, const QString& text,
    const AIContextData& context, std::function<void(const QString&)> onReply)
{
    record(session, text);
    // The answer still starts: the task manager saves the conversation with its reply.
    saveConversation(screen, "an assistant question");
    // Started after the message has been recorded, so the session already holds what is being
    // answered. `onReply` is empty except for the dashboard card, which shows the reply outside
    // the chat.
    screen.services().startAssistantAnswer(session, text, context, *screen.modelContext(), std::move(onReply));
}

void DashboardAssistantRouter::handleFloatingChatFollowUp(DashboardState& screen, const QString& prompt)
{
    ModelContext* store = screen.modelContext();
    const std::optional<QUuid> id = chatSessionIdOf(screen.assistantInput().floatingChatSession());
    // A missing store, an unset floating chat and an id that finds no session all end as null, and
    // the prompt is then ignored.
    AIChatSession* session = store && id ? DashboardAssistantController::chatSession(*store, *id) : nullptr;
    const QString text = Text::trimmed(prompt);
    if (!session || text.isEmpty())
        return;
    // The finances are gathered afresh for each prompt, so an answer takes in what changed since
    // the chat began.
    recordAndAnswer(screen, *session, text, screen.services().buildDashboardAIContext(screen));
}

void DashboardAssistantRouter::sendFollowUpFromDashboardCard(DashboardState& screen, const QString& prompt)
{
    const QString text = Text::trimmed(prompt);
    ModelContext* store = screen.modelContext();
    // Checked before the card is touched, so a blank prompt neither clears the last reply nor
    // shows a loading state.
    if (text.isEmpty() || !store)
        return;
    DashboardAssistantController* assistant = screen.part<DashboardAssistantController>();
    // Set before the request starts, as the reply callback is what turns it off again.
    assistant->setDashboardAIChatLoading(true);
    assistant->setDashboardAIChatResponseText(QString());
    AIChatSession* session = DashboardAssistantController::chatSession(*store, assistant->activeDashboardChatSessionId());
    // Happens when no session was active or the stored id finds none. The new one becomes active,
    // so the next prompt from the card continues it.
    if (!session) {
        session = store->insert(new AIChatSession(loc("Consulta en Inicio")));
        assistant->setActiveDashboardChatSessionId(session->id.get());
    }
    // The reply can come after the controller is gone, so the callback holds a guarded pointer and
    // does nothing in that case.
    QPointer<DashboardAssistantController> card(assistant);
    recordAndAnswer(screen, *session, text, screen.services().buildDashboardAIContext(screen), [card](const QString& reply) {
        if (!card)
            return;
        // The card shows the prose; the proposals stay in the stored reply for the chat.
        const QString prose = FinanceAIParser::parseAllProposals(reply).displayText;
        // A reply may hold proposals and no prose; the raw text is then shown instead of an empty
        // card.
        card->setDashboardAIChatResponseText(prose.isEmpty() ? reply : prose);
        card->setDashboardAIChatLoading(false);
    });
}

void DashboardAssistantRouter::openDashboardSessionInChats(DashboardState& screen)
{
    DashboardAssistantController* assistant = screen.part<DashboardAssistantController>();
    assistant->setShowingDashboardAIChatContainer(false);
    // Without a store or a matching session the message is still posted, just without one, so the
    // request to open the chats goes out either way.
    AIChatSession* session = screen.modelContext() ? DashboardAssistantController::chatSession(*screen.modelContext(), assistant->activeDashboardChatSessionId()) : nullptr;
    if (session)
        screen.messageBoard().post(ShellNotifications::openAIChatSession, QVariant::fromValue(session),
            { { QStringLiteral("sessionId"), QVariant::fromValue(session->id.get()) } });
    else
        screen.messageBoard().post(ShellNotifications::openAIChatSession);
}
