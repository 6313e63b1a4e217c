#pragma once
// A monitored host of the engineers' tab, kept in the object box "tasksBox".
#include "platform/object_box.h"

#include <QDateTime>
#include <QString>

namespace engineertabs {

struct HostList {
    QString id;
    QString nameHost;
    QString description;
    bool isCompleted = false;
    QDateTime createdAt;

    // A new host: a fresh time-based id and the moment of creation.
    static HostList create(const QString& nameHost, const QString& description = {}, bool isCompleted = false);
};

class HostListAdapter : public qb::TypeAdapter<HostList> {
public:
    explicit HostListAdapter(int typeId = 0) : typeId_(typeId) {}
    int typeId() const override { return typeId_; }
    void write(qb::FieldWriter& writer, const HostList& host) const override;
    HostList read(const qb::FieldReader& reader) const override;

private:
    int typeId_;
};

inline const QString kTasksBox = QStringLiteral("tasksBox");

}  // namespace engineertabs
