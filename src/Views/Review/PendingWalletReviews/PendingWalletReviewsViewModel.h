#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Views/Review/PendingWalletReviews/PendingWalletConfirmation.h"
#include "Views/Styling/ServicesLookup.h"

class AddTransactionViewModel;
class AppSettings;
class FinanceAccount;
class FinanceTransaction;
class ModelContext;
class PendingPurchasesModel;
class TransactionCategory;

// The review of the Wallet purchases that still wait for an account or a category: the live
// list (newest first), one draft per purchase that survives refreshes, the alerts, the editor
// opened on one purchase, and discarding or confirming them. Picks are record ids, fetched
// again when used. Every write is one save; a failed one is rolled back and keeps the sheet
// open with its error.
class PendingWalletReviewsViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that opens the Wallet review")

    Q_PROPERTY(QAbstractItemModel* purchases READ purchasesModel CONSTANT)
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(QString confirmAllTitle READ confirmAllTitle NOTIFY confirmAllTitleChanged)
    Q_PROPERTY(bool showsDiscardAll READ showsDiscardAll NOTIFY showsDiscardAllChanged)
    // Menu entries {id, name, icon, colorHex}.
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY categoryOptionsChanged)
    Q_PROPERTY(QVariantList accountOptions READ accountOptions NOTIFY accountOptionsChanged)
    Q_PROPERTY(bool showingZeroAmountAlert READ showingZeroAmountAlert WRITE setShowingZeroAmountAlert NOTIFY showingZeroAmountAlertChanged)
    Q_PROPERTY(bool showingDiscardSingleAlert READ showingDiscardSingleAlert WRITE setShowingDiscardSingleAlert NOTIFY showingDiscardSingleAlertChanged)
    Q_PROPERTY(bool showingDiscardAllAlert READ showingDiscardAllAlert WRITE setShowingDiscardAllAlert NOTIFY showingDiscardAllAlertChanged)
    // The movement editor open on one purchase, or null.
    Q_PROPERTY(QObject* editor READ editorObject NOTIFY editorChanged)
    // The open editor holds typed changes: closing it asks first.
    Q_PROPERTY(bool editorHasUnsavedChanges READ editorHasUnsavedChanges NOTIFY editorDraftChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY isDismissedChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY appThemeColorChanged)

public:
    explicit PendingWalletReviewsViewModel(ModelContext& context, QObject* parent = nullptr);
    ~PendingWalletReviewsViewModel() override;

    // A purchase waits while either review flag is true (an absent flag is false).
    static bool isPending(const FinanceTransaction& t);

    // --- Lists ---
    QList<FinanceTransaction*> pendingTransactions() const;
    // Expense categories by name; every category when none is an expense one.
    QList<TransactionCategory*> expenseCategories() const;
    // Accounts by name, neither hidden nor the review account.
    QList<FinanceAccount*> availableAccounts() const;
    PurchaseDraft draft(const QUuid& id) const { return m_drafts.value(id); }

    QAbstractItemModel* purchasesModel() const;
    int pendingCount() const { return m_pendingCount; }
    QString confirmAllTitle() const;
    bool showsDiscardAll() const { return m_pendingCount > 1; }
    QVariantList categoryOptions() const;
    QVariantList accountOptions() const;
    bool showingZeroAmountAlert() const { return m_showingZeroAmountAlert; }
    void setShowingZeroAmountAlert(bool on);
    bool showingDiscardSingleAlert() const { return m_showingDiscardSingleAlert; }
    void setShowingDiscardSingleAlert(bool on);
    bool showingDiscardAllAlert() const { return m_showingDiscardAllAlert; }
    void setShowingDiscardAllAlert(bool on);
    AddTransactionViewModel* editor() const { return m_editor; }
    QObject* editorObject() const;
    bool editorHasUnsavedChanges() const;
    QString errorMessage() const { return m_errorMessage; }
    bool isDismissed() const { return m_dismissed; }
    QString appThemeColor() const;

    // The content came on screen: fills every purchase's absent draft fields. From then on a
    // purchase that arrives while the sheet is open (a capture merged from the intent host) gets
    // its defaults as it appears.
    Q_INVOKABLE void appear();
    void initializeDefaults();
    // The default title: merchant, store, or the title (the generic capture title reads empty).
    static QString defaultTitle(const FinanceTransaction& t);

    Q_INVOKABLE void setTitle(const QString& purchaseId, const QString& title);
    Q_INVOKABLE void setAmountText(const QString& purchaseId, const QString& text);
    Q_INVOKABLE void chooseCategory(const QString& purchaseId, const QString& categoryId);
    Q_INVOKABLE void chooseAccount(const QString& purchaseId, const QString& accountId);
    Q_INVOKABLE void setRememberCategory(const QString& purchaseId, bool on);
    Q_INVOKABLE void setRememberCard(const QString& purchaseId, bool on);

    // The movement editor on the purchase, with the card's values written into it (not saved).
    Q_INVOKABLE void edit(const QString& purchaseId);
    // The editor closed: unsaved card values go, and the defaults run again.
    Q_INVOKABLE void closeEditor();

    Q_INVOKABLE void askDiscard(const QString& purchaseId);
    // The purchase the single-discard alert asked about, with what belongs to it.
    Q_INVOKABLE bool discardAsked();
    Q_INVOKABLE void askDiscardAll();
    Q_INVOKABLE bool discardAll();
    // Checks every amount, then that every purchase is complete; then writes every purchase
    // and saves once. A purchase that lacks its category or account writes nothing at all: its
    // card names what it lacks.
    Q_INVOKABLE bool confirmAll();
    // One card's "Confirmar y Guardar": its amount checked, and that it lacks nothing (else the
    // card names it and nothing is written), its edits written and learnt, one save; the last
    // purchase closes the sheet.
    Q_INVOKABLE bool confirmReview(const QString& purchaseId);
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void dismissError();

