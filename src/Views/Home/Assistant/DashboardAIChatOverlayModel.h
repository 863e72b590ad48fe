#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Platform/ConnectionGroup.h"

class DashboardAssistantController;
class SpeechRecognizerManager;

// The home screen's floating answer card: the reply to its conversation (or a loading row),
// and an input bar whose follow-up is typed or dictated. A pause after dictated speech sends
// the text without a tap. The card keeps only what is being typed, the dictation flag and the
// focus; the conversation, reply and loading state are the assistant controller's.
class DashboardAIChatOverlayModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(DashboardAssistantController* assistant READ assistant WRITE setAssistant NOTIFY assistantChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString responseText READ responseText NOTIFY responseTextChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString inputText READ inputText WRITE setInputText NOTIFY inputTextChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)
    Q_PROPERTY(bool isDictating READ isDictating NOTIFY isDictatingChanged)
    Q_PROPERTY(bool isInputFocused READ isInputFocused WRITE setInputFocused NOTIFY isInputFocusedChanged)
    Q_PROPERTY(bool isDictationAvailable READ isDictationAvailable NOTIFY dictationAvailabilityChanged)
    Q_PROPERTY(QString dictationUnavailableMessage READ dictationUnavailableMessage NOTIFY dictationAvailabilityChanged)
public:
    explicit DashboardAIChatOverlayModel(QObject* parent = nullptr);
    // Created by QML: dictates through the speech recogniser of the QML engine that made it.
    void classBegin() override;
    void componentComplete() override {}

    DashboardAssistantController* assistant() const { return m_assistant; }
    void setAssistant(DashboardAssistantController* assistant);
    // The speech service it dictates with (tests hand in their own); none: no dictation.
    void setSpeech(SpeechRecognizerManager* speech);

    // The conversation's title, or "Asistente ${applicationName}" while it has none.
    QString title() const;
    QString responseText() const;
    bool isLoading() const;
    QString inputText() const { return m_inputText; }
    void setInputText(const QString& text);
    // The trimmed text is not empty and no reply is on its way.
    bool canSend() const;
    bool isDictating() const { return m_isDictating; }
    bool isInputFocused() const { return m_isInputFocused; }
    void setInputFocused(bool focused);
    // Whether the app language has a recogniser; the message says why not.
    bool isDictationAvailable() const;
    QString dictationUnavailableMessage() const;

    // Starts dictation into the field, or stops it keeping the text.
    Q_INVOKABLE void toggleDictation();
    // Sends the trimmed text as a follow-up (ending a dictation first), empties the field and
    // drops the focus; false, with nothing changed, for a blank text. The loading state is the
    // callers' to check (a pause in dictation sends while loading).
    Q_INVOKABLE bool submitMessage();
    Q_INVOKABLE void openInChats();
    // A reply as the card draws it: rich text in `textColor` ("#RRGGBB"), the model's text escaped.
    Q_INVOKABLE QString answerRichText(const QString& text, const QString& textColor) const;
    Q_INVOKABLE void close();

signals:
    void assistantChanged();
    void titleChanged();
    void responseTextChanged();
    void isLoadingChanged();
    void inputTextChanged();
    void canSendChanged();
    void isDictatingChanged();
    void isInputFocusedChanged();
    void dictationAvailabilityChanged();

private:
    void setDictating(bool dictating);
    void silenceDetected();

    QPointer<DashboardAssistantController> m_assistant;
    QPointer<SpeechRecognizerManager> m_speech;
    ConnectionGroup m_connections;
    ConnectionGroup m_speechConnections;
    QString m_inputText;
    bool m_isDictating = false;
    bool m_isInputFocused = false;
};
