#pragma once

#include <functional>
#include <utility>

#include <QtGlobal>

// One service entry of a program's wiring. Calling it before it was wired stops the process
// with the entry's name: a missing service is a wiring fault, never a silent no-op.
template<class Signature>
class RequiredService;

template<class R, class... Args>
class RequiredService<R(Args...)> {
public:
    explicit RequiredService(const char* name)
        : m_name(name)
    {
    }
    RequiredService& operator=(std::function<R(Args...)> function)
    {
        m_function = std::move(function);
        return *this;
    }
    bool isWired() const { return bool(m_function); }
    const char* name() const { return m_name; }
    R operator()(Args... args) const
    {
        if (!m_function)
            qFatal("Service \"%s\" was called but never wired", m_name);
        return m_function(std::forward<Args>(args)...);
    }

private:
    const char* m_name;
    std::function<R(Args...)> m_function;
};
