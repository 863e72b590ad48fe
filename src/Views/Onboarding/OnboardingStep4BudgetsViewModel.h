#pragma once

#include <QQmlParserStatus>

#include <QtQml/qqmlregistration.h>

#include "Views/Onboarding/OnboardingListStepModel.h"

class AppSettings;
class Budget;

// The onboarding's budgets step: every budget in store order with its category's look and its
// monthly limit in the base currency; "Crear Mi Primer Presupuesto" and "Agregar otro" open a
// new, empty budget editor.
class OnboardingStep4BudgetsViewModel : public OnboardingListStepModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

public:
    // The app's main context (its QML engine's store's); inert without one.
    explicit OnboardingStep4BudgetsViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    OnboardingStep4BudgetsViewModel(ModelContext& context, AppSettings& settings, QObject* parent = nullptr);

    // The row's name, icon and colour: the category's, or "Sin categoría", "tag.fill" and
    // "#FF9F0A" without one.
    static QString nameOf(const Budget& budget);
    static QString iconOf(const Budget& budget);
    static QString colorHexOf(const Budget& budget);
    // The limit in the base currency, never masked.
    static QString limitText(const Budget& budget, const QString& baseCurrency);

protected:
    RecordEditorModel* makeEditor(ModelContext& context) override;

private:
    void init(ModelContext* context);

    AppSettings* m_settings = nullptr;
};
