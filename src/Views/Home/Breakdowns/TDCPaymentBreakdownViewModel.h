#pragma once

#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Engine/FinanceModels.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class FinanceTransaction;
class ModelContext;

// The read-only statement breakdown of one credit card and cycle: header, summary pills,
// charges, payments and the balance left by earlier cycles, with a pay button that hands
// the card and the amount due back to the opener. Every amount is in the card's currency.
// Lines keep movement ids and the card its id; both are fetched again when acted on.
class TDCPaymentBreakdownViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString appThemeColor READ appThemeColor NOTIFY contentChanged)
    Q_PROPERTY(QString accountName READ accountName NOTIFY contentChanged)
    Q_PROPERTY(QString accountIcon READ accountIcon NOTIFY contentChanged)
    Q_PROPERTY(QString accountColorHex READ accountColorHex NOTIFY contentChanged)
    Q_PROPERTY(QString periodText READ periodText NOTIFY contentChanged)
    Q_PROPERTY(QString paymentDueDateText READ paymentDueDateText NOTIFY contentChanged)
    Q_PROPERTY(QString finalPaymentDueText READ finalPaymentDueText NOTIFY contentChanged)
    Q_PROPERTY(QString simulationNote READ simulationNote NOTIFY contentChanged)
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY contentChanged)
    Q_PROPERTY(QString chargesCountText READ chargesCountText NOTIFY contentChanged)
    Q_PROPERTY(QVariantList chargeRows READ chargeRows NOTIFY contentChanged)
    Q_PROPERTY(bool showsPayments READ showsPayments NOTIFY contentChanged)
    Q_PROPERTY(QString paymentsTotalText READ paymentsTotalText NOTIFY contentChanged)
    Q_PROPERTY(QVariantList paymentRows READ paymentRows NOTIFY contentChanged)
    Q_PROPERTY(bool showsPastDebt READ showsPastDebt NOTIFY contentChanged)
    Q_PROPERTY(QString pastDebtText READ pastDebtText NOTIFY contentChanged)
    Q_PROPERTY(bool showsPayBar READ showsPayBar NOTIFY contentChanged)
    Q_PROPERTY(QString payLabel READ payLabel NOTIFY contentChanged)
    Q_PROPERTY(bool showingItemDetail READ showingItemDetail NOTIFY itemDetailChanged)

public:
    explicit TDCPaymentBreakdownViewModel(QObject* parent = nullptr);
    TDCPaymentBreakdownViewModel(ModelContext& context, const TDCPaymentBreakdown& breakdown, QObject* parent = nullptr);

    void setBreakdown(ModelContext& context, const TDCPaymentBreakdown& breakdown);

    QString title() const;
    QString appThemeColor() const;
    QString accountName() const { return m_accountName; }
    QString accountIcon() const { return m_accountIcon; }
    QString accountColorHex() const { return m_accountColorHex; }
    QString periodText() const;
    QString paymentDueDateText() const;
    QString finalPaymentDueText() const { return formatCurrency(m_breakdown.finalPaymentDue); }
    QString simulationNote() const;
    QVariantList metrics() const;
    QString chargesCountText() const;
    QVariantList chargeRows() const { return rows(m_breakdown.currentPeriodCharges); }
    bool showsPayments() const { return !m_breakdown.currentPeriodPayments.isEmpty(); }
    QString paymentsTotalText() const { return QStringLiteral("-") + formatCurrency(m_breakdown.totalPayments); }
    QVariantList paymentRows() const { return rows(m_breakdown.currentPeriodPayments); }
    bool showsPastDebt() const { return m_breakdown.pastUnpaidBalance > 0.001; }
    QString pastDebtText() const { return formatCurrency(m_breakdown.pastUnpaidBalance); }
    bool showsPayBar() const { return m_breakdown.finalPaymentDue > 0.001; }
    // "Pagar Tarjeta • <amount>" (masked while amounts are hidden).
    QString payLabel() const;
    // The card's currency; "••••••" while amounts are hidden.
    QString formatCurrency(double amount) const;

    // The stored movement behind a line, fetched again; none when it is gone.
    FinanceTransaction* movementForLine(bool payments, int row) const;
    // A tap on a line: opens the movement's detail when the line has a stored movement.
    Q_INVOKABLE void openLine(bool payments, int row);
    Q_INVOKABLE void closeItemDetail();
    bool showingItemDetail() const { return m_selectedMovementId.has_value(); }
    std::optional<QUuid> selectedMovementId() const { return m_selectedMovementId; }

    // Close first, then hand the card (fetched again) and the amount due to the opener.
    Q_INVOKABLE void pay();

signals:
    void contentChanged();
    void itemDetailChanged();
    void closeRequested();
    // The card pay action of the opener; not emitted when the card no longer exists.
    void payRequested(const QUuid& accountId, double amount);

private:
    QVariantList rows(const QList<TDCPaymentBreakdownItem>& items) const;
    void followSettings(AppSettings& settings);

    // The settings handed to it or a parent, else its QML engine's, followed from their first read.
    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    QPointer<ModelContext> m_context;
    TDCPaymentBreakdown m_breakdown;
    std::optional<QUuid> m_accountId;
    QString m_accountName;
    QString m_accountIcon;
    QString m_accountColorHex;
    QString m_currencyCode;
    // Per line: the id of the movement behind it.
    QList<std::optional<QUuid>> m_chargeMovementIds;
    QList<std::optional<QUuid>> m_paymentMovementIds;
    std::optional<QUuid> m_selectedMovementId;
};
