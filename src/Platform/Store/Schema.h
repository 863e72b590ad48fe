/*
 * Keeps an ordered list of record type descriptors, held as bare pointers, so each descriptor must
 * outlive the schema and its copies.
 */
#pragma once

#include <QList>
#include <QString>

#include "Platform/Store/EntityDescriptor.h"

// The record types of one store, in order, with the schema's version.
class Schema {
public:
    Schema() = default;
    explicit Schema(QList<const EntityDescriptor*> entities, QString version = QStringLiteral("1.0.0"))
        : m_entities(std::move(entities)), m_version(std::move(version)) {}

    template<class... T>
    static Schema of(QString version = QStringLiteral("1.0.0"))
    {
        return Schema({ &T::entityDescriptor()... }, std::move(version));
    }

    const QList<const EntityDescriptor*>& entities() const { return m_entities; }
    const QString& version() const { return m_version; }
    // Compares addresses, not names: another descriptor of the same name does not count.
    bool contains(const EntityDescriptor& entity) const { return m_entities.contains(&entity); }
    // Matches the name exactly, case included; null when none matches, and the first in order when
    // two share it.
    const EntityDescriptor* entity(const QString& name) const
    {
        for (const auto* e : m_entities)
            if (e->name == name)
                return e;
        return nullptr;
    }

private:
    QList<const EntityDescriptor*> m_entities;
    QString m_version = QStringLiteral("1.0.0");
};
