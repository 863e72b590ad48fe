#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "CofreloWidget/FinanceWidgetConfigurationIntent.h"
#include "CofreloWidget/WidgetStoreRead.h"

class AppSettings;

// The editing sheet of one balance-and-cards widget: the five choices, the accounts offered
// by WidgetAccountQuery and which parameters show (accounts only in manual mode; hidden
// choices keep their values).
class FinanceCardWidgetConfigurationModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the widget host.")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString metricTitle READ metricTitle CONSTANT)
    Q_PROPERTY(QString selectionModeTitle READ selectionModeTitle CONSTANT)
    Q_PROPERTY(QStringList accountTitles READ accountTitles CONSTANT)
    Q_PROPERTY(QString noAccountText READ noAccountText CONSTANT)
    Q_PROPERTY(QString saveText READ saveText CONSTANT)
    Q_PROPERTY(QString cancelText READ cancelText CONSTANT)
    // [{"raw", "title", "subtitle"}] in their order.
    Q_PROPERTY(QVariantList metricOptions READ metricOptions CONSTANT)
    Q_PROPERTY(QVariantList selectionModeOptions READ selectionModeOptions CONSTANT)
    // [{"id", "name"}] of the listed accounts.
    Q_PROPERTY(QVariantList accountOptions READ accountOptions NOTIFY accountOptionsChanged)
    // The names an account choice offers, "no account" first.
    Q_PROPERTY(QStringList accountChoices READ accountChoices NOTIFY accountOptionsChanged)
    Q_PROPERTY(int metricIndex READ metricIndex WRITE setMetricIndex NOTIFY configurationChanged)
    Q_PROPERTY(int selectionModeIndex READ selectionModeIndex WRITE setSelectionModeIndex NOTIFY configurationChanged)
    Q_PROPERTY(bool showsAccounts READ showsAccounts NOTIFY configurationChanged)
public:
    // The texts follow the language `settings` hold.
    FinanceCardWidgetConfigurationModel(const AppSettings& settings, const FinanceCardWidgetIntent& configuration,
        WidgetStoreSource container = {}, QObject* parent = nullptr);

    const FinanceCardWidgetIntent& configuration() const { return m_configuration; }

    QString title() const;
    QString description() const;
    QString metricTitle() const;
    QString selectionModeTitle() const;
    QStringList accountTitles() const;
    QString noAccountText() const;
    QString saveText() const;
    QString cancelText() const;
    QVariantList metricOptions() const;
    QVariantList selectionModeOptions() const;
    QVariantList accountOptions() const { return m_accountOptions; }
    QStringList accountChoices() const;
    int metricIndex() const;
    void setMetricIndex(int index);
    int selectionModeIndex() const;
    void setSelectionModeIndex(int index);
    bool showsAccounts() const;

    // Index into accountOptions of the account chosen at `position` (0 to 2); -1 for none.
    Q_INVOKABLE int accountIndex(int position) const;
    // -1 clears the choice.
    Q_INVOKABLE void setAccountIndex(int position, int index);
    // Lists the accounts again.
    Q_INVOKABLE void refreshAccounts();
    Q_INVOKABLE void save();
    Q_INVOKABLE void cancel();

signals:
    void accountOptionsChanged();
    void configurationChanged();
    // The edited configuration is to be kept.
    void saved(const FinanceCardWidgetIntent& configuration);
    void cancelled();

private:
    std::optional<WidgetAccountEntity>* account(int position);
    const std::optional<WidgetAccountEntity>* account(int position) const;

    const AppSettings& m_settings;
    FinanceCardWidgetIntent m_configuration;
    WidgetAccountQuery m_query;
    QList<WidgetAccountEntity> m_accounts;
    QVariantList m_accountOptions;
};
