#pragma once

#include <exception>
#include <string>

#include <QString>

// A document text too long to hand to any reader; the message is for the user.
class DocumentTextError : public std::exception {
public:
    static DocumentTextError textTooLong(const QString& message) { return DocumentTextError(message); }
    QString message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    explicit DocumentTextError(const QString& message) : m_message(message), m_utf8(message.toStdString()) {}
    QString m_message;
    std::string m_utf8;
};

// Refuses extracted document texts of more than 60,000 characters as a person counts them.
struct DocumentTextGuard {
    static constexpr int maxDocumentTextCharacterLimit = 60000;
    // Throws DocumentTextError when the text is over the limit.
    static void checkDocumentTextLength(const QString& text);
};
