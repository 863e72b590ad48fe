#pragma once

#include <array>
#include <mutex>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class PreferenceSuite;

// Every preference the app keeps, declared once: stored name, suite, type and default, with a
// typed getter, setter and change signal per key. A missing value, or one stored with another
// type, reads as the key's default; `stored()` tells the two apart where a caller must. Names,
// suites and stored types are those of the files on disk and never change.
//
// Keys of the app-group suite (shared with the widget) carry a "shared" prefix here; their
// stored names are the same as their standard-suite counterparts.
class AppSettings : public QObject {
    Q_OBJECT
    // Standard suite.
    Q_PROPERTY(QString appThemeColor READ appThemeColor WRITE setAppThemeColor NOTIFY appThemeColorChanged)
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE setHasCompletedOnboarding NOTIFY hasCompletedOnboardingChanged)
    // Stored as the text "true" once the old default theme was moved to green.
    Q_PROPERTY(QString hasMigratedDefaultToGreen READ hasMigratedDefaultToGreen WRITE setHasMigratedDefaultToGreen NOTIFY hasMigratedDefaultToGreenChanged)
    // The device currency when unset or empty.
    Q_PROPERTY(QString baseCurrencyCode READ baseCurrencyCode WRITE setBaseCurrencyCode NOTIFY baseCurrencyCodeChanged)
    Q_PROPERTY(bool isCurrencyAutomatic READ isCurrencyAutomatic WRITE setIsCurrencyAutomatic NOTIFY isCurrencyAutomaticChanged)
    Q_PROPERTY(bool hasUserCustomizedCurrency READ hasUserCustomizedCurrency WRITE setHasUserCustomizedCurrency NOTIFY hasUserCustomizedCurrencyChanged)
    Q_PROPERTY(bool hasUserCustomizedLanguage READ hasUserCustomizedLanguage WRITE setHasUserCustomizedLanguage NOTIFY hasUserCustomizedLanguageChanged)
    Q_PROPERTY(QString appSelectedLanguage READ appSelectedLanguage WRITE setAppSelectedLanguage NOTIFY appSelectedLanguageChanged)
    Q_PROPERTY(bool hasMigratedToAppGroup READ hasMigratedToAppGroup WRITE setHasMigratedToAppGroup NOTIFY hasMigratedToAppGroupChanged)
    Q_PROPERTY(bool enableCloudKitSync READ enableCloudKitSync WRITE setEnableCloudKitSync NOTIFY enableCloudKitSyncChanged)
    Q_PROPERTY(QString cloudKitStatusDetail READ cloudKitStatusDetail WRITE setCloudKitStatusDetail NOTIFY cloudKitStatusDetailChanged)
    Q_PROPERTY(QVariantMap cachedExchangeRates READ cachedExchangeRates WRITE setCachedExchangeRates NOTIFY cachedExchangeRatesChanged)
    Q_PROPERTY(double lastExchangeRatesUpdate READ lastExchangeRatesUpdate WRITE setLastExchangeRatesUpdate NOTIFY lastExchangeRatesUpdateChanged)
    Q_PROPERTY(QVariantMap exchangeRatesFetchTimes READ exchangeRatesFetchTimes WRITE setExchangeRatesFetchTimes NOTIFY exchangeRatesFetchTimesChanged)
    Q_PROPERTY(QString exchangeRatesBaseAddress READ exchangeRatesBaseAddress WRITE setExchangeRatesBaseAddress NOTIFY exchangeRatesBaseAddressChanged)
    Q_PROPERTY(QString lastIncomeAccountID READ lastIncomeAccountID WRITE setLastIncomeAccountID NOTIFY lastIncomeAccountIDChanged)
    Q_PROPERTY(QString dashboardAccountingBasis READ dashboardAccountingBasis WRITE setDashboardAccountingBasis NOTIFY dashboardAccountingBasisChanged)
    Q_PROPERTY(double dashTotalIncome READ dashTotalIncome WRITE setDashTotalIncome NOTIFY dashTotalIncomeChanged)
    Q_PROPERTY(double dashTotalExpense READ dashTotalExpense WRITE setDashTotalExpense NOTIFY dashTotalExpenseChanged)
    Q_PROPERTY(double dashTotalVariableEstimate READ dashTotalVariableEstimate WRITE setDashTotalVariableEstimate NOTIFY dashTotalVariableEstimateChanged)
    Q_PROPERTY(double dashPendingIncome READ dashPendingIncome WRITE setDashPendingIncome NOTIFY dashPendingIncomeChanged)
    Q_PROPERTY(double dashPendingExpense READ dashPendingExpense WRITE setDashPendingExpense NOTIFY dashPendingExpenseChanged)
    Q_PROPERTY(double dashCurrentLiquidity READ dashCurrentLiquidity WRITE setDashCurrentLiquidity NOTIFY dashCurrentLiquidityChanged)
    Q_PROPERTY(bool showVariableEstimates READ showVariableEstimates WRITE setShowVariableEstimates NOTIFY showVariableEstimatesChanged)
    Q_PROPERTY(bool includeVariableIncomeInAccrual READ includeVariableIncomeInAccrual WRITE setIncludeVariableIncomeInAccrual NOTIFY includeVariableIncomeInAccrualChanged)
    Q_PROPERTY(QByteArray liquidityAlertsData READ liquidityAlertsData WRITE setLiquidityAlertsData NOTIFY liquidityAlertsDataChanged)
    Q_PROPERTY(double lastLiquidityCheckDate READ lastLiquidityCheckDate WRITE setLastLiquidityCheckDate NOTIFY lastLiquidityCheckDateChanged)
    Q_PROPERTY(QString lastLiquidityCheckHash READ lastLiquidityCheckHash WRITE setLastLiquidityCheckHash NOTIFY lastLiquidityCheckHashChanged)
    Q_PROPERTY(double lastUserFinancialEditDate READ lastUserFinancialEditDate WRITE setLastUserFinancialEditDate NOTIFY lastUserFinancialEditDateChanged)
    Q_PROPERTY(double firstFinancialActivityDate READ firstFinancialActivityDate WRITE setFirstFinancialActivityDate NOTIFY firstFinancialActivityDateChanged)
    Q_PROPERTY(QByteArray dismissedAlertIds READ dismissedAlertIds WRITE setDismissedAlertIds NOTIFY dismissedAlertIdsChanged)
    Q_PROPERTY(QString lastLiquidityModelUsed READ lastLiquidityModelUsed WRITE setLastLiquidityModelUsed NOTIFY lastLiquidityModelUsedChanged)
    Q_PROPERTY(bool hasSeenHomeTutorial READ hasSeenHomeTutorial WRITE setHasSeenHomeTutorial NOTIFY hasSeenHomeTutorialChanged)
    Q_PROPERTY(bool hasSeenPendingSectionTutorial READ hasSeenPendingSectionTutorial WRITE setHasSeenPendingSectionTutorial NOTIFY hasSeenPendingSectionTutorialChanged)
    Q_PROPERTY(bool hasSeenFirstAlertDismissalTutorial READ hasSeenFirstAlertDismissalTutorial WRITE setHasSeenFirstAlertDismissalTutorial NOTIFY hasSeenFirstAlertDismissalTutorialChanged)
    Q_PROPERTY(bool includeLongTermInRecurringMonthly READ includeLongTermInRecurringMonthly WRITE setIncludeLongTermInRecurringMonthly NOTIFY includeLongTermInRecurringMonthlyChanged)
    // The assistant's provider choice, an AIProvider raw value; empty when never chosen.
    Q_PROPERTY(QString selectedAIProvider READ selectedAIProvider WRITE setSelectedAIProvider NOTIFY selectedAIProviderChanged)
    // The assistant button's default input: "mic" or "keyboard".
    Q_PROPERTY(QString aiDefaultInputMode READ aiDefaultInputMode WRITE setAIDefaultInputMode NOTIFY aiDefaultInputModeChanged)
    Q_PROPERTY(QString financeAIAnalysis READ financeAIAnalysis WRITE setFinanceAIAnalysis NOTIFY financeAIAnalysisChanged)
    // The cloud model client: a proxy base address of the user's own (empty: the deployment's),
    // the chosen model id, and the vendor's REST base address for a direct key.
    Q_PROPERTY(QString geminiWorkerEndpoint READ geminiWorkerEndpoint WRITE setGeminiWorkerEndpoint NOTIFY geminiWorkerEndpointChanged)
    Q_PROPERTY(QString geminiSelectedModel READ geminiSelectedModel WRITE setGeminiSelectedModel NOTIFY geminiSelectedModelChanged)
    Q_PROPERTY(QString geminiVendorBaseAddress READ geminiVendorBaseAddress WRITE setGeminiVendorBaseAddress NOTIFY geminiVendorBaseAddressChanged)
    // Plain copies of the cloud credentials left by older versions, moved into the credential
    // store on first read.
    Q_PROPERTY(QString geminiDirectApiKeyPlainCopy READ geminiDirectApiKeyPlainCopy WRITE setGeminiDirectApiKeyPlainCopy NOTIFY geminiDirectApiKeyPlainCopyChanged)
    Q_PROPERTY(QString geminiAppSecretPlainCopy READ geminiAppSecretPlainCopy WRITE setGeminiAppSecretPlainCopy NOTIFY geminiAppSecretPlainCopyChanged)
    Q_PROPERTY(bool enableCardTiltEffect READ enableCardTiltEffect WRITE setEnableCardTiltEffect NOTIFY enableCardTiltEffectChanged)
    Q_PROPERTY(bool privacySplashOnMultitask READ privacySplashOnMultitask WRITE setPrivacySplashOnMultitask NOTIFY privacySplashOnMultitaskChanged)
    Q_PROPERTY(bool privacyProximityEnabled READ privacyProximityEnabled WRITE setPrivacyProximityEnabled NOTIFY privacyProximityEnabledChanged)
    Q_PROPERTY(bool privacyTiltAngleEnabled READ privacyTiltAngleEnabled WRITE setPrivacyTiltAngleEnabled NOTIFY privacyTiltAngleEnabledChanged)
    // Icon pickers offer emoji (true) or symbols of the catalogue.
    Q_PROPERTY(bool preferEmojisAsIcons READ preferEmojisAsIcons WRITE setPreferEmojisAsIcons NOTIFY preferEmojisAsIconsChanged)
    Q_PROPERTY(bool spotlightLegacyPurgeV2Done READ spotlightLegacyPurgeV2Done WRITE setSpotlightLegacyPurgeV2Done NOTIFY spotlightLegacyPurgeV2DoneChanged)
    // Seconds since 1970 of the last successful cloud synchronisation; 0 when never.
    Q_PROPERTY(double lastCloudKitSyncTimestamp READ lastCloudKitSyncTimestamp WRITE setLastCloudKitSyncTimestamp NOTIFY lastCloudKitSyncTimestampChanged)
    // The chat list's order, "lastModified" or "createdAt".
    Q_PROPERTY(QString chatListSortOption READ chatListSortOption WRITE setChatListSortOption NOTIFY chatListSortOptionChanged)
    // The account each file layout (a fingerprint of its header row) was last imported into:
    // fingerprint to account id.
    Q_PROPERTY(QVariantMap importAccountsByLayout READ importAccountsByLayout WRITE setImportAccountsByLayout NOTIFY importAccountsByLayoutChanged)
    // App-group suite.
    Q_PROPERTY(QString sharedBaseCurrencyCode READ sharedBaseCurrencyCode WRITE setSharedBaseCurrencyCode NOTIFY sharedBaseCurrencyCodeChanged)
    Q_PROPERTY(bool sharedCurrencyAutomatic READ sharedCurrencyAutomatic WRITE setSharedCurrencyAutomatic NOTIFY sharedCurrencyAutomaticChanged)
    Q_PROPERTY(bool sharedUserCustomizedLanguage READ sharedUserCustomizedLanguage WRITE setSharedUserCustomizedLanguage NOTIFY sharedUserCustomizedLanguageChanged)
    Q_PROPERTY(QString sharedSelectedLanguage READ sharedSelectedLanguage WRITE setSharedSelectedLanguage NOTIFY sharedSelectedLanguageChanged)
    Q_PROPERTY(QString sharedEffectiveLanguage READ sharedEffectiveLanguage WRITE setSharedEffectiveLanguage NOTIFY sharedEffectiveLanguageChanged)
    Q_PROPERTY(QString sharedAppThemeColor READ sharedAppThemeColor WRITE setSharedAppThemeColor NOTIFY sharedAppThemeColorChanged)
