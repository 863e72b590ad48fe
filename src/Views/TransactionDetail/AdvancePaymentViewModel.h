#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Platform/Date.h"

class FinanceAccount;
class FinanceTransaction;
class ModelContext;

// Paying instalments of a purchase ahead of time: an amount in the purchase account's
// currency, capped by what is still owed, taken from a chosen account. Saving stores one
// "Adelanto: " expense linked to the purchase and raises the purchase's advance total, in one
// save; a source account in another currency gets the converted amount.
class AdvancePaymentViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the movement detail")
    Q_PROPERTY(QString amountString READ amountString WRITE setAmountString NOTIFY formChanged)
    Q_PROPERTY(int selectedAccountIndex READ selectedAccountIndex WRITE setSelectedAccountIndex NOTIFY formChanged)
    Q_PROPERTY(QVariantList accounts READ accountRows NOTIFY figuresChanged)
    Q_PROPERTY(QString txCurrency READ txCurrency NOTIFY figuresChanged)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY figuresChanged)
    Q_PROPERTY(double maxAdvance READ maxAdvance NOTIFY figuresChanged)
    Q_PROPERTY(QString formattedMaxAdvance READ formattedMaxAdvance NOTIFY figuresChanged)
    Q_PROPERTY(QString hintText READ hintText NOTIFY figuresChanged)
    Q_PROPERTY(bool isSettled READ isSettled NOTIFY figuresChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY formChanged)
    Q_PROPERTY(QString conversionMessage READ conversionMessage NOTIFY formChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY formChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY dismissedChanged)
public:
    AdvancePaymentViewModel(ModelContext& context, FinanceTransaction* purchase, QObject* parent = nullptr);

    FinanceTransaction* purchase() const { return m_purchase; }
    // Every account by name, hidden ones included.
    const QList<FinanceAccount*>& accounts() const { return m_accounts; }
    QVariantList accountRows() const;
    QString amountString() const { return m_amountString; }
    void setAmountString(const QString& text);
    // -1: "Selecciona una cuenta".
    int selectedAccountIndex() const { return m_selectedIndex; }
    void setSelectedAccountIndex(int index);
    FinanceAccount* selectedAccount() const;
    void selectAccount(FinanceAccount* account);

    QString txCurrency() const;
    QString currencySymbol() const;
    double maxAdvance() const;
    QString formattedMaxAdvance() const;
    QString hintText() const;
    bool isSettled() const { return maxAdvance() <= 0; }
    double parsedAmount() const;
    // The typed amount in the selected account's currency; empty when no rate is known.
    std::optional<double> amountInSourceCurrency() const;
    bool canSave() const;
    // Why a source account in another currency cannot be used (no exchange rate), else empty.
    QString conversionMessage() const;
    QString errorMessage() const { return m_errorMessage; }
    bool isDismissed() const { return m_dismissed; }

    // "Guardar": true when saved (the sheet then closes).
    Q_INVOKABLE bool save();
    // "Cancelar": closes without writing.
    Q_INVOKABLE void cancel();

signals:
    void formChanged();
    void figuresChanged();
    void dismissedChanged();

private:
    void refetch();
    void dismiss();

    ModelContext& m_context;
    QUuid m_purchaseId;
    std::optional<QUuid> m_selectedAccountId;
    FinanceTransaction* m_purchase = nullptr;
    QList<FinanceAccount*> m_accounts;
    QString m_amountString;
    int m_selectedIndex = -1;
    QString m_errorMessage;
    bool m_dismissed = false;
};
