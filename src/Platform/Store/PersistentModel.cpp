/*
 * Keeps the two sides of a relationship in step and lists changed records with their context. The
 * to-many methods change no list themselves: they call setBase() on the item's to-one side, which
 * joins the contexts, notes the write and lets link() update both lists. Destructors clear the
 * surviving side, except while a context is tearing down.
 */
#include "Platform/Store/PersistentModel.h"

#include "Platform/Store/ModelContext.h"
#include "Platform/Text.h"

namespace {

// Per thread, so building records for rows on one thread leaves new records on another with fresh
// ids.
thread_local bool t_constructingForRow = false;

} // namespace

// A record read from a row takes the row's id: no new one is made for it.
QUuid store::newRecordId()
{
    if (t_constructingForRow)
        return QUuid();
    return Text::newTimeOrderedUuid();
}

std::vector<QUuid> store::newRecordIds(size_t count)
{
    return Text::newTimeOrderedUuids(count);
}

PersistentModel* store::constructForRow(const EntityDescriptor& entity, void* where)
{
    // The destructor clears the flag even if construct() throws; otherwise later new records on
    // this thread would get null ids.
    struct Scope {
        Scope() { t_constructingForRow = true; }
        ~Scope() { t_constructingForRow = false; }
    } scope;
    return entity.construct(where);
}

PersistentModel::~PersistentModel() = default;

void PersistentModel::noteFirstWrite()
{
    // An inserted record is written whole at the next save, whatever changed.
    if (m_state == State::Inserted || !m_context)
        return;
    if (m_context->m_tearingDown)
        return;
    // Set together with the listing, so noteWrite() skips further writes and the record is listed
    // once.
    m_written = true;
    m_context->m_written.push_back(this);
}

// Inline, and used only here.
inline bool PersistentModel::isTearingDown() const
{
    return m_context && m_context->m_tearingDown;
}

// MARK: ToOneBase

namespace {

std::ptrdiff_t offsetIn(const PersistentModel* owner, const void* member)
{
    return static_cast<const char*>(member) - reinterpret_cast<const char*>(owner);
}

} // namespace

const LinkDescriptor& ToOneBase::descriptor() const
{
    const std::ptrdiff_t at = offsetIn(m_owner, this);
    // The offset identifies the member, so the declared offsets must match the class layout; a
    // member without a match ends the program.
    for (const auto& link : m_owner->entity().links)
        if (link->offset == at)
            return *link;
    qFatal("%s has an undeclared link at offset %td", qPrintable(m_owner->entity().name), at);
}

ToOneBase::~ToOneBase()
{
    if (m_target && !m_owner->isTearingDown() && !m_target->isTearingDown())
        descriptor().relationship().access(*m_target).removeRaw(m_owner);
}

void ToOneBase::setBase(PersistentModel* target)
{
    if (target == m_target)
        return;
    // Comes before any change: if the contexts can't be joined, the old link stays whole.
    if (target && !ModelContext::joinContexts(m_owner, target))
        return;
    m_owner->noteWrite();
    // Must run before link(), while m_target is still the old target.
    if (m_target && m_owner->m_rowKey != 0 && m_owner->m_context)
        m_owner->m_context->noteUnlinked(m_target);
    link(target);
}

void ToOneBase::link(PersistentModel* target)
{
    if (target == m_target)
        return;
    const RelationshipDescriptor& rel = descriptor().relationship();
    if (m_target)
        rel.access(*m_target).removeRaw(m_owner);
    m_target = target;
    if (target)
        rel.access(*target).appendRaw(m_owner);
}

// MARK: ToManyBase

const RelationshipDescriptor& ToManyBase::descriptor() const
{
    const std::ptrdiff_t at = offsetIn(m_owner, this);
    for (const auto& rel : m_owner->entity().relationships)
        if (rel->offset == at)
            return *rel;
    qFatal("%s has an undeclared relationship at offset %td", qPrintable(m_owner->entity().name), at);
}

ToManyBase::~ToManyBase()
{
    if (m_items.isEmpty() || m_owner->isTearingDown())
        return;
    const LinkDescriptor& inverse = descriptor().inverseLink();
    // Sets the pointer directly: setBase() would remove items from m_items during this loop.
    for (PersistentModel* item : std::as_const(m_items))
        if (!item->isTearingDown())
            inverse.access(*item).m_target = nullptr;
}

void ToManyBase::appendBase(PersistentModel* item)
{
    if (!item)
        return;
    // An item already in this list has this owner as target, so setBase() returns early and no
    // duplicate arises.
    descriptor().inverseLink().access(*item).setBase(m_owner);
}

void ToManyBase::removeBase(PersistentModel* item)
{
    if (!item || !m_items.contains(item))
        return;
    descriptor().inverseLink().access(*item).setBase(nullptr);
}

void ToManyBase::replaceBase(const QList<PersistentModel*>& items)
{
    // A copy, because removeBase() shrinks m_items. With A, B held and B, C given, A is unlinked,
    // B stays untouched and C is added.
    const QList<PersistentModel*> current = m_items;
    for (PersistentModel* item : current)
        if (!items.contains(item))
            removeBase(item);
    for (PersistentModel* item : items)
        appendBase(item);
}
