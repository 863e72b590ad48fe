/*
 * Turns one stored conversation into list rows and tracks whether its reply is being generated.
 * Both ways of construction end in init(), which subscribes to the store, the tasks and the
 * appearance and then calls rebuild(); later notices lead back to rebuild(), which reads
 * everything from the store again. The select and edit methods look a record up through the row
 * builder and open a sheet for it, and closeSheet() runs before each opening, so at most one sheet
 * is open.
 */
#include "Views/Assistant/FloatingAIChatOverlayViewModel.h"

#include <algorithm>

#include <QDesktopServices>

#include "Assistant/AIChatTaskManager.h"
#include "Models/AIChatMessage.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceObjective.h"
#include "Models/FinanceTransaction.h"
#include "Platform/AppSettings.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "UI/AssistantTextFormatter.h"
#include "UI/HexColor.h"
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"
#include "Views/Objectives/UpdateObjectiveProgressView/UpdateObjectiveProgressViewModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/Styling.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

FloatingAIChatOverlayViewModel::FloatingAIChatOverlayViewModel(QObject* parent)
    : QObject(parent)
{
}

void FloatingAIChatOverlayViewModel::classBegin()
{
    // The id is read once, so this object stays on the conversation that was floating when it was
    // created.
    m_sessionId = AreaServicesHandle<AssistantInputState>(this).get().floatingChatSessionId();
    // When the store did not open, the context stays null: session() then finds nothing, the rows
    // are empty and no sheet opens.
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    m_tasks = &ServicesLookup::chatTasks(this);
    m_settings = &ServicesLookup::settings(this);
    init();
}

