#pragma once

#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include "Views/Styling/ServicesLookup.h"

#include "Platform/NotificationCenter.h"

class AIChatTaskManager;
class AssistantInputState;
struct AssistantServices;
class AssistantSpeechInput;

// The assistant bar over the tab bar: a prompt that opens the typed input, the microphone,
// and while busy the waveform, the processing phrases or the stop button. It shows, in this
// order, Generating (the addressed conversation's reply is being written), Processing,
// Listening, Idle. A finished command or an opened conversation resets the input state; so
// does a watchdog when Processing lasts 120 s.
class TabBarAIAccessoryBarModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool isInline READ isInline WRITE setInline NOTIFY inlineChanged)
    Q_PROPERTY(QString state READ state NOTIFY displayChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY displayChanged)
    Q_PROPERTY(bool showsStop READ showsStop NOTIFY displayChanged)
    Q_PROPERTY(bool showsMicrophone READ showsMicrophone NOTIFY displayChanged)
    Q_PROPERTY(QString placeholderText READ placeholderText NOTIFY displayChanged)
    Q_PROPERTY(int promptFontSize READ promptFontSize NOTIFY displayChanged)
    Q_PROPERTY(int barHeight READ barHeight NOTIFY inlineChanged)
    Q_PROPERTY(int trailingInset READ trailingInset NOTIFY inlineChanged)
    Q_PROPERTY(int stopSize READ stopSize NOTIFY inlineChanged)
    Q_PROPERTY(QVariantList waveformHeights READ waveformHeights NOTIFY speechChanged)
    Q_PROPERTY(QString waveformText READ waveformText NOTIFY speechChanged)
    Q_PROPERTY(bool hasTranscript READ hasTranscript NOTIFY speechChanged)
public:
    static constexpr int processingWatchdogMs = 120000;

    // Created by QML: follows the input state, the task manager, the dictation and the message board
    // of the QML engine that made it.
    explicit TabBarAIAccessoryBarModel(QObject* parent = nullptr);
    void classBegin() override;
    void componentComplete() override {}
    TabBarAIAccessoryBarModel(AssistantInputState& input, AIChatTaskManager& tasks, NotificationCenter& board, AssistantSpeechInput* speech,
        QObject* parent = nullptr);
    ~TabBarAIAccessoryBarModel() override;

    bool isInline() const { return m_inline; }
    void setInline(bool isInline);

    // "generating", "processing", "listening" or "idle".
    QString state() const;
    bool isBusy() const { return state() != QLatin1String("idle"); }
    bool showsStop() const { return state() == QLatin1String("generating"); }
    bool showsMicrophone() const;
    QString placeholderText() const;
    int promptFontSize() const;
    int barHeight() const { return m_inline ? 42 : 52; }
    int trailingInset() const { return m_inline ? 5 : 9; }
    int stopSize() const { return m_inline ? 30 : 34; }

    QVariantList waveformHeights() const;
    // The words heard so far, or "Escuchando tu petición..." before any.
    QString waveformText() const;
    bool hasTranscript() const;

    // A tap on the prompt opens the typed input.
    Q_INVOKABLE void tapPrompt();
    Q_INVOKABLE void stop();
    // The bar came on screen: the recogniser gets ready.
    Q_INVOKABLE void appeared();
    // Clears isProcessing, isListening, promptText and the transcript.
    void reset();

    // How long Processing may last before the bar leaves it on its own (tests shorten it).
    void setWatchdogInterval(int ms) { m_watchdog.setInterval(ms); }

signals:
    void inlineChanged();
    void displayChanged();
    void speechChanged();

private:
    TabBarAIAccessoryBarModel(AssistantInputState* input, AIChatTaskManager* tasks, NotificationCenter* board, AssistantSpeechInput* speech,
        QObject* parent);
    void followInput(AssistantInputState& input);
    void followTasks(AIChatTaskManager& tasks);
    void useSpeech(AssistantSpeechInput* speech);
    void observe(NotificationCenter& board);
    void processingChanged();

    AssistantInputState* m_input = nullptr;
    QPointer<AIChatTaskManager> m_tasks;
    QPointer<AssistantSpeechInput> m_speech;
    bool m_inline = false;
    QTimer m_watchdog;
    NotificationCenter* m_board = nullptr;
    std::vector<ObserverToken> m_observers;
    // Its haptics: handed to it or its parent, else its QML engine's.
    AreaServicesHandle<AssistantServices> m_haptics { this };
};
