#pragma once

#include <memory>

#include <QObject>
#include <QStringList>

#include "App/AppServiceList.h"

#define COFRELO_SERVICE_TYPE(accessor, Type, ...) class Type;
COFRELO_APP_SERVICES(COFRELO_SERVICE_TYPE)
#undef COFRELO_SERVICE_TYPE

// The services one program builds at start-up and owns for its whole run, as declared once in
// AppServiceList.h. Whoever builds a controller or a helper hands it the services it needs (a
// constructor or a setter), and QML-created controllers find them through the QML engine they
// were created by (Views/Styling/ServicesLookup). Asking for a service the program did not build
// stops the process with the service's name.
class AppServices : public QObject {
    Q_OBJECT
public:
    // The services' names, as a missing one is reported (`engineName` ...).
#define COFRELO_SERVICE_NAME(accessor, Type, shown, programs, ...) static constexpr const char* accessor##Name = shown;
    COFRELO_APP_SERVICES(COFRELO_SERVICE_NAME)
#undef COFRELO_SERVICE_NAME

    // The services `program` (one of AppProgram's) builds, leaving out those named in `without`
    // (a test starting a program's wiring with one missing); programs pass nothing.
    static std::unique_ptr<AppServices> forProgram(unsigned program, const QStringList& without = {});
    // The names of the services `program` builds, in the order it builds them.
    static QList<const char*> builtBy(unsigned program);
    static std::unique_ptr<AppServices> forApp(const QStringList& without = {}) { return build<AppProgram::app>(without); }
    static std::unique_ptr<AppServices> forNotificationWatcher(const QStringList& without = {}) { return build<AppProgram::notificationWatcher>(without); }
    static std::unique_ptr<AppServices> forReminderAgent(const QStringList& without = {}) { return build<AppProgram::reminderAgent>(without); }
    static std::unique_ptr<AppServices> forWidget(const QStringList& without = {}) { return build<AppProgram::widget>(without); }
    static std::unique_ptr<AppServices> forShortcuts(const QStringList& without = {}) { return build<AppProgram::shortcuts>(without); }
    static std::unique_ptr<AppServices> forTests(const QStringList& without = {}) { return build<AppProgram::tests>(without); }
    static std::unique_ptr<AppServices> forBenchmarks(const QStringList& without = {}) { return build<AppProgram::benchmarks>(without); }
    ~AppServices() override;
    // Stops the process: the service `name` was asked for but this program did not build it.
    [[noreturn]] static void stopForMissing(const char* name);

    // One accessor per service (`engine()` ...).
#define COFRELO_SERVICE_ACCESSOR(accessor, Type, shown, programs, ...) Type& accessor() const;
    COFRELO_APP_SERVICES(COFRELO_SERVICE_ACCESSOR)
#undef COFRELO_SERVICE_ACCESSOR

    // The donations belong to a layer above this one, which makes them (Intents).
    static std::shared_ptr<FinanceIntentDonationManager> makeDonations();

    // A service as kept: with what it reads that must outlive it (held beside it), and what ends it.
    template<class T>
    struct Kept {
        std::shared_ptr<T> service;
        std::shared_ptr<const void> over;
        void (*atEnd)(T&) = nullptr;
        Kept() = default;
        Kept(std::shared_ptr<T> made, std::shared_ptr<const void> keptOver = {}, void (*ending)(T&) = nullptr)
            : service(std::move(made))
            , over(std::move(keptOver))
            , atEnd(ending)
        {
        }
        Kept(Kept&& other) noexcept = default;
        Kept& operator=(Kept&& other) noexcept
        {
            end();
            service = std::move(other.service);
            over = std::move(other.over);
            atEnd = other.atEnd;
            return *this;
        }
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        ~Kept() { end(); }
        void end()
        {
            if (service && atEnd)
                atEnd(*service);
            service.reset();
            over.reset();
        }
    };

private:
    AppServices();
    // One build per program, so that a program links only the services it builds.
    template<unsigned program>
    static std::unique_ptr<AppServices> build(const QStringList& without);

#define COFRELO_SERVICE_MEMBER(accessor, Type, shown, programs, ...) Kept<Type> m_##accessor;
    COFRELO_APP_SERVICES(COFRELO_SERVICE_MEMBER)
#undef COFRELO_SERVICE_MEMBER
};

// Which accessor gives a program's service of type T (ServicesLookup reads them by their type).
template<class T>
struct AppServiceAccess;
#define COFRELO_SERVICE_ACCESS(accessor, Type, shown, programs, ...) \
    template<>                                                          \
    struct AppServiceAccess<Type> {                                     \
        static constexpr const char* name = shown;                      \
        static Type& of(const AppServices& s) { return s.accessor(); }  \
    };
COFRELO_APP_SERVICES(COFRELO_SERVICE_ACCESS)
#undef COFRELO_SERVICE_ACCESS
