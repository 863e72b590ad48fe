#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Views/Assistant/ChatMessageListModel.h"
#include "Views/Assistant/ChatRowBuilder.h"
#include "Views/Objectives/AddObjectiveView/AddObjectiveViewModel.h"
#include "Views/Objectives/UpdateObjectiveProgressView/UpdateObjectiveProgressViewModel.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"

class AIChatMessage;
class AIChatSession;
class AIChatTaskManager;
class AppSettings;
class ModelContext;

// The floating conversation over the current screen: its messages by date, whether its reply
// is being written (the thinking row), the rows of its replies with their record cards, the
// link rule of the chat screen, and the three sheets its cards open (the movement's detail,
// an objective's contributions, the objective editor). Rows are rebuilt when the store reports
// a change of messages, conversations, movements or objectives.
class FloatingAIChatOverlayViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(ChatMessageListModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool isGenerating READ isGenerating NOTIFY generatingChanged)
    Q_PROPERTY(bool showsThinkingRow READ showsThinkingRow NOTIFY generatingChanged)
    Q_PROPERTY(QString thinkingPrompt READ thinkingPrompt NOTIFY generatingChanged)
    Q_PROPERTY(QColor effectiveTextColor READ effectiveTextColor NOTIFY appearanceChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY appearanceChanged)
    Q_PROPERTY(QString sheet READ sheet NOTIFY sheetChanged)
    Q_PROPERTY(TransactionDetailViewModel* transactionDetail READ transactionDetail NOTIFY sheetChanged)
    Q_PROPERTY(UpdateObjectiveProgressViewModel* contributions READ contributions NOTIFY sheetChanged)
    Q_PROPERTY(AddObjectiveViewModel* objectiveEditor READ objectiveEditor NOTIFY sheetChanged)
public:
    // The app's main context and its QML engine's task manager, on the shared floating
    // conversation; starts once it knows the QML engine that made it.
    explicit FloatingAIChatOverlayViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    FloatingAIChatOverlayViewModel(ModelContext& context, AIChatTaskManager& tasks, AppSettings& settings,
        const QUuid& sessionId, QObject* parent = nullptr);
    ~FloatingAIChatOverlayViewModel() override;

    // The conversation's messages (none of another conversation) earliest first; equal dates
    // keep the list's order.
    static QList<AIChatMessage*> sortedMessages(const AIChatSession& session);

    QUuid sessionId() const { return m_sessionId; }
    ChatMessageListModel* rows() const { return m_rows; }
    bool isGenerating() const;
    // While the reply is written and the user's message is last (or there is none yet).
    bool showsThinkingRow() const;
    QString thinkingPrompt() const;
    QColor effectiveTextColor() const;
    QString appThemeColor() const;

    // "transaction", "contribute", "editObjective" or "" (none open).
    QString sheet() const;
    TransactionDetailViewModel* transactionDetail() const { return m_transactionDetail; }
    UpdateObjectiveProgressViewModel* contributions() const { return m_contributions; }
    AddObjectiveViewModel* objectiveEditor() const { return m_objectiveEditor; }

    Q_INVOKABLE void selectTransaction(const QString& id);
    Q_INVOKABLE void selectObjective(const QString& id);
    Q_INVOKABLE void editObjective(const QString& id);
    Q_INVOKABLE void closeSheet();

    // Opens http, https and mailto links only.
    Q_INVOKABLE bool openLink(const QString& link);
    void setUrlOpener(std::function<bool(const QUrl&)> opener) { m_openUrl = std::move(opener); }

    // Rebuilds the rows from the store (also after a store change notice).
    void rebuild();

signals:
    void generatingChanged();
    void appearanceChanged();
    void sheetChanged();
    // The list should show its newest row (or the thinking row).
    void scrollToEndRequested();

private:
    void init();
    AIChatSession* session() const;
    void storeChanged(const QStringList& names);

    QPointer<ModelContext> m_context;
    QPointer<AIChatTaskManager> m_tasks;
    AppSettings* m_settings = nullptr;
    QUuid m_sessionId;
    ChatMessageListModel* m_rows = nullptr;
    std::unique_ptr<ChatRowBuilder> m_builder;
    bool m_lastIsUser = true;
    QString m_lastUserText;
    bool m_wasGenerating = false;
    QPointer<TransactionDetailViewModel> m_transactionDetail;
    QPointer<UpdateObjectiveProgressViewModel> m_contributions;
    QPointer<AddObjectiveViewModel> m_objectiveEditor;
    std::function<bool(const QUrl&)> m_openUrl;
};
