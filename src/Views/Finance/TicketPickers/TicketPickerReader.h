#pragma once

#include <optional>

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class FinanceDashboardViewModel;

// Reads the file a picker chose and hands its bytes to the home screen's checks.
class TicketPickerReader : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit TicketPickerReader(QObject* parent = nullptr);

    // The file's bytes, at most one byte over the pickers' size limit so that an oversized
    // file is refused by the checks without being read whole; nothing when it cannot be read.
    static std::optional<QByteArray> readPickedFile(const QUrl& file);

    // A picked receipt photo or file; false when it cannot be read or the checks refuse it.
    Q_INVOKABLE bool deliverReceipt(FinanceDashboardViewModel* dashboard, const QUrl& file);
    Q_INVOKABLE bool deliverStatement(FinanceDashboardViewModel* dashboard, const QUrl& file);
};
