#pragma once

#include <initializer_list>

#include <QObject>
#include <QVariantList>

// The values of the named properties of `form`, in order: an editor's input at one moment,
// compared later to tell whether the user changed it.
inline QVariantList formSnapshot(const QObject& form, std::initializer_list<const char*> properties)
{
    QVariantList values;
    values.reserve(qsizetype(properties.size()));
    for (const char* name : properties)
        values.append(form.property(name));
    return values;
}
