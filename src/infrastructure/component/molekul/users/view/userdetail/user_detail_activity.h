#pragma once
// The activity column of a user's detail page: "Activity" over a vertical timeline of the
// latest visits, newest first, each node joined to the next by a solid line.
#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class UsersController;

class UserDetailActivity : public QWidget {
    Q_OBJECT
public:
    explicit UserDetailActivity(UsersController* controller, QWidget* parent = nullptr);
    // "dd/MM/yyyy, HH:mm"; a text that cannot be read shows as it came.
    static QString timeText(const QString& createdAt);

private:
    void rebuild();
    QPointer<UsersController> controller_;
    QVBoxLayout* nodes_ = nullptr;
};

// One node of the timeline: its dot and connectors painted on the left, the texts on the right.
class TimelineNode : public QWidget {
    Q_OBJECT
public:
    TimelineNode(const QString& page, const QString& time, bool first, bool last, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool first_;
    bool last_;
};
