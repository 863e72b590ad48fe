#pragma once

#include <optional>

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "Models/ParsedTicketResult.h"
#include "Platform/Date.h"
#include "Views/Review/TicketPreviewView/TicketLinesModel.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class FinanceAccount;
class ModelContext;
class TransactionCategory;

// The review of a read receipt: its lines, the account that pays it, the points accounts
// spent from and earned into, the receipt-wide category, date, fixed flag and months, the
// figures and the check before saving; confirming saves the lines at once as movements that
// share a new receipt id and the store name. Choices are record ids, fetched again when used;
// nothing reaches the store before the save.
class TicketPreviewViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that opens the receipt review")

    Q_PROPERTY(QAbstractItemModel* lines READ linesModel CONSTANT)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY lineCountChanged)
    Q_PROPERTY(QString itemsCountText READ itemsCountText NOTIFY itemsCountTextChanged)
    Q_PROPERTY(QString confirmTitle READ confirmTitle NOTIFY confirmTitleChanged)
    Q_PROPERTY(QString storeName READ storeName WRITE setStoreName NOTIFY storeNameChanged)
    // title, totalExpenses, pointsPaid, cardCharge, pointsEarned (texts), pointsPaidShown,
    // pointsEarnedShown, sentence (empty when no points are involved).
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY summaryChanged)
    // paying, spent, earned: each {title, explanation, warning, chipTitle, selectedId}.
    Q_PROPERTY(QVariantMap accountRows READ accountRows NOTIFY accountRowsChanged)
    // Menu entries {id, name}: the paying account's (no rewards accounts), the points
    // accounts', the expense categories.
    Q_PROPERTY(QVariantList payingAccountOptions READ payingAccountOptions NOTIFY payingAccountOptionsChanged)
    Q_PROPERTY(QVariantList pointsAccountOptions READ pointsAccountOptions NOTIFY pointsAccountOptionsChanged)
    Q_PROPERTY(QVariantList expenseCategoryOptions READ expenseCategoryOptions NOTIFY expenseCategoryOptionsChanged)
    Q_PROPERTY(QString globalCategoryId READ globalCategoryIdText NOTIFY globalCategoryChanged)
    Q_PROPERTY(QString globalCategoryTitle READ globalCategoryTitle NOTIFY globalCategoryTitleChanged)
    Q_PROPERTY(bool enableGlobalCategory READ enableGlobalCategory WRITE setEnableGlobalCategory NOTIFY enableGlobalCategoryChanged)
    Q_PROPERTY(bool globalIsFixed READ globalIsFixed WRITE setGlobalIsFixed NOTIFY globalIsFixedChanged)
    Q_PROPERTY(int globalInstallments READ globalInstallments WRITE setGlobalInstallments NOTIFY globalInstallmentsChanged)
    Q_PROPERTY(QString installmentsText READ installmentsText NOTIFY installmentsTextChanged)
    Q_PROPERTY(QVariantMap globalDateParts READ globalDateParts NOTIFY globalDateChanged)
    Q_PROPERTY(QString globalDateText READ globalDateText NOTIFY globalDateTextChanged)
    Q_PROPERTY(bool canSaveTicket READ canSaveTicket NOTIFY canSaveTicketChanged)
    Q_PROPERTY(QString missingAccountMessage READ missingAccountMessageText NOTIFY missingAccountMessageChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY isDismissedChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY appThemeColorChanged)

