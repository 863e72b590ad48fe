#pragma once

#include <vector>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariant>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Platform/NotificationCenter.h"
#include "Views/Assistant/AIChatDetailViewModel.h"
#include "Views/Assistant/AIChatListView/ChatSessionListModel.h"
#include "Views/Assistant/AIChatListView/ChatSortOption.h"

class AIChatSession;
class AIChatTaskManager;
class AppSettings;
class ModelContext;
class TabBarVisibility;

// The assistant tab's root: the stored conversations (search, two orders), rename and
// delete, and which chat is shown over the list (a stored conversation or a new chat, each
// with a chat view-model of its own). It hands the input bar's prompts to a chat and follows
// the tab's reset and selection notifications.
class AIChatListViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(ChatSessionListModel* sessions READ sessions CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString sortOption READ sortOption NOTIFY sortOptionChanged)
    // The menu: raw, title, icon (a checkmark for the chosen one).
    Q_PROPERTY(QVariantList sortOptions READ sortOptions NOTIFY sortOptionsChanged)
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)
    Q_PROPERTY(QString emptySearchMessage READ emptySearchMessage NOTIFY emptySearchMessageChanged)
    Q_PROPERTY(QColor toolbarIconColor READ toolbarIconColor NOTIFY toolbarIconColorChanged)
    Q_PROPERTY(bool showingRenameAlert READ showingRenameAlert NOTIFY showingRenameAlertChanged)
    Q_PROPERTY(QString newSessionName READ newSessionName WRITE setNewSessionName NOTIFY newSessionNameChanged)
    Q_PROPERTY(Navigation navigation READ navigation NOTIFY navigationChanged)
    Q_PROPERTY(QString selectedSessionId READ selectedSessionIdText NOTIFY selectedSessionIdChanged)
    Q_PROPERTY(QString newChatId READ newChatIdText NOTIFY newChatIdChanged)
    Q_PROPERTY(AIChatDetailViewModel* chatViewModel READ chatViewModel NOTIFY chatViewModelChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    enum class Content { List, Empty, EmptySearch };
    Q_ENUM(Content)
    // What the stack shows over the list.
    enum class Navigation { List, StoredChat, NewChat };
    Q_ENUM(Navigation)

    // The app's main context and its QML engine's task manager, for the QML root; inert
    // without a store.
    explicit AIChatListViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    AIChatListViewModel(ModelContext& context, AIChatTaskManager& tasks, NotificationCenter& board, AppSettings& settings,
        QObject* parent = nullptr);
    ~AIChatListViewModel() override;

    ChatSessionListModel* sessions() const { return m_sessions; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QString sortOption() const { return ChatSort::rawValue(currentSort()); }
    ChatSortOption currentSort() const { return ChatSort::stored(*m_settings); }
    QVariantList sortOptions() const;
    // The menu's choice; an unknown text changes nothing.
    Q_INVOKABLE void setSortOption(const QString& raw);
    // The conversations in the list's order.
    QList<AIChatSession*> sortedAndFilteredSessions() const { return m_sessions->sessions(); }
    Content content() const;
    QString emptySearchMessage() const;
    // White on the dark appearance, black on the light one.
    QColor toolbarIconColor() const;

    // --- Rename ---
    bool showingRenameAlert() const { return !m_renameId.isNull(); }
    QString newSessionName() const { return m_newSessionName; }
    void setNewSessionName(const QString& name);
    Q_INVOKABLE void startRename(const QString& sessionId);
    Q_INVOKABLE void cancelRename();
    // Stores the name as typed unless it is blank, with updatedAt now; the alert closes either way.
    Q_INVOKABLE bool saveRename();

    // --- Delete ---
    // The conversation and its messages in one save; no confirmation.
    Q_INVOKABLE bool deleteSession(const QString& sessionId);
    QString errorMessage() const { return m_error; }
    Q_INVOKABLE void clearError();

    // --- Navigation ---
    Navigation navigation() const;
    QUuid selectedSessionId() const { return m_selectedId; }
    QString selectedSessionIdText() const;
    QUuid newChatId() const { return m_newChatId; }
    QString newChatIdText() const;
    AIChatDetailViewModel* chatViewModel() const { return m_chat; }
    // A row's tap.
    Q_INVOKABLE void openSession(const QString& sessionId);
    // The toolbar's button and the empty state's "Nuevo Chat": a fresh chat each time.
    Q_INVOKABLE void openNewChat();
    // Back to the list: editing ends, the keyboard hides and the tab bar comes back.
    Q_INVOKABLE void closeChat();
    // "ResetAIChatToRoot": back to the list with the search cleared.
    void resetToRoot();
    // "SelectAIChatSession" (a conversation) and "SelectAIChatSessionId" (its id).
    void selectSession(const QVariant& object);
    void selectSessionId(const QVariant& object);
    // "SendChatFromChatListView": to the chat shown, else to the first listed conversation,
    // else to a new chat; a blank prompt does nothing.
    void routePrompt(const QVariant& object);
    // The input under the list: a prompt typed while no chat is shown.
    Q_INVOKABLE bool submitFromList(const QString& text);

signals:
    void searchTextChanged();
    void sortOptionChanged();
    void sortOptionsChanged();
    void contentChanged();
    void emptySearchMessageChanged();
    void toolbarIconColorChanged();
    void showingRenameAlertChanged();
    void newSessionNameChanged();
    void navigationChanged();
    void selectedSessionIdChanged();
    void newChatIdChanged();
    void chatViewModelChanged();
    void errorMessageChanged();

private:
    void init();
    void show(AIChatSession* session, bool newChat);
    void setError(const QString& message);
    AIChatSession* find(const QString& sessionId) const;

    QPointer<ModelContext> m_context;
    QPointer<AIChatTaskManager> m_tasks;
    NotificationCenter* m_board = nullptr;
    AppSettings* m_settings = nullptr;
    ChatSessionListModel* m_sessions = nullptr;
    QString m_searchText;
    QUuid m_renameId;
    QString m_newSessionName;
    QString m_error;
    QUuid m_selectedId;
    bool m_newChat = false;
    QUuid m_newChatId;
    QPointer<AIChatDetailViewModel> m_chat;
    Content m_content = Content::List;
    std::vector<ObserverToken> m_observers;
    // The tab bar a chat slid away, brought back on the list.
    AreaServicesHandle<TabBarVisibility> m_tabBar { this };
};
