#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Assistant/AIChatTaskManager.h"
#include "Platform/NotificationCenter.h"
#include "Platform/Store/ModelContext.h"
#include "Views/Assistant/AIChatSendFlow.h"
#include "Views/Assistant/ChatContextMessages.h"
#include "Views/Assistant/ChatMessageListModel.h"
#include "Views/Assistant/ChatReferences/PreviewMovementDeletion.h"
#include "Views/Assistant/ChatRowBuilder.h"
#include "Views/Assistant/ChatWelcomeSuggestions.h"
#include "Views/Assistant/PromptDebugSheetModel.h"
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"
#include "Views/Objectives/UpdateObjectiveProgressView/UpdateObjectiveProgressViewModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

class AIChatMessage;
class TabBarVisibility;
class AIChatSession;

// One assistant conversation: its visible messages (newest 30 first, more on demand), the
// send with the hidden financial context message, cancel, retry, edit and resend, copy and
// share, the AI notice, the preview sheets, and the chat flags of the assistant input.
class AIChatDetailViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(QString title READ title NOTIFY sessionChanged)
    Q_PROPERTY(QString sessionId READ sessionIdText NOTIFY sessionChanged)
    Q_PROPERTY(ChatMessageListModel* messages READ messages CONSTANT)
    Q_PROPERTY(int messageDisplayLimit READ messageDisplayLimit NOTIFY listChanged)
    Q_PROPERTY(bool hasOlderMessages READ hasOlderMessages NOTIFY listChanged)
    Q_PROPERTY(bool showsWelcome READ showsWelcome NOTIFY listChanged)
    Q_PROPERTY(bool showsAnalysisPlaceholder READ showsAnalysisPlaceholder NOTIFY listChanged)
    Q_PROPERTY(QString typingPrompt READ typingPrompt NOTIFY listChanged)
    Q_PROPERTY(QString greeting READ dynamicGreeting NOTIFY listChanged)
    Q_PROPERTY(QVariantList welcomeSuggestions READ welcomeSuggestions NOTIFY welcomeChanged)
    Q_PROPERTY(bool isTyping READ isTyping NOTIFY typingChanged)
    Q_PROPERTY(QString currentMessage READ currentMessage WRITE setCurrentMessage NOTIFY currentMessageChanged)
    Q_PROPERTY(bool isEditing READ isEditing NOTIFY editingChanged)
    Q_PROPERTY(bool isFocused READ isFocused WRITE setFocused NOTIFY focusChanged)
    Q_PROPERTY(bool showDiscardEditAlert READ showDiscardEditAlert NOTIFY editingChanged)
    Q_PROPERTY(bool showCopiedToast READ showCopiedToast NOTIFY toastChanged)
    Q_PROPERTY(QString activeDisclaimerMessageId READ activeDisclaimerMessageId NOTIFY disclaimerChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY themeChanged)
    Q_PROPERTY(QString previewTransactionId READ previewTransactionId NOTIFY sheetsChanged)
    Q_PROPERTY(QString previewObjectiveId READ previewObjectiveId NOTIFY sheetsChanged)
    Q_PROPERTY(QString previewObjectiveToEditId READ previewObjectiveToEditId NOTIFY sheetsChanged)
    // Untyped: the movement detail is a type of another module.
    Q_PROPERTY(QObject* transactionDetail READ transactionDetailObject NOTIFY sheetsChanged)
    Q_PROPERTY(UpdateObjectiveProgressViewModel* objectiveContributions READ objectiveContributions NOTIFY sheetsChanged)
    Q_PROPERTY(AddObjectiveViewModel* objectiveEditor READ objectiveEditor NOTIFY sheetsChanged)
    Q_PROPERTY(PreviewMovementDeletion* movementDeletion READ movementDeletion CONSTANT)
    Q_PROPERTY(PromptDebugSheetModel* promptDebugSheet READ promptDebugSheet NOTIFY promptDebugSheetChanged)