public:
    TicketPreviewViewModel(ModelContext& context, const QList<ParsedTransaction>& parsedTransactions,
        const QString& storeName, QObject* parent = nullptr);

    // --- Lines ---
    QAbstractItemModel* linesModel() const { return m_lines; }
    const QList<ReceiptLine>& lines() const { return m_lines->lines(); }
    int lineCount() const { return int(lines().size()); }
    QString itemsCountText() const;
    QString confirmTitle() const;

    // --- Store lists, in store order ---
    QList<FinanceAccount*> accounts() const;
    QList<TransactionCategory*> categories() const;
    QList<FinanceAccount*> cashbackAccounts() const;
    // The rewards accounts, or every account when there is none.
    QList<FinanceAccount*> availablePointsAccounts() const;
    FinanceAccount* account(const QUuid& id) const;
    TransactionCategory* category(const QUuid& id) const;

    // --- Choices ---
    FinanceAccount* globalAccount() const { return account(m_globalAccountId); }
    FinanceAccount* pointsSpentAccount() const { return account(m_pointsSpentAccountId); }
    FinanceAccount* pointsEarnedAccount() const { return account(m_pointsEarnedAccountId); }
    TransactionCategory* globalCategory() const { return category(m_globalCategoryId); }
    QString storeName() const { return m_storeName; }
    void setStoreName(const QString& name);
    bool enableGlobalCategory() const { return m_enableGlobalCategory; }
    void setEnableGlobalCategory(bool on);
    bool globalIsFixed() const { return m_globalIsFixed; }
    void setGlobalIsFixed(bool on);
    int globalInstallments() const { return m_globalInstallments; }
    // Within 1 to 48 (the stepper's range).
    void setGlobalInstallments(int months);
    QString installmentsText() const;
    Date globalDate() const { return m_globalDate; }
    void setGlobalDate(Date date);
    QVariantMap globalDateParts() const;
    QString globalDateText() const;
    QString globalCategoryIdText() const;
    QString globalCategoryTitle() const;

    // --- Figures: only the lines that will be saved (amount above 0) count ---
    double totalExpenses() const;
    double totalPointsPaid() const;
    // What the paying card is charged: expenses less points, never below 0.
    double netCardPayment() const;
    double totalPointsEarned() const;
    // The amount in the paying account's currency, else the base currency.
    QString formatCurrency(double amount) const;
    QVariantMap summary() const;
    QVariantMap accountRows() const;
    QVariantList payingAccountOptions() const;
    QVariantList pointsAccountOptions() const;
    QVariantList expenseCategoryOptions() const;

    // --- Check ---
    bool canSaveTicket() const;
    // The first missing account, or none.
    std::optional<QString> missingAccountMessage() const;
    QString missingAccountMessageText() const { return missingAccountMessage().value_or(QString()); }
    QString errorMessage() const { return m_errorMessage; }
    bool isDismissed() const { return m_dismissed; }
    QString appThemeColor() const;

    // The sheet came on screen: the first time, the choices are pre-filled from the lines.
    Q_INVOKABLE void appear();
    // Pre-fills the paying and points accounts, the category, the date and months and each
    // line's category and points account from the lines, the store name and the store.
    void setupInitialData();

    Q_INVOKABLE void chooseGlobalAccount(const QString& accountId);
    // The points accounts; the choice is written into every line of its kind.
    Q_INVOKABLE void choosePointsSpentAccount(const QString& accountId);
    Q_INVOKABLE void choosePointsEarnedAccount(const QString& accountId);
    Q_INVOKABLE void chooseGlobalCategory(const QString& categoryId);
    Q_INVOKABLE void pickGlobalDay(int year, int month, int day);

    Q_INVOKABLE void setLineTitle(const QString& lineId, const QString& title);
    // Text that is no number leaves the amount as it was; false then.
    Q_INVOKABLE bool setLineAmountText(const QString& lineId, const QString& text);
    // "Gasto", "Transferencia" or "Ingreso"; a points kind fills an empty account with the
    // card-level account of that kind.
    Q_INVOKABLE void setLineKind(const QString& lineId, const QString& typeRaw);
    Q_INVOKABLE void setLineAccount(const QString& lineId, const QString& accountId);
    Q_INVOKABLE void setLineCategory(const QString& lineId, const QString& categoryId);
    Q_INVOKABLE void deleteLine(const QString& lineId);
    Q_INVOKABLE void addLine();

    // Saves the lines above 0 in one save, runs the data-changed hook and closes. A failed
    // save is rolled back, keeps the sheet open with the error and runs no hook.
    Q_INVOKABLE bool saveTransactions();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void dismissError();

    // What a line's card shows: kind, prefix, amount text, warnings, account and category.
    QVariantMap describe(const ReceiptLine& line) const;

signals:
    void lineCountChanged();
    void itemsCountTextChanged();
    void confirmTitleChanged();
    void storeNameChanged();
    void summaryChanged();
    void accountRowsChanged();
    void payingAccountOptionsChanged();
    void pointsAccountOptionsChanged();
    void expenseCategoryOptionsChanged();
    void globalCategoryChanged();
    void globalCategoryTitleChanged();
    void enableGlobalCategoryChanged();
    void globalIsFixedChanged();
    void globalInstallmentsChanged();
    void installmentsTextChanged();
    void globalDateChanged();
    void globalDateTextChanged();
    void canSaveTicketChanged();
    void missingAccountMessageChanged();
    void errorMessageChanged();
    void isDismissedChanged();
    void appThemeColorChanged();

private:
    int rowOf(const QString& lineId) const;
    void choosePointsAccount(TransactionType kind, QUuid& cardLevel, const QString& accountId);
    void editLine(const QString& lineId, const std::function<void(ReceiptLine&)>& edit);
    // The figures, the check and every card after a change of lines or choices.
    void refresh();
    void storeChanged();
    TransactionCategory* resolvedExpenseCategory(const ReceiptLine& line) const;
    double sumOf(TransactionType type) const;

    // Connected when the settings are first read.
    void followSettings(AppSettings& settings);

    QPointer<ModelContext> m_context;
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    TicketLinesModel* m_lines = nullptr;
    QString m_storeName;
    QUuid m_globalAccountId;
    QUuid m_pointsSpentAccountId;
    QUuid m_pointsEarnedAccountId;
    QUuid m_globalCategoryId;
    Date m_globalDate;
    int m_globalInstallments = 1;
    bool m_globalIsFixed = false;
    bool m_enableGlobalCategory = true;
    bool m_appeared = false;
    bool m_dismissed = false;
    QString m_errorMessage;
};
