#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

class ModelContext;

// The onboarding's closing step: how many accounts, budgets, fixed movements and objectives
// the store holds now (counted again whenever one of those kinds changes), and three tips.
class OnboardingStep7SummaryViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int accountCount READ accountCount NOTIFY countsChanged)
    Q_PROPERTY(int budgetCount READ budgetCount NOTIFY countsChanged)
    Q_PROPERTY(int recurringCount READ recurringCount NOTIFY countsChanged)
    Q_PROPERTY(int objectiveCount READ objectiveCount NOTIFY countsChanged)
    // The four cards in order: { icon, tint ("theme", "orange", "blue", "purple"), count, label }.
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY countsChanged)
    // The three tips in order: { icon, tint, text }.
    Q_PROPERTY(QVariantList tips READ tips CONSTANT)

public:
    // The app's main context (its QML engine's store's); zero counts without one.
    explicit OnboardingStep7SummaryViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    explicit OnboardingStep7SummaryViewModel(ModelContext& context, QObject* parent = nullptr);

    int accountCount() const { return m_accounts; }
    int budgetCount() const { return m_budgets; }
    int recurringCount() const { return m_recurring; }
    int objectiveCount() const { return m_objectives; }
    QVariantList metrics() const;
    static QVariantList tips();

signals:
    void countsChanged();

private:
    void init();
    void recount();

    QPointer<ModelContext> m_context;
    int m_accounts = 0;
    int m_budgets = 0;
    int m_recurring = 0;
    int m_objectives = 0;
};
