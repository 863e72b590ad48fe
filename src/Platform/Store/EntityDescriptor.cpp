/*
 * Finds the parts of an entity by name and pairs the two sides of a relationship. The name lookups
 * scan their list and give null when nothing matches; the two resolving methods instead end the
 * program when no partner is found, and keep a found one in an atomic pointer for later calls.
 */
#include "Platform/Store/EntityDescriptor.h"

#include "Platform/Log.h"

const FieldDescriptor* EntityDescriptor::field(const QString& fieldName) const
{
    for (const auto& f : fields)
        if (f.name == fieldName)
            return &f;
    return nullptr;
}

const LinkDescriptor* EntityDescriptor::link(const QString& linkName) const
{
    for (const auto& l : links)
        if (l->name == linkName)
            return l.get();
    return nullptr;
}

const RelationshipDescriptor* EntityDescriptor::relationship(const QString& relationshipName) const
{
    for (const auto& r : relationships)
        if (r->name == relationshipName)
            return r.get();
    return nullptr;
}

const RelationshipDescriptor& LinkDescriptor::relationship() const
{
    if (const auto* known = resolved.load(std::memory_order_acquire))
        return *known;
    const EntityDescriptor& other = target();
    for (const auto& r : other.relationships) {
        // The name alone would not do: another to-many side may name the same inverse but point at
        // a different entity.
        if (r->inverse == name && &r->target() == owner) {
            // Threads that get here together store the same pointer; the release pairs with the
            // acquire above.
            resolved.store(r.get(), std::memory_order_release);
            return *r;
        }
    }
    qFatal("%s.%s has no to-many side declared on %s", qPrintable(owner->name), qPrintable(name), qPrintable(other.name));
}

const LinkDescriptor& RelationshipDescriptor::inverseLink() const
{
    if (const auto* known = resolved.load(std::memory_order_acquire))
        return *known;
    const EntityDescriptor& other = target();
    const LinkDescriptor* l = other.link(inverse);
    if (!l)
        qFatal("%s.%s names a missing inverse %s.%s", qPrintable(owner->name), qPrintable(name), qPrintable(other.name), qPrintable(inverse));
    resolved.store(l, std::memory_order_release);
    return *l;
}
