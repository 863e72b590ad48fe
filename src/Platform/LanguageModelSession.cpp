#include "Platform/LanguageModelSession.h"

#include "Platform/TextLookup.h"

namespace {

class UnavailableSession final : public LanguageModelSession {
public:
    bool isAvailable() const override { return false; }
    void respond(const QString&, const QString&, Handler done) override
    {
        done(Reply { {}, {}, unavailableDescription() });
    }
};

} // namespace

QString LanguageModelSession::errorDomain()
{
    return QStringLiteral("AppleIntelligence");
}

QString LanguageModelSession::unavailableDescription()
{
    return loc("El modelo de lenguaje del dispositivo no está disponible en este equipo.");
}

LanguageModelSession& LanguageModelSession::unavailable()
{
    static UnavailableSession session;
    return session;
}