public:
    enum class Suite { standard, appGroup };

    enum class Key {
        appThemeColor,
        hasCompletedOnboarding,
        hasMigratedDefaultToGreen,
        baseCurrencyCode,
        isCurrencyAutomatic,
        hasUserCustomizedCurrency,
        hasUserCustomizedLanguage,
        appSelectedLanguage,
        hasMigratedToAppGroup,
        enableCloudKitSync,
        cloudKitStatusDetail,
        cachedExchangeRates,
        lastExchangeRatesUpdate,
        exchangeRatesFetchTimes,
        exchangeRatesBaseAddress,
        lastIncomeAccountID,
        dashboardAccountingBasis,
        dashTotalIncome,
        dashTotalExpense,
        dashTotalVariableEstimate,
        dashPendingIncome,
        dashPendingExpense,
        dashCurrentLiquidity,
        showVariableEstimates,
        includeVariableIncomeInAccrual,
        liquidityAlertsData,
        lastLiquidityCheckDate,
        lastLiquidityCheckHash,
        lastUserFinancialEditDate,
        firstFinancialActivityDate,
        dismissedAlertIds,
        lastLiquidityModelUsed,
        hasSeenHomeTutorial,
        hasSeenPendingSectionTutorial,
        hasSeenFirstAlertDismissalTutorial,
        includeLongTermInRecurringMonthly,
        selectedAIProvider,
        aiDefaultInputMode,
        financeAIAnalysis,
        geminiWorkerEndpoint,
        geminiSelectedModel,
        geminiVendorBaseAddress,
        // Plain copies of the two cloud credentials left by older versions; read only to move
        // them into the credential store.
        geminiDirectApiKeyPlainCopy,
        geminiAppSecretPlainCopy,
        enableCardTiltEffect,
        privacySplashOnMultitask,
        privacyProximityEnabled,
        privacyTiltAngleEnabled,
        preferEmojisAsIcons,
        // The search entries of older versions were deleted.
        spotlightLegacyPurgeV2Done,
        lastCloudKitSyncTimestamp,
        chatListSortOption,
        importAccountsByLayout,
        sharedBaseCurrencyCode,
        sharedCurrencyAutomatic,
        sharedUserCustomizedLanguage,
        sharedSelectedLanguage,
        sharedEffectiveLanguage,
        sharedAppThemeColor,
        count
    };
    Q_ENUM(Suite)
    Q_ENUM(Key)
    static constexpr size_t keyCount = size_t(Key::count);

    struct Declaration {
        Key key;
        const char* name;
        Suite suite;
        // Bool, Double, QString, QByteArray or QVariantMap. Integers read as doubles.
        QMetaType::Type type;
        QVariant (*defaultValue)();
        void (AppSettings::*changed)();
        // An empty stored text reads as the default too.
        bool emptyMeansDefault = false;
        // The most entries a map or a list (a data value holding a JSON array) keeps, 0 for no
        // bound, and which of them a value read from the file keeps. `keptEntries` checks each
        // entry's type and form and keeps at most `maxEntries`: where it drops any it says what
        // in `dropped` and gives what is kept (none: the value goes whole).
        qsizetype maxEntries = 0;
        QVariant (*keptEntries)(const QVariant& value, qsizetype maxEntries, QString* dropped) = nullptr;
    };
    static const std::array<Declaration, keyCount>& declarations();
    static const Declaration& declaration(Key key) { return declarations()[size_t(key)]; }
    // The bounds of the two keys that grow with use: file layouts remembered for the import, and
    // dismissed alert ids.
    static constexpr qsizetype maxImportLayouts = 200;
    static constexpr qsizetype maxDismissedAlertIds = 500;
    // The currency of the system's region, "MXN" when it names none.
    static QString deviceCurrencyCode();

    // Over the program's suites (`PreferenceSuite::standard()` and `appGroup()`), following them
    // when they are reopened (under another home). Each program makes one (App/AppServices).
    explicit AppSettings(QObject* parent = nullptr);

    // Over the given suites. Without an app-group suite its keys read their defaults and
    // writes to them are dropped.
    AppSettings(PreferenceSuite& standard, PreferenceSuite* appGroup, QObject* parent = nullptr);
    ~AppSettings() override;

    bool hasAppGroup() const { return suite(Suite::appGroup) != nullptr; }

    // The stored value, or the default when missing, stored with another type or (for keys
    // declared so) empty.
    QVariant value(Key key) const;
    // The stored value when it has the key's type.
    std::optional<QVariant> stored(Key key) const;
    std::optional<QString> storedText(Key key) const;
    std::optional<bool> storedBool(Key key) const;
    std::optional<double> storedDouble(Key key) const;
    // Whether anything at all is stored under the key, readable or not.
    bool contains(Key key) const;

    // Stores a value (an invalid QVariant removes the key); the key's signal follows.
    void setValue(Key key, const QVariant& value);
    void reset(Key key) { setValue(key, QVariant()); }
    // Several values with one write per suite.
    void setValues(const QList<std::pair<Key, QVariant>>& values);
    // The same, read back and signalled at once, written to the files a little later
    // (`PreferenceSuite::setValuesDeferred`): for values rewritten often, such as the home's figures.
    void setValuesDeferred(const QList<std::pair<Key, QVariant>>& values);
    // Writes pending changes, picks up writes of other processes and signals each key they
    // changed.
    Q_INVOKABLE void synchronize();

    QString appThemeColor() const { return text(Key::appThemeColor); }
    void setAppThemeColor(const QString& v) { setValue(Key::appThemeColor, v); }
    bool hasCompletedOnboarding() const { return flag(Key::hasCompletedOnboarding); }
    void setHasCompletedOnboarding(bool v) { setValue(Key::hasCompletedOnboarding, v); }
    QString hasMigratedDefaultToGreen() const { return text(Key::hasMigratedDefaultToGreen); }
    void setHasMigratedDefaultToGreen(const QString& v) { setValue(Key::hasMigratedDefaultToGreen, v); }
    QString baseCurrencyCode() const { return text(Key::baseCurrencyCode); }
    void setBaseCurrencyCode(const QString& v) { setValue(Key::baseCurrencyCode, v); }
    bool isCurrencyAutomatic() const { return flag(Key::isCurrencyAutomatic); }
    void setIsCurrencyAutomatic(bool v) { setValue(Key::isCurrencyAutomatic, v); }
    bool hasUserCustomizedCurrency() const { return flag(Key::hasUserCustomizedCurrency); }
    void setHasUserCustomizedCurrency(bool v) { setValue(Key::hasUserCustomizedCurrency, v); }
    bool hasUserCustomizedLanguage() const { return flag(Key::hasUserCustomizedLanguage); }
    void setHasUserCustomizedLanguage(bool v) { setValue(Key::hasUserCustomizedLanguage, v); }
    QString appSelectedLanguage() const { return text(Key::appSelectedLanguage); }
    void setAppSelectedLanguage(const QString& v) { setValue(Key::appSelectedLanguage, v); }
    bool hasMigratedToAppGroup() const { return flag(Key::hasMigratedToAppGroup); }
    void setHasMigratedToAppGroup(bool v) { setValue(Key::hasMigratedToAppGroup, v); }
    bool enableCloudKitSync() const { return flag(Key::enableCloudKitSync); }
    void setEnableCloudKitSync(bool v) { setValue(Key::enableCloudKitSync, v); }
    QString cloudKitStatusDetail() const { return text(Key::cloudKitStatusDetail); }
    void setCloudKitStatusDetail(const QString& v) { setValue(Key::cloudKitStatusDetail, v); }
    QVariantMap cachedExchangeRates() const { return value(Key::cachedExchangeRates).toMap(); }
    void setCachedExchangeRates(const QVariantMap& v) { setValue(Key::cachedExchangeRates, v); }
    double lastExchangeRatesUpdate() const { return number(Key::lastExchangeRatesUpdate); }
    void setLastExchangeRatesUpdate(double v) { setValue(Key::lastExchangeRatesUpdate, v); }
    // When each cached rate was last fetched: currency code to seconds since 1970.
    QVariantMap exchangeRatesFetchTimes() const { return value(Key::exchangeRatesFetchTimes).toMap(); }
    void setExchangeRatesFetchTimes(const QVariantMap& v) { setValue(Key::exchangeRatesFetchTimes, v); }
    QString exchangeRatesBaseAddress() const { return text(Key::exchangeRatesBaseAddress); }
    void setExchangeRatesBaseAddress(const QString& v) { setValue(Key::exchangeRatesBaseAddress, v); }
    QString lastIncomeAccountID() const { return text(Key::lastIncomeAccountID); }
    void setLastIncomeAccountID(const QString& v) { setValue(Key::lastIncomeAccountID, v); }
    QString dashboardAccountingBasis() const { return text(Key::dashboardAccountingBasis); }
    void setDashboardAccountingBasis(const QString& v) { setValue(Key::dashboardAccountingBasis, v); }
    double dashTotalIncome() const { return number(Key::dashTotalIncome); }
    void setDashTotalIncome(double v) { setValue(Key::dashTotalIncome, v); }
    double dashTotalExpense() const { return number(Key::dashTotalExpense); }
    void setDashTotalExpense(double v) { setValue(Key::dashTotalExpense, v); }
    double dashTotalVariableEstimate() const { return number(Key::dashTotalVariableEstimate); }
    void setDashTotalVariableEstimate(double v) { setValue(Key::dashTotalVariableEstimate, v); }
    double dashPendingIncome() const { return number(Key::dashPendingIncome); }
    void setDashPendingIncome(double v) { setValue(Key::dashPendingIncome, v); }
    double dashPendingExpense() const { return number(Key::dashPendingExpense); }
    void setDashPendingExpense(double v) { setValue(Key::dashPendingExpense, v); }
    double dashCurrentLiquidity() const { return number(Key::dashCurrentLiquidity); }
    void setDashCurrentLiquidity(double v) { setValue(Key::dashCurrentLiquidity, v); }
    bool showVariableEstimates() const { return flag(Key::showVariableEstimates); }
    void setShowVariableEstimates(bool v) { setValue(Key::showVariableEstimates, v); }
    bool includeVariableIncomeInAccrual() const { return flag(Key::includeVariableIncomeInAccrual); }
    void setIncludeVariableIncomeInAccrual(bool v) { setValue(Key::includeVariableIncomeInAccrual, v); }
    QByteArray liquidityAlertsData() const { return value(Key::liquidityAlertsData).toByteArray(); }
    void setLiquidityAlertsData(const QByteArray& v) { setValue(Key::liquidityAlertsData, v); }
    double lastLiquidityCheckDate() const { return number(Key::lastLiquidityCheckDate); }
    void setLastLiquidityCheckDate(double v) { setValue(Key::lastLiquidityCheckDate, v); }
    QString lastLiquidityCheckHash() const { return text(Key::lastLiquidityCheckHash); }
    void setLastLiquidityCheckHash(const QString& v) { setValue(Key::lastLiquidityCheckHash, v); }
    double lastUserFinancialEditDate() const { return number(Key::lastUserFinancialEditDate); }
    void setLastUserFinancialEditDate(double v) { setValue(Key::lastUserFinancialEditDate, v); }
    double firstFinancialActivityDate() const { return number(Key::firstFinancialActivityDate); }
    void setFirstFinancialActivityDate(double v) { setValue(Key::firstFinancialActivityDate, v); }
    QByteArray dismissedAlertIds() const { return value(Key::dismissedAlertIds).toByteArray(); }
    void setDismissedAlertIds(const QByteArray& v) { setValue(Key::dismissedAlertIds, v); }
    QString lastLiquidityModelUsed() const { return text(Key::lastLiquidityModelUsed); }
    void setLastLiquidityModelUsed(const QString& v) { setValue(Key::lastLiquidityModelUsed, v); }
    bool hasSeenHomeTutorial() const { return flag(Key::hasSeenHomeTutorial); }
    void setHasSeenHomeTutorial(bool v) { setValue(Key::hasSeenHomeTutorial, v); }
    bool hasSeenPendingSectionTutorial() const { return flag(Key::hasSeenPendingSectionTutorial); }
    void setHasSeenPendingSectionTutorial(bool v) { setValue(Key::hasSeenPendingSectionTutorial, v); }
    bool hasSeenFirstAlertDismissalTutorial() const { return flag(Key::hasSeenFirstAlertDismissalTutorial); }
    void setHasSeenFirstAlertDismissalTutorial(bool v) { setValue(Key::hasSeenFirstAlertDismissalTutorial, v); }
    bool includeLongTermInRecurringMonthly() const { return flag(Key::includeLongTermInRecurringMonthly); }
    void setIncludeLongTermInRecurringMonthly(bool v) { setValue(Key::includeLongTermInRecurringMonthly, v); }
    QString selectedAIProvider() const { return text(Key::selectedAIProvider); }
    void setSelectedAIProvider(const QString& v) { setValue(Key::selectedAIProvider, v); }
    // The assistant button's first input: "mic" (also when unset) or "keyboard".
    QString aiDefaultInputMode() const { return text(Key::aiDefaultInputMode); }
    void setAIDefaultInputMode(const QString& v) { setValue(Key::aiDefaultInputMode, v); }
    // The home screen's last written analysis of the user's finances.
    QString financeAIAnalysis() const { return text(Key::financeAIAnalysis); }
    void setFinanceAIAnalysis(const QString& v) { setValue(Key::financeAIAnalysis, v); }
    QString geminiWorkerEndpoint() const { return text(Key::geminiWorkerEndpoint); }
    void setGeminiWorkerEndpoint(const QString& v) { setValue(Key::geminiWorkerEndpoint, v); }
    QString geminiSelectedModel() const { return text(Key::geminiSelectedModel); }
    void setGeminiSelectedModel(const QString& v) { setValue(Key::geminiSelectedModel, v); }
    QString geminiVendorBaseAddress() const { return text(Key::geminiVendorBaseAddress); }
    void setGeminiVendorBaseAddress(const QString& v) { setValue(Key::geminiVendorBaseAddress, v); }
    QString geminiDirectApiKeyPlainCopy() const { return text(Key::geminiDirectApiKeyPlainCopy); }
    void setGeminiDirectApiKeyPlainCopy(const QString& v) { setValue(Key::geminiDirectApiKeyPlainCopy, v); }
    QString geminiAppSecretPlainCopy() const { return text(Key::geminiAppSecretPlainCopy); }
    void setGeminiAppSecretPlainCopy(const QString& v) { setValue(Key::geminiAppSecretPlainCopy, v); }
    bool enableCardTiltEffect() const { return flag(Key::enableCardTiltEffect); }
    void setEnableCardTiltEffect(bool v) { setValue(Key::enableCardTiltEffect, v); }
    // The privacy switches, each off by default (the privacy manager reacts to their writes).
    bool privacySplashOnMultitask() const { return flag(Key::privacySplashOnMultitask); }
    void setPrivacySplashOnMultitask(bool v) { setValue(Key::privacySplashOnMultitask, v); }
    bool privacyProximityEnabled() const { return flag(Key::privacyProximityEnabled); }
    void setPrivacyProximityEnabled(bool v) { setValue(Key::privacyProximityEnabled, v); }
    bool privacyTiltAngleEnabled() const { return flag(Key::privacyTiltAngleEnabled); }
    void setPrivacyTiltAngleEnabled(bool v) { setValue(Key::privacyTiltAngleEnabled, v); }
    bool preferEmojisAsIcons() const { return flag(Key::preferEmojisAsIcons); }
    void setPreferEmojisAsIcons(bool v) { setValue(Key::preferEmojisAsIcons, v); }
    bool spotlightLegacyPurgeV2Done() const { return flag(Key::spotlightLegacyPurgeV2Done); }
    void setSpotlightLegacyPurgeV2Done(bool v) { setValue(Key::spotlightLegacyPurgeV2Done, v); }
    double lastCloudKitSyncTimestamp() const { return number(Key::lastCloudKitSyncTimestamp); }
    void setLastCloudKitSyncTimestamp(double v) { setValue(Key::lastCloudKitSyncTimestamp, v); }
    QString chatListSortOption() const { return text(Key::chatListSortOption); }
    void setChatListSortOption(const QString& v) { setValue(Key::chatListSortOption, v); }
    QVariantMap importAccountsByLayout() const { return value(Key::importAccountsByLayout).toMap(); }
    void setImportAccountsByLayout(const QVariantMap& v) { setValue(Key::importAccountsByLayout, v); }
    QString sharedBaseCurrencyCode() const { return text(Key::sharedBaseCurrencyCode); }
    void setSharedBaseCurrencyCode(const QString& v) { setValue(Key::sharedBaseCurrencyCode, v); }
    bool sharedCurrencyAutomatic() const { return flag(Key::sharedCurrencyAutomatic); }
    void setSharedCurrencyAutomatic(bool v) { setValue(Key::sharedCurrencyAutomatic, v); }
    bool sharedUserCustomizedLanguage() const { return flag(Key::sharedUserCustomizedLanguage); }
    void setSharedUserCustomizedLanguage(bool v) { setValue(Key::sharedUserCustomizedLanguage, v); }
    QString sharedSelectedLanguage() const { return text(Key::sharedSelectedLanguage); }
    void setSharedSelectedLanguage(const QString& v) { setValue(Key::sharedSelectedLanguage, v); }
    QString sharedEffectiveLanguage() const { return text(Key::sharedEffectiveLanguage); }
    void setSharedEffectiveLanguage(const QString& v) { setValue(Key::sharedEffectiveLanguage, v); }
    // The theme colour as the widgets read it, copied there by the appearance screen.
    QString sharedAppThemeColor() const { return text(Key::sharedAppThemeColor); }
    void setSharedAppThemeColor(const QString& v) { setValue(Key::sharedAppThemeColor, v); }

