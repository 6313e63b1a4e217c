#pragma once
// The "Activity" block of a role request's page: its heading and divider only.
#include <QWidget>

class RequestRolesDetailActivity : public QWidget {
    Q_OBJECT
public:
    explicit RequestRolesDetailActivity(QWidget* parent = nullptr);
};