public:
    static constexpr int windowStep = 30;

    // The app's main context and its QML engine's task manager, for the QML root; inert without
    // a store.
    explicit AIChatDetailViewModel(QObject* parent = nullptr);
    // Created by QML: reads the store and starts once it knows the QML engine that made it.
    void classBegin() override;
    void componentComplete() override {}
    // A conversation over `context`; `engine` null: the one its parent was handed or its QML engine's.
    AIChatDetailViewModel(const FinanceManager* engine, ModelContext& context, AIChatTaskManager& tasks, NotificationCenter& board,
        QObject* parent = nullptr);
    // The same with the welcome's random source (the system's when empty).
    AIChatDetailViewModel(const FinanceManager* engine, ModelContext& context, AIChatTaskManager& tasks, NotificationCenter& board,
        ChatWelcomeSuggestions::Picker pick, QObject* parent = nullptr);
    ~AIChatDetailViewModel() override;

    // The conversation shown; none for a new chat.
    AIChatSession* session() const;
    void setSession(AIChatSession* session);
    QString title() const;
    QString sessionIdText() const;

    ChatMessageListModel* messages() const { return m_rows; }
    int messageDisplayLimit() const { return m_displayLimit; }
    bool hasOlderMessages() const { return m_visibleCount > m_displayLimit; }
    bool showsWelcome() const { return m_rows->count() == 0 && !m_typing; }
    bool showsAnalysisPlaceholder() const { return m_rows->count() == 0 && m_typing; }
    QString typingPrompt() const;
    // "¡Buenos días!" from 6:00, "¡Buenas tardes!" from 12:00, "¡Buenas noches!" from 20:00.
    static QString greetingForHour(int hour);
    QString dynamicGreeting() const;
    // The welcome's four suggestions (icon, iconColor, prompt), drawn once for the screen's
    // life (when it is made, or the first time the welcome shows); empty while messages are shown.
    QVariantList welcomeSuggestions() const { return showsWelcome() ? m_suggestions : QVariantList(); }
    // The conversation's messages that the list shows, oldest first: no system messages, none
    // of another conversation, none after the one being edited.
    QList<AIChatMessage*> allVisibleMessages() const;

    bool isTyping() const { return m_typing; }
    QString currentMessage() const { return m_currentMessage; }
    void setCurrentMessage(const QString& text);
    bool isEditing() const { return !m_editingId.isNull(); }
    QUuid editingMessageId() const { return m_editingId; }
    bool isFocused() const { return m_focused; }
    void setFocused(bool focused);
    bool showDiscardEditAlert() const { return m_showDiscardAlert; }
    bool showCopiedToast() const { return m_showToast; }
    QString activeDisclaimerMessageId() const;
    QString errorMessage() const { return m_error; }
    QString appThemeColor() const;
    QString previewTransactionId() const;
    QString previewObjectiveId() const;
    QString previewObjectiveToEditId() const;
    // The detail of the movement a card opened, the contributions sheet and the editor of an
    // objective; none while their sheets are closed.
    TransactionDetailViewModel* transactionDetail() const { return m_transactionDetail; }
    QObject* transactionDetailObject() const { return m_transactionDetail; }
    UpdateObjectiveProgressViewModel* objectiveContributions() const { return m_objectiveContributions; }
    AddObjectiveViewModel* objectiveEditor() const { return m_objectiveEditor; }
    PreviewMovementDeletion* movementDeletion() const { return m_movementDeletion; }

    // --- Sending ---
    // Stores the trimmed prompt (after a context message when the finances changed) and
    // starts the reply. A failed save is rolled back and shown; the text stays pending.
    Q_INVOKABLE void sendMessage(const QString& customText = {});
    Q_INVOKABLE void sendCurrentMessage() { sendMessage(m_currentMessage); }
    // While a reply is being written: stops it and takes the last question back into the input.
    Q_INVOKABLE void cancelSendMessage();
    // A prompt the chat list hands over: sent once when the screen is on screen (at once
    // when it already is). sendPendingPrompt() sends it now, for a screen about to go.
    void setPendingPrompt(const QString& prompt);
    void sendPendingPrompt();
    QString pendingPrompt() const { return m_pendingPrompt; }
    // Appends the context message when the context text changed since the last one; no save.
    bool checkAndInjectContext(AIChatSession& session);
    QString financialContextText() const;

    // --- Retry and edit ---
    Q_INVOKABLE void retryMessage(const QString& failedMessageId);
    Q_INVOKABLE void startEditing(const QString& messageId);
    Q_INVOKABLE void cancelEditing();
    Q_INVOKABLE void continueEditing();

    // --- List ---
    Q_INVOKABLE void loadOlderMessages();
    Q_INVOKABLE void listTapped();

    // --- Copy, share, links, notice ---
    Q_INVOKABLE void copyToClipboard(const QString& text);
    // Writes the text to the file the user chose; false (and an error) when it cannot.
    Q_INVOKABLE bool saveSharedText(const QUrl& fileUrl, const QString& text);
    // Opens http, https and mailto links only.
    Q_INVOKABLE bool openLink(const QString& link);
    // What opens an allowed link; the desktop's handler when empty.
    void setUrlOpener(std::function<bool(const QUrl&)> opener);
    Q_INVOKABLE void toggleDisclaimer(const QString& messageId);
    Q_INVOKABLE void disclaimerDismissed(const QString& messageId);
    Q_INVOKABLE void clearError();

    // --- Sheets ---
    Q_INVOKABLE void selectPreviewTransaction(const QString& id);
    Q_INVOKABLE void selectPreviewObjective(const QString& id);
    Q_INVOKABLE void selectPreviewObjectiveToEdit(const QString& id);
    Q_INVOKABLE void closePreviewSheets();
    // "Prompt & Contexto IA" of a reply: opens the sheet with what went to the model; nothing
    // when the message is not in this conversation.
    Q_INVOKABLE void inspectPromptForMessage(const QString& messageId);
    Q_INVOKABLE void closePromptDebugSheet();
    PromptDebugSheetModel* promptDebugSheet() const { return m_promptDebugSheet; }

    // --- Lifecycle ---
    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();

    // The rich text of a reply's prose, cached per message.
    QString replyRichText(const QUuid& messageId, const QString& text);

