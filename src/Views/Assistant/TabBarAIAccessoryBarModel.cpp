#include "Views/Assistant/TabBarAIAccessoryBarModel.h"

#include "Assistant/AIChatTaskManager.h"
#include "Language/LocalizationManager.h"
#include "Platform/Log.h"
#include "Platform/Text.h"
#include "Views/Assistant/AssistantPromptRoute.h"
#include "Views/Assistant/AssistantSpeechInput.h"
#include "Views/Styling/AssistantServices.h"
#include "Views/Assistant/ProcessingPhrasesModel.h"
#include "Views/Styling/AssistantInputState.h"
#include "Views/Styling/ServicesLookup.h"
#include "Views/Styling/ShellNotifications.h"

TabBarAIAccessoryBarModel::TabBarAIAccessoryBarModel(QObject* parent)
    : TabBarAIAccessoryBarModel(nullptr, nullptr, nullptr, nullptr, parent)
{
}

void TabBarAIAccessoryBarModel::classBegin()
{
    followInput(AreaServicesHandle<AssistantInputState>(this).get());
    followTasks(ServicesLookup::chatTasks(this));
    useSpeech(AssistantSpeechInput::of(this));
    observe(ServicesLookup::messageBoard(this));
}

TabBarAIAccessoryBarModel::TabBarAIAccessoryBarModel(AssistantInputState& input, AIChatTaskManager& tasks, NotificationCenter& board,
    AssistantSpeechInput* speech, QObject* parent)
    : TabBarAIAccessoryBarModel(&input, &tasks, &board, speech, parent)
{
}

TabBarAIAccessoryBarModel::TabBarAIAccessoryBarModel(AssistantInputState* input, AIChatTaskManager* tasks, NotificationCenter* board,
    AssistantSpeechInput* speech, QObject* parent)
    : QObject(parent)
{
    if (tasks)
        followTasks(*tasks);
    useSpeech(speech);
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(processingWatchdogMs);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        if (!m_input->isProcessing())
            return;
        logLine(QStringLiteral("⚠️ Assistant command still processing after %1 s: the bar leaves Processing").arg(m_watchdog.interval() / 1000.0));
        reset();
    });
    if (board)
        observe(*board);
    if (input)
        followInput(*input);
}

void TabBarAIAccessoryBarModel::followInput(AssistantInputState& input)
{
    m_input = &input;
    connect(m_input, &AssistantInputState::stateChanged, this, &TabBarAIAccessoryBarModel::displayChanged);
    connect(m_input, &AssistantInputState::currentTabChanged, this, &TabBarAIAccessoryBarModel::displayChanged);
    connect(m_input, &AssistantInputState::listeningChanged, this, &TabBarAIAccessoryBarModel::displayChanged);
    connect(m_input, &AssistantInputState::processingChanged, this, &TabBarAIAccessoryBarModel::processingChanged);
    if (m_input->isProcessing())
        m_watchdog.start();
}

TabBarAIAccessoryBarModel::~TabBarAIAccessoryBarModel() = default;

void TabBarAIAccessoryBarModel::observe(NotificationCenter& board)
{
    m_board = &board;
    m_observers.push_back(board.addObserver(ShellNotifications::aiAssistantCommandFinished, [this](const Notification&) { reset(); }));
    m_observers.push_back(board.addObserver(ShellNotifications::openAIChatSession, [this](const Notification&) { reset(); }));
}

void TabBarAIAccessoryBarModel::followTasks(AIChatTaskManager& tasks)
{
    m_tasks = &tasks;
    connect(m_tasks, &AIChatTaskManager::generatingSessionIdsChanged, this, &TabBarAIAccessoryBarModel::displayChanged);
}

void TabBarAIAccessoryBarModel::useSpeech(AssistantSpeechInput* speech)
{
    m_speech = speech;
    if (m_speech) {
        connect(m_speech, &AssistantSpeechInput::transcriptChanged, this, &TabBarAIAccessoryBarModel::speechChanged);
        connect(m_speech, &AssistantSpeechInput::audioLevelChanged, this, &TabBarAIAccessoryBarModel::speechChanged);
    }
    emit speechChanged();
}

void TabBarAIAccessoryBarModel::setInline(bool isInline)
{
    if (m_inline == isInline)
        return;
    m_inline = isInline;
    emit inlineChanged();
    emit displayChanged();
}

QString TabBarAIAccessoryBarModel::state() const
{
    if (m_tasks && AssistantPromptRoute::isGeneratingInAddressed(*m_input, *m_tasks))
        return QStringLiteral("generating");
    if (m_input->isProcessing())
        return QStringLiteral("processing");
    if (m_input->isListening())
        return QStringLiteral("listening");
    return QStringLiteral("idle");
}

bool TabBarAIAccessoryBarModel::showsMicrophone() const
{
    const QString s = state();
    return s == QLatin1String("idle") || s == QLatin1String("listening");
}

QString TabBarAIAccessoryBarModel::placeholderText() const
{
    if (m_input->isInsideChat() || m_input->currentTab() == 3)
        return loc("Escribe un mensaje...");
    return m_inline ? loc("Pregunta o registra...") : loc("Pregunta o pide registrar algo...");
}

int TabBarAIAccessoryBarModel::promptFontSize() const
{
    return m_inline && !m_input->isInsideChat() ? 13 : 14;
}

QVariantList TabBarAIAccessoryBarModel::waveformHeights() const
{
    QVariantList list;
    for (double h : waveformBarHeights(m_speech ? m_speech->audioLevel() : 0))
        list.append(h);
    return list;
}

bool TabBarAIAccessoryBarModel::hasTranscript() const
{
    return m_speech && !Text::trimmed(m_speech->transcript()).isEmpty();
}

QString TabBarAIAccessoryBarModel::waveformText() const
{
    return hasTranscript() ? m_speech->transcript() : loc("Escuchando tu petición...");
}

void TabBarAIAccessoryBarModel::tapPrompt()
{
    m_input->activateKeyboard();
}

void TabBarAIAccessoryBarModel::stop()
{
    if (m_tasks)
        AssistantPromptRoute::stop(*m_input, m_haptics.get(), *m_tasks, *m_board);
}

void TabBarAIAccessoryBarModel::appeared()
{
    if (m_speech)
        m_speech->prewarm();
}

void TabBarAIAccessoryBarModel::reset()
{
    m_input->setProcessing(false);
    m_input->setListening(false);
    m_input->setPromptText({});
    if (m_speech)
        m_speech->setTranscript({});
}

void TabBarAIAccessoryBarModel::processingChanged()
{
    if (m_input->isProcessing())
        m_watchdog.start();
    else
        m_watchdog.stop();
    emit displayChanged();
}

#include "moc_TabBarAIAccessoryBarModel.cpp"
