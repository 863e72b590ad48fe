#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceManager.h"
#include "Views/Discrepancy/DiscrepancyServices.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class FinanceAccount;
class ModelContext;
class QTimer;

// The balance discrepancy detector of one account: the person types what the bank shows
// (the balance, or the debt of a card or a loan), the sheet compares it with the app's
// figure, lists the unconfirmed movements that explain the gap and confirms them or books a
// balancing movement. Every write goes through the engine; the movements are fetched again
// after each one. The toast and the delayed closes run on timers owned here.
class BalanceDiscrepancyDetectorViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that opens the detector")

    Q_PROPERTY(QString realValueString READ realValueString WRITE setRealValueString NOTIFY realValueStringChanged)

    Q_PROPERTY(QString accountName READ accountName NOTIFY accountChanged)
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY accountChanged)
    Q_PROPERTY(QString accountTypeName READ accountTypeName NOTIFY accountChanged)
    Q_PROPERTY(bool isLiability READ isLiability NOTIFY accountChanged)
    Q_PROPERTY(QString accountIcon READ accountResolvedIcon NOTIFY accountChanged)
    Q_PROPERTY(QString accountDefaultIcon READ accountDefaultIcon NOTIFY accountChanged)
    Q_PROPERTY(QString accentColor READ accountAccentColor NOTIFY accountChanged)
    Q_PROPERTY(QString iconForeground READ accountIconForeground NOTIFY accountChanged)
    Q_PROPERTY(bool accountColorIsLight READ accountColorIsLight NOTIFY accountChanged)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY accountChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY accountChanged)

    Q_PROPERTY(QString currentAppValueText READ currentAppValueText NOTIFY figuresChanged)
    Q_PROPERTY(bool appValueIsAlert READ appValueIsAlert NOTIFY figuresChanged)
    Q_PROPERTY(bool hasDiscrepancy READ hasDiscrepancy NOTIFY figuresChanged)
    Q_PROPERTY(bool isBalanced READ isBalanced NOTIFY figuresChanged)
    Q_PROPERTY(bool canSaveOrAdjust READ canSaveOrAdjust NOTIFY figuresChanged)
    // pillText, negative, message, explanation, target (the typed figure the button books to).
    Q_PROPERTY(QVariantMap diagnosis READ diagnosis NOTIFY figuresChanged)

    Q_PROPERTY(bool hasMatchingCandidates READ hasMatchingCandidates NOTIFY candidatesChanged)
    // heading, rows, buttonText; rows empty when there is no exact or combined match.
    Q_PROPERTY(QVariantMap matchingBlock READ matchingBlock NOTIFY candidatesChanged)
    // toggleText, rows, buttonText (empty while none of them is selected).
    Q_PROPERTY(QVariantMap otherBlock READ otherBlock NOTIFY candidatesChanged)
    Q_PROPERTY(bool showAllOtherCandidates READ showAllOtherCandidates NOTIFY showAllOtherCandidatesChanged)

    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY processingChanged)
    Q_PROPERTY(bool actionsEnabled READ actionsEnabled NOTIFY processingChanged)
    Q_PROPERTY(bool showSuccessBanner READ showSuccessBanner NOTIFY toastChanged)
    Q_PROPERTY(QString successMessage READ successMessage NOTIFY toastChanged)
    // Non-empty while the question before deleting movements is up.
    Q_PROPERTY(QString pendingDeletionMessage READ pendingDeletionMessage NOTIFY processingChanged)
    // Non-empty while the alert of a failed save is up.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY isDismissedChanged)

