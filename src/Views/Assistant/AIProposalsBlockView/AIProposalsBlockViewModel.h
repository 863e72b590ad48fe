#pragma once

#include <QHash>
#include <QSet>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include "Assistant/FastActions/FinanceAIParser.h"
#include "Views/Assistant/AIProposalsBlockView/ProposalRecordSnapshot.h"
#include "Views/Styling/FigureRowsModel.h"

class AIChatMessage;
class AppSettings;
class ModelContext;

// One proposal block of a stored assistant reply: its five lists of proposals (the block's own
// copy, edited and shortened by its cards), the block's text inside the message, whether it is
// confirmed, the confirm button's title and alert, the cards, the editor a card opened, and
// the confirmation that stores the records. Every change of the lists is written back into the
// message and saved; confirming stores every record and the block's marking in one save.
class AIProposalsBlockViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Blocks come from the conversation's rows")
    Q_PROPERTY(QString blockId READ blockId NOTIFY blockChanged)
    Q_PROPERTY(QString currentRawBlock READ currentRawBlock NOTIFY blockChanged)
    Q_PROPERTY(bool isConfirmed READ isConfirmed NOTIFY confirmedChanged)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY proposalsChanged)
    Q_PROPERTY(QString confirmButtonTitle READ confirmButtonTitle NOTIFY proposalsChanged)
    Q_PROPERTY(bool showingConfirmAlert READ showingConfirmAlert NOTIFY alertChanged)
    Q_PROPERTY(QString alertTitle READ alertTitle NOTIFY proposalsChanged)
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY proposalsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(FigureRowsModel* cards READ cards CONSTANT)
    // Untyped: the five editors share no QML type.
    Q_PROPERTY(QObject* editor READ editor NOTIFY editorChanged)
    // "transaction", "account", "category", "goal" or "budget"; empty while no editor is open.
    Q_PROPERTY(QString editorKind READ editorKind NOTIFY editorChanged)
    // The open editor holds typed changes (for the editors that track them): closing it asks first.
    Q_PROPERTY(bool editorHasUnsavedChanges READ editorHasUnsavedChanges NOTIFY editorDraftChanged)

public:
    struct Inputs {
        QUuid messageId;
        QString blockId;
        QString rawBlock;
        // The block's place among the message's blocks, for its generated id.
        int blockIndex = 0;
        FinanceAIParser::DecodedProposals proposals;
    };

    AIProposalsBlockViewModel(ProposalRecordSnapshot& records, Inputs inputs, QObject* parent = nullptr);
    ~AIProposalsBlockViewModel() override;

    QUuid messageId() const { return m_messageId; }
    QString blockId() const { return m_blockId; }
    QString currentRawBlock() const { return m_rawBlock; }
    bool isConfirmed() const { return m_confirmed; }
    const FinanceAIParser::DecodedProposals& proposals() const { return m_proposals; }
    int totalCount() const;
    QString confirmButtonTitle() const;
    bool showingConfirmAlert() const { return m_showingAlert; }
    QString alertTitle() const;
    QString alertMessage() const;
    QString errorMessage() const { return m_error; }
    FigureRowsModel* cards() const { return m_cards; }
    QObject* editor() const { return m_editor; }
    QString editorKind() const { return m_editorKind; }
    bool editorHasUnsavedChanges() const;

    // The confirm button: marks the movements that cannot be confirmed yet, else shows the
    // alert; nothing is stored yet.
    Q_INVOKABLE void requestConfirmation();
    Q_INVOKABLE void cancelConfirmation();
    // The alert's "Confirmar": checks every movement, then stores the block's records, its
    // rewritten text and its marking in one save, then schedules reminders, indexes new
    // accounts and objectives and calls the data-changed hook. A refusal or a failed save
    // stores nothing, leaves the block unconfirmed and shows why.
    Q_INVOKABLE bool confirmAllProposals();
    // A card's "Eliminar": removes the proposal with this id and writes the block back.
    Q_INVOKABLE bool deleteProposal(const QString& proposalId);
    // A card's "Editar": the movement editor in draft mode, or the ordinary editor of the
    // record kind seeded from the proposal; its result is written into the proposal.
    Q_INVOKABLE void editProposal(const QString& proposalId);
    Q_INVOKABLE void closeEditor();
    Q_INVOKABLE void clearError();

signals:
    void blockChanged();
    void confirmedChanged();
    void proposalsChanged();
    void alertChanged();
    void errorChanged();
    void editorChanged();
    void editorDraftChanged();

private:
    struct Saved {
        FinanceAIParser::DecodedProposals proposals;
        QString rawBlock;
        QString blockId;
        int blockIndex = 0;
    };
    AIChatMessage* message() const;
    ModelContext* context() const;
    // Those of whoever holds the record lists (a block made on its own has no parent).
    AppSettings& settings() const;
    Saved saved() const { return { m_proposals, m_rawBlock, m_blockId, m_blockIndex }; }
    void restore(const Saved& s);
    // Puts the lists into the message text in place of this block (no save); false, with the
    // error shown, when the message no longer holds the block.
    bool writeIntoMessage(AIChatMessage& message);
    // Writes the lists back and saves; a failed save is rolled back to `before`.
    bool updateMessageText(const Saved& before);
    void setError(const QString& message);
    // Marks every movement card that cannot be confirmed and says so; true when none is marked.
    bool checkMovements();
    void rebuildCards();
    template<class Editor>
    void openEditor(const QString& kind, Editor* editor);
    // The editors' hand-backs: the proposal with this id, changed, then written back.
    template<class P, class Change>
    bool changeProposal(QList<P>& list, const QUuid& id, Change change);
    void editTransaction(const AIProposedTransaction& p);
    void editAccount(const AIProposedAccount& p);
    void editCategory(const AIProposedCategory& p);
    void editGoal(const AIProposedGoal& p);
    void editBudget(const AIProposedBudget& p);

    ProposalRecordSnapshot& m_records;
    QUuid m_messageId;
    QString m_blockId;
    QString m_rawBlock;
    int m_blockIndex = 0;
    // The ids the reader gives the blocks of the text last written back.
    QSet<QString> m_coveredIds;
    FinanceAIParser::DecodedProposals m_proposals;
    bool m_confirmed = false;
    bool m_showingAlert = false;
    QString m_error;
    // Why a movement card cannot be confirmed, by proposal id.
    QHash<QUuid, QString> m_problems;
    // The last check marked a card: an edit checks again.
    bool m_reviewAsked = false;
    FigureRowsModel* m_cards = nullptr;
    QPointer<QObject> m_editor;
    QPointer<QObject> m_retiredEditor;
    QString m_editorKind;
};
