#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>

#include <QtGlobal>

#include "App/AppServices.h"

#include "Intents/ShownDonations.h"

class QObject;
class QQmlEngine;

// The program's services as QML-created controllers find them: each QML engine is given the
// services of the program that made it, and a controller (or a C++ child of one) reads them
// from the engine that created it. Controllers built in C++ are handed their services instead,
// and their C++ children find what the nearest parent was handed. What is handed or given is kept
// by its type, and read back by the same type: a service of the wrong type does not compile.
namespace ServicesLookup {

void attach(QQmlEngine& engine, AppServices& services);

// The services of the QML engine that created `object` or its nearest parent (or that one of them
// is: a QML singleton asks with its engine); stops the process, naming `object`'s class, when
// none did.
AppServices& of(const QObject* object);

namespace detail {
// A type's key: the address of its tag (the services may be incomplete types here).
using Key = const void*;
template<class T>
struct KeyOf {
    static constexpr char tag = 0;
};
template<class T>
constexpr Key keyOf = &KeyOf<std::remove_const_t<T>>::tag;
// A program's service (declared in App/AppServiceList.h), as a lookup keys it.
template<class T>
concept ProgramService = requires(const AppServices& s) {
    { AppServiceAccess<std::remove_const_t<T>>::of(s) };
};
// A screen area's services name themselves (`Services::name`, as a missing one is reported).
template<class T>
concept AreaService = requires {
    { T::name } -> std::convertible_to<const char*>;
};
void handOver(QObject& object, Key key, const void* service);
// What was handed to `object` or its nearest parent under `key`; else, when a QML engine created
// one of them, `fromEngine` of its engine's services; stops the process when neither is there.
const void* lookUp(const QObject* object, Key key, const void* (*fromEngine)(AppServices&));
void giveArea(QQmlEngine& engine, Key key, void* services);
void handArea(QObject& object, Key key, void* services);
void* area(const QObject* object, Key key, const char* name, bool stopWhenUnreachable);
void whenReachable(QObject& owner, Key key, std::function<void()> start);
} // namespace detail

// The program's service of type T handed to `object` or its nearest parent, else that of the QML
// engine's services that created it.
template<detail::ProgramService T>
T& get(const QObject* object)
{
    using Service = std::remove_const_t<T>;
    return *static_cast<Service*>(const_cast<void*>(detail::lookUp(object, detail::keyOf<Service>, [](AppServices& s) -> const void* {
        return &AppServiceAccess<Service>::of(s);
    })));
}
// Hands `service` (one of the program's services, or one derived from it) to `object` and its
// children, before the QML engine's.
#define COFRELO_SERVICE_HAND(accessor, Type, shown, programs, ...)     \
    inline void hand(QObject& object, const Type& service)              \
    {                                                                   \
        detail::handOver(object, detail::keyOf<Type>, &service);        \
    }
COFRELO_APP_SERVICES(COFRELO_SERVICE_HAND)
#undef COFRELO_SERVICE_HAND

inline const FinanceManager& engine(const QObject* object)
{
    return get<const FinanceManager>(object);
}
inline PowerState& powerState(const QObject* object)
{
    return get<PowerState>(object);
}
inline FinanceSyncManager& watchSync(const QObject* object)
{
    return get<FinanceSyncManager>(object);
}

// A screen area's services (its hooks into other subsystems, such as DashboardServices), by
// their type: given to a QML engine by the program that built them (Shell's ScreenServices; null:
// the program builds none), handed to a controller or its parent by a C++ builder or a test.
template<detail::AreaService Services>
void attachArea(QQmlEngine& engine, Services* services)
{
    detail::giveArea(engine, detail::keyOf<Services>, services);
}
template<detail::AreaService Services>
void handArea(QObject& object, Services* services)
{
    detail::handArea(object, detail::keyOf<Services>, services);
}
// The area's services handed to `object` or its nearest parent, else those given to the QML
// engine that created it (or to `object` itself, an engine); stops the process, naming the area
// (or `object`'s class when no program's services reach it), when there are none.
template<detail::AreaService Services>
Services* area(const QObject* object)
{
    return static_cast<Services*>(detail::area(object, detail::keyOf<Services>, Services::name, true));
}
// The same, or null while nothing reaches `object` yet (nothing handed, no QML engine known).
template<detail::AreaService Services>
Services* areaIfReachable(const QObject* object)
{
    return static_cast<Services*>(detail::area(object, detail::keyOf<Services>, Services::name, false));
}
// Runs `start` once the area's services can be looked up from `owner` (area()): at once when
// they can, else when they are handed to `owner` or a parent, else at the next turn of the event
// loop (QML gives an object it creates its engine after the constructor); an object nothing
// reaches by then never runs it.
template<detail::AreaService Services>
void whenAreaReachable(QObject& owner, std::function<void()> start)
{
    detail::whenReachable(owner, detail::keyOf<Services>, std::move(start));
}

// The app's own managers.
// What a screen donates when shown, through the services of the QML engine that created
// `object` or its nearest parent.
ShownDonations shownDonations(const QObject* object);

// The assistant's services handed to `object` or its nearest parent, else those of of(object).
inline FinanceAIService& assistant(const QObject* object)
{
    return get<FinanceAIService>(object);
}
inline AIChatTaskManager& chatTasks(const QObject* object)
{
    return get<AIChatTaskManager>(object);
}

// The exchange rates handed to `object` or its nearest parent, else those of the engine handed
// there, else those of of(object).
const ExchangeRateService& exchangeRates(const QObject* object);
// Calls `changed` each time the rates of exchangeRates(&owner) change, while `owner` and they
// live; a follow that finds none yet starts as followMasking's does.
void followRates(QObject& owner, std::function<void()> changed);

// The cloud sync handed to `object` or its nearest parent, else its QML engine's services'.
inline FinanceCloudSyncManager& cloudSync(const QObject* object)
{
    return get<FinanceCloudSyncManager>(object);
}
// The store of the QML engine that created `object` or its nearest parent.
inline FinanceContainerProvider& store(const QObject* object)
{
    return get<FinanceContainerProvider>(object);
}
// The speech recogniser of the QML engine that created `object` or its nearest parent.
inline SpeechRecognizerManager& speech(const QObject* object)
{
    return get<SpeechRecognizerManager>(object);
}
// The message board handed to `object` or its nearest parent, else its QML engine's services'.
inline NotificationCenter& messageBoard(const QObject* object)
{
    return get<NotificationCenter>(object);
}
// The privacy manager handed to `object` or its nearest parent, else its QML engine's services'.
inline PrivacyManager& privacy(const QObject* object)
{
    return get<PrivacyManager>(object);
}
// Calls `changed` each time the amounts' masking turns on or off, through privacy(&owner), while
// `owner` lives. Where none is known yet (QML gives an object it creates its engine after the
// constructor), the follow starts when one is handed to `owner` or a parent, else at the next
// turn of the event loop. An object no services reach (a test's, handed none) has no masking
// to follow.
void followMasking(QObject& owner, std::function<void()> changed);

// The settings handed to `object` or its nearest parent, else those of the engine or the rates
// handed there, else those of of(object).
AppSettings& settings(const QObject* object);
// The settings of the services given to `engine`; stops the process when none were.
AppSettings& settings(const QQmlEngine& engine);
// Calls `follow` once with settings(&owner), for connecting to their signals, as soon as they
// can be looked up: at once, else when settings or an engine are handed to `owner` or a parent,
// else at the next turn of the event loop (QML gives an object it creates its engine after the
// constructor). An object nothing reaches by then follows nothing.
void followSettings(QObject& owner, std::function<void(AppSettings&)> follow);

// The language manager handed to `object` or its nearest parent, else its QML engine's services'
// (`object` may be the engine).
inline LocalizationManager& language(const QObject* object)
{
    return get<LocalizationManager>(object);
}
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

// A controller's engine: the one its constructor was given, or its builder handed it or a parent
// (a test, a parent built in C++), else the one of the QML engine that created `owner` or its
// parent, looked up when first needed.
class EngineHandle {
public:
    explicit EngineHandle(QObject* owner)
        : m_owner(owner)
    {
    }
    // For a constructor that takes the engine.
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
    void set(Services& services) { ServicesLookup::handArea(*m_owner, &services); }
    Services& get() const { return *ServicesLookup::area<Services>(m_owner); }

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
