#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "Engine/FinanceManager.h"
#include "Models/StoredEnumerations.h"

class FinanceAccount;

// What one row of the accounts list shows, worked out from the account and its figures for
// the month. Money is formatted in the account's own currency and masked with the privacy
// flag; the points count is masked by the same flag.
struct AccountRowDescriptor {
    QString accountId;
    QString name;
    QString currencyCode;
    QString colorHex;
    QString icon;
    // Under the name: the type's stored text, "Deuda Restante", or for a card with a limit
    // the "Límite" and "Disponible" lines.
    QStringList typeLines;
    QString amountText;
    // Red: a card that owes, any loan, any other account below 0 (on the unrounded value).
    bool amountIsAlert = false;
    // Under the amount: a card's cut-off and payment days, a points account's count.
    QStringList extraLines;
    bool isHidden = false;

    static AccountRowDescriptor make(const FinanceAccount& account, const FinanceBalances::AccountMonthFigure& figures);
    QVariantMap toMap() const;
};

// One section of the list: the visible accounts of one type sorted by name, or the hidden
// accounts in store order.
struct AccountSection {
    // The type's stored text, or "hidden".
    QString key;
    QString title;
    bool isHidden = false;
    QList<FinanceAccount*> accounts;

    static constexpr const char* hiddenKey = "hidden";
    // Credit, debit, digital, cash, cashback, loan, then the hidden accounts; empty sections
    // are left out. Names compare as a file browser orders them under the device locale.
    static QList<AccountSection> build(const QList<FinanceAccount*>& accounts);
};
