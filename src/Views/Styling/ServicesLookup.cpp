#include "Views/Styling/ServicesLookup.h"

#include <atomic>
#include <unordered_map>

#include <QQmlEngine>
#include <QTimer>

#include "App/AppServices.h"
#include "App/PrivacyManager.h"
#include "Engine/FinanceManager.h"
#include "Language/ExchangeRateService.h"
#include "Language/LocalizationManager.h"

using ServicesLookup::detail::Key;

namespace {

[[noreturn]] void unreachable(const QObject* object)
{
    qFatal("%s asked for the program's services, but nothing handed them and no QML engine given them created it",
        object ? object->metaObject()->className() : "nothing");
}

// The QML engine `o` is (a QML singleton asks with its engine) or was created by.
const QQmlEngine* engineOf(const QObject* o)
{
    if (const auto* engine = qobject_cast<const QQmlEngine*>(o))
        return engine;
    return qmlEngine(o);
}

// What was handed to an object or given to a QML engine, by type: a child of it, which the
// object's one property points to.
class Handed : public QObject {
public:
    explicit Handed(QObject& object)
        : QObject(&object)
    {
    }
    // The program's services, given to a QML engine.
    AppServices* program = nullptr;
    std::unordered_map<Key, const void*> services;

    static constexpr const char* property = "cofreloHanded";
    static Handed* of(const QObject* o)
    {
        const QVariant handed = o->property(property);
        return handed.isValid() ? static_cast<Handed*>(handed.value<QObject*>()) : nullptr;
    }
    static Handed& on(QObject& o)
    {
        if (Handed* handed = of(&o))
            return *handed;
        auto* made = new Handed(o);
        o.setProperty(property, QVariant::fromValue<QObject*>(made));
        return *made;
    }
    // What is kept under `key`, if anything (a null one too: a program that builds none).
    std::optional<const void*> find(Key key) const
    {
        const auto found = services.find(key);
        if (found == services.end())
            return std::nullopt;
        return found->second;
    }
};

std::optional<const void*> handedTo(const QObject* o, Key key)
{
    if (const Handed* handed = Handed::of(o))
        return handed->find(key);
    return std::nullopt;
}

// What was handed or given so far; a lookup made before a later one is made again.
std::atomic<quint64> handings { 1 };

const Key engineKey = ServicesLookup::detail::keyOf<FinanceManager>;
const Key ratesKey = ServicesLookup::detail::keyOf<ExchangeRateService>;
const Key settingsKey = ServicesLookup::detail::keyOf<AppSettings>;

// Whether something was handed to `object` or its nearest parent under `key`, or its QML
// engine is known.
bool reachable(const QObject* object, Key key)
{
    // The settings are also those of an engine or rates handed there, the rates those of an engine.
    const bool settings = key == settingsKey;
    const bool rates = key == ratesKey;
    for (const QObject* o = object; o; o = o->parent()) {
        if (handedTo(o, key) || qmlEngine(o))
            return true;
        if (settings && (handedTo(o, ratesKey) || handedTo(o, engineKey)))
            return true;
        if (rates && handedTo(o, engineKey))
            return true;
    }
    return false;
}

// Work that waits for what is handed under `key` to its owner or a parent, or for the owner's
// QML engine: it runs when that is handed, else at the next turn of the event loop (QML has then
// given an object it created its engine), and not at all when neither is there by then.
class PendingStart : public QObject {
public:
    PendingStart(QObject& owner, Key key, std::function<void()> start)
        : QObject(&owner)
        , m_key(key)
        , m_start(std::move(start))
    {
        setObjectName(QString::fromLatin1(pendingName));
        QTimer::singleShot(0, this, [this] { run(true); });
    }
    static constexpr const char* pendingName = "cofreloPendingStart";
    // Runs the work when its services are reachable now; `last`: at the event loop's turn, after
    // which it no longer waits.
    void run(bool last)
    {
        if (m_done)
            return;
        if (reachable(parent(), m_key)) {
            m_done = true;
            m_start();
        } else if (!last) {
            return;
        }
        m_done = true;
        deleteLater();
    }

private:
    Key m_key;
    std::function<void()> m_start;
    bool m_done = false;
};

void startWhenReachable(QObject& owner, Key key, std::function<void()> start)
{
    if (reachable(&owner, key))
        start();
    else
        new PendingStart(owner, key, std::move(start));
}

// What waits under `object` for what was just handed to it runs now, if it can.
void startPending(QObject& object)
{
    for (QObject* child : object.findChildren<QObject*>(QString::fromLatin1(PendingStart::pendingName)))
        if (auto* pending = dynamic_cast<PendingStart*>(child))
            pending->run(false);
}

// What was handed to `object` or its nearest parent under `key`, else given to its QML engine
// (which may be null: a program that builds none); nothing when neither is reachable.
std::optional<const void*> findArea(const QObject* object, Key key, const char* name)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const std::optional<const void*> handed = handedTo(o, key))
            return handed;
        if (const QQmlEngine* engine = engineOf(o)) {
            if (const std::optional<const void*> given = handedTo(engine, key))
                return given;
            AppServices::stopForMissing(name);
        }
    }
    return std::nullopt;
}

} // namespace

