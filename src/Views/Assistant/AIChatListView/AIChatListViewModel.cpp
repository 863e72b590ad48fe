#include "Views/Assistant/AIChatListView/AIChatListViewModel.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QVariantMap>

#include "Assistant/AIChatTaskManager.h"
#include "Language/LocalizationManager.h"
#include "Models/AIChatSession.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppSettings.h"
#include "Platform/Log.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"
#include "Platform/TextTemplate.h"
#include "Views/Assistant/AIChatListView/ChatListSearch.h"
#include "Views/Assistant/TabBarVisibility.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ChatSessionObject.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"
#include "Views/Styling/Styling.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

QString chatListIdText(const QUuid& id)
{
    return id.isNull() ? QString() : Text::uuidString(id);
}

} // namespace

AIChatListViewModel::AIChatListViewModel(QObject* parent)
    : QObject(parent)
{
}

void AIChatListViewModel::classBegin()
{
    if (ModelContainer* container = ServicesLookup::store(this).opened())
        m_context = &container->mainContext();
    m_board = &ServicesLookup::messageBoard(this);
    m_settings = &ServicesLookup::settings(this);
    init();
}

AIChatListViewModel::AIChatListViewModel(ModelContext& context, AIChatTaskManager& tasks, NotificationCenter& board,
    AppSettings& settings, QObject* parent)
    : QObject(parent)
    , m_context(&context)
    , m_tasks(&tasks)
    , m_board(&board)
    , m_settings(&settings)
{
    init();
}

AIChatListViewModel::~AIChatListViewModel()
{
    if (m_chat)
        m_chat->sendPendingPrompt();
}

void AIChatListViewModel::init()
{
    m_sessions = new ChatSessionListModel(m_context, currentSort(), this);
    const auto updateContent = [this] {
        const Content now = content();
        if (now == m_content)
            return;
        m_content = now;
        emit contentChanged();
    };
    m_content = content();
    connect(m_sessions, &ChatSessionListModel::countChanged, this, updateContent);
    connect(m_sessions, &ChatSessionListModel::storedCountChanged, this, updateContent);
    connect(this, &AIChatListViewModel::searchTextChanged, this, updateContent);
    connect(m_settings, &AppSettings::chatListSortOptionChanged, this, [this] {
        m_sessions->setSort(currentSort());
        emit sortOptionChanged();
        emit sortOptionsChanged();
    });
    ServicesLookup::followLanguage(*this, [this] {
        m_sessions->refetch();
        emit sortOptionsChanged();
        emit emptySearchMessageChanged();
    });
    Styling::followAppearance(*this, [this] { emit toolbarIconColorChanged(); });

    NotificationCenter& center = *m_board;
    m_observers.push_back(center.addObserver(ShellNotifications::resetAIChatToRoot, [this](const Notification&) { resetToRoot(); }));
    m_observers.push_back(center.addObserver(ShellNotifications::selectAIChatSession,
        [this](const Notification& n) { selectSession(n.object); }));
    m_observers.push_back(center.addObserver(ShellNotifications::selectAIChatSessionId,
        [this](const Notification& n) { selectSessionId(n.object); }));
    m_observers.push_back(center.addObserver(ShellNotifications::sendChatFromChatListView,
        [this](const Notification& n) { routePrompt(n.object); }));
}

// --- Search and order ---

void AIChatListViewModel::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    m_sessions->setQuery(ChatListSearch::query(text));
    emit searchTextChanged();
    emit emptySearchMessageChanged();
}

QVariantList AIChatListViewModel::sortOptions() const
{
    QVariantList out;
    const ChatSortOption current = currentSort();
    for (ChatSortOption option : ChatSort::allCases())
        out.append(QVariantMap { { QStringLiteral("raw"), ChatSort::rawValue(option) },
            { QStringLiteral("title"), ChatSort::title(option) },
            { QStringLiteral("icon"), option == current ? QStringLiteral("checkmark") : ChatSort::icon(option) },
            { QStringLiteral("selected"), option == current } });
    return out;
}

void AIChatListViewModel::setSortOption(const QString& raw)
{
    if (ChatSort::fromRawValue(raw))
        m_settings->setChatListSortOption(raw);
}

AIChatListViewModel::Content AIChatListViewModel::content() const
{
    if (m_sessions->storedCount() == 0)
        return Content::Empty;
    if (m_sessions->count() == 0 && !m_searchText.isEmpty())
        return Content::EmptySearch;
    return Content::List;
}

QString AIChatListViewModel::emptySearchMessage() const
{
    return Text::formatted(loc("No se encontraron chats o mensajes que coincidan con \"%@\"."), { m_searchText });
}

QColor AIChatListViewModel::toolbarIconColor() const
{
    return Styling::isDark(this) ? QColor(Qt::white) : QColor(Qt::black);
}

// --- Rename and delete ---

AIChatSession* AIChatListViewModel::find(const QString& sessionId) const
{
    const std::optional<QUuid> id = Text::parseUuid(sessionId);
    return id && m_context ? m_context->fetchById<AIChatSession>(*id) : nullptr;
}

void AIChatListViewModel::setNewSessionName(const QString& name)
{
    if (name == m_newSessionName)
        return;
    m_newSessionName = name;
    emit newSessionNameChanged();
}

void AIChatListViewModel::startRename(const QString& sessionId)
{
    const AIChatSession* session = find(sessionId);
    if (!session)
        return;
    m_renameId = session->id;
    setNewSessionName(session->title);
    emit showingRenameAlertChanged();
}

