#pragma once

#include <functional>
#include <optional>

#include <QtGlobal>

#include "Intents/ShownDonations.h"

class AIChatTaskManager;
class AppServices;
class AppSettings;
class FinanceAIService;
class ExchangeRateService;
class FinanceCloudSyncManager;
class FinanceContainerProvider;
class FinanceManager;
class FinanceSyncManager;
class LocalizationManager;
class NotificationCenter;
class PowerState;
class PrivacyManager;
class QObject;
class QQmlEngine;
class SpeechRecognizerManager;

// The program's services as QML-created controllers find them: each QML engine is given the
// services of the program that made it, and a controller (or a C++ child of one) reads them
// from the engine that created it. Controllers built in C++ are handed their services instead,
// and their C++ children find what the nearest parent was handed.
namespace ServicesLookup {

void attach(QQmlEngine& engine, AppServices& services);

// The services of the QML engine that created `object` or its nearest parent (or that one of them
// is: a QML singleton asks with its engine); stops the process, naming `object`'s class, when
// none did.
AppServices& of(const QObject* object);

// The engine handed to `object` or its nearest parent (hand()), else the one of of(object).
const FinanceManager& engine(const QObject* object);
void hand(QObject& object, const FinanceManager& engine);

// The power state handed to `object` or its nearest parent, else its QML engine's services'.
PowerState& powerState(const QObject* object);
void hand(QObject& object, PowerState& power);

// The watch sync of the QML engine that created `object` or its nearest parent.
FinanceSyncManager& watchSync(const QObject* object);

// A screen area's services (its hooks into other subsystems, such as DashboardServices), by
// the area's name: given to a QML engine by the program that built them (Shell's
// ScreenServices), handed to a controller or its parent by a C++ builder or a test.
void attachArea(QQmlEngine& engine, const char* name, void* services);
void handArea(QObject& object, const char* name, void* services);
// The area's services handed to `object` or its nearest parent, else those given to the QML
// engine that created it (or to `object` itself, an engine); stops the process, naming the area (or `object`'s class when no
// program's services reach it), when there are none.
void* area(const QObject* object, const char* name);
// The same, or null while nothing reaches `object` yet (nothing handed, no QML engine known).
void* areaIfReachable(const QObject* object, const char* name);
// Runs `start` once the area's services can be looked up from `owner` (area()): at once when
// they can, else when they are handed to `owner` or a parent, else at the next turn of the event
// loop (QML gives an object it creates its engine after the constructor); an object nothing
// reaches by then never runs it.
void whenAreaReachable(QObject& owner, const char* name, std::function<void()> start);

// The app's own managers.
// What a screen donates when shown, through the services of the QML engine that created
// `object` or its nearest parent.
ShownDonations shownDonations(const QObject* object);

// The assistant's services handed to `object` or its nearest parent, else those of of(object).
FinanceAIService& assistant(const QObject* object);
void hand(QObject& object, FinanceAIService& assistant);
AIChatTaskManager& chatTasks(const QObject* object);
void hand(QObject& object, AIChatTaskManager& tasks);

// The exchange rates handed to `object` or its nearest parent, else those of the engine handed
// there, else those of of(object).
const ExchangeRateService& exchangeRates(const QObject* object);
void hand(QObject& object, const ExchangeRateService& rates);
// Calls `changed` each time the rates of exchangeRates(&owner) change, while `owner` and they
// live; a follow that finds none yet starts as followMasking's does.
void followRates(QObject& owner, std::function<void()> changed);

// The cloud sync handed to `object` or its nearest parent, else its QML engine's services'.
FinanceCloudSyncManager& cloudSync(const QObject* object);
void hand(QObject& object, FinanceCloudSyncManager& cloud);

// The store of the QML engine that created `object` or its nearest parent (of(object)'s).
FinanceContainerProvider& store(const QObject* object);

// The speech recogniser of the QML engine that created `object` or its nearest parent.
SpeechRecognizerManager& speech(const QObject* object);

// The message board handed to `object` or its nearest parent, else its QML engine's services'.
NotificationCenter& messageBoard(const QObject* object);
void hand(QObject& object, NotificationCenter& board);

// The privacy manager handed to `object` or its nearest parent, else its QML engine's services'.
PrivacyManager& privacy(const QObject* object);
void hand(QObject& object, PrivacyManager& privacy);
// Calls `changed` each time the amounts' masking turns on or off, through privacy(&owner), while
// `owner` lives. Where none is known yet (QML gives an object it creates its engine after the
// constructor), the follow starts when one is handed to `owner` or a parent, else at the next
// turn of the event loop. An object no services reach (a test's, handed none) has no masking
// to follow.
void followMasking(QObject& owner, std::function<void()> changed);

// The settings handed to `object` or its nearest parent, else those of the engine or the rates
// handed there, else those of of(object).
AppSettings& settings(const QObject* object);
void hand(QObject& object, AppSettings& settings);
// The settings of the services given to `engine`; stops the process when none were.
AppSettings& settings(const QQmlEngine& engine);
// Calls `follow` once with settings(&owner), for connecting to their signals, as soon as they
// can be looked up: at once, else when settings or an engine are handed to `owner` or a parent,
// else at the next turn of the event loop (QML gives an object it creates its engine after the
// constructor). An object nothing reaches by then follows nothing.
void followSettings(QObject& owner, std::function<void(AppSettings&)> follow);

// The language manager handed to `object` or its nearest parent, else its QML engine's services'
// (`object` may be the engine).
LocalizationManager& language(const QObject* object);
void hand(QObject& object, LocalizationManager& language);
// Calls `changed` each time the language changes, through language(&owner), while `owner` and the
// manager live; a follow that finds none yet starts as followMasking's does.
void followLanguage(QObject& owner, std::function<void()> changed);

// When a lookup for an object was made: what it found holds while nothing more is handed to any
// object or given to any QML engine, and the object keeps its parent and its QML engine.
class Made {
public:
    static Made now(const QObject* object);
    bool holdsFor(const QObject* object) const;

private:
    quint64 m_handings = 0;
    const QObject* m_parent = nullptr;
    const QQmlEngine* m_engine = nullptr;
};

} // namespace ServicesLookup