signals:
    void pendingCountChanged();
    void confirmAllTitleChanged();
    void showsDiscardAllChanged();
    void categoryOptionsChanged();
    void accountOptionsChanged();
    void showingZeroAmountAlertChanged();
    void showingDiscardSingleAlertChanged();
    void showingDiscardAllAlertChanged();
    void editorChanged();
    void editorDraftChanged();
    void errorMessageChanged();
    void isDismissedChanged();
    void appThemeColorChanged();
    // A confirmation was refused for what the purchase in this row of `purchases` lacks.
    void incompleteRefused(int row);

private:
    QVariantMap describe(const FinanceTransaction& t) const;
    void editDraft(const QString& purchaseId, const std::function<void(PurchaseDraft&)>& edit);
    void refresh();
    // The absent draft fields of every pending purchase, or only of those with no draft yet.
    void fillDefaults(bool onlyNew);
    // One save for a sheet action; false (rolled back, error shown) when it failed.
    bool commit(const QString& what);
    bool deletePurchases(const QList<FinanceTransaction*>& purchases, const QString& what);
    // True, after marking the cards, when one of them lacks what completes it.
    bool refuseIncomplete(const QList<FinanceTransaction*>& purchases);
    // A confirmation stopped before its save: rolled back, error shown.
    bool failConfirmation(const QString& what, const FinanceTransaction& purchase, PendingWalletConfirmation::Outcome outcome);
    void dismiss();
    void editorStateChanged();

    // Connected when the settings are first read.
    void followSettings(AppSettings& settings);

    QPointer<ModelContext> m_context;
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    PendingPurchasesModel* m_purchases = nullptr;
    QHash<QUuid, PurchaseDraft> m_drafts;
    QUuid m_toDiscard;
    // Purchases whose confirmation was refused: their cards name what they lack.
    QSet<QUuid> m_refused;
    AddTransactionViewModel* m_editor = nullptr;
    QUuid m_editing;
    int m_pendingCount = 0;
    QVariantList m_categoryOptions;
    QVariantList m_accountOptions;
    bool m_showingZeroAmountAlert = false;
    bool m_showingDiscardSingleAlert = false;
    bool m_showingDiscardAllAlert = false;
    bool m_dismissed = false;
    bool m_appeared = false;
    QString m_errorMessage;
};
