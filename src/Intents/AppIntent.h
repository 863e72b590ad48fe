#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "Models/IntentHandOff.h"
#include "Platform/Date.h"

class FinanceContainerProvider;
class FinanceManager;
class NotificationCenter;
class UserNotificationCenter;

// The host's frame for app intents: an intent type with typed, optional parameters and a
// perform() that answers with a dialog, a value and a snippet, or with an error. The
// `cofrelo-shortcuts` host creates intents by type name, sets their parameters from
// "name=value" arguments and prints the result.

enum class IntentValueType { number, text, integer, boolean, date, enumeration, entity };

// One parameter as the host lists it.
struct IntentParameterInfo {
    QString name;
    QString title;
    IntentValueType type = IntentValueType::text;
    // A required parameter must have a value before perform(); the host asks with `prompt`
    // (else the title) on a terminal.
    bool required = false;
    QString prompt;

    static IntentParameterInfo make(
        const QString& name, const QString& title, IntentValueType type, bool required = false, const QString& prompt = {})
    {
        IntentParameterInfo info;
        info.name = name;
        info.title = title;
        info.type = type;
        info.required = required;
        info.prompt = prompt;
        return info;
    }
};

struct IntentResult {
    // What the host says or shows.
    QString dialog;
    // The value handed to the next step of a shortcut.
    QString value;
    // A short text view of the result; empty when the intent shows none.
    QString snippet;
    // The snippet's view as the host can draw it: the QML file of Cofrelo.Intents and the
    // values it shows. Empty when the intent shows none.
    QString snippetView;
    QVariantMap snippetValues;
    // The intent saved to the shared store: a running app merges the change.
    bool savedChanges = false;
    // The app opens on this link ("cofrelo://..."); empty when the intent runs in the background.
    QString openLink;
};

// A result, or the error the host reports instead.
struct IntentOutcome {
    std::optional<IntentResult> result;
    QString error;

    static IntentOutcome success(IntentResult r) { return { std::move(r), {} }; }
    static IntentOutcome failure(const QString& message) { return { std::nullopt, message }; }
    bool ok() const { return result.has_value(); }
};

class AppIntent {
public:
    virtual ~AppIntent();

    virtual QString typeName() const = 0;
    virtual QString title() const = 0;
    virtual QString intentDescription() const = 0;
    QList<IntentParameterInfo> parameters() const;

    // Sets a parameter from its text form: a number is read without regard to the locale
    // ("12.5") and must be finite; a whole number has no fraction; yes/no is "true" or
    // "false"; a date is "yyyy-MM-dd" or "yyyy-MM-ddTHH:mm[:ss]" in the user's time zone;
    // an entity is its UUID (or, where the intent says so, its name). False, with `error` set,
    // for an unknown name or a value that does not read as the parameter's type.
    // Bidirectional controls (InputBounds::isBidirectionalControl) are taken out of the text
    // first, and inputNotes() says so.
    bool setParameter(const QString& name, const QString& text, QString* error = nullptr);
    // What setting the parameters changed in what was given, one sentence each, for the answer.
    const QStringList& inputNotes() const { return m_inputNotes; }
    // The required parameters still without a value, in declaration order.
    QList<IntentParameterInfo> missingRequiredParameters() const;

    // Runs the intent on the main thread.
    virtual IntentOutcome perform() = 0;
    // The engine the intent computes with, handed by its host before parameters are set.
    void setEngine(const FinanceManager& engine) { m_engine = &engine; }
    // The notification centre the intent's notices go to, handed the same way.
    void setNotificationCenter(UserNotificationCenter& center) { m_notificationCenter = &center; }
    // The store the intent reads and writes, handed the same way.
    void setStore(FinanceContainerProvider& store) { m_store = &store; }
    // The in-process notifications the intent posts, handed the same way.
    void setMessageBoard(NotificationCenter& board) { m_messageBoard = &board; }

    // Reads a date parameter's text; empty when it is not one of the forms above.
    static std::optional<Date> parseDate(const QString& text);
    // Why a parameter's text was refused: `sentence`, looked up already, with its one "%@" filled
    // with the parameter's title in the app's language.
    static QString parameterRefusal(const QString& title, const QString& sentence);

protected:
    AppIntent() = default;
    // Stops the process, naming the engine, when the host handed none.
    const FinanceManager& engine() const;
    // The same for the notification centre.
    UserNotificationCenter& notificationCenter() const;
    // The same for the store.
    FinanceContainerProvider& store() const;
    // The same for the message board.
    NotificationCenter& messageBoard() const;
    void declare(const QString& name, const QString& title, std::optional<double>* value, bool required = false,
        const QString& prompt = {});
    void declare(const QString& name, const QString& title, std::optional<QString>* value, bool required = false,
        const QString& prompt = {});
    // A parameter of any other type: `read` takes the text (false with the error set), `isSet`
    // tells whether it has a value.
    using Reader = std::function<bool(const QString& text, QString* error)>;
    void declare(const IntentParameterInfo& info, Reader read, std::function<bool()> isSet);

private:
    struct Slot {
        IntentParameterInfo info;
        Reader read;
        std::function<bool()> isSet;
    };
    QList<Slot> m_slots;
    QStringList m_inputNotes;
    const FinanceManager* m_engine = nullptr;
    UserNotificationCenter* m_notificationCenter = nullptr;
    FinanceContainerProvider* m_store = nullptr;
    NotificationCenter* m_messageBoard = nullptr;
};

// The intents the host runs by type name.
namespace IntentRegistry {

QStringList typeNames();
// Empty for an unknown name.
std::unique_ptr<AppIntent> make(const QString& typeName);

} // namespace IntentRegistry
