#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceManager.h"
#include "Platform/Date.h"
#include "Views/AccountDetail/AccountDetailFigures.h"
#include "Views/AccountDetail/AccountDetailServices.h"
#include "Views/AccountDetail/AccountMonthPickerModel.h"
#include "Views/Movements/MovementListActions.h"
#include "Views/Styling/ServicesLookup.h"

class FinanceAccount;
class FinanceTransaction;
class ModelContext;

// The account detail screen: one account for one calendar month. It holds the account (by
// id), the month, the search text and the presentation state (sheets, alerts, the open
// detail, editor and discrepancy check), and derives from the store, once per store revision
// and month, the account's occurrences, balance, card debt and totals, the state card, the
// summary and the day-by-day list. Deletes and "Pago no realizado" go through the movements
// list's actions (one save each, errors shown, follow-ups after a successful save).
// The month is seeded once by the opener; a parent re-creating the view keeps it.
//   AccountDetailViewModel { accountId: "…"; initialMonthSeconds: 1781000000 }
class AccountDetailViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The opener's account (upper-case UUID text) and month (seconds since 1970), each taken once.
    Q_PROPERTY(QString accountId READ accountId WRITE setAccountId NOTIFY accountChanged)
    Q_PROPERTY(double initialMonthSeconds READ selectedMonthSeconds WRITE setInitialMonthSeconds NOTIFY monthChanged)
    Q_PROPERTY(bool hasAccount READ hasAccount NOTIFY accountChanged)
    Q_PROPERTY(QString accountName READ accountName NOTIFY accountChanged)
    Q_PROPERTY(bool showsRedeemButton READ showsRedeemButton NOTIFY accountChanged)
    Q_PROPERTY(double selectedMonthSeconds READ selectedMonthSeconds NOTIFY monthChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthChanged)
    Q_PROPERTY(AccountMonthPickerModel* monthPicker READ monthPicker CONSTANT)
    // The state card: { heading, figureText, figureRed, showsPoints, pointsLabel, pointsText,
    // showsLimit, limitText, availableText, showsYield, rateText, frequencyText }.
    Q_PROPERTY(QVariantMap stateCard READ stateCard NOTIFY figuresChanged)
    Q_PROPERTY(QString incomeText READ incomeText NOTIFY figuresChanged)
    Q_PROPERTY(QString expenseText READ expenseText NOTIFY figuresChanged)
    Q_PROPERTY(QString incomeTitle READ incomeTitle NOTIFY figuresChanged)
    Q_PROPERTY(QString expenseTitle READ expenseTitle NOTIFY figuresChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // Day sections, newest first: { key, dateText, singles: [row], receipts: [receipt] }.
    Q_PROPERTY(QVariantList days READ days NOTIFY listChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY listChanged)
    // Presentation.
    Q_PROPERTY(bool showingMonthPicker READ showingMonthPicker WRITE setShowingMonthPicker NOTIFY presentationChanged)
    Q_PROPERTY(bool showingDiscrepancyDetector READ showingDiscrepancyDetector WRITE setShowingDiscrepancyDetector NOTIFY presentationChanged)
    Q_PROPERTY(bool showingAddTransaction READ showingAddTransaction WRITE setShowingAddTransaction NOTIFY presentationChanged)
    Q_PROPERTY(QString initialTransactionType READ initialTransactionTypeRaw NOTIFY presentationChanged)
    Q_PROPERTY(bool showingDeleteAlert READ showingDeleteAlert WRITE setShowingDeleteAlert NOTIFY presentationChanged)
    Q_PROPERTY(QString deleteAlertMessage READ deleteAlertMessage NOTIFY presentationChanged)
    // The open sheets' own view-models (null while closed).
    Q_PROPERTY(QObject* detail READ detail NOTIFY presentationChanged)
    Q_PROPERTY(QObject* editor READ editor NOTIFY presentationChanged)
    Q_PROPERTY(QObject* discrepancy READ discrepancy NOTIFY presentationChanged)
    // The open editor holds typed changes: closing it asks first.
    Q_PROPERTY(bool editorHasUnsavedChanges READ editorHasUnsavedChanges NOTIFY editorDraftChanged)
    // The series and instalment option dialogs, the receipt alert and the error message.
    Q_PROPERTY(QObject* actions READ actionsObject CONSTANT)
public:
    explicit AccountDetailViewModel(QObject* parent = nullptr);
    // Created by QML: reads the store and starts once it knows the QML engine that made it.
    void classBegin() override;
    void componentComplete() override {}
    AccountDetailViewModel(const FinanceManager& engine, ModelContext& context, QObject* parent = nullptr);
    // The services it calls: those handed here, else those of the QML engine that created it.
    void setServices(AccountDetailServices& services) { m_services.set(services); }
    ~AccountDetailViewModel() override;

    // --- Opener ---
    QString accountId() const;
    void setAccountId(const QString& id);
    void setAccount(FinanceAccount* account);
    void setInitialMonthSeconds(double seconds);
    void setInitialMonth(Date month);

    FinanceAccount* account() const { return m_account; }
    bool hasAccount() const { return m_account != nullptr; }
    QString accountName() const;
    bool showsRedeemButton() const;

    // --- Month ---
    Date selectedMonth() const { return m_selectedMonth; }
    double selectedMonthSeconds() const { return m_selectedMonth.timeIntervalSince1970(); }
    void setSelectedMonth(Date month);
    QString monthTitle() const;
    AccountMonthPickerModel* monthPicker() const { return m_monthPicker; }
    // One calendar month back or forward; the day clamps to the shorter month.
    Q_INVOKABLE void stepMonth(int delta);
    Q_INVOKABLE void openMonthPicker();
    // "Hoy": the start of the current month, and the picker closes.
    Q_INVOKABLE void pickToday();
    // "Aceptar": only closes.
    Q_INVOKABLE void closeMonthPicker();
    // The picker sheet's height: 315 with the larger sheet corners, else 300.
    Q_INVOKABLE double monthPickerHeight(double windowWidth, double windowHeight) const;

    // --- Figures (cached per store revision and month) ---
    const AccountDetail::MonthFigures& figures() const;
    QVariantMap stateCard() const;
    QString incomeText() const;
    QString expenseText() const;
    QString incomeTitle() const { return AccountDetail::moneyTitles(m_figures.period).income; }
    QString expenseTitle() const { return AccountDetail::moneyTitles(m_figures.period).expense; }
    // formatCurrency, masked while amounts are hidden.
    QString money(double amount) const;
    // Engine passes so far (one per store revision and month).
    int engineRuns() const { return m_engineRuns; }

    // --- List ---
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QVariantList days() const { return m_days; }
    QString emptyText() const;
    const QList<AccountDetail::DaySection>& sections() const { return m_sections; }
    Q_INVOKABLE void toggleReceipt(const QString& key);
    bool isReceiptExpanded(const QString& key) const { return m_expandedReceipts.contains(key); }

    // --- Toolbar, appearance ---
    // "Redimir": the editor as a transfer from this account.
    Q_INVOKABLE void redeem();
    // "plus": the editor as an expense from this account.
    Q_INVOKABLE void addMovement();
    Q_INVOKABLE void adjustBalance();
    // The screen came into view: the assistant's context, then the yield pass (digital account
    // with yield) and the card donation (credit card).
    Q_INVOKABLE void appear();
    // Pull to refresh: the yield pass only.
    Q_INVOKABLE void refresh();
    // The assistant's text for the current figures.
    QString contextText() const;
    int contextUpdates() const { return m_contextUpdates; }

    // --- Rows ---
    // A row or receipt item tap, or "Editar": the detail of that occurrence.
    Q_INVOKABLE void openOccurrence(const QString& occurrenceId);
    // "Eliminar": the plain alert for a one-off or a confirmed payment; the series or purchase
    // options for a projected line.
    Q_INVOKABLE void requestDelete(const QString& occurrenceId);
    // The receipt group's "Eliminar ticket completo" / "Eliminar".
    Q_INVOKABLE void requestReceiptDelete(const QString& key);
    // "Pago no realizado" / "Deshacer".
    Q_INVOKABLE bool undoPayment(const QString& occurrenceId);
    // The plain alert's "Eliminar".
    Q_INVOKABLE bool confirmDelete();

    // --- Presentation ---
    bool showingMonthPicker() const { return m_showingMonthPicker; }
    void setShowingMonthPicker(bool showing);
    bool showingDiscrepancyDetector() const { return m_showingDiscrepancyDetector; }
    void setShowingDiscrepancyDetector(bool showing);
    bool showingAddTransaction() const { return m_showingAddTransaction; }
    void setShowingAddTransaction(bool showing);
    TransactionType initialTransactionType() const { return m_initialTransactionType; }
    QString initialTransactionTypeRaw() const { return m_initialTransactionType.rawValue(); }
    bool showingDeleteAlert() const { return m_showingDeleteAlert; }
    void setShowingDeleteAlert(bool showing);
    QString deleteAlertMessage() const;
    const std::optional<OccurrenceRef>& transactionToDelete() const { return m_transactionToDelete; }
    QObject* detail() const { return m_detail; }
    QObject* editor() const { return m_editor; }
    bool editorHasUnsavedChanges() const;
    QObject* discrepancy() const { return m_discrepancy; }
    Q_INVOKABLE void closeDetail();
    MovementListActions* actions() const { return m_actions; }
    QObject* actionsObject() const { return m_actions; }

signals:
    void editorDraftChanged();
    void accountChanged();
    void monthChanged();
    void figuresChanged();
    void searchTextChanged();
    void listChanged();
    void presentationChanged();

private:
    void init();
    void storeChanged(const QStringList& entityNames);
    void findAccount();
    // Recomputes the figures when the store revision or the month moved, then the list.
    void update();
    void rebuildList();
    void contextMaybeChanged(qsizetype movementCount);
    void sendContext();
    const VirtualTransaction* occurrence(const QString& id) const;
    void dropSheet(QPointer<QObject>& sheet);
    void openEditor(TransactionType type);
    QVariantMap rowMap(const VirtualTransaction& occurrence) const;
    QVariantMap receiptMap(const QString& key, const AccountDetail::ReceiptGroup& group) const;

    ModelContext* m_context = nullptr;
    EngineHandle m_engine { this };
    MovementListActions* m_actions = nullptr;
    AccountMonthPickerModel* m_monthPicker = nullptr;
    QUuid m_accountId;
    FinanceAccount* m_account = nullptr;
    QList<FinanceTransaction*> m_allTransactions;
    Date m_selectedMonth;
    bool m_monthSeeded = false;

    // The figures and the key they were computed for.
    qint64 m_revision = 0;
    std::optional<std::pair<qint64, double>> m_figuresKey;
    AccountDetail::MonthFigures m_figures;
    int m_engineRuns = 0;

    QString m_searchText;
    QList<AccountDetail::DaySection> m_sections;
    QVariantList m_days;
    QSet<QString> m_expandedReceipts;

    bool m_appeared = false;
    QString m_lastContextText;
    int m_contextUpdates = 0;

    bool m_showingMonthPicker = false;
    bool m_showingDiscrepancyDetector = false;
    bool m_showingAddTransaction = false;
    bool m_showingDeleteAlert = false;
    TransactionType m_initialTransactionType = TransactionType::expense;
    std::optional<OccurrenceRef> m_transactionToDelete;
    QPointer<QObject> m_detail;
    QPointer<QObject> m_editor;
    QPointer<QObject> m_discrepancy;
    AreaServicesHandle<AccountDetailServices> m_services { this };
};