signals:
    void sessionChanged();
    void listChanged();
    void typingChanged();
    void currentMessageChanged();
    void editingChanged();
    void focusChanged();
    void toastChanged();
    void disclaimerChanged();
    void errorChanged();
    void themeChanged();
    void sheetsChanged();
    void welcomeChanged();
    void promptDebugSheetChanged();
    // The list should show its newest row (or the typing row).
    void scrollToBottomRequested();

private:
    friend class AIChatSendFlow;
    void init();
    void refresh();
    AIChatMessage* findMessage(const QUuid& id) const;
    void setTyping(bool typing);
    void setError(const QString& message);
    void onGeneratingChanged();
    // The input state this screen reports to: the one handed to it or a parent, else its QML
    // engine's.
    AssistantInputState& assistantInput() const { return m_input.get(); }
    AreaServicesHandle<AssistantInputState> m_input { this };
    void setActiveSessionOnInput();
    void updateWelcome();

    EngineHandle m_engine { this };
    // The tab bar it hides while a message is edited: handed to it or its parent, else its QML engine's.
    AreaServicesHandle<TabBarVisibility> m_tabBar { this };
    QPointer<ModelContext> m_context;
    QPointer<AIChatTaskManager> m_tasks;
    NotificationCenter* m_board = nullptr;
    AIChatSendFlow m_flow { *this };
    std::unique_ptr<ChatContextMessages> m_contextMessages;
    std::unique_ptr<ChatRowBuilder> m_rowBuilder;
    QUuid m_sessionId;
    ChatMessageListModel* m_rows = nullptr;
    int m_displayLimit = windowStep;
    qsizetype m_visibleCount = 0;
    qsizetype m_sessionMessageCount = 0;
    bool m_typing = false;
    QString m_currentMessage;
    QString m_pendingPrompt;
    QUuid m_editingId;
    QString m_originalEditingText;
    bool m_focused = false;
    bool m_showDiscardAlert = false;
    bool m_isTabBarHidden = false;
    bool m_showToast = false;
    QTimer m_toastTimer;
    QUuid m_disclaimerId;
    QString m_error;
    QUuid m_previewTransaction;
    QUuid m_previewObjective;
    QUuid m_previewObjectiveToEdit;
    QVariantList m_suggestions;
    ChatWelcomeSuggestions::Picker m_pick;
    bool m_welcomeShown = false;
    QPointer<TransactionDetailViewModel> m_transactionDetail;
    QPointer<UpdateObjectiveProgressViewModel> m_objectiveContributions;
    PreviewMovementDeletion* m_movementDeletion = nullptr;
    QPointer<AddObjectiveViewModel> m_objectiveEditor;
    QPointer<PromptDebugSheetModel> m_promptDebugSheet;
    bool m_visible = false;
    bool m_refreshScheduled = false;
    std::function<bool(const QUrl&)> m_openUrl;
    std::vector<ObserverToken> m_observers;
};