FloatingAIChatOverlayViewModel::FloatingAIChatOverlayViewModel(ModelContext& context, AIChatTaskManager& tasks,
    AppSettings& settings, const QUuid& sessionId, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_tasks(&tasks)
    , m_settings(&settings)
    , m_sessionId(sessionId)
{
    init();
}

FloatingAIChatOverlayViewModel::~FloatingAIChatOverlayViewModel() = default;

void FloatingAIChatOverlayViewModel::init()
{
    m_rows = new ChatMessageListModel(this);
    // Created before the store connection below because Qt calls slots in the order they were
    // connected: storeChanged() relies on the builder having dropped its old records first.
    m_builder = std::make_unique<ChatRowBuilder>(m_context, this);
    if (m_context)
        connect(m_context, &ModelContext::objectsDidChange, this, &FloatingAIChatOverlayViewModel::storeChanged);
    if (m_tasks)
        connect(m_tasks, &AIChatTaskManager::generatingSessionIdsChanged, this, [this] {
            // The signal covers all conversations, so the value for this one is compared with the
            // last seen; a reply starting elsewhere changes nothing here.
            const bool generating = isGenerating();
            if (generating == m_wasGenerating)
                return;
            m_wasGenerating = generating;
            emit generatingChanged();
            if (generating)
                emit scrollToEndRequested();
        });
    // Records the starting state without a signal, so a reply already under way is not announced
    // as new by the next notice.
    m_wasGenerating = isGenerating();
    Styling::followAppearance(*this, [this] {
        emit appearanceChanged();
        rebuild();
    });
    connect(m_settings, &AppSettings::appThemeColorChanged, this, [this] {
        emit appearanceChanged();
        rebuild();
    });
    rebuild();
}

QList<AIChatMessage*> FloatingAIChatOverlayViewModel::sortedMessages(const AIChatSession& session)
{
    QList<AIChatMessage*> list = session.safeMessages();
    // Drops only messages that name a different conversation. One whose session is not set stays
    // in the list.
    list.removeIf([&session](const AIChatMessage* m) { return m->session.get() && m->session.get() != &session; });
    std::stable_sort(list.begin(), list.end(), [](const AIChatMessage* a, const AIChatMessage* b) {
        return a->date < b->date;
    });
    return list;
}

AIChatSession* FloatingAIChatOverlayViewModel::session() const
{
    return m_context ? m_context->fetchById<AIChatSession>(m_sessionId) : nullptr;
}

bool FloatingAIChatOverlayViewModel::isGenerating() const
{
    return m_tasks && !m_sessionId.isNull() && m_tasks->isGenerating(m_sessionId);
}

bool FloatingAIChatOverlayViewModel::showsThinkingRow() const
{
    return isGenerating() && m_lastIsUser;
}

QString FloatingAIChatOverlayViewModel::thinkingPrompt() const
{
    return m_lastUserText;
}

QColor FloatingAIChatOverlayViewModel::effectiveTextColor() const
{
    // Dark appearance uses plain white; otherwise the colour comes from the shared primary text
    // constant.
    return Styling::isDark(this) ? QColor(Qt::white) : HexColor::fromHex(QString::fromLatin1(HexColor::primaryTextHex));
}

QString FloatingAIChatOverlayViewModel::appThemeColor() const
{
    return m_settings->appThemeColor();
}

void FloatingAIChatOverlayViewModel::storeChanged(const QStringList& names)
{
    // The builder's record lookup drops its maps on the same change, before this runs.
    const bool records = names.contains(QStringLiteral("FinanceTransaction")) || names.contains(QStringLiteral("FinanceObjective"));
    // Movements and objectives count too, because the rows carry cards built from those records
    // and would go on showing old values.
    if (records || names.contains(QStringLiteral("AIChatMessage")) || names.contains(QStringLiteral("AIChatSession")))
        rebuild();
}

void FloatingAIChatOverlayViewModel::rebuild()
{
    // A conversation that is not in the store gives an empty list, which clears the rows.
    const AIChatSession* s = session();
    const QList<AIChatMessage*> messages = s ? sortedMessages(*s) : QList<AIChatMessage*>();
    const ReferencePreviewCards::Preferences preferences { m_settings->appThemeColor(), m_settings->baseCurrencyCode() };
    QList<ChatMessageListModel::Row> rows;
    rows.reserve(messages.size());
    for (AIChatMessage* m : messages)
        rows.append(m_builder->rowFor(*m, preferences));
    // Searches from the newest message backwards. For a question "A" followed by a reply "B", the
    // prompt is "A" and lastIsUser is false, so the thinking row goes away even while the reply is
    // still being generated.
    const auto lastUser = std::find_if(messages.crbegin(), messages.crend(), [](const AIChatMessage* m) { return bool(m->isUser); });
    const QString lastUserText = lastUser == messages.crend() ? QString() : QString((*lastUser)->text);
    const bool lastIsUser = messages.isEmpty() || bool(messages.constLast()->isUser);
    const int before = m_rows->count();
    m_rows->setRows(rows);
    // The thinking row and its prompt notify through generatingChanged, so it is emitted here
    // although the generating state itself may be the same.
    if (lastIsUser != m_lastIsUser || lastUserText != m_lastUserText) {
        m_lastIsUser = lastIsUser;
        m_lastUserText = lastUserText;
        emit generatingChanged();
    }
    // Compares counts only: a message whose text changes in place does not request a scroll, while
    // an added or removed row does.
    if (m_rows->count() != before)
        emit scrollToEndRequested();
}

QString FloatingAIChatOverlayViewModel::sheet() const
{
    if (m_transactionDetail)
        return QStringLiteral("transaction");
    if (m_contributions)
        return QStringLiteral("contribute");
    if (m_objectiveEditor)
        return QStringLiteral("editObjective");
    return {};
}

void FloatingAIChatOverlayViewModel::selectTransaction(const QString& id)
{
    const auto uuid = Text::parseUuid(id);
    FinanceTransaction* t = uuid ? m_builder->references().transaction(*uuid) : nullptr;
    // Checked before closeSheet(), so a malformed or unknown id leaves the open sheet as it was.
    if (!t || !m_context)
        return;
    // When another sheet was open, sheetChanged fires twice: first with no sheet, then with the
    // new one.
    closeSheet();
    // The stored movement itself, with no projected occurrence.
    m_transactionDetail = new TransactionDetailViewModel(*m_context, t, std::nullopt, this);
    connect(m_transactionDetail, &TransactionDetailViewModel::dismissedChanged, this, [this] {
        // The pointer is tested again because closeSheet() clears it at once, while the old view
        // model lives on until its deferred deletion.
        if (m_transactionDetail && m_transactionDetail->isDismissed())
            closeSheet();
    });
    emit sheetChanged();
}

void FloatingAIChatOverlayViewModel::selectObjective(const QString& id)
{
    const auto uuid = Text::parseUuid(id);
    if (!uuid || !m_builder->references().objective(*uuid) || !m_context)
        return;
    closeSheet();
    m_contributions = new UpdateObjectiveProgressViewModel(*m_context, this);
    // This view model is given the id text rather than the record; the lookup above only confirms
    // that the objective exists.
    m_contributions->setObjectiveIdText(id);
    emit sheetChanged();
}

void FloatingAIChatOverlayViewModel::editObjective(const QString& id)
{
    const auto uuid = Text::parseUuid(id);
    FinanceObjective* o = uuid ? m_builder->references().objective(*uuid) : nullptr;
    if (!o || !m_context)
        return;
    closeSheet();
    // An empty title and no target: the editor takes both from the objective.
    m_objectiveEditor = new AddObjectiveViewModel(*m_context, *m_settings, AddObjectiveInputs { o, QString(), 0, std::nullopt, {} }, this);
    // The editor has no dismissed state to check here: its request closes the sheet directly.
    connect(m_objectiveEditor, &AddObjectiveViewModel::dismissRequested, this, &FloatingAIChatOverlayViewModel::closeSheet);
    emit sheetChanged();
}

void FloatingAIChatOverlayViewModel::closeSheet()
{
    // With nothing open there is no signal, so callers may close without checking first.
    if (sheet().isEmpty())
        return;
    for (QObject* open : { static_cast<QObject*>(m_transactionDetail), static_cast<QObject*>(m_contributions),
             static_cast<QObject*>(m_objectiveEditor) })
        if (open)
            open->deleteLater();
    // Cleared before the signal so that bindings reading the properties get null rather than an
    // object awaiting deletion.
    m_transactionDetail = nullptr;
    m_contributions = nullptr;
    m_objectiveEditor = nullptr;
    emit sheetChanged();
}

bool FloatingAIChatOverlayViewModel::openLink(const QString& link)
{
    // Strict parsing makes a malformed link an invalid URL instead of repairing it.
    const QUrl url(link, QUrl::StrictMode);
    if (!AssistantTextFormatter::isOpenableLink(url))
        return false;
    // A custom opener replaces the desktop service entirely, and its result is returned as the
    // outcome.
    return m_openUrl ? m_openUrl(url) : QDesktopServices::openUrl(url);
}

#include "moc_FloatingAIChatOverlayViewModel.cpp"
