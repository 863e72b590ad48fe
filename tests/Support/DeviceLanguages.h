#pragma once

#include <QByteArray>
#include <QList>

namespace testing_support {

// Sets the desktop's language variables (LANGUAGE and LANG; LC_ALL and LC_MESSAGES unset)
// for the life of the object. An empty LANGUAGE is left unset.
class DeviceLanguages {
public:
    DeviceLanguages(const QByteArray& language, const QByteArray& lang)
    {
        for (const char* name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
            m_saved.append({ name, qgetenv(name) });
        set(language, lang);
    }
    ~DeviceLanguages()
    {
        for (const auto& [name, value] : m_saved)
            value.isEmpty() ? qunsetenv(name) : qputenv(name, value);
    }
    DeviceLanguages(const DeviceLanguages&) = delete;
    DeviceLanguages& operator=(const DeviceLanguages&) = delete;

    void set(const QByteArray& language, const QByteArray& lang)
    {
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        language.isEmpty() ? qunsetenv("LANGUAGE") : qputenv("LANGUAGE", language);
        qputenv("LANG", lang);
    }

private:
    QList<std::pair<const char*, QByteArray>> m_saved;
};

} // namespace testing_support
