#pragma once

#include <functional>
#include <optional>

#include <QString>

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
