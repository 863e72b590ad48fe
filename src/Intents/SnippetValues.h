#pragma once

#include <QMetaProperty>
#include <QString>
#include <QVariantMap>

// A card's values by field name, from the properties its Q_GADGET declares, and back: a field
// the values leave out keeps the card's default, and one of another type is converted or
// reads as empty.
namespace SnippetValues {

// Calls `use` with each property the card's own Q_GADGET declares and its name.
template<class S, class F>
void forEachField(F&& use)
{
    const QMetaObject& meta = S::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        use(meta.property(i), QString::fromLatin1(meta.property(i).name()));
}

template<class S>
QVariantMap of(const S& snippet)
{
    QVariantMap out;
    forEachField<S>([&](const QMetaProperty& property, const QString& name) { out.insert(name, property.readOnGadget(&snippet)); });
    return out;
}

template<class S>
S read(const QVariantMap& values)
{
    S snippet;
    forEachField<S>([&](const QMetaProperty& property, const QString& name) {
        const auto it = values.constFind(name);
        if (it == values.cend())
            return;
        QVariant value = *it;
        if (!value.convert(property.metaType()))
            value = QVariant(property.metaType());
        property.writeOnGadget(&snippet, value);
    });
    return snippet;
}

} // namespace SnippetValues
