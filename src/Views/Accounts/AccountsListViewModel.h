#pragma once

#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceManager.h"
#include "Platform/Date.h"
#include "Views/Accounts/AccountRowDescriptor.h"
#include "Views/Discrepancy/BalanceDiscrepancyDetectorViewModel.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

class FinanceAccount;
class ModelContext;

// The accounts screen: every account by type, then the hidden ones, each with its figure for
// the month the screen was opened with; the add and edit sheets, the balance check sheet,
// the hide-or-delete dialog and showing a hidden account again. Engine figures are kept
// until the store, the month or the day changes. Dialogs keep account ids and fetch the
// record again before acting.
class AccountsListViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    // The month account detail screens open on (seconds since 1970); set by the opener.
    Q_PROPERTY(double selectedMonthSeconds READ selectedMonthSeconds WRITE setSelectedMonthSeconds NOTIFY selectedMonthChanged)
    // key, title, isHidden, rows (AccountRowDescriptor maps), in display order.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY sectionsChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(bool showingAddAccount READ showingAddAccount NOTIFY showingAddAccountChanged)
    Q_PROPERTY(QString selectedAccountId READ selectedAccountIdText NOTIFY selectedAccountIdChanged)
    // The account editor of the add or edit sheet; null while neither is shown.
    Q_PROPERTY(AddAccountViewModel* editor READ editor NOTIFY editorChanged)
    // 55 adapted to the device for the add sheet, 32 as given for the edit sheet.
    Q_PROPERTY(double editorCornerRadius READ editorCornerRadius NOTIFY editorCornerRadiusChanged)
    Q_PROPERTY(QString accountForDiscrepancyId READ accountForDiscrepancyIdText NOTIFY accountForDiscrepancyIdChanged)
    Q_PROPERTY(QObject* discrepancy READ discrepancyObject NOTIFY discrepancyChanged)
    Q_PROPERTY(QString accountToDeleteId READ accountToDeleteIdText NOTIFY accountToDeleteIdChanged)
    Q_PROPERTY(bool showingDeleteAlert READ showingDeleteAlert NOTIFY showingDeleteAlertChanged)
    Q_PROPERTY(QString deleteAlertTitle READ deleteAlertTitle NOTIFY deleteAlertTitleChanged)
    // Non-empty while the alert of a failed save is up.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    static constexpr double addSheetCornerRadius = 55;
    static constexpr double editSheetCornerRadius = 32;

    // The app's main context (its QML engine's store's), for QML; inert without one.
    explicit AccountsListViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    explicit AccountsListViewModel(ModelContext& context, Date selectedMonth, QObject* parent = nullptr);
    ~AccountsListViewModel() override;

    Date selectedMonth() const { return m_selectedMonth; }
    double selectedMonthSeconds() const { return m_selectedMonth.timeIntervalSince1970(); }
    void setSelectedMonthSeconds(double seconds);

    QVariantList sections() const;
    bool isEmpty() const;
    // The sections as records, for the view's swipe positions and for tests.
    QList<AccountSection> accountSections() const;
    // The row of one account with the cached figures.
    AccountRowDescriptor rowFor(const FinanceAccount& account) const;
    // Engine passes so far (one per store change, month or day).
    int figureRebuilds() const { return m_figureRebuilds; }

    // --- Presentation ---
    bool showingAddAccount() const { return m_showingAdd; }
    QUuid selectedAccountId() const { return m_selectedId; }
    QString selectedAccountIdText() const { return idText(m_selectedId); }
    AddAccountViewModel* editor() const { return m_editor; }
    double editorCornerRadius() const { return m_showingAdd ? addSheetCornerRadius : editSheetCornerRadius; }
    QUuid accountForDiscrepancyId() const { return m_discrepancyId; }
    QString accountForDiscrepancyIdText() const { return idText(m_discrepancyId); }
    BalanceDiscrepancyDetectorViewModel* discrepancy() const { return m_discrepancy; }
    QObject* discrepancyObject() const;
    QUuid accountToDeleteId() const { return m_deleteId; }
    QString accountToDeleteIdText() const { return idText(m_deleteId); }
    bool showingDeleteAlert() const { return m_showingDeleteAlert; }
    QString deleteAlertTitle() const;
    QString errorMessage() const { return m_errorMessage; }

    // The toolbar's "plus" and the empty state's "Añadir Cuenta".
    Q_INVOKABLE void addAccount();
    // "Editar".
    Q_INVOKABLE void editAccount(const QString& accountId);
    Q_INVOKABLE void closeEditor();
    // "Detectar y ajustar desfase".
    Q_INVOKABLE void checkDiscrepancy(const QString& accountId);
    Q_INVOKABLE void closeDiscrepancy();
    // A swipe on the rows at `positions` of the section `sectionKey`: the lowest position's
    // account goes to the delete dialog; nothing is written.
    Q_INVOKABLE void deleteAccounts(const QVariantList& positions, const QString& sectionKey);
    // "Ocultar cuenta (Recomendado)".
    Q_INVOKABLE bool hideAccountToDelete();
    // "Eliminar cuenta y movimientos".
    Q_INVOKABLE bool deleteAccountToDelete();
    // "Cancelar".
    Q_INVOKABLE void cancelDelete();
    // "Mostrar en Dashboard" of a hidden account.
    Q_INVOKABLE bool showAccount(const QString& accountId);
    // A row tap: asks the host to push the account detail screen.
    Q_INVOKABLE void openAccountDetail(const QString& accountId);
    Q_INVOKABLE void clearError();

signals:
    void selectedMonthChanged();
    void sectionsChanged();
    void isEmptyChanged();
    void showingAddAccountChanged();
    void selectedAccountIdChanged();
    void editorChanged();
    void editorCornerRadiusChanged();
    void accountForDiscrepancyIdChanged();
    void discrepancyChanged();
    void accountToDeleteIdChanged();
    void showingDeleteAlertChanged();
    void deleteAlertTitleChanged();
    void errorMessageChanged();
    // The account detail screen for this account (id text), opened on the list's month.
    void accountDetailRequested(const QString& accountId, double monthSeconds);

private:
    void init();
    static QString idText(const QUuid& id);
    FinanceAccount* find(const QUuid& id) const;
    FinanceAccount* find(const QString& text) const;
    void storeChanged();
    void rowsChanged();
    void ensureFigures() const;
    void openEditor(FinanceAccount* account);
    void setDeleteTarget(const QUuid& id);
    void closeDeleteAlert();
    void reportFailure(const QString& action, const QUuid& id, const QString& error);

    QPointer<ModelContext> m_context;
    Date m_selectedMonth;

    // The engine figures by account id, for the store revision, month and day they were
    // made for; the rows built from them, until anything they show changes.
    struct FigureKey {
        quint64 storeRevision = 0;
        double month = 0;
        double today = 0;
        bool operator==(const FigureKey&) const = default;
    };
    quint64 m_storeRevision = 0;
    mutable std::optional<FigureKey> m_figureKey;
    mutable QHash<QUuid, FinanceBalances::AccountMonthFigure> m_figures;
    mutable int m_figureRebuilds = 0;
    mutable std::optional<QVariantList> m_sections;
    bool m_wasEmpty = true;

    bool m_showingAdd = false;
    QUuid m_selectedId;
    QPointer<AddAccountViewModel> m_editor;
    QUuid m_discrepancyId;
    QPointer<BalanceDiscrepancyDetectorViewModel> m_discrepancy;
    QUuid m_deleteId;
    bool m_showingDeleteAlert = false;
    QString m_errorMessage;
};
