#include "Platform/Store/PersistentModel.h"

#include "Platform/Store/ModelContext.h"

PersistentModel::~PersistentModel() = default;

// MARK: ToOneBase

const LinkDescriptor& ToOneBase::descriptor() const
{
    if (!m_descriptor) {
        m_descriptor = m_owner->entity().link(QString::fromLatin1(m_name));
        if (!m_descriptor)
            qFatal("%s has no declared link %s", qPrintable(m_owner->entity().name), m_name);
    }
    return *m_descriptor;
}

ToOneBase::~ToOneBase()
{
    if (m_target && !m_owner->m_tearingDown && !m_target->m_tearingDown)
        descriptor().relationship().access(*m_target).removeRaw(m_owner);
}

void ToOneBase::setBase(PersistentModel* target)
{
    if (target == m_target)
        return;
    if (target && !ModelContext::joinContexts(m_owner, target))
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
    if (!m_descriptor) {
        m_descriptor = m_owner->entity().relationship(QString::fromLatin1(m_name));
        if (!m_descriptor)
            qFatal("%s has no declared relationship %s", qPrintable(m_owner->entity().name), m_name);
    }
    return *m_descriptor;
}

ToManyBase::~ToManyBase()
{
    if (m_owner->m_tearingDown || m_items.isEmpty())
        return;
    const LinkDescriptor& inverse = descriptor().inverseLink();
    for (PersistentModel* item : std::as_const(m_items))
        if (!item->m_tearingDown)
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
