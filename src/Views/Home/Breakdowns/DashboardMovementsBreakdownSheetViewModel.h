#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceModels.h"
#include "Models/StoredEnumerations.h"
#include "Models/VirtualTransaction.h"
#include "Views/Home/DashboardServices.h"
#include "Views/Styling/ServicesLookup.h"

class DashboardState;
class FinanceTransaction;
class ModelContext;
class VariableRecurringExpense;
enum class DashboardBreakdownType;

// The movements behind the home screen's income or expense figure: a summary card, the
// searchable list (budget entries left out), the budgets with money left and, over the
// sheet, a movement's detail or editor. The search result is kept per search text and
// store revision.
class DashboardMovementsBreakdownSheetViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isIncome READ isIncome CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString iconName READ iconName CONSTANT)
    Q_PROPERTY(QString typeColor READ typeColor CONSTANT)
    Q_PROPERTY(QString appThemeColor READ appThemeColor CONSTANT)
    Q_PROPERTY(QString totalText READ totalText NOTIFY contentChanged)
    Q_PROPERTY(QString periodTitle READ periodTitle NOTIFY contentChanged)
    Q_PROPERTY(QString basisIcon READ basisIcon NOTIFY contentChanged)
    Q_PROPERTY(QString basisText READ basisText NOTIFY contentChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY contentChanged)
    Q_PROPERTY(bool showsAccountLine READ showsAccountLine NOTIFY contentChanged)
    Q_PROPERTY(QString accountName READ accountName NOTIFY contentChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY contentChanged)
    Q_PROPERTY(QVariantList movementRows READ movementRows NOTIFY contentChanged)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY contentChanged)
    Q_PROPERTY(QVariantList budgetRows READ budgetRows NOTIFY contentChanged)
    Q_PROPERTY(QString budgetTotalText READ budgetTotalText NOTIFY contentChanged)
    Q_PROPERTY(QObject* detailModel READ detailModel NOTIFY presentedChanged)
    Q_PROPERTY(QObject* editorModel READ editorModel NOTIFY presentedChanged)
    // The open editor holds typed changes: closing it asks first.
    Q_PROPERTY(bool editorHasUnsavedChanges READ editorHasUnsavedChanges NOTIFY editorDraftChanged)
    Q_PROPERTY(bool isDismissed READ isDismissed NOTIFY isDismissedChanged)
public:
    struct Inputs {
        DashboardBreakdownType type {};
        AccountingBasis basis = AccountingBasis::cash;
        QString periodTitle;
        double totalAmount = 0;
        std::optional<QString> accountName;
        QList<VirtualTransaction> items;
        QString baseCurrencyCode;
        QList<BudgetUnspentItem> budgetItems;
        // The sheet's title when it is not the type's own.
        std::optional<QString> heading;
    };
    // How a movement row looks: symbol, accent (hex), status tag, ring and pencil.
    struct RowLook {
        QString icon;
        QString accentHex;
        QString tagText;
        QString tagColor;
        bool dashedRing = false;
        bool hasRecord = false;
    };

    // The home screen's inputs for the sheet of a type, from its current figures.
    static Inputs inputsFrom(const DashboardState& screen, DashboardBreakdownType type);
    // The search over one entry; `query` is lower-cased, not trimmed.
    static bool matchesSearch(const VirtualTransaction& item, const QString& query, const QList<VariableRecurringExpense*>& variableExpenses);
    // The amount as searched: two decimals, a point, no grouping.
    static QString searchableAmount(double amount);
    static RowLook rowLook(const VirtualTransaction& item, DashboardBreakdownType sheetType,
        const QList<VariableRecurringExpense*>& variableExpenses);
    // "d MMM" in the app language, every word capitalised.
    static QString formatDate(Date date);

    explicit DashboardMovementsBreakdownSheetViewModel(QObject* parent = nullptr);
    DashboardMovementsBreakdownSheetViewModel(ModelContext& context, const Inputs& inputs, QObject* parent = nullptr);
    ~DashboardMovementsBreakdownSheetViewModel() override;
    // Takes the screen's inputs again after each of its recomputes (the search text stays).
    void followScreen(DashboardState& screen);
    // The home screen's services, for the haptics of a row's tap and pencil.
    void setServices(DashboardServices& services) { m_services.set(services); }

    bool isIncome() const;
    QString title() const;
    QString iconName() const;
    QString typeColor() const;
    QString appThemeColor() const;
    QString totalText() const { return formatCurrency(m_in.totalAmount); }
    QString periodTitle() const { return m_in.periodTitle; }
    QString basisIcon() const;
    QString basisText() const;
    QString countText() const;
    bool showsAccountLine() const { return m_in.accountName.has_value(); }
    QString accountName() const { return m_in.accountName.value_or(QString()); }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);

    const QList<VirtualTransaction>& filteredItems() const;
    QList<BudgetUnspentItem> visibleBudgetItems() const;
    QVariantList movementRows() const;
    bool showsEmptyState() const { return filteredItems().isEmpty() && visibleBudgetItems().isEmpty(); }
    QVariantList budgetRows() const;
    QString budgetTotalText() const;
    // The sheet's amounts: base currency, masked while amounts are hidden.
    QString formatCurrency(double amount) const;
    // A movement's own amount in its movement's currency (the home screen's rows do the same).
    QString rowAmountText(const VirtualTransaction& item) const;

    QObject* detailModel() const { return m_detail; }
    QObject* editorModel() const { return m_editor; }
    bool editorHasUnsavedChanges() const;
    bool isDismissed() const { return m_dismissed; }
    // The searches run so far (each recomputes the list once).
    int searchRuns() const { return m_searchRuns; }

    // A tap on a row of filteredItems: the movement's detail, after a light haptic.
    Q_INVOKABLE void openDetail(int row);
    // The row's pencil: the movement editor, after a light haptic.
    Q_INVOKABLE void editRow(int row);
    Q_INVOKABLE void closeDetail();
    Q_INVOKABLE void closeEditor();
    // "Listo".
    Q_INVOKABLE void dismiss();

signals:
    void contentChanged();
    void presentedChanged();
    void editorDraftChanged();
    void isDismissedChanged();

private:
    FinanceTransaction* recordAt(int row) const;
    void storeChanged(const QStringList& names);
    void dropPresented();

    QPointer<ModelContext> m_context;
    Inputs m_in;
    QList<VariableRecurringExpense*> m_variableExpenses;
    QString m_searchText;
    qint64 m_revision = 0;
    // The search result and what it was computed for.
    mutable QList<VirtualTransaction> m_filtered;
    mutable std::optional<std::pair<QString, qint64>> m_filteredKey;
    mutable int m_searchRuns = 0;
    QPointer<QObject> m_detail;
    QPointer<QObject> m_editor;
    bool m_dismissed = false;
    AreaServicesHandle<DashboardServices> m_services { this };
    SettingsHandle m_settings { this };
};
