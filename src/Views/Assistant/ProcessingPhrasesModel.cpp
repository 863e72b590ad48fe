#include "Views/Assistant/ProcessingPhrasesModel.h"

#include <algorithm>
#include <array>

#include "Language/LocalizationManager.h"

ProcessingPhrasesModel::ProcessingPhrasesModel(QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(stepMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ProcessingPhrasesModel::advance);
    m_timer.start();
}

QStringList ProcessingPhrasesModel::phrases()
{
    return { loc("Analizando solicitud..."), loc("Consultando finanzas..."), loc("Preparando respuesta...") };
}

QString ProcessingPhrasesModel::phrase() const
{
    const QStringList all = phrases();
    return all.at(std::min<qsizetype>(m_index, all.size() - 1));
}

void ProcessingPhrasesModel::advance()
{
    if (m_index >= phrases().size() - 1) {
        m_timer.stop();
        return;
    }
    ++m_index;
    emit phraseChanged();
}

QList<double> waveformBarHeights(double audioLevel)
{
    struct Bar {
        double rest;
        double gain;
    };
    static constexpr std::array<Bar, 5> bars { { { 8, 10 }, { 14, 14 }, { 22, 18 }, { 14, 14 }, { 8, 10 } } };
    const double level = audioLevel > 0 ? audioLevel : 0;
    QList<double> heights;
    for (const Bar& bar : bars)
        heights.append(std::clamp(bar.rest + level * bar.gain, 6.0, 30.0));
    return heights;
}

#include "moc_ProcessingPhrasesModel.cpp"
