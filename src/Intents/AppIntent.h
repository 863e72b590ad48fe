#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

// The host's frame for app intents: an intent type with typed, optional parameters and a
// perform() that answers with a dialog, a value and a snippet, or with an error. The
// `cofrelo-shortcuts` host creates intents by type name, sets their parameters from
// "name=value" arguments and prints the result.

enum class IntentValueType { number, text };

// One parameter as the host lists it.
struct IntentParameterInfo {
    QString name;
    QString title;
    IntentValueType type = IntentValueType::text;
};

struct IntentResult {
    // What the host says or shows.
    QString dialog;
    // The value handed to the next step of a shortcut.
    QString value;
    // A short text view of the result; empty when the intent shows none.
    QString snippet;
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
    // ("12.5") and must be finite. False, with `error` set, for an unknown name or a value
    // that does not read as the parameter's type.
    bool setParameter(const QString& name, const QString& text, QString* error = nullptr);

    // Runs the intent on the main thread.
    virtual IntentOutcome perform() = 0;

protected:
    AppIntent() = default;
    void declare(const QString& name, const QString& title, std::optional<double>* value);
    void declare(const QString& name, const QString& title, std::optional<QString>* value);

private:
    struct Slot {
        IntentParameterInfo info;
        std::optional<double>* number = nullptr;
        std::optional<QString>* text = nullptr;
    };
    QList<Slot> m_slots;
};

// The intents the host runs by type name.
namespace IntentRegistry {

QStringList typeNames();
// Empty for an unknown name.
std::unique_ptr<AppIntent> make(const QString& typeName);

} // namespace IntentRegistry

// Arguments the host hands to a running app through the single-instance hand-off.
namespace IntentHandOff {

// The store was written by another process: merge its changes.
inline const QString storeChanged = QStringLiteral("--store-changed");
// Open the pending Wallet review sheet ("OpenPendingWalletReviews").
inline const QString openPendingWalletReviews = QStringLiteral("--open-pending-wallet-reviews");

} // namespace IntentHandOff
