#pragma once
// One section of a connection card: the title in bold 14 with an action at the end of its row, a
// divider, the body, a second divider. The survey report's connection cards use it too.
#include <QWidget>

class MainContent : public QWidget {
    Q_OBJECT
public:
    // `action` may be null; the section takes ownership of `body` and `action`.
    MainContent(const QString& title, QWidget* body, QWidget* action = nullptr, QWidget* parent = nullptr);
    // A left-aligned column of `Item`s for `pairs` of label and value.
    static QWidget* itemColumn(const QList<std::pair<QString, QString>>& pairs);

    QString title() const { return title_; }
    QWidget* body() const { return body_; }
    QWidget* action() const { return action_; }

private:
    QString title_;
    QWidget* body_ = nullptr;
    QWidget* action_ = nullptr;
};
