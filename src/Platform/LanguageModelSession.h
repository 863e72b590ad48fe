#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <QList>
#include <QString>
#include <QUuid>

#include "Platform/Json.h"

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
    OrderedJson jsonSchema() const;
};

// Structured content a model produced: named values (texts, numbers, truth values, lists and
// nested objects) and the identifier of the generation, when it has one.
struct GeneratedContent {
    OrderedJson properties = OrderedJson::object();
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

// Settings of one request; only the temperature is ever set.
struct GenerationOptions {
    std::optional<double> temperature;
};

// A failed generation as the back end reports it, with its description.
struct GenerationError {
    enum class Case {
        exceededContextWindowSize,
        assetsUnavailable,
        guardrailViolation,
        unsupportedGuide,
        unsupportedLanguageOrLocale,
        decodingFailure,
        rateLimited,
        concurrentRequests,
        refusal,
    };
    Case kind = Case::refusal;
    QString description;
};

// A request its caller stopped.
struct CancellationError {
    QString description;
};

using LanguageModelError = std::variant<GenerationError, DomainError, CancellationError>;
QString describe(const LanguageModelError& error);

struct TextResponse {
    std::optional<QString> content;
    std::optional<LanguageModelError> error;
};
struct GuidedResponse {
    std::optional<GeneratedContent> content;
    std::optional<LanguageModelError> error;
};

// One session: its tools and instructions, for one request. While a request waits, the
// session may call its tools, possibly from another thread. `done` runs once, on the thread
// that made the request.
class LanguageModelSession {
public:
    virtual ~LanguageModelSession() = default;
    virtual void respond(const QString& prompt, const GenerationOptions& options, std::function<void(TextResponse)> done) = 0;
    // The answer as content of `schema`, which the prompt includes.
    virtual void respond(const QString& prompt, const GenerationSchema& schema, const GenerationOptions& options,
        std::function<void(GuidedResponse)> done) = 0;
};

// The device's default on-device model. No back end runs here: unavailable() has none, is
// never available and opens no session, so every caller takes its local path. Tests put a
// scripted model in its place.
class LanguageModel {
public:
    enum class Availability { available, deviceNotEligible, appleIntelligenceNotEnabled, modelNotReady, otherReason };
    virtual ~LanguageModel() = default;
    virtual bool hasBackEnd() const = 0;
    virtual Availability availability() const = 0;
    // Instructions may be none, which is not the same as empty ones. Null without a back end.
    virtual std::unique_ptr<LanguageModelSession> openSession(const LanguageModelTools& tools,
        const std::optional<QString>& instructions) = 0;

    static LanguageModel& unavailable();
};
