#pragma once
// One notification in the bell's popup: the info icon, category over title with the age at the
// right, and at most two lines of the body.
#include "datalayers/models/notification/user_notification_response_model.h"

#include <QAbstractButton>
#include <QDateTime>

class PopupNotificationEntry : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kPadding = 20;
    static constexpr int kBodyLines = 2;

    explicit PopupNotificationEntry(notification::DataElement n, int width, QWidget* parent = nullptr);
    const notification::DataElement& notification() const { return n_; }
    QString ageText() const { return age_; }
    // The body as drawn, one text per line (at most two, the last one cut with "…").
    QStringList bodyLines() const { return bodyLines_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    void layoutTexts(int width);
    notification::DataElement n_;
    QString age_;
    QStringList bodyLines_;
    int height_ = 48;
    bool hovered_ = false;
};