void AIChatListViewModel::cancelRename()
{
    const bool wasShowing = showingRenameAlert();
    m_renameId = {};
    setNewSessionName({});
    if (wasShowing)
        emit showingRenameAlertChanged();
}

bool AIChatListViewModel::saveRename()
{
    const QUuid id = m_renameId;
    const QString name = m_newSessionName;
    cancelRename();
    AIChatSession* session = m_context ? m_context->fetchById<AIChatSession>(id) : nullptr;
    if (!session || Text::trimmed(name).isEmpty())
        return false;
    session->title = name;
    session->updatedAt = Date::now();
    StoreError error;
    if (!m_context->save(&error)) {
        m_context->rollback();
        logLine(QStringLiteral("❌ [AIChatListView] Renaming a chat: ") + error.toString());
        setError(loc("No se pudo renombrar el chat. Inténtalo de nuevo."));
        return false;
    }
    return true;
}

bool AIChatListViewModel::deleteSession(const QString& sessionId)
{
    AIChatSession* session = find(sessionId);
    if (!session)
        return false;
    m_context->remove(session);
    StoreError error;
    if (!m_context->save(&error)) {
        m_context->rollback();
        logLine(QStringLiteral("❌ [AIChatListView] Deleting a chat: ") + error.toString());
        setError(loc("No se pudo eliminar el chat. Inténtalo de nuevo."));
        return false;
    }
    return true;
}

void AIChatListViewModel::setError(const QString& message)
{
    if (message == m_error)
        return;
    m_error = message;
    emit errorMessageChanged();
}

void AIChatListViewModel::clearError()
{
    setError({});
}

// --- Navigation ---

AIChatListViewModel::Navigation AIChatListViewModel::navigation() const
{
    if (m_newChat)
        return Navigation::NewChat;
    return m_selectedId.isNull() ? Navigation::List : Navigation::StoredChat;
}

QString AIChatListViewModel::selectedSessionIdText() const
{
    return chatListIdText(m_selectedId);
}

QString AIChatListViewModel::newChatIdText() const
{
    return chatListIdText(m_newChatId);
}

void AIChatListViewModel::show(AIChatSession* session, bool newChat)
{
    const Navigation before = navigation();
    const QUuid selectedBefore = m_selectedId;
    // The chat that leaves keeps what was handed to it.
    if (m_chat) {
        m_chat->sendPendingPrompt();
        m_chat->deleteLater();
        m_chat = nullptr;
    }
    m_selectedId = session ? session->id.get() : QUuid();
    m_newChat = newChat && !session;
    if (m_newChat) {
        m_newChatId = Text::newUuid();
        emit newChatIdChanged();
    }
    if ((session || m_newChat) && m_context) {
        // Handed by the builder, else the one of the QML engine that created the list.
        if (!m_tasks)
            m_tasks = &ServicesLookup::chatTasks(this);
        m_chat = new AIChatDetailViewModel(nullptr, *m_context, *m_tasks, *m_board, this);
        m_chat->setSession(session);
    }
    if (m_selectedId != selectedBefore)
        emit selectedSessionIdChanged();
    emit chatViewModelChanged();
    emit navigationChanged();
    if (before != Navigation::List && navigation() == Navigation::List) {
        // Back on the list: no field keeps editing, and the bar the chat slid away returns.
        if (QInputMethod* input = QGuiApplication::inputMethod()) {
            input->commit();
            input->hide();
        }
        AreaServicesHandle<AssistantInputState>(this).get().dismissKeyboard();
        m_tabBar.get().slideUpIfNeeded(
            before == Navigation::NewChat ? QStringLiteral("onChange(navigateToNewChat)") : QStringLiteral("onChange(selectedSession)"),
            true);
    }
}

void AIChatListViewModel::openSession(const QString& sessionId)
{
    if (AIChatSession* session = find(sessionId))
        show(session, false);
}

void AIChatListViewModel::openNewChat()
{
    show(nullptr, true);
}

void AIChatListViewModel::closeChat()
{
    if (navigation() != Navigation::List)
        show(nullptr, false);
}

void AIChatListViewModel::resetToRoot()
{
    closeChat();
    setSearchText({});
}

void AIChatListViewModel::selectSession(const QVariant& object)
{
    const std::optional<QUuid> id = chatSessionIdOf(object);
    if (!id || !m_context)
        return;
    AIChatSession* session = m_context->fetchById<AIChatSession>(*id);
    if (!session || (navigation() == Navigation::StoredChat && m_selectedId == *id))
        return;
    show(session, false);
}

void AIChatListViewModel::selectSessionId(const QVariant& object)
{
    if (object.metaType() != QMetaType::fromType<QUuid>())
        return;
    AIChatSession* session = m_sessions->storedSession(object.toUuid());
    if (!session || (navigation() == Navigation::StoredChat && m_selectedId == session->id))
        return;
    show(session, false);
}

void AIChatListViewModel::routePrompt(const QVariant& object)
{
    if (object.metaType() != QMetaType::fromType<QString>())
        return;
    const QString prompt = Text::trimmed(object.toString());
    if (prompt.isEmpty())
        return;
    if (navigation() == Navigation::List) {
        AIChatSession* first = m_sessions->sessionAt(0);
        show(first, !first);
    }
    if (m_chat)
        m_chat->setPendingPrompt(prompt);
}

bool AIChatListViewModel::submitFromList(const QString& text)
{
    const QString prompt = Text::trimmed(text);
    if (prompt.isEmpty())
        return false;
    m_board->post(ShellNotifications::sendChatFromChatListView, prompt);
    return true;
}

#include "moc_AIChatListViewModel.cpp"