public:
    // How long the toast stays and when the sheet closes after Save and after an adjustment.
    struct Timings {
        int toastMs = 2500;
        int saveCloseMs = 1000;
        int adjustmentCloseMs = 1200;
    };

    // Runs the first analysis at once (the sheet is being shown).
    BalanceDiscrepancyDetectorViewModel(const FinanceManager& engine, ModelContext& context, FinanceAccount* account, QObject* parent = nullptr);
    // The haptics it plays: those handed to it or its nearest parent, else those of the QML
    // engine that created that parent.
    void setServices(DiscrepancyServices& services) { m_services.set(services); }
    ~BalanceDiscrepancyDetectorViewModel() override;

    void setTimings(const Timings& timings) { m_timings = timings; }

    // The account's figure in the app: a card's debt, a loan's magnitude of a negative
    // balance, else the balance. Kept until the store changes.
    static double appFigure(FinanceAccount* account, const TransactionList& transactions);

    QString realValueString() const { return m_realValueString; }
    void setRealValueString(const QString& text);

    QString accountName() const;
    QString currencyCode() const;
    QString accountTypeName() const;
    bool isLiability() const;
    QString accountResolvedIcon() const;
    QString accountDefaultIcon() const;
    QString accountAccentColor() const;
    QString accountIconForeground() const;
    bool accountColorIsLight() const;
    QString currencySymbol() const;
    QString appThemeColor() const;

    double currentAppValue() const;
    std::optional<double> parsedRealValue() const;
    std::optional<double> discrepancy() const;
    QString currentAppValueText() const;
    bool appValueIsAlert() const;
    bool hasDiscrepancy() const { return discrepancy().has_value(); }
    bool isBalanced() const;
    bool canSaveOrAdjust() const;
    QString diagnosisMessage() const;
    QString discrepancyPillText() const;
    QString adjustmentExplanation() const;
    QVariantMap diagnosis() const;

    const DiscrepancyAnalysisResult& analysisResult() const { return m_result; }
    QSet<QString> selectedCandidateIds() const { return m_selectedIds; }
    QList<DiscrepancyCandidateItem> allCandidatesList() const;
    QList<DiscrepancyCandidateItem> selectedCandidates() const;
    bool hasMatchingCandidates() const;
    QVariantMap matchingBlock() const;
    QVariantMap otherBlock() const;
    bool showAllOtherCandidates() const { return m_showAllOtherCandidates; }
    // Medium date in the app language, months capitalised.
    static QString formatShortDate(Date date);

    bool isProcessing() const { return m_isProcessing; }
    bool actionsEnabled() const { return !m_isProcessing && m_pending == Pending::none && !m_isDismissed; }
    bool showSuccessBanner() const { return m_showSuccessBanner; }
    QString successMessage() const { return m_successMessage; }
    QString pendingDeletionMessage() const;
    QString errorMessage() const { return m_errorMessage; }
    bool isDismissed() const { return m_isDismissed; }

    // A new analysis of the current difference, with its match preselected (never a
    // deletion); without a match the selection stays.
    Q_INVOKABLE void runAnalysis();
    Q_INVOKABLE void toggleCandidate(const QString& id);
    Q_INVOKABLE void toggleOtherCandidates();
    Q_INVOKABLE void clearRealValue();
    Q_INVOKABLE void fillZeroDebt();
    Q_INVOKABLE void copyFromApp();
    // The confirm buttons of the two blocks, each with its own block's selection.
    Q_INVOKABLE void confirmMatching();
    Q_INVOKABLE void confirmOther();
    void confirmSelectedCandidates(const QList<DiscrepancyCandidateItem>& candidates);
    // Save: resolves the selection, books what is left, closes a moment later.
    Q_INVOKABLE void handlePrimaryAction();
    // Books the movement that brings the account to `targetReal`, closes a moment later.
    Q_INVOKABLE void applyDirectAdjustment(double targetReal);
    // The answer to the question before deleting movements.
    Q_INVOKABLE void confirmPendingDeletion();
    Q_INVOKABLE void cancelPendingDeletion();
    Q_INVOKABLE void dismissError();
    Q_INVOKABLE void cancel();
    void showToast(const QString& message);

signals:
    void realValueStringChanged();
    void accountChanged();
    void figuresChanged();
    void candidatesChanged();
    void showAllOtherCandidatesChanged();
    void processingChanged();
    void toastChanged();
    void errorChanged();
    void isDismissedChanged();

private:
    enum class Pending { none, confirm, save };

    void refetch();
    void storeChanged(const QStringList& names);
    FinanceAccount* account() const { return m_account; }
    QList<DiscrepancyCandidateItem> stillStored(const QList<DiscrepancyCandidateItem>& candidates) const;
    QList<DiscrepancyCandidateItem> selectedIn(const QList<DiscrepancyCandidateItem>& list) const;
    const QList<DiscrepancyCandidateItem>& matchingList() const;
    QVariantList rows(const QList<DiscrepancyCandidateItem>& list) const;
    QString format(double amount) const;
    // Asks first when the candidates would delete movements; true when it asked.
    bool askBeforeDeleting(Pending action, const QList<DiscrepancyCandidateItem>& candidates);
    void resolve(const QList<DiscrepancyCandidateItem>& candidates);
    void save(const QList<DiscrepancyCandidateItem>& candidates);
    void fail();
    // Says so and writes nothing when a chosen candidate's movement was deleted meanwhile.
    bool refusedForGoneMovements(const QList<DiscrepancyCandidateItem>& candidates);
    void setProcessing(bool processing);
    void closeAfter(int milliseconds);
    void dismiss();

    EngineHandle m_engine { this };
    // The preferences, found as the engine is; their signals are followed from the first read.
    void followSettings(AppSettings& settings);
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    QPointer<ModelContext> m_context;
    QUuid m_accountId;
    FinanceAccount* m_account = nullptr;
    TransactionList m_transactions;
    qint64 m_revision = 0;
    mutable qint64 m_figureRevision = -1;
    mutable double m_figure = 0;

    QString m_realValueString;
    QSet<QString> m_selectedIds;
    // Date texts of the rows by candidate id; a store or language change clears them.
    mutable QHash<QString, QString> m_dateTexts;
    DiscrepancyAnalysisResult m_result;
    bool m_showAllOtherCandidates = false;
    bool m_isProcessing = false;
    bool m_showSuccessBanner = false;
    QString m_successMessage;
    QString m_errorMessage;
    bool m_isDismissed = false;
    Pending m_pending = Pending::none;
    QList<DiscrepancyCandidateItem> m_pendingCandidates;
    Timings m_timings;
    QTimer* m_closeTimer = nullptr;
    AreaServicesHandle<DiscrepancyServices> m_services { this };
};
