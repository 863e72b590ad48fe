#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QUuid>

#include <nlohmann/json.hpp>

// What the model is shown of a record it fills: the properties in order, each with its kind,
// whether it may be left out, and the description the model reads.
struct GenerationSchema {
    enum class Kind { text, textList, integer, boolean };
    struct Property {
        QString name;
        Kind kind = Kind::text;
        bool optional = false;
        QString description;
    };
    QString typeName;
    QList<Property> properties;

    // As a JSON schema object: the properties in order, the required ones listed, nothing else allowed.
    nlohmann::ordered_json jsonSchema() const;
};

// Structured content a model produced: named values (texts, numbers, truth values, lists and
// nested objects) and the identifier of the generation, when it has one.
struct GeneratedContent {
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    std::optional<QUuid> generationId;
};

// An error with a domain, a code and the description shown to the user.
struct DomainError {
    QString domain;
    qint64 code = 0;
    QString message;
    bool operator==(const DomainError&) const = default;
};

// What a tool hands back to the model: its text, or the error that ends the request.
struct ToolOutput {
    std::optional<QString> text;
    std::optional<DomainError> error;
};

// A tool the model may call while a request waits, possibly from another thread.
class LanguageModelTool {
public:
    virtual ~LanguageModelTool() = default;
    virtual QString name() const = 0;
    virtual QString description() const = 0;
    virtual GenerationSchema parameters() const = 0;
    virtual ToolOutput call(const GeneratedContent& arguments) const = 0;
};
using LanguageModelTools = QList<std::shared_ptr<const LanguageModelTool>>;

// The on-device language model. None runs here: the shared session reports itself
// unavailable and answers every request with the on-device error, so callers take their
// deterministic local path. Tests put a scripted session in its place.
class LanguageModelSession {
public:
    struct Reply {
        QString text;
        QString modelLabel;
        // The user-facing description of a failed request.
        std::optional<QString> error;
    };
    using Handler = std::function<void(Reply)>;

    virtual ~LanguageModelSession() = default;

    virtual bool isAvailable() const = 0;
    // One plain-text answer to `prompt` under `instructions` (may be empty).
    virtual void respond(const QString& prompt, const QString& instructions, Handler done) = 0;

    // The error domain and user-facing description of an unusable on-device model.
    static QString errorDomain();
    static QString unavailableDescription();

    static LanguageModelSession& unavailable();
};
