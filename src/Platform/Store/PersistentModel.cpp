#include "Platform/Store/PersistentModel.h"

#include <array>

#include <QRandomGenerator>

#include "Platform/Store/ModelContext.h"

namespace {

thread_local bool t_constructingForRow = false;

} // namespace

// A random (version 4) id from a per-thread generator seeded once from the system's: ids need
// to be unique, not secret, and the system generator costs microseconds per id.
QUuid store::newRecordId()
{
    if (t_constructingForRow)
        return QUuid();
    thread_local QRandomGenerator64 generator = [] {
        std::array<quint32, 16> seed;
        QRandomGenerator::system()->fillRange(seed.data(), seed.size());
        return QRandomGenerator64(seed.data(), qsizetype(seed.size()));
    }();
    const quint64 high = generator.generate64();
    const quint64 low = generator.generate64();
    return QUuid(uint(high >> 32), ushort(high >> 16), ushort((high & 0x0FFF) | 0x4000), uchar(((low >> 56) & 0x3F) | 0x80),
        uchar(low >> 48), uchar(low >> 40), uchar(low >> 32), uchar(low >> 24), uchar(low >> 16), uchar(low >> 8), uchar(low));
}

PersistentModel* store::constructForRow(const EntityDescriptor& entity, void* where)
{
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
    if (target && !ModelContext::joinContexts(m_owner, target))
        return;
    m_owner->noteWrite();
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
    for (PersistentModel* item : std::as_const(m_items))
        if (!item->isTearingDown())
            inverse.access(*item).m_target = nullptr;
}

void ToManyBase::appendBase(PersistentModel* item)
{
    if (!item)
        return;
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
    const QList<PersistentModel*> current = m_items;
    for (PersistentModel* item : current)
        if (!items.contains(item))
            removeBase(item);
    for (PersistentModel* item : items)
        appendBase(item);
}
