#pragma once

#include <QQmlParserStatus>

#include <QtQml/qqmlregistration.h>

#include "Views/Onboarding/OnboardingListStepModel.h"

class FinanceObjective;

// The onboarding's objectives step: every objective in store order with its progress and its
// target in its own currency; "Crear Objetivo de Ahorro" and "Agregar otro" open a new, empty
// objective editor.
class OnboardingStep6ObjectivesViewModel : public OnboardingListStepModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The three inert suggestion tags, verbatim.
    Q_PROPERTY(QStringList suggestionTags READ suggestionTags CONSTANT)

public:
    static constexpr double minimumFillWidth = 6;

    // The app's main context (its QML engine's store's); inert without one.
    explicit OnboardingStep6ObjectivesViewModel(QObject* parent = nullptr);
    // Reads the store of the QML engine that creates it.
    void classBegin() override;
    void componentComplete() override {}
    explicit OnboardingStep6ObjectivesViewModel(ModelContext& context, QObject* parent = nullptr);

    // Saved over target, at most 1 and without a lower bound; 0 for a target at or below 0
    // and for a quotient that is not a finite number.
    static double progressFraction(double currentAmount, double targetAmount);
    // The fraction in whole per cent, truncated toward zero.
    static int wholePercent(double fraction);
    // "25% completado".
    static QString percentText(double fraction);
    // The bar's fill: the track times the fraction, never under 6.
    Q_INVOKABLE static double fillWidth(double trackWidth, double fraction);
    static QString targetText(const FinanceObjective& objective);
    static QStringList suggestionTags();

protected:
    RecordEditorModel* makeEditor(ModelContext& context) override;

private:
    void init(ModelContext* context);
};
