#pragma once

#include <stdexcept>

#include <QString>

// A failure of the import pipeline that the import screens show as it is: every reader and
// step throws a subclass whose description is the user's Spanish text.
class ImportError : public std::runtime_error {
public:
    explicit ImportError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description)
    {
    }

    const QString& errorDescription() const { return m_description; }

private:
    QString m_description;
};
