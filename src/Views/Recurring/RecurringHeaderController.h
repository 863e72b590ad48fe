#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Views/Recurring/RecurringServices.h"
#include "Views/Styling/ServicesLookup.h"

class RecurringTransactionsViewModel;

// The upper part of the recurring commitments screen: the dark and sticky headers' figures of
// the chosen scope, the scope selector, the long-term inclusion button with its feedback, the
// search and filter row's menu, and the measured height of the dark header. Owned by the
// screen's view-model; every copy of these controls reads and writes that one state.
class RecurringHeaderController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by RecurringTransactionsViewModel")

    Q_PROPERTY(bool isMonthly READ isMonthly NOTIFY scopeChanged)
    Q_PROPERTY(QVariantList scopeItems READ scopeItems NOTIFY scopeChanged)
    Q_PROPERTY(QString title READ title NOTIFY figuresChanged)
    Q_PROPERTY(QString amountText READ amountText NOTIFY figuresChanged)
    Q_PROPERTY(bool amountIsNegative READ amountIsNegative NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList details READ details NOTIFY figuresChanged)
    Q_PROPERTY(QString feedbackText READ feedbackText NOTIFY feedbackChanged)
    Q_PROPERTY(bool isFilterActive READ isFilterActive NOTIFY filterChanged)
    Q_PROPERTY(QVariantList typeItems READ typeItems NOTIFY filterChanged)
    Q_PROPERTY(QVariantList frequencyItems READ frequencyItems NOTIFY filterChanged)
    Q_PROPERTY(double darkSectionHeight READ darkSectionHeight NOTIFY darkSectionHeightChanged)

public:
    explicit RecurringHeaderController(RecurringTransactionsViewModel& screen, QObject* parent = nullptr);

    // The screen's amount formatter, masked while amounts are hidden: in the base currency, or
    // in the given code (an empty code falls back inside Currency::format).
    Q_INVOKABLE QString formatCurrency(double amount) const;
    Q_INVOKABLE QString formatCurrency(double amount, const QString& currencyCode) const;

    // --- Figures of the chosen scope ---
    bool isMonthly() const;
    // {raw, name, symbol, selected} per scope, monthly first.
    QVariantList scopeItems() const;
    // "Restante" (monthly) or "Compromisos totales" (long term).
    QString title() const;
    double amount() const;
    QString amountText() const;
    // The monthly remainder below zero, judged on the unrounded figure; never in the long term.
    bool amountIsNegative() const;
    // {key, label, amountText, tone, symbol}: income and commitments in the monthly scope
    // (tones "income" and "expense"), the monthly impact in the long term (tone "neutral").
    QVariantList details() const;

    // --- Scope selector and long-term button ---
    // A pill tap: cancels the pending auto-hide, sets the scope (also when unchanged), clears
    // the frequency filter and, for the long term, hides the feedback.
    Q_INVOKABLE void selectScope(const QString& raw);
    // Inverts the long-term inclusion preference and shows its feedback for 2.5 s.
    Q_INVOKABLE void toggleLongTermInclusion();
    // Names the preference's current state.
    QString feedbackText() const;

    // --- Search and filter row ---
    // A type or frequency filter is set; the search text does not count.
    bool isFilterActive() const;
    // {raw, text, checked}: "Todos", "Ingresos", "Gastos".
    QVariantList typeItems() const;
    // {raw, text, checked}: "Todas las frecuencias", then the scope's named frequencies.
    QVariantList frequencyItems() const;
    // Empty text: all types; only income and expense are kept.
    Q_INVOKABLE void chooseType(const QString& raw);
    // Empty text: all frequencies; only the current scope's named frequencies are kept.
    Q_INVOKABLE void chooseFrequency(const QString& raw);

    // --- Dark header height ---
    double darkSectionHeight() const { return m_darkSectionHeight; }
    // The dark header reports its measured height, insets included.
    Q_INVOKABLE void setMeasuredHeaderHeight(double height);

signals:
    void scopeChanged();
    void figuresChanged();
    void feedbackChanged();
    void filterChanged();
    void darkSectionHeightChanged();

private:
    RecurringTransactionsViewModel& m_screen;
    double m_darkSectionHeight = 200;
    // Those handed to it or its screen, else those of the QML engine that created the screen.
    AreaServicesHandle<RecurringServices> m_services { this };
};
