/*
 * Holds the assistant input's state and signals its changes to QML and C++ readers. Most flags
 * share stateChanged and skip equal values, while the tab and the prompt, listening and processing
 * values signal each assignment. A screen's summary may stay a stored function until a reader asks
 * for it or its source is destroyed; takeSummary and writeSummary manage that pending function
 * together.
 */
#include "Views/Styling/AssistantInputState.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQmlEngine>

#include "App/AppServices.h"
#include "Platform/Clock.h"
#include "Views/Styling/AssistantServices.h"
#include "Views/Styling/ServicesLookup.h"

// The constructor is private, out of std::make_unique's reach, so the object is created with new
// here.
std::unique_ptr<AssistantInputState> AssistantInputState::make()
{
    return std::unique_ptr<AssistantInputState>(new AssistantInputState);
}

AssistantInputState* AssistantInputState::create(QQmlEngine* engine, QJSEngine*)
{
    auto* instance = ServicesLookup::area<AssistantInputState>(engine);
    // Without this the engine would take ownership of the returned singleton and delete an object
    // that C++ still owns.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

void AssistantInputState::setCurrentTab(int tab)
{
    // Written on every tap, also with the same value.
    m_currentTab = tab;
    emit currentTabChanged();
}

void AssistantInputState::setKeyboardActive(bool active)
{
    if (m_keyboardActive == active)
        return;
    m_keyboardActive = active;
    emit stateChanged();
}

void AssistantInputState::setFloatingChatSession(const QVariant& session, const QUuid& id)
{
    m_floatingSession = session;
    // The id is kept only beside a valid session, so clearing with an invalid QVariant also clears
    // the id, whatever was passed.
    m_floatingSessionId = session.isValid() ? id : QUuid();
    emit stateChanged();
}

void AssistantInputState::setViewingChatDetail(bool viewing)
{
    if (m_viewingChatDetail == viewing)
        return;
    m_viewingChatDetail = viewing;
    emit stateChanged();
}

void AssistantInputState::setActiveChatSessionId(const QUuid& id)
{
    if (m_activeSessionId == id)
        return;
    m_activeSessionId = id;
    emit stateChanged();
}

void AssistantInputState::setKeyboardDismissing(bool dismissing)
{
    if (m_keyboardDismissing == dismissing)
        return;
    m_keyboardDismissing = dismissing;
    emit stateChanged();
}

void AssistantInputState::setForceInline(bool inline_)
{
    if (m_forceInline == inline_)
        return;
    m_forceInline = inline_;
    emit stateChanged();
}

void AssistantInputState::setPromptText(const QString& text)
{
    m_promptText = text;
    emit promptTextChanged();
}

void AssistantInputState::setListening(bool listening)
{
    m_listening = listening;
    emit listeningChanged();
}

void AssistantInputState::setProcessing(bool processing)
{
    m_processing = processing;
    emit processingChanged();
}

void AssistantInputState::activateKeyboard()
{
    if (!m_haptics)
        AppServices::stopForMissing(AssistantServices::name);
    m_haptics->lightImpact();
    m_keyboardActive = true;
    emit stateChanged();
}

// Only the set currently held is dropped. If another set was handed over in the meantime, taking
// back the earlier one changes nothing.
void AssistantInputState::takeHaptics(const AssistantServices& haptics)
{
    if (m_haptics == &haptics)
        m_haptics = nullptr;
}

void AssistantInputState::dismissKeyboard()
{
    setKeyboardActive(false);
}

void AssistantInputState::updateScreenContext(const QString& screenName, int tabIndex, const QString& visibleSummary)
{
    // Drops a writer still pending from the previous screen, which would otherwise overwrite this
    // summary at the next read.
    takeSummary(nullptr, {});
    const Date now = Clock::now();
    m_screenContext = { screenName, tabIndex, visibleSummary, now.timeIntervalSinceReferenceDate() };
    emit screenContextChanged();
}

void AssistantInputState::updateScreenContext(const QString& screenName, int tabIndex, const QObject& source, std::function<QString()> write)
{
    takeSummary(&source, std::move(write));
    const Date now = Clock::now();
    m_screenContext = { screenName, tabIndex, QString(), now.timeIntervalSinceReferenceDate() };
    emit screenContextChanged();
}

// Replaces the pending writer and its tie to a source; a null source or empty function leaves no
// connection.
void AssistantInputState::takeSummary(const QObject* source, std::function<QString()> write)
{
    // The old source must be let go first, or its destruction would run the new writer too early.
    disconnect(m_summarySource);
    m_writeSummary = std::move(write);
    if (source && m_writeSummary)
        m_summarySource = connect(source, &QObject::destroyed, this, [this] {
            // Past the program's end what it reads is gone too: nothing is written.
            if (QCoreApplication::instance())
                writeSummary();
            else
                takeSummary(nullptr, {});
        });
}

// Runs the pending writer at most once and stores its text. Const because readers trigger it,
// hence the mutable members. The timestamp stays that of the report and no signal is sent.
void AssistantInputState::writeSummary() const
{
    if (!m_writeSummary)
        return;
    // Taken first: a read while it writes finds none to write.
    const std::function<QString()> write = std::move(m_writeSummary);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly for the
    // check above to hold.
    m_writeSummary = {};
    disconnect(m_summarySource);
    m_screenContext.visibleSummary = write();
}

// The reference is to the live member: a later update or reset changes what it shows.
const AssistantInputState::ScreenContext& AssistantInputState::currentScreenContext() const
{
    writeSummary();
    return m_screenContext;
}

std::optional<AppScreenContext> AssistantInputState::reportedScreenContext() const
{
    const ScreenContext& s = currentScreenContext();
    // Both must be unset to mean "never reported": a named screen stamped exactly at the reference
    // date still counts.
    if (s.timestamp == 0 && s.screenName.isEmpty())
        return std::nullopt;
    return AppScreenContext { s.screenName, s.tabIndex, s.visibleSummary, Date(s.timestamp) };
}

// All fields are cleared before the first signal, so a slot reading several properties sees no mix
// of old and new. The haptics stay in place.
void AssistantInputState::reset()
{
    m_currentTab = 0;
    m_keyboardActive = false;
    m_floatingSession = {};
    m_floatingSessionId = {};
    m_keyboardDismissing = false;
    m_viewingChatDetail = false;
    m_activeSessionId = {};
    // Precedes clearing the context, so no earlier writer can fill the fresh one.
    takeSummary(nullptr, {});
    m_screenContext = {};
    m_forceInline = false;
    m_promptText.clear();
    m_listening = false;
    m_processing = false;
    emit currentTabChanged();
    emit stateChanged();
    emit screenContextChanged();
    emit promptTextChanged();
    emit listeningChanged();
    emit processingChanged();
}

#include "moc_AssistantInputState.cpp"
