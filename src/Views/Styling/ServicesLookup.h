#pragma once

class AppServices;
class FinanceContainerProvider;
class FinanceManager;
class QObject;
class QQmlEngine;

// The program's services as QML-created controllers find them: each QML engine is given the
// services of the program that made it, and a controller (or a C++ child of one) reads them
// from the engine that created it. Controllers built in C++ are handed their services instead,
// and their C++ children find what the nearest parent was handed.
namespace ServicesLookup {

void attach(QQmlEngine& engine, AppServices& services);

// The services of the QML engine that created `object` or its nearest parent; stops the process,
// naming `object`'s class, when none did.
AppServices& of(const QObject* object);

// The engine handed to `object` or its nearest parent (hand()), else the one of of(object).
const FinanceManager& engine(const QObject* object);
void hand(QObject& object, const FinanceManager& engine);

// The store of the QML engine that created `object` or its nearest parent (of(object)'s).
FinanceContainerProvider& store(const QObject* object);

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
    const FinanceManager& get() const { return ServicesLookup::engine(m_owner); }

private:
    QObject* m_owner;
};
