/*
 * Feeds the settings screen by reading values from the stored settings, the language manager and
 * the assistant service, and turning them into text through FinanceSettingsRules. Choices are
 * written back to those stores without a signal of their own, and the row updates when the store's
 * change signal comes back through followSettings or the language callback. Under QML the object
 * is built first and gets its store and message board in classBegin, while the other public
 * constructor receives them directly. The amount repair runs asynchronously, with m_repair serving
 * both as the watcher and as the "running" flag.
 */
#include "Views/Settings/FinanceSettingsViewModel.h"

#include "CofreloVersion.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QVariantMap>

#include "Assistant/Cloud/GeminiService.h"
#include "Assistant/FinanceAIService.h"
#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Platform/AppIdentity.h"
#include "Platform/AppSettings.h"
#include "Services/Import/Persistence/FinanceImportActor.h"
#include "Services/Import/Persistence/ImportWriteError.h"
#include "UI/ThemeColorPresets.h"
#include "Views/Settings/FinanceSettingsRules.h"
#include "Views/Settings/SettingsLogging.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"
#include "Views/Styling/ServicesLookup.h"

namespace {

const QString termsOfUseAddress = QStringLiteral("https://orvik.app/terminos");
const QString privacyPolicyAddress = QStringLiteral("https://orvik.app/privacidad");

// Both the rating row's visibility and its action use this one link, so the row is not offered
// when there is nothing to open. The store id and host are fixed at build time, which is why
// showsStoreRating can be a constant property.
QUrl storeReview()
{
    return FinanceSettingsRules::storeReviewUrl(QStringLiteral(COFRELO_APP_STORE_ID), QStringLiteral(COFRELO_APP_STORE_WEB_HOST));
}

} // namespace

// Passes null for the store, the assistant and the board because QML ties an object to its engine
// after the constructor has run. classBegin fills in the first and the last, and assistantFooter
// looks the assistant up when asked.
FinanceSettingsViewModel::FinanceSettingsViewModel(QObject* parent)
    : FinanceSettingsViewModel(nullptr, nullptr, nullptr, parent)
{
}

void FinanceSettingsViewModel::classBegin()
{
    m_container = ServicesLookup::store(this).opened();
    observe(ServicesLookup::messageBoard(this));
}

// The settings are handed over in the body, once the shared constructor has finished, and the
// handle's callback is followSettings. The board is already observed by then, so classBegin is not
// needed on this path.
FinanceSettingsViewModel::FinanceSettingsViewModel(AppSettings& settings, ModelContainer* container, FinanceAIService& assistant,
    NotificationCenter& board, QObject* parent)
    : FinanceSettingsViewModel(container, &assistant, &board, parent)
{
    m_settings.set(settings);
}

FinanceSettingsViewModel::FinanceSettingsViewModel(ModelContainer* container, FinanceAIService* assistant, NotificationCenter* board, QObject* parent)
    : QObject(parent)
    , m_container(container)
    , m_assistant(assistant)
    , m_reportAddress(AppIdentity::reportAddress())
{
    // These texts are built from translated sentences, so a language change must announce them as
    // changed although no stored value moved. currencyChanged also covers the code and the
    // automatic flag, which are simply read again.
    ServicesLookup::followLanguage(*this, [this] {
        emit languageChanged();
        emit mailErrorMessageChanged();
        emit currencyChanged();
        emit inputModeChanged();
        emit assistantFooterChanged();
    });
    if (board)
        observe(*board);
}

// Links the stored values to this screen's signals, so a change made elsewhere refreshes the rows
// just like one made here. The code and the automatic switch share currencyChanged because the
// row's text depends on both.
void FinanceSettingsViewModel::followSettings(AppSettings& settings)
{
    // What a currency change means beyond this screen is the program's (AppFollowUps).
    connect(&settings, &AppSettings::baseCurrencyCodeChanged, this, &FinanceSettingsViewModel::currencyChanged);
    connect(&settings, &AppSettings::isCurrencyAutomaticChanged, this, &FinanceSettingsViewModel::currencyChanged);
    connect(&settings, &AppSettings::aiDefaultInputModeChanged, this, &FinanceSettingsViewModel::inputModeChanged);
    connect(&settings, &AppSettings::selectedAIProviderChanged, this, &FinanceSettingsViewModel::assistantFooterChanged);
}

// Must run before showHomeTutorial or showIntroduction, since both post through the m_board set
// here. The subpage flag is tested when the notification arrives, not at registration, so a later
// setIsSubpage still counts. The token is kept as a member because the callback uses this object.
void FinanceSettingsViewModel::observe(NotificationCenter& board)
{
    m_board = &board;
    m_resetObserver = board.addObserver(ShellNotifications::resetSettingsToRoot, [this](const Notification&) {
        if (!m_isSubpage)
            emit resetToRootRequested();
    });
}

