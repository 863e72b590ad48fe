#pragma once

#include <memory>

#include <QList>
#include <QObject>

class ConfirmedOccurrenceMap;
class FinanceTransaction;
class ModelContext;
class QUuid;
namespace EngineState {
struct Env;
class MovementRows;
} // namespace EngineState
struct RecordChanges;

// What the dashboard's recompute (and a card's reminders) read of one list of movements (each account's rows, the
// series the occurrences name, the movements each month can place), kept between recomputes
// and brought up to date by the movements a save changed, so that one edit does not regroup
// every movement. Any change it is not told of precisely (a rollback, another process's write,
// a list that does not match what it was told) and a save of many movements at once make the
// next use read every movement again; a merge of another context's save is followed as a save.
// Owned by one caller, used with the same list each time (the store's order). Main thread only,
// but for build() on the thread that owns the records, before the context is handed on, and for
// a state built for a context of another thread and used on that thread only (follow() and
// offer() stay on the main thread).
class MovementIndexState {
public:
    MovementIndexState();
    ~MovementIndexState();
    MovementIndexState(const MovementIndexState&) = delete;
    MovementIndexState& operator=(const MovementIndexState&) = delete;

    // Follows the context's change notices (none when null); the state is read again in full,
    // unless a state built for that context was offered: that one is taken, with what it was
    // told since.
    void follow(ModelContext* context);
    // Follows `context` and reads `list`, its movements, in full now, as the next use would; on
    // the thread that owns the context (no offered state is taken).
    void build(ModelContext& context, const QList<FinanceTransaction*>& list);
    // Keeps `built`, which follows `context` and was built over its movements, for the first
    // follow() of that context. One state is kept at a time; main thread only.
    static void offer(std::unique_ptr<MovementIndexState> built, ModelContext& context);
    // What a change notice tells; the records it names are read now.
    void noteChanges(const RecordChanges& changes);
    // The next use reads every movement again.
    void invalidate();

    // What one account's debt walks read, the state brought up to date with `list` as a use
    // does: the rows of the account with this id, in list order (valid until the state next
    // changes), and `confirmed` given the confirmed occurrences of the series and plans among
    // them (what the walks look up). False when the state cannot be read, or only by reading
    // every movement again (left to the owner's next use): read `list` instead.
    bool accountReads(const EngineState::Env& env, const QList<FinanceTransaction*>& list, const QUuid& account,
        EngineState::MovementRows& rows, ConfirmedOccurrenceMap& confirmed);

    // A state that follows `context` (follow() or build()), the first made of them, or null:
    // for a reader that would otherwise read every movement of it, on the context's thread.
    static MovementIndexState* following(const ModelContext& context);

    // How often the movements were read in full, and how many uses followed changes without it.
    int rebuilds() const;
    int updates() const;
    // How many days of a month's list had their sums taken as kept.
    int keptDaySums() const;

private:
    friend class FinanceProjections;
    void connectTo(ModelContext& context);
    void setFollowed(const ModelContext* context);
    struct Impl;
    std::unique_ptr<Impl> d;
    QMetaObject::Connection m_connection;
    // What following() finds: the context followed, and the next state made.
    const ModelContext* m_followed = nullptr;
    MovementIndexState* m_next = nullptr;
};
