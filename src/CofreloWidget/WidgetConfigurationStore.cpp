/*
 * Stores the placed widgets as one JSON document and holds nothing but its path in memory. add and
 * update load the whole list, change it and save it whole, while load checks each entry and drops
 * those it can't use.
 */
#include "CofreloWidget/WidgetConfigurationStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CofreloWidget/CofreloWidgetBundle.h"
#include "CofreloWidget/WidgetHost.h"
#include "CofreloWidget/WidgetLogging.h"
#include "Platform/AppPaths.h"
#include "Platform/PickedFiles.h"
#include "Platform/Text.h"

namespace {
// Far more than a screen holds; a larger file is not ours.
constexpr qint64 maximumFileSize = 1 << 20;
constexpr int maximumWidgets = 64;
} // namespace

WidgetConfigurationStore::WidgetConfigurationStore(QString path)
    : m_path(path.isEmpty() ? QDir(AppPaths::appGroupContainer()).filePath(QStringLiteral("Widgets.json")) : std::move(path))
{
}

QList<PlacedWidget> WidgetConfigurationStore::load() const
{
    QFile file(m_path);
    // A file that does not exist yet is an ordinary empty start, so it is not logged.
    if (!QFileInfo::exists(m_path))
        return {};
    // Opened only as a regular file: a pipe or a device there would hold the widget.
    if (QString reason; !PickedFiles::openRegularFile(file, &reason) || file.size() > maximumFileSize) {
        // An empty reason means the file opened but failed the size check.
        qCWarning(lcWidget) << "widget configurations are unreadable:" << (reason.isEmpty() ? QStringLiteral("too large") : reason);
        return {};
    }
    // Parsing without exceptions turns malformed text into a discarded value, which is not an
    // object and so ends as an empty list.
    const auto json = OrderedJson::parse(file.readAll().toStdString(), nullptr, false);
    const auto list = json.is_object() ? json.find("widgets") : json.end();
    if (list == json.end() || !list->is_array())
        return {};
    QList<PlacedWidget> out;
    for (const auto& each : *list) {
        // The limit counts accepted widgets, so rejected entries don't use it up.
        if (!each.is_object() || out.size() >= maximumWidgets)
            continue;
        const auto text = [&each](const char* key) {
            // A missing or non-string value reads as empty text, which for "id" gives a null id
            // and drops the entry below.
            const auto it = each.find(key);
            return it != each.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
        };
        PlacedWidget widget;
        widget.id = QUuid::fromString(text("id"));
        widget.kind = text("kind");
        widget.family = text("family");
        if (widget.id.isNull() || !CofreloWidgetBundle::supportedFamilies(widget.kind).contains(widget.family))
            continue;
        const auto configuration = each.find("configuration");
        // Otherwise the widget keeps its default, an empty object.
        if (configuration != each.end() && configuration->is_object())
            widget.configuration = *configuration;
        out.append(widget);
    }
    return out;
}

bool WidgetConfigurationStore::save(const QList<PlacedWidget>& widgets) const
{
    // Made an array explicitly, so that no widgets are written as [] and not as null.
    OrderedJson list = OrderedJson::array();
    for (const PlacedWidget& widget : widgets) {
        OrderedJson each;
        each["id"] = Text::uuidString(widget.id).toStdString();
        each["kind"] = widget.kind.toStdString();
        each["family"] = widget.family.toStdString();
        each["configuration"] = widget.configuration;
        list.push_back(each);
    }
    OrderedJson document;
    document["widgets"] = list;
    QString error;
    if (!AppPaths::writeOwnerOnlyFile(m_path, QByteArray::fromStdString(document.dump(2)), &error)) {
        qCWarning(lcWidget) << "widget configurations could not be written:" << error;
        return false;
    }
    return true;
}

PlacedWidget WidgetConfigurationStore::add(const QString& kind, const QString& family) const
{
    const QString chosenKind = kind.isEmpty() ? FinanceCardWidget().kind : kind;
    const QStringList families = CofreloWidgetBundle::supportedFamilies(chosenKind);
    // A kind that offers no families leaves this empty; the test below then fails and nothing is
    // written.
    const QString chosenFamily = family.isEmpty() && !families.isEmpty() ? families.first() : family;
    if (!families.contains(chosenFamily))
        return {};
    PlacedWidget widget { QUuid::createUuid(), chosenKind, chosenFamily, defaultWidgetConfiguration(chosenKind) };
    // Read back first, because save replaces the whole file and the widgets already there must be
    // in the list.
    QList<PlacedWidget> all = load();
    all.append(widget);
    save(all);
    return widget;
}

bool WidgetConfigurationStore::update(const PlacedWidget& widget) const
{
    QList<PlacedWidget> all = load();
    for (PlacedWidget& each : all) {
        // Matched by id alone, so kind, family and configuration are all replaced.
        if (each.id == widget.id) {
            each = widget;
            return save(all);
        }
    }
    // An unknown id writes nothing; a failed save also gives false.
    return false;
}