FinanceSettingsViewModel::~FinanceSettingsViewModel()
{
    // A repair still running ends before the actor goes (its destructor waits); its answer is
    // no longer wanted.
    if (m_repair)
        m_repair->disconnect(this);
}

void FinanceSettingsViewModel::setIsSubpage(bool subpage)
{
    if (m_isSubpage == subpage)
        return;
    m_isSubpage = subpage;
    emit isSubpageChanged();
}

QString FinanceSettingsViewModel::currencyText() const
{
    return FinanceSettingsRules::currencyRowText(isCurrencyAutomatic(), baseCurrencyCode());
}

QString FinanceSettingsViewModel::baseCurrencyCode() const
{
    return m_settings.get().baseCurrencyCode();
}

bool FinanceSettingsViewModel::isCurrencyAutomatic() const
{
    return m_settings.get().isCurrencyAutomatic();
}

void FinanceSettingsViewModel::setShowingCurrencyPicker(bool showing)
{
    if (m_showingCurrencyPicker == showing)
        return;
    m_showingCurrencyPicker = showing;
    emit showingCurrencyPickerChanged();
}

// The "value" of an entry is the raw value that currentLanguage reports and chooseLanguage takes
// back, so the menu can match its selection without looking at the displayed text.
QVariantList FinanceSettingsViewModel::languageOptions() const
{
    QVariantList out;
    for (const AppLanguage language : AppLanguages::allCases())
        out.append(QVariantMap { { QStringLiteral("value"), AppLanguages::rawValue(language) },
            { QStringLiteral("text"), AppLanguages::displayName(language) } });
    return out;
}

QString FinanceSettingsViewModel::currentLanguage() const
{
    return AppLanguages::rawValue(ServicesLookup::language(this).currentAppLanguage());
}

QString FinanceSettingsViewModel::languageDisplayText() const
{
    const LocalizationManager& languages = ServicesLookup::language(this);
    return FinanceSettingsRules::languageDisplayText(languages.currentAppLanguage(), languages.effectiveLanguageCode());
}

QString FinanceSettingsViewModel::inputMode() const
{
    return m_settings.get().aiDefaultInputMode();
}

// Emits nothing itself: inputModeChanged follows from the settings' own signal, connected in
// followSettings, and refreshes the mode, its text and its symbol together.
void FinanceSettingsViewModel::setInputMode(const QString& mode)
{
    m_settings.get().setAIDefaultInputMode(mode);
}

QString FinanceSettingsViewModel::inputModeText() const
{
    return FinanceSettingsRules::inputModeText(inputMode());
}

QString FinanceSettingsViewModel::inputModeSymbol() const
{
    return FinanceSettingsRules::inputModeSymbol(inputMode());
}

// An assistant given at construction wins over the engine's. The model name is asked for only when
// Gemini is the active provider; otherwise the rule gets an empty name.
QString FinanceSettingsViewModel::assistantFooter() const
{
    const FinanceAIService& assistant = m_assistant ? *m_assistant : ServicesLookup::assistant(this);
    const bool cloud = assistant.activeProvider() == AIProvider::Gemini;
    return FinanceSettingsRules::assistantFooter(cloud, cloud ? assistant.defaultModelDisplayName() : QString());
}

// Takes the version from the same diagnostics as the report mail, so the row and a report name the
// same one.
QString FinanceSettingsViewModel::versionText() const
{
    return FinanceSettingsRules::versionText(FinanceSettingsRules::MailDiagnostics::current().shortVersion);
}

bool FinanceSettingsViewModel::showsStoreRating() const
{
    return !storeReview().isEmpty();
}

bool FinanceSettingsViewModel::showsReportRow() const
{
    return !m_reportAddress.isEmpty();
}

// Trims before comparing, so an address differing only in outer spaces changes nothing. One made
// of spaces becomes empty, which hides the report row and turns openBugReportMail into a no-op.
// The alert's sentence contains the address, hence the second signal.
void FinanceSettingsViewModel::setReportAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed == m_reportAddress)
        return;
    m_reportAddress = trimmed;
    emit reportAddressChanged();
    emit mailErrorMessageChanged();
}

void FinanceSettingsViewModel::setShowingMailErrorAlert(bool showing)
{
    if (m_showingMailErrorAlert == showing)
        return;
    m_showingMailErrorAlert = showing;
    emit showingMailErrorAlertChanged();
}

