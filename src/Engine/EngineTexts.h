#pragma once

#include <QString>
#include <QStringList>

// The local engine's Spanish texts (verdicts, verified answers, help answers, the on-device
// model's instructions), read once from one resource table and filled through Text::formatted.
namespace EngineTexts {

// The text under `key` with its placeholders filled; an unknown key gives an empty text.
QString text(const char* key, const QStringList& values = {});

} // namespace EngineTexts