namespace ServicesLookup {

void attach(QQmlEngine& engine, AppServices& services)
{
    Handed::on(engine).program = &services;
    ++handings;
}

Made Made::now(const QObject* object)
{
    Made made;
    made.m_handings = handings;
    made.m_parent = object->parent();
    made.m_engine = qmlEngine(object);
    return made;
}

bool Made::holdsFor(const QObject* object) const
{
    return m_handings == handings && m_parent == object->parent() && m_engine == qmlEngine(object);
}

AppServices& of(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const QQmlEngine* engine = engineOf(o)) {
            if (const Handed* given = Handed::of(engine); given && given->program)
                return *given->program;
            break;
        }
    }
    unreachable(object);
}

namespace detail {

void handOver(QObject& object, Key key, const void* service)
{
    Handed::on(object).services[key] = service;
    ++handings;
    startPending(object);
}

const void* lookUp(const QObject* object, Key key, const void* (*fromEngine)(AppServices&))
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const std::optional<const void*> handed = handedTo(o, key))
            return *handed;
        if (engineOf(o))
            return fromEngine(of(o));
    }
    unreachable(object);
}

void giveArea(QQmlEngine& engine, Key key, void* services)
{
    Handed::on(engine).services[key] = services;
}

void handArea(QObject& object, Key key, void* services)
{
    Handed::on(object).services[key] = services;
    startPending(object);
}

void* area(const QObject* object, Key key, const char* name, bool stopWhenUnreachable)
{
    if (const std::optional<const void*> services = findArea(object, key, name))
        return const_cast<void*>(*services);
    if (stopWhenUnreachable)
        unreachable(object);
    return nullptr;
}

void whenReachable(QObject& owner, Key key, std::function<void()> start)
{
    startWhenReachable(owner, key, std::move(start));
}

} // namespace detail

// Rates handed to `object` or its nearest parent, else those of the engine handed there, else
// its QML engine's.
const ExchangeRateService& exchangeRates(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const std::optional<const void*> handed = handedTo(o, ratesKey))
            return *static_cast<const ExchangeRateService*>(*handed);
        if (const std::optional<const void*> handed = handedTo(o, engineKey))
            return static_cast<const FinanceManager*>(*handed)->exchangeRates();
        if (qmlEngine(o))
            return of(o).exchangeRates();
    }
    unreachable(object);
}

void followRates(QObject& owner, std::function<void()> changed)
{
    startWhenReachable(owner, ratesKey, [o = &owner, changed = std::move(changed)] {
        QObject::connect(&exchangeRates(o), &ExchangeRateService::ratesChanged, o, changed);
    });
}

// The app's own managers.

ShownDonations shownDonations(const QObject* object)
{
    return ShownDonations(of(object).donations());
}

void followMasking(QObject& owner, std::function<void()> changed)
{
    startWhenReachable(owner, ServicesLookup::detail::keyOf<PrivacyManager>, [o = &owner, changed = std::move(changed)] {
        QObject::connect(&privacy(o), &PrivacyManager::hideMonetaryValuesChanged, o, changed);
    });
}

AppSettings& settings(const QObject* object)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (const std::optional<const void*> handed = handedTo(o, settingsKey))
            return *static_cast<AppSettings*>(const_cast<void*>(*handed));
        if (const std::optional<const void*> handed = handedTo(o, ratesKey))
            return static_cast<const ExchangeRateService*>(*handed)->settings();
        if (const std::optional<const void*> handed = handedTo(o, engineKey))
            return static_cast<const FinanceManager*>(*handed)->settings();
        if (qmlEngine(o))
            return of(o).settings();
    }
    unreachable(object);
}

void followLanguage(QObject& owner, std::function<void()> changed)
{
    startWhenReachable(owner, ServicesLookup::detail::keyOf<LocalizationManager>, [o = &owner, changed = std::move(changed)] {
        QObject::connect(&language(o), &LocalizationManager::languageChanged, o, changed);
    });
}

AppSettings& settings(const QQmlEngine& engine)
{
    return of(&engine).settings();
}

void followSettings(QObject& owner, std::function<void(AppSettings&)> follow)
{
    startWhenReachable(owner, settingsKey, [o = &owner, follow = std::move(follow)] { follow(settings(o)); });
}

} // namespace ServicesLookup
