#pragma once

#include <functional>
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

#include "Models/ParsedStatementResult.h"
#include "Views/Review/TicketPreviewView/TicketLinesModel.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class FinanceAccount;
class ModelContext;
class TransactionCategory;

// The review of a read bank statement: the account it belongs to, each line's type, category
// or linked account, the figures and the check before saving; saving writes every line as a
// movement of that account in one save. Choices are record ids, fetched again when used;
// nothing reaches the store before the save.
class StatementPreviewViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that opens the statement review")

    Q_PROPERTY(QAbstractItemModel* lines READ linesModel CONSTANT)
    Q_PROPERTY(int lineCount READ lineCount CONSTANT)
    Q_PROPERTY(QString headerText READ headerText CONSTANT)
    Q_PROPERTY(QString selectedAccountId READ selectedAccountIdText NOTIFY selectedAccountChanged)
    // name, typeName, colorHex, icon; empty while no account is chosen.
    Q_PROPERTY(QVariantMap accountLabel READ accountLabel NOTIFY selectedAccountChanged)
    // Every account {id, name}, hidden ones too.
    Q_PROPERTY(QVariantList accountOptions READ accountOptions NOTIFY accountOptionsChanged)
    // The totals printed on the statement; empty unless both were read.
    Q_PROPERTY(QString officialSummaryText READ officialSummaryText NOTIFY figuresChanged)
    // cargosTitle, cargosTotal, abonosTitle, abonosTotal (texts).
    Q_PROPERTY(QVariantMap totals READ totals NOTIFY figuresChanged)
    Q_PROPERTY(bool canSaveStatement READ canSaveStatement NOTIFY figuresChanged)
    Q_PROPERTY(QString missingAccountMessage READ missingAccountMessageText NOTIFY figuresChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    // After a save that found lines already stored: what was written and what was skipped.
    Q_PROPERTY(QString savedMessage READ savedMessage NOTIFY savedMessageChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY isDismissedChanged)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY appThemeColorChanged)

public:
    StatementPreviewViewModel(ModelContext& context, const QList<ParsedStatementItem>& items, std::optional<double> documentTotalCargos,
        std::optional<double> documentTotalAbonos, QObject* parent = nullptr);

    // What the page showed of its account (see ParsedStatementResult); read when the sheet
    // first appears.
    void setStatementAccount(const std::optional<QString>& accountName, bool isCardStatement);

    QAbstractItemModel* linesModel() const { return m_lines; }
    const QList<ReceiptLine>& lines() const { return m_lines->lines(); }
    int lineCount() const { return int(lines().size()); }
    QString headerText() const;

    // --- Store lists, in store order ---
    QList<FinanceAccount*> accounts() const;
    QList<TransactionCategory*> categories() const;
    FinanceAccount* account(const QUuid& id) const;
    TransactionCategory* category(const QUuid& id) const;

    // --- The statement's account ---
    // Absent while none is chosen or the chosen one is gone.
    FinanceAccount* selectedAccount() const { return account(m_selectedAccountId); }
    QUuid selectedAccountId() const { return m_selectedAccountId; }
    QString selectedAccountIdText() const;
    QVariantMap accountLabel() const;
    QVariantList accountOptions() const;
    Q_INVOKABLE void chooseAccount(const QString& accountId);

    // --- Figures: charges are expense lines, credits income lines, summed as stored ---
    double totalCargos() const { return sumOf(TransactionType::expense); }
    double totalAbonos() const { return sumOf(TransactionType::income); }
    int countCargos() const { return countOf(TransactionType::expense); }
    int countAbonos() const { return countOf(TransactionType::income); }
    // In the chosen account's currency, else the base currency.
    QString formatCurrency(double amount) const;
    QString officialSummaryText() const;
    QVariantMap totals() const;

    // --- Check ---
    bool canSaveStatement() const { return !missingAccountMessage(); }
    std::optional<QString> missingAccountMessage() const;
    QString missingAccountMessageText() const { return missingAccountMessage().value_or(QString()); }
    QString errorMessage() const { return m_errorMessage; }
    QString savedMessage() const { return m_savedMessage; }
    bool isDismissed() const { return m_dismissed; }
    QString appThemeColor() const;

    // The sheet came on screen: the first time in this presentation, the account, categories
    // and linked accounts are picked from the store and the read names.
    Q_INVOKABLE void appear();

    Q_INVOKABLE void setLineTitle(const QString& lineId, const QString& title);
    // Text that is no finite number leaves the amount as it was; false then.
    Q_INVOKABLE bool setLineAmountText(const QString& lineId, const QString& text);
    Q_INVOKABLE void pickLineDay(const QString& lineId, int year, int month, int day);
    // "Ingreso", "Gasto" or "Transferencia", with the category re-pick.
    Q_INVOKABLE void setLineType(const QString& lineId, const QString& typeRaw);
    Q_INVOKABLE void setLineCategory(const QString& lineId, const QString& categoryId);
    Q_INVOKABLE void setLineLinkedAccount(const QString& lineId, const QString& accountId);

    // Every line becomes that type ("Gasto" or "Ingreso"), with the category re-pick.
    Q_INVOKABLE void markAll(const QString& typeRaw);
    // Charges become credits and credits charges; transfers stay.
    Q_INVOKABLE void invertAllTypes();

    // Writes every line not stored yet in one save, runs the data-changed hook and closes (or,
    // when lines were already stored, shows how many and closes on acknowledging). A failed
    // save is rolled back and keeps the sheet open with the error; no hook then.
    Q_INVOKABLE bool saveTransactions();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void dismissError();
    Q_INVOKABLE void acknowledgeSaved();

    // What a line's row shows: type, amount and date texts, the category or linked-account
    // menu and the suggestion.
    QVariantMap describe(const ReceiptLine& line) const;

signals:
    void selectedAccountChanged();
    void accountOptionsChanged();
    void figuresChanged();
    void errorMessageChanged();
    void savedMessageChanged();
    void isDismissedChanged();
    void appThemeColorChanged();

private:
    void editLine(const QString& lineId, const std::function<void(ReceiptLine&)>& edit);
    void setAllLines(const QList<ReceiptLine>& lines);
    void refresh();
    void storeChanged();
    void dismiss();
    double sumOf(TransactionType type) const;
    int countOf(TransactionType type) const;

    // Connected when the settings are first read.
    void followSettings(AppSettings& settings);

    QPointer<ModelContext> m_context;
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    TicketLinesModel* m_lines = nullptr;
    std::optional<double> m_documentTotalCargos;
    std::optional<double> m_documentTotalAbonos;
    QUuid m_selectedAccountId;
    std::optional<QString> m_statementAccountName;
    bool m_isCardStatement = false;
    bool m_appeared = false;
    bool m_dismissed = false;
    QString m_errorMessage;
    QString m_savedMessage;
};