// A controller's engine: the one its builder handed (a test, a parent built in C++), else the
// one of the QML engine that created `owner` or its parent, looked up when first needed.
class EngineHandle {
public:
    explicit EngineHandle(QObject* owner)
        : m_owner(owner)
    {
    }
    void set(const FinanceManager& engine) { ServicesLookup::hand(*m_owner, engine); }
    const FinanceManager& get() const
    {
        if (!m_engine || !m_made.holdsFor(m_owner)) {
            m_made = ServicesLookup::Made::now(m_owner);
            m_engine = &ServicesLookup::engine(m_owner);
        }
        return *m_engine;
    }

private:
    QObject* m_owner;
    // The last lookup's, read again only when it may no longer hold.
    mutable const FinanceManager* m_engine = nullptr;
    mutable ServicesLookup::Made m_made;
};

// A controller's settings: those its builder handed (to it or a parent), else those of its
// engine or QML engine, looked up at first use. What follows them (connections to their
// signals) is set up then, by `follow`: a controller QML creates does not know its engine yet
// in its constructor.
class SettingsHandle {
public:
    explicit SettingsHandle(QObject* owner, std::function<void(AppSettings&)> follow = {})
        : m_owner(owner)
        , m_follow(std::move(follow))
    {
    }
    void set(AppSettings& settings)
    {
        ServicesLookup::hand(*m_owner, settings);
        (void)get();
    }
    AppSettings& get() const
    {
        if (!m_settings || !m_made.holdsFor(m_owner)) {
            m_made = ServicesLookup::Made::now(m_owner);
            m_settings = &ServicesLookup::settings(m_owner);
        }
        AppSettings& settings = *m_settings;
        if (m_follow && !m_following) {
            m_following = true;
            m_follow(settings);
        }
        return settings;
    }

private:
    QObject* m_owner;
    std::function<void(AppSettings&)> m_follow;
    mutable bool m_following = false;
    // The last lookup's, read again only when it may no longer hold.
    mutable AppSettings* m_settings = nullptr;
    mutable ServicesLookup::Made m_made;
};

// A controller's area services (`Services::name` names them): those its builder handed, else
// those of the QML engine that created `owner` or its parent, looked up at each call.
template<class Services>
class AreaServicesHandle {
public:
    explicit AreaServicesHandle(QObject* owner)
        : m_owner(owner)
    {
    }
    void set(Services& services) { ServicesLookup::handArea(*m_owner, Services::name, &services); }
    Services& get() const { return *static_cast<Services*>(ServicesLookup::area(m_owner, Services::name)); }

private:
    QObject* m_owner;
};

// A root screen's donations when shown: those its builder handed, else those of the QML engine
// that created it, looked up when first needed.
class ShownDonationsHandle {
public:
    explicit ShownDonationsHandle(QObject* owner)
        : m_owner(owner)
    {
    }
    void set(const ShownDonations& donations) { m_handed = donations; }
    ShownDonations get() const { return m_handed ? *m_handed : ServicesLookup::shownDonations(m_owner); }

private:
    QObject* m_owner;
    std::optional<ShownDonations> m_handed;
};
