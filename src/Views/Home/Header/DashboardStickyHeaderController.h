#pragma once

#include <QHash>
#include <QString>
#include <QUuid>

#include "Engine/FinanceModels.h"
#include "Platform/Date.h"
#include "Views/Home/DashboardSection.h"
#include "Views/Home/Header/DashboardStickyHeadline.h"

class FinanceAccount;

// The compact header pinned at the top while the movements panel is expanded: the account it
// describes (the carousel's active card, or all accounts), its headline and income and expense
// lines, the grab handle, the full basis switch and the figure lines' breakdown taps.
// The projected balance of an account is kept per account, target date and recompute.
class DashboardStickyHeaderController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY figuresChanged)
    Q_PROPERTY(bool isAccountActive READ isAccountActive NOTIFY figuresChanged)
    Q_PROPERTY(QString headlineTitle READ headlineTitle NOTIFY figuresChanged)
    Q_PROPERTY(QString headlineAmountText READ headlineAmountText NOTIFY figuresChanged)
    Q_PROPERTY(QString headlineTone READ headlineTone NOTIFY figuresChanged)
    Q_PROPERTY(QString incomeText READ incomeText NOTIFY figuresChanged)
    Q_PROPERTY(QString pendingPaymentText READ pendingPaymentText NOTIFY figuresChanged)
    Q_PROPERTY(QString expenseText READ expenseText NOTIFY figuresChanged)
    Q_PROPERTY(bool isActiveCreditCard READ isActiveCreditCard NOTIFY figuresChanged)
    Q_PROPERTY(bool showsPendingPayments READ showsPendingPayments NOTIFY figuresChanged)
    Q_PROPERTY(bool isSimulatedCard READ isSimulatedCard NOTIFY figuresChanged)
    Q_PROPERTY(bool showsIncomeLine READ showsIncomeLine NOTIFY figuresChanged)
    Q_PROPERTY(QString incomeCaption READ incomeCaption NOTIFY figuresChanged)
    Q_PROPERTY(QString expenseCaption READ expenseCaption NOTIFY figuresChanged)
    Q_PROPERTY(QString incomeTone READ incomeTone NOTIFY figuresChanged)
    Q_PROPERTY(QString expenseTone READ expenseTone NOTIFY figuresChanged)
    Q_PROPERTY(QString expenseSymbol READ expenseSymbol NOTIFY figuresChanged)
    Q_PROPERTY(QString expenseSymbolTone READ expenseSymbolTone NOTIFY figuresChanged)
    Q_PROPERTY(QString basis READ basis WRITE setBasis NOTIFY basisChanged)
    Q_PROPERTY(bool showsBasisSwitch READ showsBasisSwitch NOTIFY showsBasisSwitchChanged)
public:
    // The grab handle: a drag that ends more than this far down collapses the panel.
    static constexpr double handleCollapseDistance = 15;

    explicit DashboardStickyHeaderController(QObject* parent = nullptr);

    int activeIndex() const { return m_activeIndex; }
    bool isAccountActive() const { return m_isAccountActive; }
    const DashboardStickyHeadline::Result& headline() const { return m_headline; }
    QString headlineTitle() const { return m_headline.headlineTitle; }
    QString headlineAmountText() const { return m_headline.headlineAmountText; }
    QString headlineTone() const { return DashboardStickyHeadline::toneName(m_headline.headlineTone); }
    QString incomeText() const { return m_headline.incomeText; }
    QString pendingPaymentText() const { return m_headline.pendingPaymentText; }
    QString expenseText() const { return m_headline.expenseText; }
    bool isActiveCreditCard() const { return m_headline.isActiveCreditCard; }
    bool showsPendingPayments() const { return m_headline.showsPendingPayments; }
    bool isSimulatedCard() const { return m_headline.isSimulatedCard; }
    bool showsIncomeLine() const { return m_headline.showsIncomeLine; }
    QString incomeCaption() const { return m_headline.incomeCaption; }
    QString expenseCaption() const { return m_headline.expenseCaption; }
    QString incomeTone() const { return DashboardStickyHeadline::toneName(m_headline.incomeTone); }
    QString expenseTone() const { return DashboardStickyHeadline::toneName(m_headline.expenseTone); }
    QString expenseSymbol() const { return m_headline.expenseSymbol; }
    QString expenseSymbolTone() const { return DashboardStickyHeadline::toneName(m_headline.expenseSymbolTone); }
    QString basis() const { return m_basis; }
    // Writes the basis as the switch does; the switch then calls basisSwitched().
    void setBasis(const QString& raw);
    bool showsBasisSwitch() const { return m_showsBasisSwitch; }

    // The full basis switch toggled the basis: the screen's transition for the new one.
    Q_INVOKABLE void basisSwitched();
    // The grab handle: a tap, and the end of a drag with its vertical translation.
    Q_INVOKABLE void handleTapped();
    Q_INVOKABLE void handleDragEnded(double dy);
    // The income and expense lines open their breakdown sheets.
    Q_INVOKABLE void openIncomeBreakdown();
    Q_INVOKABLE void openExpenseBreakdown();

    // Builds the header from the screen's state now (the signals call it).
    void rebuild();
    // Forgets the kept projected balances (benchmarks measure the uncached build).
    void dropCachedBalances() { m_balances.clear(); }
    // Projected balances computed by the engine so far (not taken from the kept ones).
    int balanceComputations() const { return m_balanceComputations; }

signals:
    void figuresChanged();
    void basisChanged();
    void showsBasisSwitchChanged();

private:
    struct KeptBalance {
        double targetSeconds = 0;
        qint64 dataVersion = -1;
        qint64 storeRevision = -1;
        double value = 0;
    };

    void screenAttached(DashboardState* screen) override;
    double projectedBalance(FinanceAccount* account, Date target);

    int m_activeIndex = -1;
    bool m_isAccountActive = false;
    DashboardStickyHeadline::Result m_headline;
    QString m_basis = QStringLiteral("Caja");
    bool m_showsBasisSwitch = false;
    QHash<QUuid, KeptBalance> m_balances;
    int m_balanceComputations = 0;
};