signals:
    // Any declared key changed (after its own signal).
    void changed(AppSettings::Key key);

    void appThemeColorChanged();
    void hasCompletedOnboardingChanged();
    void hasMigratedDefaultToGreenChanged();
    void baseCurrencyCodeChanged();
    void isCurrencyAutomaticChanged();
    void hasUserCustomizedCurrencyChanged();
    void hasUserCustomizedLanguageChanged();
    void appSelectedLanguageChanged();
    void hasMigratedToAppGroupChanged();
    void enableCloudKitSyncChanged();
    void cloudKitStatusDetailChanged();
    void cachedExchangeRatesChanged();
    void lastExchangeRatesUpdateChanged();
    void exchangeRatesFetchTimesChanged();
    void exchangeRatesBaseAddressChanged();
    void lastIncomeAccountIDChanged();
    void dashboardAccountingBasisChanged();
    void dashTotalIncomeChanged();
    void dashTotalExpenseChanged();
    void dashTotalVariableEstimateChanged();
    void dashPendingIncomeChanged();
    void dashPendingExpenseChanged();
    void dashCurrentLiquidityChanged();
    void showVariableEstimatesChanged();
    void includeVariableIncomeInAccrualChanged();
    void liquidityAlertsDataChanged();
    void lastLiquidityCheckDateChanged();
    void lastLiquidityCheckHashChanged();
    void lastUserFinancialEditDateChanged();
    void firstFinancialActivityDateChanged();
    void dismissedAlertIdsChanged();
    void lastLiquidityModelUsedChanged();
    void hasSeenHomeTutorialChanged();
    void hasSeenPendingSectionTutorialChanged();
    void hasSeenFirstAlertDismissalTutorialChanged();
    void includeLongTermInRecurringMonthlyChanged();
    void selectedAIProviderChanged();
    void aiDefaultInputModeChanged();
    void financeAIAnalysisChanged();
    void geminiWorkerEndpointChanged();
    void geminiSelectedModelChanged();
    void geminiVendorBaseAddressChanged();
    void geminiDirectApiKeyPlainCopyChanged();
    void geminiAppSecretPlainCopyChanged();
    void enableCardTiltEffectChanged();
    void privacySplashOnMultitaskChanged();
    void privacyProximityEnabledChanged();
    void privacyTiltAngleEnabledChanged();
    void preferEmojisAsIconsChanged();
    void spotlightLegacyPurgeV2DoneChanged();
    void lastCloudKitSyncTimestampChanged();
    void chatListSortOptionChanged();
    void importAccountsByLayoutChanged();
    void sharedBaseCurrencyCodeChanged();
    void sharedCurrencyAutomaticChanged();
    void sharedUserCustomizedLanguageChanged();
    void sharedSelectedLanguageChanged();
    void sharedEffectiveLanguageChanged();
    void sharedAppThemeColorChanged();

private:
    // The suite holding a key; settings over the program's suites follow the shared suites when they are
    // reopened (under another home).
    PreferenceSuite* suite(Suite which) const;
    void watch(Suite which, PreferenceSuite* suite) const;
    void suiteValueChanged(Suite which, const QString& name);
    void store(const QList<std::pair<Key, QVariant>>& values, bool deferred);

    QString text(Key key) const { return value(key).toString(); }
    bool flag(Key key) const { return value(key).toBool(); }
    double number(Key key) const { return value(key).toDouble(); }

    const bool m_followsShared = false;
    mutable std::recursive_mutex m_mutex;
    mutable std::array<QPointer<PreferenceSuite>, 2> m_suites;
    mutable std::array<QMetaObject::Connection, 2> m_connections;
};