QString FinanceSettingsViewModel::mailErrorMessage() const
{
    return FinanceSettingsRules::mailErrorMessage(m_reportAddress);
}

// Runs at each appearance, not once per object. The two preference repairs finish before this
// returns, while the amount repair may go on in the background.
void FinanceSettingsViewModel::appeared()
{
    AppSettings& settings = m_settings.get();
    if (GeminiService::repairStoredEndpoint(settings, GeminiService::builtInDeployment()))
        qCInfo(lcSettings) << "The assistant's proxy address was reset to the built-in one";
    ThemeColorPresets::migrateDefaultThemeColor(settings);
    repairNegativeAmounts();
}

// Does nothing without a store, or while an earlier run is unfinished. The actor is created on the
// first run and kept for later ones.
void FinanceSettingsViewModel::repairNegativeAmounts()
{
    if (!m_container || m_repair)
        return;
    if (!m_actor)
        m_actor = std::make_unique<FinanceImportActor>(*m_container, ServicesLookup::exchangeRates(this), ServicesLookup::get<ImportCrew>(this));
    m_repair = std::make_unique<QFutureWatcher<int>>();
    // Connected before setFuture so that the end of a very quick run cannot be missed.
    connect(m_repair.get(), &QFutureWatcher<int>::finished, this, [this] {
        // -1 stands for failure until a result arrives. With 3 repaired amounts, 3 is logged and
        // reported; with none, 0 is reported without a log line; after an ImportWriteError the
        // value stays -1.
        int repaired = -1;
        try {
            repaired = m_repair->future().result();
            if (repaired > 0)
                qCInfo(lcSettings) << "Negative movement amounts made positive:" << repaired;
        } catch (const ImportWriteError& error) {
            qCWarning(lcSettings).noquote() << "The negative-amount repair failed:" << error.storeError().toString();
        }
        // Cleared before the signals, so listeners read isRepairingAmounts as false and may
        // already start another run through appeared().
        m_repair.reset();
        emit isRepairingAmountsChanged();
        emit amountRepairFinished(repaired);
    });
    m_repair->setFuture(m_actor->sanitizeNegativeAmounts());
    emit isRepairingAmountsChanged();
}

void FinanceSettingsViewModel::chooseCurrency(const QString& code)
{
    m_settings.get().setBaseCurrencyCode(code);
}

void FinanceSettingsViewModel::chooseAutomaticCurrency()
{
    m_settings.get().setIsCurrencyAutomatic(true);
}

// A raw value that matches no known language is ignored and the current choice stays.
void FinanceSettingsViewModel::chooseLanguage(const QString& rawValue)
{
    if (const auto language = AppLanguages::fromRawValue(rawValue))
        ServicesLookup::language(this).setLanguage(*language);
}

void FinanceSettingsViewModel::openStoreReview()
{
    // No handler here takes the store application's own scheme, so the web page opens.
    const QUrl url = storeReview();
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

// Ends silently without an address. The alert appears when the link is invalid or the desktop
// refuses it; a successful openUrl means the link was handed on, not that a mail was sent.
void FinanceSettingsViewModel::openBugReportMail()
{
    if (m_reportAddress.isEmpty())
        return;
    const QUrl url = FinanceSettingsRules::mailtoUrl(m_reportAddress,
        FinanceSettingsRules::mailSubject(), FinanceSettingsRules::makeMailBody(FinanceSettingsRules::MailDiagnostics::current()));
    if (url.isValid() && QDesktopServices::openUrl(url))
        return;
    qCInfo(lcSettings) << "No mail program took the report link";
    setShowingMailErrorAlert(true);
}

// Copying also closes the alert, as its purpose is then fulfilled.
void FinanceSettingsViewModel::copySupportEmail()
{
    QGuiApplication::clipboard()->setText(m_reportAddress);
    setShowingMailErrorAlert(false);
}

// Only announces the request on the board; showing the tutorial is left to whoever observes it.
void FinanceSettingsViewModel::showHomeTutorial()
{
    m_board->post(ShellNotifications::requestShowHomeTutorial);
}

void FinanceSettingsViewModel::showIntroduction()
{
    m_board->post(ShellNotifications::showOnboarding);
}

void FinanceSettingsViewModel::openTermsOfUse()
{
    QDesktopServices::openUrl(QUrl(termsOfUseAddress));
}

void FinanceSettingsViewModel::openPrivacyPolicy()
{
    QDesktopServices::openUrl(QUrl(privacyPolicyAddress));
}

#include "moc_FinanceSettingsViewModel.cpp"
