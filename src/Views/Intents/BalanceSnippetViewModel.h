#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Intents/BalanceSnippet.h"

// The projected-balance card: the given values and the texts and share it shows. Amounts
// follow the device's locale and are never masked.
class BalanceSnippetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the intent host with the intent's result.")
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY snippetChanged)
    Q_PROPERTY(QString incomesText READ incomesText NOTIFY snippetChanged)
    Q_PROPERTY(QString expensesText READ expensesText NOTIFY snippetChanged)
    Q_PROPERTY(bool balanceIsNegative READ balanceIsNegative NOTIFY snippetChanged)
    Q_PROPERTY(double incomeShare READ incomeShare NOTIFY snippetChanged)
    Q_PROPERTY(QString titleText READ titleText CONSTANT)
public:
    explicit BalanceSnippetViewModel(QObject* parent = nullptr);

    const BalanceSnippet& snippet() const { return m_snippet; }
    void setSnippet(const BalanceSnippet& snippet);

    QString balanceText() const { return m_snippet.amountText(m_snippet.balance); }
    QString incomesText() const { return m_snippet.amountText(m_snippet.incomes); }
    QString expensesText() const { return m_snippet.amountText(m_snippet.expenses); }
    bool balanceIsNegative() const { return m_snippet.balance < 0; }
    // Share of the bar drawn green, from the leading edge (0 ... 1).
    double incomeShare() const { return m_snippet.incomeShare(); }
    // "Balance Previsto" in the app's language.
    QString titleText() const;

signals:
    void snippetChanged();

private:
    BalanceSnippet m_snippet;
};
