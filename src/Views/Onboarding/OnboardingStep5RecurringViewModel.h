#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "Platform/Date.h"
#include "Views/Editors/AddTransactionView/AddTransactionViewModel.h"
#include "Views/Onboarding/OnboardingEditorSlot.h"
#include "Views/Onboarding/OnboardingRecurringTemplates.h"
#include "Views/Onboarding/OnboardingServices.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class FinanceAccount;
class FinanceTransaction;
class ModelContext;
class TransactionCategory;

// The onboarding's recurring step: the registered commitments (fixed movements that have
// not ended, newest first), the suggested templates and the blank fixed movement, each of
// which opens a new movement editor prefilled; nothing is written before the editor saves.
class OnboardingStep5RecurringViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // transactionId, title, icon, isIncome, frequencyText, categoryName, amountText.
    Q_PROPERTY(QVariantList commitments READ commitments NOTIFY commitmentsChanged)
    Q_PROPERTY(bool hasCommitments READ hasCommitments NOTIFY commitmentsChanged)
    // "Compromisos Registrados (N)" in capitals; empty without commitments.
    Q_PROPERTY(QString countTitle READ countTitle NOTIFY commitmentsChanged)
    // emoji and title of each template, in order.
    Q_PROPERTY(QVariantList templates READ templateItems NOTIFY templatesChanged)
    Q_PROPERTY(QString activeSheetId READ activeSheetId NOTIFY movementEditorChanged)
    Q_PROPERTY(QObject* movementEditor READ movementEditorObject NOTIFY movementEditorChanged)
    // The open editor holds typed changes: closing it asks first.
    Q_PROPERTY(bool editorHasUnsavedChanges READ editorHasUnsavedChanges NOTIFY editorDraftChanged)
    Q_PROPERTY(double sheetCornerRadius READ sheetCornerRadius CONSTANT)

public:
    // The app's main context (its QML engine's store's); inert without one.
    explicit OnboardingStep5RecurringViewModel(QObject* parent = nullptr);
    // The haptics it plays: those handed here, else those of the QML engine that created it.
    void setServices(OnboardingServices& services) { m_services.set(services); }
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    OnboardingStep5RecurringViewModel(ModelContext& context, AppSettings& settings, QObject* parent = nullptr);
    ~OnboardingStep5RecurringViewModel() override;

    // Fixed movements without an end or ending after `now`, latest date first (ties in
    // `movements` order).
    static QList<FinanceTransaction*> recurringTransactions(const QList<FinanceTransaction*>& movements, Date now);
    // "+" or "-" by the type, then the absolute amount in the movement's currency (the base
    // currency without one); never masked.
    static QString amountText(const FinanceTransaction& movement, const QString& baseCurrency);

    const QList<FinanceTransaction*>& recurringList() const { return m_recurring; }
    QVariantList commitments() const { return m_rows; }
    bool hasCommitments() const { return !m_recurring.isEmpty(); }
    QString countTitle() const;
    const QList<TemplateItem>& templateList() const { return m_templates; }
    QVariantList templateItems() const;
    QString activeSheetId() const;
    AddTransactionViewModel* movementEditor() const { return m_sheet.editor(); }
    QObject* movementEditorObject() const;
    bool editorHasUnsavedChanges() const { return m_sheet.hasUnsavedChanges(); }
    static constexpr double sheetCornerRadius() { return 32; }
    // Passes that rebuilt the commitments (one per store change).
    int commitmentRebuilds() const { return m_rebuilds; }

    Q_INVOKABLE void tapTemplate(int index);
    // "Agregar Movimiento Fijo".
    Q_INVOKABLE void addFixedMovement();
    Q_INVOKABLE void closeMovementSheet();
    // "Ver mi diagnóstico financiero": the container finishes.
    Q_INVOKABLE void finishTapped();

signals:
    void commitmentsChanged();
    void templatesChanged();
    void movementEditorChanged();
    void editorDraftChanged();
    void finishRequested();

private:
    void init();
    void rebuild();
    // A fixed movement's editor; a fresh sheet id per tap.
    void open(TransactionConfig prefill);
    QVariantMap rowOf(const FinanceTransaction& movement) const;

    QPointer<ModelContext> m_context;
    AppSettings* m_settings = nullptr;
    QList<TemplateItem> m_templates;
    QList<FinanceTransaction*> m_recurring;
    QVariantList m_rows;
    int m_rebuilds = 0;
    // The open sheet's id; null while none is open.
    QUuid m_activeSheet;
    OnboardingEditorSlot<AddTransactionViewModel> m_sheet;
    AreaServicesHandle<OnboardingServices> m_services { this };
};
