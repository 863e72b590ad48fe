/*
 * Declares the read-only face of the header card for QML. Each property is computed by its getter
 * and has its own change signal, and figuresChanged, called by the section base, fires them
 * together. The object holds no state beyond the reference to the screen in its base, so it has
 * nothing to keep in step.
 */
#pragma once

#include <QString>

#include "Views/TransactionDetail/TransactionDetailFigures.h"
#include "Views/TransactionDetail/TransactionDetailSection.h"

// The header card of the movement detail: the type pill, at most one status badge, the title,
// and the amount in the movement's currency with its badge.
class TransactionDetailHeaderController : public TransactionDetailSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the movement detail")
    Q_PROPERTY(QString displayTitle READ displayTitle NOTIFY displayTitleChanged)
    Q_PROPERTY(QString amountText READ amountText NOTIFY amountTextChanged)
    Q_PROPERTY(QString effectiveCurrency READ effectiveCurrency NOTIFY effectiveCurrencyChanged)
    Q_PROPERTY(bool shouldShowCurrencyBadge READ shouldShowCurrencyBadge NOTIFY shouldShowCurrencyBadgeChanged)
    Q_PROPERTY(QString typePillText READ typePillText NOTIFY typePillTextChanged)
    Q_PROPERTY(QString typeIconName READ typeIconName NOTIFY typeIconNameChanged)
    Q_PROPERTY(QString typeColorName READ typeColorName NOTIFY typeColorNameChanged)
    Q_PROPERTY(QString statusBadge READ statusBadgeName NOTIFY statusBadgeChanged)
    Q_PROPERTY(QString statusBadgeText READ statusBadgeText NOTIFY statusBadgeTextChanged)
public:
    explicit TransactionDetailHeaderController(TransactionDetailViewModel& screen);

    QString displayTitle() const;
    QString amountText() const;
    QString effectiveCurrency() const;
    bool shouldShowCurrencyBadge() const;
    QString typePillText() const;
    QString typeIconName() const;
    QString typeColorName() const;
    // The badge as an enum for C++ callers; statusBadgeText switches on it to choose its wording.
    TransactionDetailFigures::StatusBadge statusBadge() const;
    // Behind the QML property `statusBadge`: QML receives the untranslated name, which suits
    // comparisons, and takes the visible wording from statusBadgeText.
    QString statusBadgeName() const { return TransactionDetailFigures::statusBadgeName(statusBadge()); }
    QString statusBadgeText() const;

signals:
    void displayTitleChanged();
    void amountTextChanged();
    void effectiveCurrencyChanged();
    void shouldShowCurrencyBadgeChanged();
    void typePillTextChanged();
    void typeIconNameChanged();
    void typeColorNameChanged();
    void statusBadgeChanged();
    void statusBadgeTextChanged();

private:
    // Reached through the connection made in the base constructor, so this class connects nothing
    // itself.
    void figuresChanged() override;
};
