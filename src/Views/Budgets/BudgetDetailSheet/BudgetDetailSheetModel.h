#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include "Models/VirtualTransaction.h"
#include "Platform/Date.h"
#include "Views/Styling/FigureRowsModel.h"
#include "Views/TransactionDetail/TransactionDetailViewModel.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class Budget;
class ModelContext;

// One budget for one period: its category, the month's name, the limit, spent and remaining
// figures, and the expense occurrences charged to its category, newest first. The list and
// the figures are computed once per change of the store, the base currency or the rates.
class BudgetDetailSheetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Opened by the budgets screen")

    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QString colorHex READ colorHex NOTIFY changed)
    Q_PROPERTY(QString monthName READ monthName CONSTANT)
    Q_PROPERTY(QString limitText READ limitText NOTIFY changed)
    Q_PROPERTY(QString spentText READ spentText NOTIFY changed)
    Q_PROPERTY(QString remainingText READ remainingText NOTIFY changed)
    // "Gastado" in red when spent exceeds the limit; "Restante" in red below 0.
    Q_PROPERTY(bool isOverLimit READ isOverLimit NOTIFY changed)
    Q_PROPERTY(bool remainingIsNegative READ remainingIsNegative NOTIFY changed)
    Q_PROPERTY(QString movementsHeader READ movementsHeader NOTIFY changed)
    Q_PROPERTY(FigureRowsModel* rows READ rows CONSTANT)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    // The movement detail of a tapped row; null while none is open.
    Q_PROPERTY(TransactionDetailViewModel* detail READ detail NOTIFY detailChanged)

public:
    BudgetDetailSheetModel(const FinanceManager& engine, ModelContext& context, Budget* budget, Date selectedMonth, QList<VirtualTransaction> virtualTransactions,
        QObject* parent = nullptr);
    ~BudgetDetailSheetModel() override;

    // The occurrences of the budget's category (by identity), expenses with a stored movement
    // only, budget entries left out, newest first.
    static QList<VirtualTransaction> filtered(const Budget* budget, const QList<VirtualTransaction>& occurrences);
    // "Marzo 2025": the month in es_MX whatever the app's language, every word capitalised.
    static QString monthNameOf(Date month);

    QString title() const;
    QString icon() const;
    QString colorHex() const;
    QString monthName() const { return m_monthName; }
    double monthlyLimit() const;
    double totalSpent() const { return m_totalSpent; }
    QString limitText() const;
    QString spentText() const;
    QString remainingText() const;
    bool isOverLimit() const { return m_totalSpent > monthlyLimit(); }
    bool remainingIsNegative() const { return monthlyLimit() - m_totalSpent < 0; }
    QString movementsHeader() const;
    const QList<VirtualTransaction>& filteredTransactions() const { return m_filtered; }
    FigureRowsModel* rows() const { return m_rows; }
    bool isEmpty() const { return m_filtered.isEmpty(); }
    TransactionDetailViewModel* detail() const { return m_detail; }
    // Number of list computations so far.
    int computations() const { return m_computations; }

    // A row tap: the occurrence's movement detail (every listed row has a stored movement).
    Q_INVOKABLE void selectOccurrence(const QString& occurrenceId);
    Q_INVOKABLE void closeDetail();
    // The edit button: the caller closes the sheet and opens the editor.
    Q_INVOKABLE void edit();
    Q_INVOKABLE void close();

signals:
    void changed();
    void detailChanged();
    void editRequested();
    void closeRequested();

private:
    void recompute();
    Budget* budget() const;
    QString format(double amount) const;

    EngineHandle m_engine { this };
    // The preferences, found as the engine is; their signals are followed from the first read.
    void followSettings(AppSettings& settings);
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    ModelContext& m_context;
    QUuid m_budgetId;
    QString m_monthName;
    QList<VirtualTransaction> m_occurrences;
    QList<VirtualTransaction> m_filtered;
    double m_totalSpent = 0;
    FigureRowsModel* m_rows = nullptr;
    QPointer<TransactionDetailViewModel> m_detail;
    int m_computations = 0;
};
