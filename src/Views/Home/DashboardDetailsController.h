#pragma once

#include <optional>

#include <QString>
#include <QUuid>

#include "Engine/FinanceModels.h"
#include "Models/VirtualTransaction.h"
#include "Views/Home/DashboardSection.h"
#include "Views/Home/DashboardState.h"

class FinanceAccount;
class FinanceTransaction;
class TransactionCategory;

enum class DashboardBreakdownType { income, expense };

// What the home screen's detail sheets and pushes show: a stored movement, one occurrence, a
// card's payment breakdown, the movements behind income or expense, a category's expenses and
// the account pushed over the screen. Owned by the screen (`details`); each change also reaches
// the screen's sheets through its presentation signal.
class DashboardDetailsController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home screen")
    Q_PROPERTY(bool hasSelectedTransaction READ hasSelectedTransaction NOTIFY selectedTransactionChanged)
    Q_PROPERTY(bool hasSelectedOccurrence READ hasSelectedOccurrence NOTIFY selectedOccurrenceChanged)
    Q_PROPERTY(QString breakdownSheetType READ breakdownSheetTypeRaw WRITE setBreakdownSheetTypeRaw NOTIFY breakdownSheetTypeChanged)
public:
    explicit DashboardDetailsController(QObject* parent = nullptr);

    FinanceTransaction* selectedTransaction() const { return m_selectedTransaction; }
    void setSelectedTransaction(FinanceTransaction* transaction);
    bool hasSelectedTransaction() const { return m_selectedTransaction != nullptr; }
    const std::optional<VirtualTransaction>& selectedVirtualTransactionForDetail() const { return m_selectedOccurrence; }
    // An occurrence without a stored movement opens nothing; false then.
    bool selectOccurrenceForDetail(const VirtualTransaction& occurrence);
    bool hasSelectedOccurrence() const { return m_selectedOccurrence.has_value(); }
    const std::optional<TDCPaymentBreakdown>& selectedTDCPaymentBreakdown() const { return m_selectedBreakdown; }
    void setSelectedTDCPaymentBreakdown(const std::optional<TDCPaymentBreakdown>& breakdown);
    // The detail sheets closed: the figures are recomputed.
    Q_INVOKABLE void closeTransactionDetail();
    Q_INVOKABLE void closeOccurrenceDetail();
    Q_INVOKABLE void closePaymentBreakdown();

    const std::optional<DashboardBreakdownType>& breakdownSheetType() const { return m_breakdownSheetType; }
    void setBreakdownSheetType(std::optional<DashboardBreakdownType> type);
    // "income", "expense" or empty.
    QString breakdownSheetTypeRaw() const;
    void setBreakdownSheetTypeRaw(const QString& raw);

    const std::optional<CategoryExpenseData>& selectedCategoryData() const { return m_selectedCategoryData; }
    void setSelectedCategoryData(const std::optional<CategoryExpenseData>& data);
    FinanceAccount* selectedAccountForDetail() const { return m_selectedAccountForDetail; }
    void setSelectedAccountForDetail(FinanceAccount* account);

    // The return to the root: every selection is cleared (the pushed account stays; the
    // screen's reset clears it).
    void clearSelections();

signals:
    void selectedTransactionChanged();
    void selectedOccurrenceChanged();
    void selectedTDCPaymentBreakdownChanged();
    void breakdownSheetTypeChanged();
    void selectedCategoryDataChanged();
    void selectedAccountForDetailChanged();

private:
    void screenAttached(DashboardState*) override {}
    // Closes a detail and recomputes the figures.
    void closeAndRecompute(void (DashboardDetailsController::*close)());
    void clearOccurrence();
    void clearBreakdown();
    void clearTransaction();

    FinanceTransaction* m_selectedTransaction = nullptr;
    std::optional<VirtualTransaction> m_selectedOccurrence;
    std::optional<TDCPaymentBreakdown> m_selectedBreakdown;
    std::optional<DashboardBreakdownType> m_breakdownSheetType;
    std::optional<CategoryExpenseData> m_selectedCategoryData;
    FinanceAccount* m_selectedAccountForDetail = nullptr;
};
