#pragma once

#include <memory>

#include <QFutureWatcher>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Platform/NotificationCenter.h"
#include "Views/Styling/ServicesLookup.h"

class AppSettings;
class FinanceAIService;
class FinanceImportActor;
class ModelContainer;

// The settings list: the texts of its value rows (currency, language, input method, the
// assistant footer, the version), the currency sheet and mail alert flags, and its actions.
// Each appearance repairs the proxy address, runs the one-time theme migration and starts
// the negative-amount repair on the import actor (one run at a time). Every change of the
// base currency or of the automatic switch, from this screen or elsewhere, reaches the app
// group, the watch sync and the widgets; the values found on first display run nothing.
// As a tab's root (not a subpage) "ResetSettingsToRoot" asks the view to go back to the list.
class FinanceSettingsViewModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool isSubpage READ isSubpage WRITE setIsSubpage NOTIFY isSubpageChanged)
    Q_PROPERTY(QString currencyText READ currencyText NOTIFY currencyChanged)
    Q_PROPERTY(QString baseCurrencyCode READ baseCurrencyCode NOTIFY currencyChanged)
    Q_PROPERTY(bool isCurrencyAutomatic READ isCurrencyAutomatic NOTIFY currencyChanged)
    Q_PROPERTY(bool showingCurrencyPicker READ showingCurrencyPicker WRITE setShowingCurrencyPicker NOTIFY showingCurrencyPickerChanged)
    // The menu's entries {value, text} and the chosen one's raw value.
    Q_PROPERTY(QVariantList languageOptions READ languageOptions NOTIFY languageChanged)
    Q_PROPERTY(QString currentLanguage READ currentLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString languageDisplayText READ languageDisplayText NOTIFY languageChanged)
    Q_PROPERTY(QString inputMode READ inputMode WRITE setInputMode NOTIFY inputModeChanged)
    Q_PROPERTY(QString inputModeText READ inputModeText NOTIFY inputModeChanged)
    Q_PROPERTY(QString inputModeSymbol READ inputModeSymbol NOTIFY inputModeChanged)
    Q_PROPERTY(QString assistantFooter READ assistantFooter NOTIFY assistantFooterChanged)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    // The rating row shows only when the store listing is configured.
    Q_PROPERTY(bool showsStoreRating READ showsStoreRating CONSTANT)
    // The report row shows only when there is a report address (the build's, see AppIdentity).
    Q_PROPERTY(bool showsReportRow READ showsReportRow NOTIFY reportAddressChanged)
    Q_PROPERTY(bool showingMailErrorAlert READ showingMailErrorAlert WRITE setShowingMailErrorAlert NOTIFY showingMailErrorAlertChanged)
    Q_PROPERTY(QString mailErrorMessage READ mailErrorMessage NOTIFY mailErrorMessageChanged)
    // Runs of the amount repair that are still going (0 or 1).
    Q_PROPERTY(bool isRepairingAmounts READ isRepairingAmounts NOTIFY isRepairingAmountsChanged)
public:
    // Created by QML: over the store, the assistant and the message board of the QML engine that
    // creates it.
    explicit FinanceSettingsViewModel(QObject* parent = nullptr);
    void classBegin() override;
    void componentComplete() override {}
    // Over the given settings, store (null: no amount repair), assistant service and message board.
    FinanceSettingsViewModel(AppSettings& settings, ModelContainer* container, FinanceAIService& assistant, NotificationCenter& board,
        QObject* parent = nullptr);
    ~FinanceSettingsViewModel() override;

    bool isSubpage() const { return m_isSubpage; }
    void setIsSubpage(bool subpage);
    QString currencyText() const;
    QString baseCurrencyCode() const;
    bool isCurrencyAutomatic() const;
    bool showingCurrencyPicker() const { return m_showingCurrencyPicker; }
    void setShowingCurrencyPicker(bool showing);
    QVariantList languageOptions() const;
    QString currentLanguage() const;
    QString languageDisplayText() const;
    QString inputMode() const;
    void setInputMode(const QString& mode);
    QString inputModeText() const;
    QString inputModeSymbol() const;
    QString assistantFooter() const;
    QString versionText() const;
    bool showsStoreRating() const;
    bool showsReportRow() const;
    QString reportAddress() const { return m_reportAddress; }
    // Where reports go; AppIdentity::reportAddress() unless set.
    void setReportAddress(const QString& address);
    bool showingMailErrorAlert() const { return m_showingMailErrorAlert; }
    void setShowingMailErrorAlert(bool showing);
    QString mailErrorMessage() const;
    bool isRepairingAmounts() const { return m_repair != nullptr; }

    // The list came into view: the two preference repairs and the amount repair.
    Q_INVOKABLE void appeared();
    // The currency sheet's choices.
    Q_INVOKABLE void chooseCurrency(const QString& code);
    Q_INVOKABLE void chooseAutomaticCurrency();
    // "Idioma": "system", "es" or "en".
    Q_INVOKABLE void chooseLanguage(const QString& rawValue);
    Q_INVOKABLE void openStoreReview();
    // "Sugerencias y Reporte de Errores": the mail link, or the alert when nothing takes it.
    Q_INVOKABLE void openBugReportMail();
    // "Copiar Correo": the support address on the clipboard.
    Q_INVOKABLE void copySupportEmail();
    Q_INVOKABLE void showHomeTutorial();
    Q_INVOKABLE void showIntroduction();
    Q_INVOKABLE void openTermsOfUse();
    Q_INVOKABLE void openPrivacyPolicy();

signals:
    void reportAddressChanged();
    void mailErrorMessageChanged();
    void isSubpageChanged();
    void currencyChanged();
    void showingCurrencyPickerChanged();
    void languageChanged();
    void inputModeChanged();
    void assistantFooterChanged();
    void showingMailErrorAlertChanged();
    void isRepairingAmountsChanged();
    // "ResetSettingsToRoot" reached the tab's root: back to the list, and appeared() again.
    void resetToRootRequested();
    // One negative-amount repair ended: how many movements changed (-1 when it failed).
    void amountRepairFinished(int repaired);

private:
    // `assistant` and `board` null: those of the QML engine that created the screen.
    FinanceSettingsViewModel(ModelContainer* container, FinanceAIService* assistant, NotificationCenter* board, QObject* parent);
    void observe(NotificationCenter& board);
    void followSettings(AppSettings& settings);
    void repairNegativeAmounts();

    SettingsHandle m_settings { this, [this](AppSettings& settings) { followSettings(settings); } };
    ModelContainer* m_container = nullptr;
    FinanceAIService* m_assistant = nullptr;
    NotificationCenter* m_board = nullptr;
    bool m_isSubpage = false;
    bool m_showingCurrencyPicker = false;
    bool m_showingMailErrorAlert = false;
    QString m_reportAddress;
    std::unique_ptr<FinanceImportActor> m_actor;
    std::unique_ptr<QFutureWatcher<int>> m_repair;
    ObserverToken m_resetObserver;
};
